package com.marrowfen.utils;

/**
 * Drives the bridge both ways and prints what arrived, one "name=value" line each, for the
 * C++ test to compare. Arguments: the game library, the probe library.
 */
public final class BridgeCheck {
    private BridgeCheck() {}

    // Keeps the transcript ASCII whatever the console's encoding.
    private static String ascii(String text) {
        StringBuilder out = new StringBuilder();
        for (char c : text.toCharArray()) {
            if (c >= 32 && c < 127) {
                out.append(c);
            } else {
                out.append(String.format("\\u%04x", (int) c));
            }
        }
        return out.toString();
    }

    private static void print(String name, Object value) {
        System.out.println(name + "=" + ascii(String.valueOf(value)));
    }

    public static void main(String[] args) throws InterruptedException {
        System.load(args[0]);
        System.load(args[1]);
        TestProbe.prepare();

        UtilActivity.nativeAndroidId("abc");
        print("androidKey", TestProbe.androidKey());
        UtilActivity.nativeAndroidId("\ud0a4-\ud83c\udfae");
        print("androidKeyWide", TestProbe.androidKey());

        // Host events reach the game at the start of its next frame.
        UtilActivity.nativeBuyItem(3);
        print("pendingBeforeFrame", TestProbe.pendingPurchase());
        TestProbe.frame();
        print("pending", TestProbe.pendingPurchase());
        UtilActivity.nativeBuyItem(42);
        TestProbe.frame();
        print("pendingAfterUnknown", TestProbe.pendingPurchase());

        UtilActivity.nativeAddChoco(25);
        Thread hostThread = new Thread(() -> UtilActivity.nativeAddChoco(5), "host");
        hostThread.start();
        hostThread.join();
        TestProbe.frame();
        print("stones", TestProbe.stones());
        print("refreshChoco", TestProbe.refreshChoco());

        print("showExitBefore", TestProbe.showExit());
        UtilActivity.nativeExitGame();
        TestProbe.frame();
        print("showExit", TestProbe.showExit());

        UtilActivity.nativeAddChoco(3);
        // A save request has completed when the callback returns, with the events before it.
        UtilActivity.nativeSaveGame();
        print("storedStones", TestProbe.storedStones());

        print("signedIn", TestProbe.callEveryHostOperation());
        TestProbe.callHostFromNativeThread();
        for (String call : NativeUtils.takeCalls()) {
            print("host", call);
        }
        print("done", true);
    }
}
