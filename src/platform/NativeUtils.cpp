#include "platform/NativeUtils.h"

#include "platform/DesktopHost.h"
#include "platform/JavaHost.h"

bool NativeUtils::isSignedIn() {
    if (JavaHost::isAvailable()) return JavaHost::callBoolean("isSignedIn", false);
    return DesktopHost::isSignedIn();
}

void NativeUtils::submitScore(const std::string& leaderboardId, long long score) {
    if (JavaHost::isAvailable()) return JavaHost::callVoidStringLong("submitScore", leaderboardId, score);
    DesktopHost::loggedNoOp("submitScore");
}

void NativeUtils::unlockAchievement(const std::string& achievementId) {
    if (JavaHost::isAvailable()) return JavaHost::callVoidString("unlockAchievement", achievementId);
    DesktopHost::loggedNoOp("unlockAchievement");
}

void NativeUtils::showAchievements() {
    if (JavaHost::isAvailable()) return JavaHost::callVoid("showAchievements");
    DesktopHost::loggedNoOp("showAchievements");
}

void NativeUtils::showLeaderboards() {
    if (JavaHost::isAvailable()) return JavaHost::callVoid("showLeaderboards");
    DesktopHost::loggedNoOp("showLeaderboards");
}

void NativeUtils::showChartboost() {
    if (JavaHost::isAvailable()) return JavaHost::callVoid("showChartboost");
    DesktopHost::loggedNoOp("showChartboost");
}

void NativeUtils::buyItem(int product) {
    if (JavaHost::isAvailable()) return JavaHost::callVoidInt("buyItem", product);
    DesktopHost::buyItem(product);
}

void NativeUtils::showOfferWall() {
    if (JavaHost::isAvailable()) return JavaHost::callVoid("showOfferWall");
    DesktopHost::loggedNoOp("showOfferWall");
}

void NativeUtils::showOfferWall2() {
    if (JavaHost::isAvailable()) return JavaHost::callVoid("showOfferWall2");
    DesktopHost::loggedNoOp("showOfferWall2");
}

void NativeUtils::checkNextAppsPoint() {
    if (JavaHost::isAvailable()) return JavaHost::callVoid("checkNextAppsPoint");
    DesktopHost::loggedNoOp("checkNextAppsPoint");
}

void NativeUtils::shareGame() {
    if (JavaHost::isAvailable()) return JavaHost::callVoid("shareGame");
    DesktopHost::shareGame();
}

void NativeUtils::exitapp() {
    if (JavaHost::isAvailable()) return JavaHost::callVoid("exitapp");
    DesktopHost::exitapp();
}
