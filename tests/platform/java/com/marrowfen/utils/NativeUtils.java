package com.marrowfen.utils;

import java.util.ArrayList;
import java.util.List;

/**
 * A host that records every call the game makes. It has no showOfferWall2, so the game's call
 * to it must come to nothing, and its showChartboost throws, as a broken ad network might.
 */
public final class NativeUtils {
    private static final List<String> calls = new ArrayList<>();

    private NativeUtils() {}

    private static synchronized void record(String call) {
        calls.add(call);
    }

    static synchronized List<String> takeCalls() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    public static boolean isSignedIn() {
        record("isSignedIn()");
        return true;
    }

    public static void submitScore(String id, long score) {
        record("submitScore(" + id + "," + score + ")");
    }

    public static void unlockAchievement(String id) {
        record("unlockAchievement(" + id + ")");
    }

    public static void showAchievements() {
        record("showAchievements()");
    }

    public static void showLeaderboards() {
        record("showLeaderboards()");
    }

    public static void showChartboost() {
        record("showChartboost()");
        throw new IllegalStateException("ad network down");
    }

    public static void buyItem(int index) {
        record("buyItem(" + index + ") on " + (Thread.currentThread().getName().equals("main") ? "main" : "other"));
    }

    public static void showOfferWall() {
        record("showOfferWall()");
    }

    public static void checkNextAppsPoint() {
        record("checkNextAppsPoint()");
    }

    public static void shareGame() {
        record("shareGame()");
    }

    public static void exitapp() {
        record("exitapp()");
    }
}
