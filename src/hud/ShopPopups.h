#pragma once
// The popups that sell to the army: the two plus packs (one popup, a page each) and the six
// reinforcement options of the soldier type selected in the list.
#include "hud/PopupBase.h"

namespace engine {
class Label;
class MenuItemImage;
class Sprite;
}  // namespace engine

class PopupPlusPack : public HudPopup {
public:
    static constexpr double kFreePriceStones = 400;
    static constexpr int kProducts[2] = {7, 8};

    explicit PopupPlusPack(GameUILayer& hud) : HudPopup(hud, HudPopups::PlusPack) {}
    void show(bool show);
    // The page shows whether its pack is owned (only while the popup is up).
    void refreshPlusPack();
    // The two countdowns, in wall-clock time, every frame whether the popup is up or not.
    void runCheckPlusPack();
    void runCheckPlusPack2();

    void callBackPopupPlusPackLeft();
    void callBackPopupPlusPackRight();
    void callBackPopupPlusPackBuy();
    void callBackPopupPlusPackGetFree();

    int getPage() const { return m_nPlusPackPage; }
    engine::MenuItemImage* getBuyButton() const { return m_buy; }
    engine::MenuItemImage* getFreeButton() const { return m_free; }
    engine::Label* getTimer() const { return m_timer; }
    engine::Label* getDescription() const { return m_description; }

private:
    void onHidden() override;
    void countDown(int pack);
    bool owned(int pack) const;

    int m_nPlusPackPage = 0;
    engine::Sprite* m_box = nullptr;
    engine::MenuItemImage* m_buy = nullptr;
    engine::MenuItemImage* m_free = nullptr;
    engine::Sprite* m_price1800 = nullptr;
    engine::Sprite* m_buyTime = nullptr;
    engine::Label* m_description = nullptr;
    engine::Label* m_timer = nullptr;
};

class PopupReinforce : public HudPopup {
public:
    static constexpr int kOptions = 6;
    explicit PopupReinforce(GameUILayer& hud) : HudPopup(hud, HudPopups::Reinforce) {}
    void show(bool show);
    // A touch ended on an option's button buys it, when it may.
    void setCheckClickReinforce(engine::Vec2 location);
    engine::Sprite* getOptionButton(int i) const { return i >= 0 && i < kOptions ? m_buttons[i] : nullptr; }

private:
    void onHidden() override;
    engine::Sprite* m_buttons[kOptions] = {};
};
