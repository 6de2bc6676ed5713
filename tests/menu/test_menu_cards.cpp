// What a card tells the player: the soldier class pictures, the caption of the plus-pack card,
// the sizes and places of quest names and tower refill times, and the words beside the numbers and
// under the item and training icons, in each of the three languages.
#include <cstdio>
#include <set>
#include <string>

#include "engine/app/Language.h"
#include "engine/render/TextureCache.h"
#include "text/ResourceMap.h"
#include "MenuFixture.h"

namespace {

// Starts the game scene through MenuFixture and reads the nodes of its cards back by row: pictures
// by texture, labels by text and font size, places by position. Pictures are compared by texture
// pointer, which relies on the cache returning one texture for one file name. Tests that depend on
// the language start through startIn(), the others call startScene() directly, and a tab must be
// open before its rows are read.
bool shows(const engine::Sprite* sprite, const char* file) {
    return sprite && sprite->getTexture() == engine::TextureCache::getInstance()->addImage(file);
}

// The label's box lies inside the card's box.
bool insideCard(const engine::Label* label, const engine::Sprite* box) {
    // Both positions are taken as centres, so an edge lies half a size away: a card 160 wide
    // centred at 84 spans 4 to 164, and a label 150 wide at the same centre spans 9 to 159 and
    // passes. Label and card must have the same parent, because the positions are compared without
    // conversion.
    const engine::Size frame = label->getDimensions(), card = box->getContentSize();
    const engine::Vec2 at = label->getPosition(), centre = box->getPosition();
    return at.x - frame.width / 2 >= centre.x - card.width / 2 && at.x + frame.width / 2 <= centre.x + card.width / 2 &&
           at.y - frame.height / 2 >= centre.y - card.height / 2 &&
           at.y + frame.height / 2 <= centre.y + card.height / 2;
}

}  // namespace

class MenuCardsTest : public MenuFixture {
protected:
    void startIn(const char* language) {
        // The order matters: the language is chosen first, then the text map is reset, and the
        // scene comes last so that its cards are built with both in place.
        engine::setLanguageOverride(language);
        ResourceMap::getInstance()->resetForTests();
        startScene();
    }
};

TEST_F(MenuCardsTest, SoldierCardsCarryTheirClassPicture) {
    startScene();
    for (int row = 0; row < 23; ++row) {
        SCOPED_TRACE(row);
        // Rows 0 to 4 expect pictures 1 to 5, and rows 10 to 18 expect 6 to 14 (10 - 4 = 6, 18 - 4
        // = 14). Rows 5 to 9 and 19 to 22 give 0, which stands for no picture.
        const int expected = row <= 4 ? row + 1 : (row >= 10 && row <= 18 ? row - 4 : 0);
        const engine::Sprite* picture = m_menu->getRowClass(row);
        if (expected == 0) {
            EXPECT_EQ(picture, nullptr);
            continue;
        }
        ASSERT_NE(picture, nullptr);
        char file[64];
        std::snprintf(file, sizeof file, "SceneGameHeroIcon/class_%d.png", expected);
        EXPECT_TRUE(shows(picture, file));
        // The anchor is the middle of the right edge, so the position checked below is where the
        // picture ends: 63 right of the icon's centre and 10 lower.
        EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(1, 0.5f));
        const engine::Vec2 icon = m_menu->getRowIcon(row)->getPosition();
        EXPECT_EQ(picture->getPosition(), engine::Vec2(icon.x + 63, icon.y - 10));
    }
    // Row numbers are reused from tab to tab; row 0 is a quest now and must not return the
    // soldier's picture.
    openTab(2);
    EXPECT_EQ(m_menu->getRowClass(0), nullptr);
}

TEST_F(MenuCardsTest, ThePlusPackCardSaysBuyAndTowerRefillTimesSitOnTheirClock) {
    // Set before the scene starts, so tower 0 is already refilling when its card is built and the
    // refill label has something to show.
    options()->setTowerFuelRefillTime(0, 100);
    startScene();
    openTab(4);
    const engine::Sprite* caption = m_menu->getRowCaption(0);
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(shows(caption, "SceneGameUI/buy.png"));
    const engine::Vec2 button = m_menu->getRowButton(0)->getPosition();
    EXPECT_EQ(caption->getPosition(), engine::Vec2(button.x, button.y + 14));
    EXPECT_EQ(m_menu->getRowBtnState(0), GameMakeArmorLayer::kBtnOff);

    openTab(1);
    const engine::Label* refill = m_menu->getRowRefill(0);
    ASSERT_NE(refill, nullptr);
    EXPECT_TRUE(refill->isVisible());
    EXPECT_FLOAT_EQ(refill->getFontSize(), 24);
    EXPECT_EQ(refill->getPosition(), m_menu->getRowIcon(0)->getPosition());
}

TEST_F(MenuCardsTest, QuestNamesTakeTheSmallSizeInEnglishOnly) {
    const struct {
        const char* language;
        float quest, item;
    } cases[] = {{"en", 9, 14}, {"ko", 14, 14}, {"ja", 14, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        startIn(c.language);
        openTab(2);
        ASSERT_NE(m_menu->getRowName(0), nullptr);
        EXPECT_FLOAT_EQ(m_menu->getRowName(0)->getFontSize(), c.quest);
        openTab(4);
        // An item name serves as the control: it stays at 14 in English too, so the small size
        // belongs to the quests and not to the language.
        EXPECT_FLOAT_EQ(m_menu->getRowName(3)->getFontSize(), c.item);
    }
}

TEST_F(MenuCardsTest, NumbersAreNamedAndItemsAndTrainingsSayWhatTheyDoInEveryLanguage) {
    // One entry per tab: its number, its card count, and whether its cards name their numbers or
    // carry a help text. The two flags decide both what must be there and what must be null.
    const struct {
        int tab, rows;
        bool statNames, help;
    } tabs[] = {{0, 23, true, false}, {1, 4, true, false}, {2, 16, false, false}, {3, 14, false, true},
                {4, 11, false, true}};
    for (const char* language : {"en", "ko", "ja"}) {
        startIn(language);
        for (const auto& t : tabs) {
            openTab(t.tab);
            // Collected afresh for each language and tab. Equal texts collapse in a set, so two
            // alike among 14 trainings would leave 13 entries and fail the size check after the
            // loop.
            std::set<std::string> helps;
            for (int row = 0; row < t.rows; ++row) {
                SCOPED_TRACE(std::string(language) + " tab " + std::to_string(t.tab) + " row " + std::to_string(row));
                const engine::Sprite* box = m_menu->getRowBox(row);
                ASSERT_NE(box, nullptr);
                for (int k = 0; k < GameMakeArmorLayer::kStats; ++k) {
                    const engine::Label* name = m_menu->getRowStatName(k, row);
                    if (!t.statNames) {
                        EXPECT_EQ(name, nullptr);
                        continue;
                    }
                    ASSERT_NE(name, nullptr);
                    EXPECT_FALSE(name->getString().empty());
                    EXPECT_TRUE(insideCard(name, box));
                }
                const engine::Label* help = m_menu->getRowHelp(row);
                if (!t.help) {
                    EXPECT_EQ(help, nullptr);
                    continue;
                }
                ASSERT_NE(help, nullptr);
                EXPECT_FALSE(help->getString().empty());
                EXPECT_TRUE(insideCard(help, box));
                helps.insert(help->getString());
            }
            if (t.help) {
                EXPECT_EQ(helps.size(), static_cast<size_t>(t.rows)) << "each says something of its own";
            }
        }
    }
}
