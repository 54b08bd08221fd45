package quorvel.games.loomtrail;

/** Sign-in news from the game services activity. */
public final class BaseGameActivity {
    private BaseGameActivity() {}

    public static native void SendGooglInfo(byte[] id, byte[] nick);
    public static native void SendConnectError();
}
