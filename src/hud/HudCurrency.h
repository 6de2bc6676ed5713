#pragma once
// One currency panel of the HUD (coins, choco or stones): its number below 10^16 and, for larger
// balances, an overflow icon with the count of whole 10^16.
#include <string>

#include "engine/core/Node.h"

namespace engine {
class LabelAtlas;
class Sprite;
}
class ImageNum;

class HudCurrency {
public:
    static constexpr double kOverflow = 1e16;

    // Adds the panel image `file` with its left edge at `left`, at height `y`; returns its width.
    float init(engine::Node* layer, const char* file, float left, float y);
    // Shows `value`; nodes change only when what they show does.
    void show(double value);

    engine::Sprite* getPanel() const { return m_panel; }
    ImageNum* getNumber() const { return m_number; }
    engine::Sprite* getOverflowIcon() const { return m_overIcon; }
    engine::LabelAtlas* getOverflowCount() const { return m_overCount; }

private:
    engine::Sprite* m_panel = nullptr;
    ImageNum* m_number = nullptr;
    engine::Sprite* m_overIcon = nullptr;
    engine::LabelAtlas* m_overCount = nullptr;
    double m_overShown = -1;
};
