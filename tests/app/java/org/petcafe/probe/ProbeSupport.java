package org.petcafe.probe;

// What a device test framework gives a test and the game never has: the local game server the
// game is pointed at, a clock that moves only when told, and where a named control is on the
// screen. Its native library holds the whole game too (libcafecore.so exports nothing else than
// its entry points), so load it in place of the game's library, not beside it.
public final class ProbeSupport {
    private ProbeSupport() {}

    public static void load() { System.loadLibrary("cafe_jvm_probe_support"); }

    // The base address, or null when the server did not start; the game's configuration, game
    // and log addresses point at it from now on.
    public static native String startServer(String answerFolder);
    public static native void stopServer();
    public static native void setAnswer(String command, String body);
    // The decoded P field of every request of the command so far ("event/complete_baloon_ad").
    public static native String[] sentFields(String command);

    public static native void useVirtualClock();
    public static native void advanceClock(double seconds);

    // The centre of a control in view pixels ("language-ok", "start-button", "box-ok",
    // "balloon-watch" ...), or null when it is not on screen.
    public static native float[] locate(String control);
    public static native boolean playing();
    // What a touch on the balloon stand does (the stand itself is not placed yet).
    public static native void openBalloon();
    public static native boolean balloonShown();
}
