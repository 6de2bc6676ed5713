/*
 * Routes each request to the Java host or the desktop host, and keeps such calls out of a running
 * frame. Requests without a result go through toHost, which GameStateLock may hold back until the
 * lock is released. isSignedIn needs an answer at once, so during a frame it reads a cached one
 * and queues a fresh question. stepGameFrame calls primeSignedIn before locking, so that cache is
 * filled before the first frame reads it.
 */
#include "platform/NativeUtils.h"

#include <atomic>

#include "platform/DesktopHost.h"
#include "platform/GameStateLock.h"
#include "platform/JavaHost.h"

namespace {

// The host's last answer to isSignedIn, for calls made while the game-state lock is held.
std::atomic<bool> g_signedIn{false};
// Tells "never asked" apart from a real answer of false.
std::atomic<bool> g_signedInKnown{false};
// One fresh question per frame is enough, however often the frame asks.
thread_local bool t_askAfterFrame = false;

bool askSignedIn() {
    const bool signedIn = JavaHost::isAvailable() ? JavaHost::callBoolean("isSignedIn", false) : DesktopHost::isSignedIn();
    g_signedIn.store(signedIn);
    g_signedInKnown.store(true);
    return signedIn;
}

// Every call into the host goes through here: made at once, or after the frame when the
// calling thread holds the game-state lock.
template <class JavaCall, class DesktopCall>
void toHost(JavaCall javaCall, DesktopCall desktopCall) {
    // Both callables are captured by copy because they may run after the caller has returned; for
    // the same reason callers capture strings by value. Which host answers is decided when the
    // work runs.
    GameStateLock::runAfterRelease([javaCall, desktopCall] {
        if (JavaHost::isAvailable()) {
            javaCall();
        } else {
            desktopCall();
        }
    });
}

}  // namespace

bool NativeUtils::isSignedIn() {
    if (!GameStateLock::isHeldByThisThread()) return askSignedIn();
    if (!t_askAfterFrame) {
        t_askAfterFrame = true;
        GameStateLock::runAfterRelease([] {
            // Cleared when the question is asked, so the next frame can queue another.
            t_askAfterFrame = false;
            askSignedIn();
        });
    }
    // May lag by a frame: if the player has just signed in, the frame that asks still sees false,
    // and the answer fetched after it serves the next one.
    return g_signedIn.load();
}

bool NativeUtils::isDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return !JavaHost::isAvailable();
#endif
}

void NativeUtils::primeSignedIn() {
    // Asks only until a first answer is stored; later refreshes come from isSignedIn.
    if (!g_signedInKnown.load()) askSignedIn();
}

void NativeUtils::submitScore(const std::string& leaderboardId, long long score) {
    toHost([leaderboardId, score] { JavaHost::callVoidStringLong("submitScore", leaderboardId, score); },
           [] { DesktopHost::loggedNoOp("submitScore"); });
}

void NativeUtils::unlockAchievement(const std::string& achievementId) {
    toHost([achievementId] { JavaHost::callVoidString("unlockAchievement", achievementId); },
           [] { DesktopHost::loggedNoOp("unlockAchievement"); });
}

void NativeUtils::showAchievements() {
    toHost([] { JavaHost::callVoid("showAchievements"); }, [] { DesktopHost::loggedNoOp("showAchievements"); });
}

void NativeUtils::showLeaderboards() {
    toHost([] { JavaHost::callVoid("showLeaderboards"); }, [] { DesktopHost::loggedNoOp("showLeaderboards"); });
}

void NativeUtils::showChartboost() {
    toHost([] { JavaHost::callVoid("showChartboost"); }, [] { DesktopHost::loggedNoOp("showChartboost"); });
}

void NativeUtils::buyItem(int product) {
    toHost([product] { JavaHost::callVoidInt("buyItem", product); }, [product] { DesktopHost::buyItem(product); });
}

void NativeUtils::showOfferWall() {
    toHost([] { JavaHost::callVoid("showOfferWall"); }, [] { DesktopHost::loggedNoOp("showOfferWall"); });
}

void NativeUtils::showOfferWall2() {
    toHost([] { JavaHost::callVoid("showOfferWall2"); }, [] { DesktopHost::loggedNoOp("showOfferWall2"); });
}

void NativeUtils::checkNextAppsPoint() {
    toHost([] { JavaHost::callVoid("checkNextAppsPoint"); }, [] { DesktopHost::loggedNoOp("checkNextAppsPoint"); });
}

void NativeUtils::shareGame() {
    toHost([] { JavaHost::callVoid("shareGame"); }, [] { DesktopHost::shareGame(); });
}

void NativeUtils::exitapp() {
    toHost([] { JavaHost::callVoid("exitapp"); }, [] { DesktopHost::exitapp(); });
}
