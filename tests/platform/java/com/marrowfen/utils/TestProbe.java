package com.marrowfen.utils;

/** Reads and drives the game inside the loaded library, for the bridge test only. */
final class TestProbe {
    private TestProbe() {}

    /** Loads the player state (from FROSTDIG_DATA_DIR) so that saving is possible. */
    static native void prepare();
    /** One frame of the game, as a host's render callback steps it. */
    static native void frame();
    static native String androidKey();
    static native int pendingPurchase();
    static native double stones();
    static native boolean refreshChoco();
    static native boolean showExit();
    static native double storedStones();
    /** Makes every host call once from this thread; returns what isSignedIn answered. */
    static native boolean callEveryHostOperation();
    /** Makes host calls from a thread the JVM has never seen. */
    static native void callHostFromNativeThread();
}
