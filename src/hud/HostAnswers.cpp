#include "hud/HostAnswers.h"

#include "engine/app/Url.h"
#include "hud/GameUILayer.h"
#include "platform/NativeUtils.h"
#include "state/UserOptions.h"
#include "text/HostMessages.h"
#include "text/ResourceMap.h"

namespace HostAnswers {

namespace {

void say(GameUILayer& hud, HostMsg::Index index) { hud.showMessagePopup(true, ResourceMap::getInstance()->getHostMsg(index)); }

}  // namespace

void openPage(GameUILayer& hud, const std::string& url) {
    if (engine::openUrl(url) || !NativeUtils::isDesktop()) return;
    hud.showMessagePopup(true, HostMsg::withText(HostMsg::NoBrowser, url));
}

void showLeaderboards(GameUILayer& hud) {
    if (NativeUtils::isSignedIn()) NativeUtils::showLeaderboards();
    else if (NativeUtils::isDesktop()) say(hud, HostMsg::Leaderboard);
}

void showAchievements(GameUILayer& hud) {
    if (NativeUtils::isSignedIn()) {
        NativeUtils::showAchievements();
        return;
    }
    if (!NativeUtils::isDesktop()) return;
    UserOptions* options = UserOptions::getInstance();
    int unlocked[UserOptions::kAchievements];
    for (int i = 0; i < UserOptions::kAchievements; ++i) unlocked[i] = options->getAchieveMent(i);
    hud.showMessagePopupWithPosAndTitle(true, ResourceMap::getInstance()->getHostMsg(HostMsg::MedalsTitle),
                                        HostMsg::medalsList(unlocked, UserOptions::kAchievements), HudNote::kMessageAt);
}

void showOfferWall(GameUILayer& hud, int wall) {
    if (NativeUtils::isDesktop()) {
        say(hud, HostMsg::OfferWall);
        return;
    }
    if (wall == 1) NativeUtils::showOfferWall();
    else NativeUtils::showOfferWall2();
}

}  // namespace HostAnswers
