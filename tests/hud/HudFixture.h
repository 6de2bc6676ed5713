#pragma once
// The game scene on a fresh store (see WorldFixture), driven through real touches.
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "support/TouchDriver.h"
#include "widgets/ImageNum.h"
#include "widgets/Progress.h"
#include "world/WorldFixture.h"

class HudFixture : public WorldFixture {
protected:
    // The centre of tab button `tab` (0..5).
    static engine::Vec2 tabButton(int tab) { return {94 + 200 * static_cast<float>(tab), 324}; }
    // The centre of card `row`'s action button, with the strip at its current scroll.
    engine::Vec2 cardButton(int row) const {
        const engine::Sprite* button = m_menu->getRowButton(row);
        return {button->getPositionX() + m_menu->getPositionX(), button->getPositionY()};
    }
    TouchDriver m_touch;
};
