package quorvel.games.loomtrail;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Drives libloomtrail.so as the phone's host would: frames through the
 * renderer, every native entry point with valid, null, empty, oversize and
 * misleading arrays, and host methods that throw. Checks the static calls the
 * native side made, in order. Usage: BridgeSuite LIBRARY ASSETS_DIR DATA_DIR
 */
public final class BridgeSuite {
    private static int checks = 0;
    private static final List<String> failures = new ArrayList<>();
    private static File dataDir;

    private static final List<String> calls = LoomtrailActivity.calls;

    public static void main(String[] args) throws IOException {
        if (args.length != 3) {
            System.err.println("usage: BridgeSuite LIBRARY ASSETS_DIR DATA_DIR");
            System.exit(2);
        }
        // A name outside the Basic Multilingual Plane: the native side must use this very directory.
        File parent = new File(args[2]);
        dataDir = new File(parent, "weft-\uD83E\uDDF5");
        clearDirectory(parent);
        clearDirectory(dataDir);
        System.load(new File(args[0]).getAbsolutePath());
        String writable = dataDir.getAbsolutePath() + File.separator;

        LoomtrailActivity.frameThread = Thread.currentThread();
        check("nativeInit starts the game", LoomtrailRenderer.nativeInit(args[1], writable));
        frames();
        signInFailure();
        rewardedVideo();
        String record = cloudSave();
        cloudLoad(record);
        loadArrays(record);
        failedSaveDropsTheRest();
        signedOutHoldsTheQueue(record);
        playerInfoArrays();
        achievements();
        roomArrays();
        throwingHost();
        otherThreads();
        lifecycle();
        finish();

        System.out.println("bridge suite: " + checks + " checks, " + failures.size() + " failed");
        for (String f : failures) System.out.println("FAILED: " + f);
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    // ---- scenarios ----

    private static void frames() {
        // An ad reported ready lets the logo hand over to the title at once.
        LoomtrailActivity.SetLoadBanner(1);
        for (int i = 0; i < 10 && LoomtrailActivity.GetProcState() == 0; ++i) render(1);
        calls.clear();
        render(3);
        check("every frame polls GetUserNickName", count("GetUserNickName()") == 3);
        int state = LoomtrailActivity.GetProcState();
        check("GetProcState is a process state", state == 0 || state == 2 || state == 4);
    }

    private static void signInFailure() {
        LoomtrailActivity.readyGoogleAnswer = 3;
        calls.clear();
        LoomtrailActivity.DialogMess(3, 1);
        expectCalls("a load queued while signed out starts the sign-in", "googleConnect()");
        render(41);
        expectCalls("ReadyGoogle 3 fails the sign-in", "ReadyGoogle()", "ShowToast(Please Check Your Network)");
        calls.clear();
        render(1);
        check("a failed sign-in empties the queue", count("LoadGoogle(data)") == 0);
        BaseGameActivity.SendConnectError();
        expectCalls("SendConnectError tells the player", "ShowToast(Please Check Your Network)");
    }

    private static void rewardedVideo() {
        LoomtrailActivity.startAD();
        LoomtrailActivity.endAD();
        int first = savedHint();
        check("the save goes to the directory the host named", first != Integer.MIN_VALUE);
        LoomtrailActivity.startAD();
        LoomtrailActivity.SkippAd();
        LoomtrailActivity.endAD();
        check("endAD twice: two hints, each saved", first != Integer.MIN_VALUE && savedHint() == first + 1);
        render(1);
    }

    /**
     * Signs in and saves both records; returns the progress record. The ad
     * load requests and a two-player handshake run beside the settle wait.
     */
    private static String cloudSave() {
        LoomtrailActivity.readyGoogleAnswer = 1;
        calls.clear();
        LoomtrailActivity.DialogMess(2, 1);
        expectCalls("two commands queued while signed out connect twice", "googleConnect()", "googleConnect()");
        render(41);
        check("the sign-in is polled", count("ReadyGoogle()") >= 1);
        calls.clear();
        BaseGameActivity.SendGooglInfo(bytes("player-1"), bytes("Weaver"));
        expectCalls("SendGooglInfo asks for the player's info", "LoadUserInfo()");

        calls.clear();
        LoomtrailActivity.SetLoadBanner(0);
        expectCalls("SetLoadBanner(0) reports no ad", "SetAdMob(5)");
        LoomtrailActivity.SendEnterOppNick(bytes("Rival"));
        LoomtrailActivity.RecvPacket(bytes("0;5;6;"));
        render(150);
        check("no command starts while the sign-in settles", count("SaveGoogle(uploadInfo)") == 0);
        check("no ready packet before the opponent's photo has settled", count("SendPacket(1;)") == 0);
        render(15);
        check("then the ready packet goes out", count("SendPacket(1;)") == 1);
        render(40);
        check("no ad ready: a load request within 201 frames", count("SetAdMob(4)") >= 1);
        expectCalls("after the settle wait the date record is saved first", "SaveGoogle(uploadInfo)");
        String date = saved();
        check("the date record is 1;year;month;day;hour;minute;",
              date.matches("1;\\d{4};\\d{1,2};\\d{1,2};\\d{1,2};\\d{1,2};"));
        calls.clear();
        render(2);
        check("the progress save waits for the date's result", count("SaveGoogle(data)") == 0);
        GameHelper.SendSaveResult(1);
        check("the date's success shows no toast", count("ShowToast(Save Success!)") == 0);
        render(1);
        expectCalls("then the progress record is saved", "SaveGoogle(data)");
        String record = saved();
        check("the progress record holds 12222 values", record.split(";", -1).length == 12223);
        check("the progress record starts with the hints", record.startsWith(savedHint() + ";"));
        calls.clear();
        GameHelper.SendSaveResult(1);
        expectCalls("the progress success is told", "ShowToast(Save Success!)");
        render(2);
        check("nothing is left in the queue", count("SaveGoogle(data)") == 0 && count("LoadGoogle(data)") == 0);
        return record;
    }

    private static void cloudLoad(String record) {
        String changed = "5" + record.substring(record.indexOf(';'));
        loadWith(1, bytes(changed));
        expectCalls("a load is told", "ShowToast(Load Success!)");
        check("a loaded record comes back whole in the next save", saveProgress().equals(changed));
        loadWith(1, bytes(record));
        check("and the original record restores it", saveProgress().equals(record));
    }

    private static void loadArrays(String record) {
        String lastGone = record.substring(0, record.lastIndexOf(';', record.length() - 2) + 1);
        byte[][] short_ = {null, new byte[0], bytes("5;"), bytes(lastGone),
                           bytes("9;\u0000" + "x".repeat(100) + ";300;" + record)};
        String[] names = {"a null record", "an empty record", "a one-field record", "a record one value short",
                          "a record with a zero byte inside"};
        for (int i = 0; i < short_.length; ++i) {
            loadWith(1, short_[i]);
            expectCalls(names[i] + " is a failed load", "ShowToast(Load Fail! Try Again!)");
            check(names[i] + " keeps the progress", saveProgress().equals(record));
        }
        loadWith(1, bytes(record + "7;".repeat(40000)));
        check("an oversize record keeps its first fields", saveProgress().equals(record));
        loadWith(2, null);
        expectCalls("no cloud file is told", "ShowToast(There are no files stored in the cloud.)");
        loadWith(0, bytes("1;2;3;"));
        expectCalls("a failed load is told", "ShowToast(Load Fail! Try Again!)");
        calls.clear();
        GameHelper.SendLoadResult(1, bytes(record));
        GameHelper.SendSaveResult(1);
        check("results that no command waits for are ignored", calls.isEmpty());
        loadWith(1, bytes(record));
        check("the progress is back", saveProgress().equals(record));
    }

    private static void failedSaveDropsTheRest() {
        calls.clear();
        LoomtrailActivity.DialogMess(2, 1);
        render(2);
        expectCalls("a save starts with the date", "SaveGoogle(uploadInfo)");
        GameHelper.SendSaveResult(0);
        expectCalls("a failed save is told", "ShowToast(Save Fail! try again!)");
        calls.clear();
        render(5);
        check("a failed date save drops the progress save", count("SaveGoogle(data)") == 0);
    }

    private static void signedOutHoldsTheQueue(String record) {
        calls.clear();
        LoomtrailActivity.DialogMess(3, 1);
        render(1);
        expectCalls("the load starts", "LoadGoogle(data)");
        calls.clear();
        GameHelper.SendLoadResult(3, null);
        expectCalls("signed out: the host is asked to sign in again", "googleConnect()");
        render(5);
        check("the load waits for the new sign-in", count("LoadGoogle(data)") == 0);
        LoomtrailActivity.userNickAnswer = 1;
        render(5);
        check("a completed sign-in settles before the load starts again", count("LoadGoogle(data)") == 0);
        calls.clear();
        BaseGameActivity.SendConnectError();
        expectCalls("a connect error drops the waiting load", "ShowToast(Please Check Your Network)");
        render(2);
        check("and nothing starts", count("LoadGoogle(data)") == 0);
        loadWith(1, bytes(record));
        render(1);
    }

    private static void playerInfoArrays() {
        byte[][] cases = {null, new byte[0], bytes("x".repeat(5000)), bytes("ab\u0000cd"), bytes("Weaver")};
        for (byte[] a : cases) {
            for (byte[] b : cases) {
                calls.clear();
                BaseGameActivity.SendGooglInfo(a, b);
                if (!calls.equals(List.of("LoadUserInfo()"))) {
                    check("SendGooglInfo with any arrays asks for the player's info", false);
                    return;
                }
            }
        }
        check("SendGooglInfo with any arrays asks for the player's info", true);
        for (byte[] a : cases) LoomtrailActivity.SendRankInfo(a);
        LoomtrailActivity.SendRankInfo(bytes("1;0;77;"));
        LoomtrailActivity.SendRankInfo(bytes("7;0;77;"));
        LoomtrailActivity.SendRankInfo(bytes("-1;0;77;" + "9;".repeat(5000)));
        render(1);
        check("rank reports of any shape leave the game running", LoomtrailActivity.GetProcState() >= 0);
    }

    private static void achievements() {
        LoomtrailActivity.UploadAchieve(2);
        LoomtrailActivity.UploadAchieve(1003);
        for (int code : new int[] {-1, 8, 999, 1008, 5000, Integer.MIN_VALUE, Integer.MAX_VALUE})
            LoomtrailActivity.UploadAchieve(code);
        byte[] file = saveFile();
        check("UploadAchieve(2) confirms row 2, (1003) row 3", file.length == 12306 && le32(file, 4 + 2 * 8 + 4) == 3
                                                                   && le32(file, 4 + 3 * 8 + 4) == 4);
    }

    private static void roomArrays() {
        byte[][] nicks = {null, new byte[0], bytes("y".repeat(3000)), bytes("op\u0000p")};
        for (byte[] n : nicks) {
            LoomtrailActivity.SendEnterUserNick(n);
            LoomtrailActivity.SendEnterOppNick(n);
        }
        byte[][] packets = {null, new byte[0], bytes("no semicolon"), bytes("2;4;" + "z".repeat(5000)),
                            bytes("2;9;1;2;"), bytes("3;"), bytes(";".repeat(4000))};
        for (byte[] p : packets) LoomtrailActivity.RecvPacket(p);
        LoomtrailActivity.DisconnectOppsite();
        render(1);
        check("packets and nicknames of any shape leave the game running", LoomtrailActivity.GetProcState() >= 0);
    }

    private static void throwingHost() {
        LoomtrailActivity.throwIn = "SaveGoogle";
        calls.clear();
        LoomtrailActivity.DialogMess(2, 1);
        render(2);
        expectCalls("a throwing SaveGoogle fails its command at once", "SaveGoogle(uploadInfo)",
                    "ShowToast(Save Fail! try again!)");
        calls.clear();
        render(3);
        check("and nothing waits for its answer", count("SaveGoogle(data)") == 0);
        LoomtrailActivity.throwIn = "ShowToast";
        GameHelper.SendSaveResult(0);
        LoomtrailActivity.throwIn = "GetUserNickName";
        render(5);
        LoomtrailActivity.throwIn = "";
        calls.clear();
        render(2);
        check("the game goes on after host methods threw", count("GetUserNickName()") == 2);
        calls.clear();
        LoomtrailActivity.DialogMess(3, 1);
        render(1);
        expectCalls("and the queue works again", "LoadGoogle(data)");
        GameHelper.SendLoadResult(0, null);
    }

    /** Entries from threads other than the frame thread run on it, at its next frame. */
    private static void otherThreads() {
        render(1);
        int hint = savedHint();
        int state = LoomtrailActivity.GetProcState();
        int[] seen = new int[1];
        calls.clear();
        onOtherThread(() -> {
            LoomtrailActivity.endAD();
            LoomtrailActivity.DialogMess(3, 1);
            LoomtrailRenderer.nativeTouchesBegin(2, Float.NaN, Float.POSITIVE_INFINITY);
            LoomtrailRenderer.nativeTouchesMove(2, 3.0e9f, -1.0e30f);
            LoomtrailRenderer.nativeTouchesEnd(2, Float.NEGATIVE_INFINITY, 2.1e9f);
            seen[0] = LoomtrailActivity.GetProcState();
            LoomtrailRenderer.nativeRender();
            LoomtrailRenderer.nativeInit("/nowhere", "/nowhere");
        });
        check("GetProcState from another thread reads the frame's state", seen[0] == state);
        check("a frame asked from another thread is refused", count("GetUserNickName()") == 0);
        check("an entry from another thread waits for the next frame", savedHint() == hint);
        render(1);
        check("then runs on the frame thread", savedHint() == hint + 1 && count("LoadGoogle(data)") == 1);
        GameHelper.SendLoadResult(0, null);
        // Touches at the int boundary, from the frame thread too.
        LoomtrailRenderer.nativeTouchesBegin(3, Float.NaN, Float.NaN);
        LoomtrailRenderer.nativeTouchesMove(3, Float.MAX_VALUE, -Float.MAX_VALUE);
        LoomtrailRenderer.nativeTouchesEnd(3, 2.2e9f, Float.NEGATIVE_INFINITY);
        render(1);
        check("no host method ran off the frame thread", LoomtrailActivity.offThreadCalls == 0);
    }

    private static void onOtherThread(Runnable body) {
        Thread t = new Thread(body, "host-side");
        t.start();
        try {
            t.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private static void lifecycle() {
        LoomtrailRenderer.nativeTouchesBegin(1, 320f, 569f);
        LoomtrailRenderer.nativeTouchesMove(1, 330f, 560f);
        LoomtrailRenderer.nativeTouchesEnd(1, 330f, 560f);
        LoomtrailActivity.BackKey();
        LoomtrailActivity.setpause();
        LoomtrailActivity.SkippAd();
        LoomtrailActivity.FinishGame();
        calls.clear();
        LoomtrailRenderer.nativeOnPause();
        render(2);
        LoomtrailRenderer.nativeOnResume();
        render(2);
        boolean reconnects = LoomtrailActivity.GetProcState() != 0;
        check("coming back signed in reconnects, except on the logo",
              count("googleConnect()") == (reconnects ? 1 : 0));
    }

    private static void finish() {
        LoomtrailActivity.nativeNotifyFinish();
        calls.clear();
        render(3);
        check("after nativeNotifyFinish no frame runs", count("GetUserNickName()") == 0);
    }

    // ---- helpers ----

    private static void render(int n) {
        for (int i = 0; i < n; ++i) LoomtrailRenderer.nativeRender();
    }

    /** Queues a load of the progress record and answers it. */
    private static void loadWith(int result, byte[] data) {
        LoomtrailActivity.DialogMess(3, 1);
        render(1);
        calls.clear();
        GameHelper.SendLoadResult(result, data);
    }

    /** Saves both records and returns the progress record sent. */
    private static String saveProgress() {
        LoomtrailActivity.DialogMess(2, 1);
        render(1);
        GameHelper.SendSaveResult(1);
        render(1);
        String record = saved();
        GameHelper.SendSaveResult(1);
        return record;
    }

    private static String saved() { return new String(LoomtrailActivity.lastSaved, StandardCharsets.ISO_8859_1); }

    private static byte[] bytes(String s) { return s.getBytes(StandardCharsets.ISO_8859_1); }

    private static int count(String call) {
        int n = 0;
        for (String c : calls)
            if (c.equals(call)) ++n;
        return n;
    }

    /** The expected calls appear in this order (other calls may come between). */
    private static void expectCalls(String what, String... expected) {
        int at = 0;
        for (String c : calls)
            if (at < expected.length && c.equals(expected[at])) ++at;
        if (at == expected.length) {
            check(what, true);
        } else {
            check(what + " (expected " + Arrays.toString(expected) + ", got " + interesting() + ")", false);
        }
    }

    private static List<String> interesting() {
        List<String> out = new ArrayList<>();
        for (String c : calls)
            if (!c.equals("GetUserNickName()")) out.add(c);
        return out;
    }

    private static void check(String what, boolean ok) {
        ++checks;
        if (!ok) failures.add(what);
        System.out.println((ok ? "ok     " : "FAILED ") + what);
    }

    private static byte[] saveFile() {
        try {
            return Files.readAllBytes(new File(dataDir, "gamedata").toPath());
        } catch (IOException e) {
            return new byte[0];
        }
    }

    private static int le32(byte[] b, int at) {
        return (b[at] & 0xff) | (b[at + 1] & 0xff) << 8 | (b[at + 2] & 0xff) << 16 | (b[at + 3] & 0xff) << 24;
    }

    private static int savedHint() {
        byte[] file = saveFile();
        return file.length >= 4 ? le32(file, 0) : Integer.MIN_VALUE;
    }

    static void clearDirectory(File dir) throws IOException {
        Files.createDirectories(dir.toPath());
        File[] files = dir.listFiles();
        if (files == null) return;
        for (File f : files)
            if (f.isFile() && !f.delete()) throw new IOException("cannot clear " + f);
    }
}
