#pragma once
// The operations the game asks of its platform host: the game service, ads, purchases, offer
// walls, sharing and exit. With a Java host attached they call its static methods; otherwise
// the desktop host answers. Game thread.
// A call made while the game-state lock is held (during a frame) reaches the host right after
// the lock is released, in the order made; isSignedIn then answers with the host's last answer
// and asks again after the frame.
#include <string>

class NativeUtils {
public:
    static bool isSignedIn();
    // True on the desktop build: no Java host and no browser page around the game, so the game
    // service, offer walls and sharing have no counterpart and links need a local browser.
    static bool isDesktop();
    // Asks the host once, outside the lock, so that answers given during a frame are the host's.
    static void primeSignedIn();
    // The leaderboard and achievements: call only when signed in.
    static void submitScore(const std::string& leaderboardId, long long score);
    static void unlockAchievement(const std::string& achievementId);
    static void showAchievements();
    static void showLeaderboards();

    // An interstitial ad; the game grants any reward itself.
    static void showChartboost();
    // Starts buying `product`; completion comes back as the host's purchase callback.
    static void buyItem(int product);
    static void showOfferWall();
    static void showOfferWall2();
    // Asks for offer-wall points earned meanwhile.
    static void checkNextAppsPoint();
    static void shareGame();
    static void exitapp();
};
