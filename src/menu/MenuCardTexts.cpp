// The words on a card: short names beside the soldier and tower numbers, and on item and training
// cards what the item or the training does.
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "menu/GameMakeArmorLayer.h"
#include "menu/MenuLayout.h"
#include "text/ResourceMap.h"

using engine::Vec2;
using namespace menu;

namespace {

// Where each group starts in the card words.
constexpr int kSoldierStatWords = 0, kTowerStatWords = 4, kItemWords = 8, kTrainingWords = 19;

constexpr float kStatNameSize = 12, kTowerStatNameSize = 11, kHelpSize = 12;
constexpr float kHelpW = 144, kHelpH = 50;

// The name's box: left of its number, in the card's free left part.
struct StatName {
    Vec2 centre;
    float width;
};

// The height comes from the stat number, the horizontal place from the card. Tower cards have two
// columns: even stats get a box from 98 to 58 left of the card's centre, odd ones from 2 left to
// 44 right of it. Other cards have one column, from 72 to 8 left.
StatName statNameBox(int tab, int stat, Vec2 box) {
    const Vec2 number = statPos(tab, stat, box);
    if (tab == GameMakeArmorLayer::kTabTowers) {
        const float left = box.x + (stat % 2 == 0 ? -98.0f : -2.0f);
        const float width = stat % 2 == 0 ? 40.0f : 46.0f;
        return {{left + width / 2, number.y}, width};
    }
    const float left = box.x - 72, width = 64;
    return {{left + width / 2, number.y}, width};
}

// The layer owns the label once it is added; the returned pointer only observes it and is null
// when creation failed.
engine::Label* addText(engine::Node* layer, const std::string& text, float size, engine::Size frame, Vec2 at,
                       engine::TextHAlignment align) {
    auto label = engine::Label::create(text, kFont, size, frame, align, engine::TextVAlignment::Center);
    if (!label) return nullptr;
    label->setPosition(at);
    layer->addChild(label, kZNumber);
    return label.get();
}

}  // namespace

// Needs the box in place, since positions are taken from it, and a row emptied by removeRow: old
// labels are not removed here, so a second call would leave them on the layer with no slot
// pointing to them.
void GameMakeArmorLayer::buildCardTexts(int row) {
    if (!m_spBox[row]) return;
    ResourceMap* words = ResourceMap::getInstance();
    const Vec2 box = m_spBox[row]->getPosition();
    if (m_nTabType == kTabHeroes || m_nTabType == kTabTowers) {
        const bool tower = m_nTabType == kTabTowers;
        for (int k = 0; k < kStats; ++k) {
            const StatName name = statNameBox(m_nTabType, k, box);
            m_lbStatName[k][row] =
                addText(this, words->getCardHelp((tower ? kTowerStatWords : kSoldierStatWords) + k),
                        tower ? kTowerStatNameSize : kStatNameSize, engine::Size(name.width, 16), name.centre,
                        engine::TextHAlignment::Left);
        }
    }
    int help = -1;
    float helpY = 0;
    if (m_nTabType == kTabShop) {
        // Item row 3 reads word 11. The item group spans words 8 to 18, so a twelfth item would
        // run into the training words.
        help = kItemWords + row;
        helpY = kItemHelpOffsetY;
    }
    if (m_nTabType == kTabMissions) {
        help = kTrainingWords + row;
        helpY = kTrainingHelpOffsetY;
    }
    // Still -1 on tabs whose cards carry no help text.
    if (help < 0) return;
    m_lbHelp[row] = addText(this, words->getCardHelp(help), kHelpSize, engine::Size(kHelpW, kHelpH),
                            Vec2(box.x, box.y + helpY), engine::TextHAlignment::Center);
}
