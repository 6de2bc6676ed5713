// The HUD's side of the cross-promotion list: a paid reward saves the field (the choco counter
// follows by itself).
#include "hud/GameUILayer.h"
#include "world/FieldView.h"

void GameUILayer::showPopupTradewind(bool show) {
    m_crossPromotion.setOnRewardPaid([this] {
        if (getGameLayer()) getGameLayer()->saveData();
    });
    m_crossPromotion.showPopupTradewind(show);
}

void GameUILayer::setCheckClickTradewind(engine::Vec2 point) { m_crossPromotion.setCheckClickTradewind(point); }
