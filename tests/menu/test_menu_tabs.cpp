// The card strip itself: what each tab builds, presses held and released elsewhere, clicks
// while a popup is up, and where a tab change puts the strip.
#include "MenuFixture.h"

// Checks the strip apart from what its cards sell: the number of cards, its position, the button
// look and which card is held. Tabs are changed and cards pressed by touch, while the purse and
// the item timers show whether a press counted as a purchase.
class MenuTabsTest : public MenuFixture {};

TEST_F(MenuTabsTest, EachTabBuildsItsCardsAndPutsTheStripBack) {
    struct Case {
        int tab, cards;
        float x;
    };
    startScene();
    // Moves the strip 900 to the left first; otherwise a tab change that left it alone would pass
    // as well.
    m_touch.drag({1140, kDragY}, {240, kDragY});
    ASSERT_LT(m_menu->getPositionX(), 0);
    for (const Case& c : {Case{2, 16, 0}, Case{3, 14, 0}, Case{4, 11, 0}, Case{5, 10, 168}, Case{1, 4, 0},
                          Case{0, 23, 0}}) {
        SCOPED_TRACE(c.tab);
        openTab(c.tab);
        EXPECT_EQ(m_menu->getItemCnt(), c.cards);
        EXPECT_FLOAT_EQ(m_menu->getPositionX(), c.x);
        EXPECT_NE(m_menu->getRowBox(c.cards - 1), nullptr);
        // The last card exists and the one after it does not, which pins the number of cards
        // really built and not just the reported count.
        EXPECT_EQ(m_menu->getRowBox(c.cards), nullptr);
        EXPECT_FLOAT_EQ(hud().getItemMaxHeight(), 168.0f * static_cast<float>(c.cards));
    }
}

TEST_F(MenuTabsTest, APressKeepsItsLookUntilReleasedAndAReleaseElsewhereBuysNothing) {
    options()->setChoco(1e6);
    startScene();
    openTab(4);
    const engine::Rect idle = m_menu->getRowButton(1)->getTextureRect();
    m_touch.press(buttonAt(1));
    EXPECT_EQ(m_menu->getSelectMenuIndex(), 1);
    const engine::Rect pressed = m_menu->getRowButton(1)->getTextureRect();
    EXPECT_NE(pressed, idle);
    // A refresh sets the button looks again and must leave the held one pressed.
    m_menu->refreshBtnState();
    EXPECT_EQ(m_menu->getRowButton(1)->getTextureRect(), pressed);

    // Pressed on card 1 and let go on card 2: neither is bought, though the choco would pay for
    // both.
    m_touch.release(buttonAt(2));
    EXPECT_EQ(m_menu->getSelectMenuIndex(), -1);
    EXPECT_EQ(m_menu->getRowButton(1)->getTextureRect(), idle);
    EXPECT_DOUBLE_EQ(options()->getChoco(), 1e6);
    EXPECT_FLOAT_EQ(options()->getShopContinueTime(1), 0);
    EXPECT_FLOAT_EQ(options()->getShopContinueTime(2), 0);
}

TEST_F(MenuTabsTest, CardsIgnorePressesWhileAPopupIsUp) {
    options()->setChoco(1e6);
    startScene();
    openTab(4);
    m_hud->showPopupPlusPack(true);
    pressRow(2);
    EXPECT_DOUBLE_EQ(options()->getChoco(), 1e6);
    m_hud->showPopupPlusPack(false);
    // The same press as before with the popup gone, so the popup alone explains the difference of
    // 150.
    pressRow(2);
    EXPECT_DOUBLE_EQ(options()->getChoco(), 1e6 - 150);
}
