/*
 * Offers a paid reinforcement for the hero type selected in the armor menu. show() draws a column
 * per option, with plain sprites for buttons, and setCheckClickReinforce finds the option from the
 * point it is given. It refuses while a reinforcement is still running; otherwise it takes the
 * stones, closes the popup and passes the option to the menu.
 */
#include <cstdio>

#include "engine/app/Language.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hud/GameUILayer.h"
#include "hud/ShopPopups.h"
#include "menu/GameMakeArmorLayer.h"
#include "state/LevelManager.h"
#include "state/UserOptions.h"
#include "text/ResourceMap.h"

namespace {

constexpr int kBoxZ = 120;
const engine::Vec2 kBoxAt{592, 360};
const engine::Rect kButtonPicture{0, 100, 142, 50};

// Falls back to type 0 when there is no menu.
int selectedType(const GameUILayer& hud) {
    const GameMakeArmorLayer* menu = hud.getMakeArmorLayer();
    return menu ? menu->getSelectHeroReinforeceIndex() : 0;
}

}  // namespace

void PopupReinforce::show(bool show) {
    if (!open(show)) return;
    addSprite("SceneGameReinforce/reinforce_box.png", kBoxAt, kBoxZ);
    const float x0 = kBoxAt.x - 426, y0 = kBoxAt.y - 20;
    // The price hangs on the hero type, not on the option, so the columns share one text.
    const double price = LevelManager::getInstance()->getHeroReinForeItemStartStone(selectedType(m_hud));
    char priceText[32];
    std::snprintf(priceText, sizeof priceText, "%.0f", price);
    const bool english = engine::currentLanguage() == engine::Language::English;
    for (int i = 0; i < kOptions; ++i) {
        const float x = x0 + 170 * static_cast<float>(i);
        addSprite("SceneGameReinforce/reinforce_sbox.png", {x, y0});
        addSprite("SceneGameReinforce/reinforceBtn" + std::to_string(i) + ".png", {x, y0 + 70});
        const engine::Vec2 button{x, y0 - 109};
        if (engine::Ptr<engine::Sprite> picture = engine::Sprite::create("SceneGameUI/button_all.png", kButtonPicture)) {
            picture->setPosition(button);
            addNode(picture);
            // Kept for the hit test; an entry left null by a failed picture is skipped there.
            m_buttons[i] = picture.get();
        }
        addSprite("SceneGameReinforce/reinforceImg.png", {button.x - 25, button.y});
        addLabel(ResourceMap::getInstance()->getReinForce(i), english ? 12.0f : 16.0f, {118, 106}, {x, y0 - 42});
        // The label is centred 137 to the right, half its width of 274, so its left-aligned text
        // begins at the button's middle.
        if (engine::Label* label = addLabel(priceText, 19, {274, 92}, {button.x + 137, button.y})) {
            label->setHorizontalAlignment(engine::TextHAlignment::Left);
        }
    }
    addButton("SceneGameReinforce/X_0.png", "SceneGameReinforce/X_1.png", {kBoxAt.x + 486, kBoxAt.y + 157},
              [this] { m_hud.showPopupReinforce(false); });
}

void PopupReinforce::onHidden() {
    // With the entries null, a point given after hiding matches no option.
    for (auto*& button : m_buttons) button = nullptr;
}

void PopupReinforce::setCheckClickReinforce(engine::Vec2 location) {
    int option = -1;
    for (int i = 0; i < kOptions && option < 0; ++i) {
        // The box is in the coordinates of the button's parent, so the point has to be in the same
        // ones.
        if (m_buttons[i] && m_buttons[i]->boundingBox().containsPoint(location)) option = i;
    }
    if (option < 0) return;
    UserOptions* options = UserOptions::getInstance();
    const int type = selectedType(m_hud);
    const double price = LevelManager::getInstance()->getHeroReinForeItemStartStone(type);
    // Checked before spend(), so that a refusal costs nothing.
    if (options->getHeroReinForeceState(type) >= 0 && options->getHeroReinForeceTime(type) > 0) {
        m_hud.showWarnPopup(true, ResourceMap::getInstance()->getCommonMsg(1));
        return;
    }
    if (!options->spend(Currency::Stone, price,
                        [this] { m_hud.showWarnPopup(true, ResourceMap::getInstance()->getEventMsg(0, 5)); })) {
        return;
    }
    m_hud.showPopupReinforce(false);
    if (GameMakeArmorLayer* menu = m_hud.getMakeArmorLayer()) menu->setSelectArmorSetReinForce(option);
}
