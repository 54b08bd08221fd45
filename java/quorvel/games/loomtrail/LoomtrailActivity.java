package quorvel.games.loomtrail;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * The host activity as the JVM suite plays it: every static method the
 * native side calls records itself, answers what the suite sets, and throws
 * when the suite names it in {@link #throwIn}.
 */
public final class LoomtrailActivity {
    private LoomtrailActivity() {}

    public static final List<String> calls = new ArrayList<>();
    public static int readyGoogleAnswer = 0;
    public static int userNickAnswer = 0;
    public static int saveGoogleAnswer = 1;
    public static String throwIn = "";
    /** The last record text handed to SaveGoogle. */
    public static byte[] lastSaved = new byte[0];
    /** The thread that runs the frames; host methods called on any other are counted. */
    public static volatile Thread frameThread = null;
    public static volatile int offThreadCalls = 0;

    private static String text(byte[] b) {
        return b == null ? "<null>" : new String(b, StandardCharsets.ISO_8859_1);
    }

    private static void record(String call, String method) {
        if (frameThread != null && Thread.currentThread() != frameThread) {
            ++offThreadCalls;
            return;
        }
        calls.add(call);
        if (method.equals(throwIn)) throw new IllegalStateException("host failure in " + method);
    }

    public static void SetAdMob(int code) { record("SetAdMob(" + code + ")", "SetAdMob"); }
    public static void ShowToast(byte[] t) { record("ShowToast(" + text(t) + ")", "ShowToast"); }
    public static void OpenSite(byte[] t) { record("OpenSite(" + text(t) + ")", "OpenSite"); }
    public static void googleConnect() { record("googleConnect()", "googleConnect"); }
    public static int ReadyGoogle() { record("ReadyGoogle()", "ReadyGoogle"); return readyGoogleAnswer; }
    public static int GetUserNickName() {
        record("GetUserNickName()", "GetUserNickName");
        int answer = userNickAnswer;
        userNickAnswer = 0;  // once per completed sign-in
        return answer;
    }
    public static void LoadUserInfo() { record("LoadUserInfo()", "LoadUserInfo"); }
    public static int SaveGoogle(byte[] name, byte[] data) {
        lastSaved = data == null ? new byte[0] : data.clone();
        record("SaveGoogle(" + text(name) + ")", "SaveGoogle");
        return saveGoogleAnswer;
    }
    public static void LoadGoogle(byte[] name) { record("LoadGoogle(" + text(name) + ")", "LoadGoogle"); }
    public static void ExitGame(int code) { record("ExitGame(" + code + ")", "ExitGame"); }
    public static void PlayUnityAd() { record("PlayUnityAd()", "PlayUnityAd"); }
    public static void SendPacket(byte[] t) { record("SendPacket(" + text(t) + ")", "SendPacket"); }

    public static native void BackKey();
    public static native int GetProcState();
    public static native void setpause();
    public static native void startAD();
    public static native void SkippAd();
    public static native void endAD();
    public static native void SetLoadBanner(int loaded);
    public static native void nativeNotifyFinish();
    public static native void FinishGame();
    public static native void DialogMess(int kind, int answer);
    public static native void UploadAchieve(int code);
    public static native void SendEnterUserNick(byte[] nick);
    public static native void SendEnterOppNick(byte[] nick);
    public static native void RecvPacket(byte[] packet);
    public static native void SendRankInfo(byte[] text);
    public static native void DisconnectOppsite();
}
