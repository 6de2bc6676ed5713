/*
 * Builds one currency panel on a layer and splits a balance between its number and an overflow
 * mark. init creates the panel, the number and a hidden icon with a count, and keeps plain
 * pointers to nodes the layer holds. show tests those pointers first, so a part whose image failed
 * to load is skipped.
 */
#include "hud/HudCurrency.h"

#include <cmath>
#include <cstdio>

#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "widgets/ImageNum.h"

namespace {

constexpr int kZHud = 110;

}  // namespace

float HudCurrency::init(engine::Node* layer, const char* file, float left, float y) {
    auto panel = engine::Sprite::create(file);
    // Without the panel image nothing else is built, and a width of 0 tells the caller that no
    // room is taken.
    if (!panel) return 0;
    const float width = panel->getContentSize().width;
    panel->setPosition(left + width / 2, y);
    layer->addChild(panel, kZHud);
    m_panel = panel.get();

    if (auto number = ImageNum::create("0", "SceneGameUINum/mnum_2022.png", 20, 22, '0')) {
        number->setPosition(m_panel->getPositionX() + 186, y);
        number->initImageNum(20, 22, ImageNum::kAlignRight);
        layer->addChild(number, kZHud);
        m_number = number.get();
    }
    if (auto icon = engine::Sprite::create("SceneGameUI/overIcon.png")) {
        icon->setPosition(left + 19, y + 22);
        icon->setVisible(false);
        layer->addChild(icon, kZHud);
        m_overIcon = icon.get();
        if (auto count = engine::LabelAtlas::create("", "SceneGameUINum/lv_num_1214.png", 12, 14, '0')) {
            count->setPosition(icon->getPosition() + engine::Vec2(2, -7));
            count->setVisible(false);
            layer->addChild(count, kZHud);
            m_overCount = count.get();
        }
    }
    return width;
}

void HudCurrency::show(double value) {
    const bool over = value >= kOverflow;
    // 3.5e16 gives 3 for the count and leaves 5e15 for the number.
    const double multiples = over ? std::floor(value / kOverflow) : 0;
    // The remainder of the whole part, exact for every double (a cast to a 64-bit integer is not
    // defined beyond 2^63).
    const double shown = over ? std::fmod(std::floor(value), kOverflow) : value;
    if (m_overIcon) m_overIcon->setVisible(over);
    if (m_overCount) {
        m_overCount->setVisible(over);
        // A balance under the limit stores 0, which no overflowing balance can equal, so the text
        // is written again on the next overflow.
        if (over && multiples != m_overShown) {
            // The largest double divided by 1e16 still has 293 digits, which fits.
            char text[400];
            std::snprintf(text, sizeof text, "%.0f", multiples);
            m_overCount->setString(text);
        }
    }
    m_overShown = multiples;
    if (m_number) m_number->setNum(shown);
}
