/*
 * Chooses, for each request, between calling the platform host and showing a message box in the
 * HUD. The desktop check decides most cases, but the leaderboards and achievements ask for a
 * sign-in first, so a signed-in player gets the service on any platform. Messages go through say,
 * which closes the pause menu before it opens the box.
 */
#include "hud/HostAnswers.h"

#include "engine/app/Url.h"
#include "hud/GameUILayer.h"
#include "platform/NativeUtils.h"
#include "state/UserOptions.h"
#include "text/HostMessages.h"
#include "text/ResourceMap.h"

namespace HostAnswers {

namespace {

// The message takes the place of the pause menu the button may sit on.
void say(GameUILayer& hud, const std::string& text, const std::string& title = {}) {
    hud.showResumePopup(false);
    // An empty title selects the plain box; otherwise the titled one opens at the HUD's usual
    // message position.
    if (title.empty()) hud.showMessagePopup(true, text);
    else hud.showMessagePopupWithPosAndTitle(true, title, text, HudNote::kMessageAt);
}

void say(GameUILayer& hud, HostMsg::Index index) { say(hud, ResourceMap::getInstance()->getHostMsg(index)); }

}  // namespace

void openPage(GameUILayer& hud, const std::string& url) {
    // The page is opened on every platform; the result only selects the desktop's wording.
    const bool started = engine::openUrl(url);
    if (!NativeUtils::isDesktop()) return;
    // Whether a browser comes up is the desktop's affair: the player sees the address either way.
    say(hud, HostMsg::withText(started ? HostMsg::OpeningPage : HostMsg::NoBrowser, url));
}

void showLeaderboards(GameUILayer& hud) {
    // Not signed in and not on the desktop, the request ends without any message.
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
    // One entry per achievement, in index order; the count goes along because the array decays to
    // a pointer.
    int unlocked[UserOptions::kAchievements];
    for (int i = 0; i < UserOptions::kAchievements; ++i) unlocked[i] = options->getAchieveMent(i);
    say(hud, HostMsg::medalsList(unlocked, UserOptions::kAchievements),
        ResourceMap::getInstance()->getHostMsg(HostMsg::MedalsTitle));
}

void showOfferWall(GameUILayer& hud, int wall) {
    if (NativeUtils::isDesktop()) {
        say(hud, HostMsg::OfferWall);
        return;
    }
    // Any number other than 1 opens the second wall.
    if (wall == 1) NativeUtils::showOfferWall();
    else NativeUtils::showOfferWall2();
}

}  // namespace HostAnswers
