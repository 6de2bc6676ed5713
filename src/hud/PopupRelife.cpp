/*
 * Offers for a limited time to bring the fallen soldiers back for an ad. show() builds the popup
 * and starts the countdown; pressing the ad button revives them and closes it, and running out
 * clears the counts instead.
 */
#include "hud/GameUILayer.h"
#include "hud/GeneralPopups.h"
#include "menu/GameMakeArmorLayer.h"
#include "platform/NativeUtils.h"
#include "state/UserOptions.h"
#include "text/ResourceMap.h"
#include "world/FieldView.h"

namespace {

constexpr int kTimedZ = 120;

}  // namespace

void PopupRelife::show(bool show) {
    if (!open(show)) return;
    setMenuZ(kTimedZ);
    const engine::Vec2 box{592, 398};
    addSprite("ScenePopupRelife/box1.png", box, kTimedZ);
    addSprite("ScenePopupRelife/box2.png", {box.x, box.y - 148}, kTimedZ);
    addLabel(ResourceMap::getInstance()->getCommonMsg(2), 24, {575, 92}, {box.x, box.y + 28}, kTimedZ);
    startCountdown({box.x, box.y - 148}, 24);
    addButton("ScenePopupRelife/playads_0.png", "ScenePopupRelife/playads_1.png", {box.x, box.y - 47},
              [this] { callBackPlayAd(); });
}

void PopupRelife::callBackPlayAd() {
    if (FieldView* field = m_hud.getGameLayer()) field->setRelifeHero();
    // Comes after the revival, which the menu's counts have to show.
    if (GameMakeArmorLayer* menu = m_hud.getMakeArmorLayer()) menu->refreshHeroCnt();
    // With the popup down, runCheck no longer counts, so onRunOut can't follow.
    m_hud.showPopupRelife(false);
    NativeUtils::showChartboost();
}

// The offer is gone: the fallen soldiers of every type stay fallen.
void PopupRelife::onRunOut() {
    UserOptions* options = UserOptions::getInstance();
    for (int type = 0; type < UserOptions::kHeroTypes; ++type) options->setHeroTempCnt(type, 0);
    m_hud.showPopupRelife(false);
}
