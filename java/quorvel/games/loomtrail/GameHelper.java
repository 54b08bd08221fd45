package quorvel.games.loomtrail;

/** Cloud save results from the game services helper. */
public final class GameHelper {
    private GameHelper() {}

    public static native void SendSaveResult(int result);
    public static native void SendLoadResult(int result, byte[] data);
}
