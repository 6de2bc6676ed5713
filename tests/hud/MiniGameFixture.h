#pragma once
// The game scene with the mini-games reached as a player reaches them: the free-play column of
// the in-app tab, buttons pressed through the real touch router, the message box closed with its
// button.
#include <string>

#include "HudFixture.h"
#include "engine/render/MenuItem.h"

class MiniGameFixture : public HudFixture {
protected:
    static constexpr engine::Vec2 kMessageClose{592, 375};
    static constexpr engine::Vec2 kWarningClose{592, 288};

    // The scene with an empty field (no soldier to catch a tap), the free-play column shown.
    void startOnFreeColumn() {
        startScene();
        field().removeAllHero();
        m_touch.tap(tabButton(5));
        ASSERT_EQ(m_menu->getTabType(), 5);
    }
    engine::Vec2 freeBox(int box) const {
        const engine::Sprite* button = m_menu->getFreeButton(box);
        return {button->getPositionX() + m_menu->getPositionX(), button->getPositionY()};
    }
    // Popup buttons sit in menus at the origin: their position is their place on the screen.
    void press(const engine::MenuItem* button) {
        ASSERT_NE(button, nullptr);
        m_touch.tap(button->getPosition());
    }
    bool messageShown() const { return m_hud->getPopups().isShown(HudPopups::Showing); }
    std::string messageText() const { return m_hud->getPopups().getText(HudPopups::Showing); }
    bool warningShown() const { return m_hud->getPopups().isShown(HudPopups::Warn); }
    std::string warningText() const { return m_hud->getPopups().getText(HudPopups::Warn); }
};
