#pragma once
// The game scene on a fresh store, driven through the HUD's real touch router: tab buttons,
// card buttons and drags of the card strip are touches in design coordinates.
#include <algorithm>
#include <string>

#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "hud/GameUILayer.h"
#include "menu/GameMakeArmorLayer.h"
#include "platform/DesktopHost.h"
#include "support/TouchDriver.h"
#include "world/WorldFixture.h"

class MenuFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        DesktopSettings settings;
        settings.testStore = false;
        DesktopHost::setSettings(settings);
    }
    void TearDown() override {
        DesktopHost::setSettings(DesktopSettings());
        WorldFixture::TearDown();
    }

    // The tab button of tab `tab` (0 soldiers .. 5 in-app shop).
    void openTab(int tab) {
        m_touch.tap({94.0f + 200.0f * static_cast<float>(tab), 324});
        ASSERT_EQ(m_menu->getTabType(), tab);
    }

    // Where row `row`'s button (or, for the exchange rows, its icon) is on the screen now.
    engine::Vec2 onScreen(const engine::Sprite* node) const {
        return {node->getPositionX() + m_menu->getPositionX(), node->getPositionY()};
    }
    engine::Vec2 buttonAt(int row) const {
        const engine::Sprite* target = m_menu->getRowButton(row) ? m_menu->getRowButton(row) : m_menu->getRowIcon(row);
        return onScreen(target);
    }

    // Above the free-play column's reach (290) and below the tab buttons (299).
    static constexpr float kDragY = 294;

    // Drags the strip until `row`'s button is on the
    // screen, then taps it.
    void pressRow(int row) {
        for (int i = 0; i < 8; ++i) {
            const float x = buttonAt(row).x;
            if (x > 80 && x < 1100) break;
            const float d = std::clamp(592 - x, -1000.0f, 1000.0f);
            const float from = d < 0 ? 1140.0f : 44.0f;
            m_touch.drag({from, kDragY}, {from + d, kDragY});
        }
        m_touch.tap(buttonAt(row));
    }

    static bool shown(const engine::Node* node) { return node && node->isVisible(); }
    bool warningShown() const { return m_hud->getPopups().isShown(HudPopups::Warn); }
    std::string warningText() const { return m_hud->getPopups().getText(HudPopups::Warn); }
    void closeWarning() { m_hud->showWarnPopup(false, ""); }

    TouchDriver m_touch;
};
