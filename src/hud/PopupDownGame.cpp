/*
 * Offers another game for a reward: show() builds the banner, text and two buttons, and the
 * download button leads to callBackDownload, which closes the popup, pays choco and stones and
 * opens the game's page.
 */
#include "hud/HostAnswers.h"
#include "hud/GameUILayer.h"
#include "hud/GeneralPopups.h"
#include "hud/PopupLinks.h"
#include "state/UserOptions.h"
#include "text/ResourceMap.h"

namespace {

constexpr int kBannerZ = 120;

}  // namespace

void PopupDownGame::show(bool show) {
    if (!open(show)) return;
    const engine::Vec2 banner{592, 360};
    addSprite("ScenePopupDown/banner.png", banner, kBannerZ);
    addLabel(ResourceMap::getInstance()->getCommonMsg(4), 20, {315, 156}, {banner.x, banner.y - 140});
    addButton("ScenePopupDown/down0.png", "ScenePopupDown/down1.png", {banner.x, banner.y - 284},
              [this] { callBackDownload(); });
    addButton("SceneGameMapInfo/close0.png", "SceneGameMapInfo/close1.png", {banner.x + 154, banner.y + 295},
              [this] { m_hud.showPopupDownGame(false); });
}

void PopupDownGame::callBackDownload() {
    m_hud.showPopupDownGame(false);
    UserOptions* options = UserOptions::getInstance();
    // The reward is for the press itself: it is granted and the HUD numbers are redrawn before the
    // page opens, and no answer from the page is awaited.
    options->grant(Currency::Choco, kRewardChoco);
    options->grant(Currency::Stone, kRewardStones);
    m_hud.refreshChoco();
    m_hud.refreshStone();
    HostAnswers::openPage(m_hud, PopupLinks::kOtherGamePage);
}
