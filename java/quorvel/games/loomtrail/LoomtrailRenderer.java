package quorvel.games.loomtrail;

/** The GL thread's side: one call per frame, touches in engine coordinates (y upward). */
public final class LoomtrailRenderer {
    private LoomtrailRenderer() {}

    public static native boolean nativeInit(String assetsDir, String writableDir);
    public static native void nativeRender();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
