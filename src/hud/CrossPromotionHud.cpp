// The HUD's side of the cross-promotion list: the popup lives as a child of the HUD, made on
// first use; a paid reward saves the field (the choco counter follows by itself).
#include "hud/CrossPromotionPopup.h"
#include "hud/GameUILayer.h"
#include "world/FieldView.h"

namespace {

constexpr int kTradewindTag = 0x7d01;

CrossPromotionPopup* tradewindOf(GameUILayer* hud) {
    if (auto* popup = dynamic_cast<CrossPromotionPopup*>(hud->getChildByTag(kTradewindTag))) return popup;
    engine::Ptr<CrossPromotionPopup> popup = CrossPromotionPopup::create();
    popup->setOnRewardPaid([hud] {
        if (hud->getGameLayer()) hud->getGameLayer()->saveData();
    });
    popup->setOnShownChanged([hud](bool shown) { hud->getPopups().set(HudPopups::Tradewind, shown); });
    hud->addChild(popup, 0, kTradewindTag);
    return popup.get();
}

}  // namespace

void GameUILayer::showPopupTradewind(bool show) { tradewindOf(this)->showPopupTradewind(show); }

const CrossPromotionPopup* GameUILayer::getCrossPromotion() const {
    return dynamic_cast<const CrossPromotionPopup*>(getChildByTag(kTradewindTag));
}

void GameUILayer::setCheckClickTradewind(engine::Vec2 point) { tradewindOf(this)->setCheckClickTradewind(point); }
