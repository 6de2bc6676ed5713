// The HUD's side of the cross-promotion list: a paid reward saves the field and refreshes the
// choco counter.
#include "hud/GameUILayer.h"
#include "world/GameLayer.h"

void GameUILayer::showPopupTradewind(bool show) {
    m_crossPromotion.setOnRewardPaid([this] {
        if (getGameLayer()) getGameLayer()->saveData();
        refreshChoco();
    });
    m_crossPromotion.showPopupTradewind(show);
}

void GameUILayer::setCheckClickTradewind(engine::Vec2 point) { m_crossPromotion.setCheckClickTradewind(point); }
