package sdks;

/**
 * The way back from the host into the game. The game registers {@link #send}
 * when it starts; a message addresses a scene object by name and calls its
 * public method of that name with one text argument, between two frames.
 */
public final class GameBridge {
    private GameBridge() {}

    public static native void send(String object, String method, String arg);
}
