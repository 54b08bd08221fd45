package quorvel.games.loomtrail;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.SplittableRandom;
import java.util.concurrent.atomic.AtomicLong;

/**
 * Many host threads call every native entry point at once, with arguments of
 * every shape, while the frame thread renders. The game must neither crash
 * nor call a host method from any thread but the frame thread.
 * Usage: EntryStorm LIBRARY ASSETS_DIR DATA_DIR SECONDS THREADS
 */
public final class EntryStorm {
    private EntryStorm() {}

    private static final float[] FLOATS = {0f, 320f, 569f, -1f, 1138f, Float.NaN, Float.POSITIVE_INFINITY,
                                           Float.NEGATIVE_INFINITY, Float.MAX_VALUE, -Float.MAX_VALUE, 2.1e9f,
                                           -3.0e9f, 1.0e6f, Float.MIN_VALUE};
    private static final int[] INTS = {0, 1, 2, 3, 4, 5, -1, 1000, 1003, 9, Integer.MAX_VALUE, Integer.MIN_VALUE};

    public static void main(String[] args) throws IOException, InterruptedException {
        if (args.length != 5) {
            System.err.println("usage: EntryStorm LIBRARY ASSETS_DIR DATA_DIR SECONDS THREADS");
            System.exit(2);
        }
        File dataDir = new File(args[2]);
        BridgeSuite.clearDirectory(dataDir);
        System.load(new File(args[0]).getAbsolutePath());
        long seconds = Long.parseLong(args[3]);
        int threads = Integer.parseInt(args[4]);

        LoomtrailActivity.frameThread = Thread.currentThread();
        LoomtrailActivity.readyGoogleAnswer = 1;
        if (!LoomtrailRenderer.nativeInit(args[1], dataDir.getAbsolutePath() + File.separator)) {
            System.out.println("FAILED: nativeInit");
            System.exit(1);
        }
        String record = "1;".repeat(12222);
        AtomicLong entryCalls = new AtomicLong();
        long end = System.nanoTime() + seconds * 1_000_000_000L;
        List<Thread> workers = new ArrayList<>();
        for (int w = 0; w < threads; ++w) {
            final long seed = 0x5eed + w;
            Thread t = new Thread(() -> storm(seed, end, record, entryCalls), "storm-" + w);
            workers.add(t);
            t.start();
        }
        long frames = 0;
        while (System.nanoTime() < end) {
            LoomtrailRenderer.nativeRender();
            ++frames;
            LoomtrailActivity.calls.clear();
            // The frame thread calls entries too, as a host would from its GL thread.
            if (frames % 7 == 0) LoomtrailRenderer.nativeTouchesBegin(1, 320f, 569f);
            if (frames % 7 == 1) LoomtrailRenderer.nativeTouchesEnd(1, 330f, 560f);
            if (frames % 97 == 0) LoomtrailActivity.BackKey();
        }
        for (Thread t : workers) t.join();
        for (int i = 0; i < 5; ++i) LoomtrailRenderer.nativeRender();
        int state = LoomtrailActivity.GetProcState();
        boolean ok = (state == 0 || state == 2 || state == 4) && LoomtrailActivity.offThreadCalls == 0;
        LoomtrailActivity.nativeNotifyFinish();
        LoomtrailRenderer.nativeRender();
        System.out.println("entry storm: " + threads + " threads, " + entryCalls.get() + " entry calls, " + frames
                           + " frames in " + seconds + " s; host calls off the frame thread: "
                           + LoomtrailActivity.offThreadCalls);
        System.out.println(ok ? "ok     the game ran on" : "FAILED the game state or host threads");
        BridgeSuite.clearDirectory(dataDir);
        dataDir.delete();
        System.exit(ok ? 0 : 1);
    }

    private static void storm(long seed, long end, String record, AtomicLong entryCalls) {
        SplittableRandom r = new SplittableRandom(seed);
        long n = 0;
        while (System.nanoTime() < end) {
            call(r, record);
            // A host calls often, not without pause: let the frames run.
            if (++n % 4 == 0) {
                try {
                    Thread.sleep(1);
                } catch (InterruptedException e) {
                    return;
                }
            }
        }
        entryCalls.addAndGet(n);
    }

    private static byte[] anyBytes(SplittableRandom r, String record) {
        switch (r.nextInt(6)) {
            case 0: return null;
            case 1: return new byte[0];
            case 2: return "0;5;6;".getBytes(StandardCharsets.ISO_8859_1);
            case 3: return record.getBytes(StandardCharsets.ISO_8859_1);
            case 4: return ";".repeat(r.nextInt(5000)).getBytes(StandardCharsets.ISO_8859_1);
            default: {
                byte[] b = new byte[r.nextInt(3000)];
                r.nextBytes(b);
                return b;
            }
        }
    }

    private static float f(SplittableRandom r) { return FLOATS[r.nextInt(FLOATS.length)]; }

    private static int i(SplittableRandom r) { return INTS[r.nextInt(INTS.length)]; }

    private static void call(SplittableRandom r, String record) {
        switch (r.nextInt(28)) {
            case 0: LoomtrailRenderer.nativeTouchesBegin(r.nextInt(4), f(r), f(r)); break;
            case 1: LoomtrailRenderer.nativeTouchesMove(r.nextInt(4), f(r), f(r)); break;
            case 2: LoomtrailRenderer.nativeTouchesEnd(r.nextInt(4), f(r), f(r)); break;
            case 3: LoomtrailRenderer.nativeOnPause(); break;
            case 4: LoomtrailRenderer.nativeOnResume(); break;
            case 5: LoomtrailRenderer.nativeRender(); break;
            case 6: LoomtrailRenderer.nativeInit("/nowhere", "/nowhere"); break;
            case 7: LoomtrailActivity.BackKey(); break;
            case 8: LoomtrailActivity.GetProcState(); break;
            case 9: LoomtrailActivity.setpause(); break;
            case 10: LoomtrailActivity.startAD(); break;
            case 11: LoomtrailActivity.SkippAd(); break;
            case 12: LoomtrailActivity.endAD(); break;
            case 13: LoomtrailActivity.SetLoadBanner(i(r)); break;
            case 14: LoomtrailActivity.FinishGame(); break;
            case 15: LoomtrailActivity.DialogMess(2 + r.nextInt(2), r.nextInt(2)); break;
            case 16: LoomtrailActivity.UploadAchieve(i(r)); break;
            case 17: LoomtrailActivity.SendEnterUserNick(anyBytes(r, record)); break;
            case 18: LoomtrailActivity.SendEnterOppNick(anyBytes(r, record)); break;
            case 19: LoomtrailActivity.RecvPacket(anyBytes(r, record)); break;
            case 20: LoomtrailActivity.SendRankInfo(anyBytes(r, record)); break;
            case 21: LoomtrailActivity.DisconnectOppsite(); break;
            case 22: GameHelper.SendSaveResult(i(r)); break;
            case 23: GameHelper.SendLoadResult(i(r), anyBytes(r, record)); break;
            case 24: BaseGameActivity.SendGooglInfo(anyBytes(r, record), anyBytes(r, record)); break;
            case 25: BaseGameActivity.SendConnectError(); break;
            case 26: LoomtrailActivity.RecvPacket("1;".getBytes(StandardCharsets.ISO_8859_1)); break;
            default: LoomtrailActivity.RecvPacket("2;1;0;3;4;".getBytes(StandardCharsets.ISO_8859_1)); break;
        }
    }
}
