package com.marrowfen.utils;

/** The host's side of the five callbacks into the game library. */
public final class UtilActivity {
    private UtilActivity() {}

    public static native void nativeBuyItem(int product);
    public static native void nativeAddChoco(int amount);
    public static native void nativeAndroidId(String id);
    public static native void nativeExitGame();
    public static native void nativeSaveGame();
}
