/*
 * Shows one randomly picked tip with a countdown; the close button and the end of the countdown
 * close it the same way, through the HUD.
 */
#include "engine/app/Random.h"
#include "hud/GameUILayer.h"
#include "hud/GeneralPopups.h"
#include "text/ResourceMap.h"

namespace {

constexpr int kTimedZ = 120;

}  // namespace

void PopupTip::show(bool show) {
    if (!open(show)) return;
    // Comes before addButton(), because the menu is made with the first button.
    setMenuZ(kTimedZ);
    const engine::Vec2 box{592, 584};
    addSprite("ScenePopupTip/tipbox.png", box, kTimedZ);
    addSprite("ScenePopupRelife/box2.png", {box.x, box.y - 108}, kTimedZ);
    const int tip = static_cast<int>(engine::randomBelow(kTips));
    addLabel(ResourceMap::getInstance()->getTip(tip), 19, {470, 92}, {box.x, box.y - 22}, kTimedZ);
    startCountdown({box.x, box.y - 108}, 19);
    addButton("SceneGameReinforce/X_0.png", "SceneGameReinforce/X_1.png", {box.x + 296, box.y - 24},
              [this] { m_hud.showPopupTip(false); });
}

void PopupTip::onRunOut() { m_hud.showPopupTip(false); }
