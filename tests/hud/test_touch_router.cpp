// The HUD's touch router, driven by touches queued on the director as the event pump does.
#include "HudAloneFixture.h"
#include "hud/HudTouchRouter.h"

class TouchRouterTest : public HudAloneFixture {};

TEST_F(TouchRouterTest, TabButtonsSwitchTheStripAndItsScrollLength) {
    startScene();
    for (int tab : {3, 1, 5, 2, 4, 0}) {
        SCOPED_TRACE(tab);
        m_touch.tap(tabButton(tab));
        EXPECT_EQ(hud().getMenuIndex(), tab);
        EXPECT_EQ(m_menu->getTabType(), tab);
        EXPECT_FLOAT_EQ(hud().getItemMaxHeight(), static_cast<float>(m_menu->getItemCnt()) * 168);
        for (int t = 0; t < 6; ++t) EXPECT_EQ(hud().getTabs().getHighlight(t)->isVisible(), t == tab) << t;
    }
    // While a blocking popup is up the tab buttons do nothing.
    m_hud->showWarnPopup(true, "no");
    m_touch.tap(tabButton(2));
    EXPECT_EQ(m_menu->getTabType(), 0);
}

TEST_F(TouchRouterTest, DraggingTheStripStaysWithinItsBounds) {
    startScene();
    const float lowest = 1186 - static_cast<float>(m_menu->getItemCnt()) * 168;
    m_touch.drag({800, 200}, {500, 200});
    EXPECT_FLOAT_EQ(m_menu->getPositionX(), -300);
    m_touch.drag({300, 150}, {900, 150});
    EXPECT_FLOAT_EQ(m_menu->getPositionX(), 0);
    for (int i = 0; i < 5; ++i) m_touch.drag({1100, 200}, {100, 200});
    EXPECT_FLOAT_EQ(m_menu->getPositionX(), lowest);

    // A drag that starts above the panel never moves it.
    m_touch.drag({800, 313}, {1100, 313});
    EXPECT_FLOAT_EQ(m_menu->getPositionX(), lowest);

    // The in-app tab starts scrolled right and may go back there, no further.
    m_touch.tap(tabButton(5));
    EXPECT_FLOAT_EQ(m_menu->getPositionX(), 168);
    m_touch.drag({400, 200}, {1000, 200});
    EXPECT_FLOAT_EQ(m_menu->getPositionX(), 168);
    m_touch.drag({1000, 200}, {700, 200});
    EXPECT_FLOAT_EQ(m_menu->getPositionX(), -132);

    // The tower tab never drags.
    m_touch.tap(tabButton(1));
    m_touch.drag({900, 200}, {300, 200});
    EXPECT_FLOAT_EQ(m_menu->getPositionX(), 0);

    // No drag while a popup is up.
    m_touch.tap(tabButton(2));
    m_hud->showNoticePopup(true, "done");
    m_touch.drag({900, 200}, {300, 200});
    EXPECT_FLOAT_EQ(m_menu->getPositionX(), 0);
}

TEST(TouchRouterBounds, ListsShorterThanTheStripSitAtTheLowerBound) {
    const struct {
        int cards;
        float upper, x, expected;
    } cases[] = {
        {7, 0, -500, 10}, {7, 0, 5, 10}, {7, 0, 300, 0},  // 1186 - 7 x 168 = 10 lies above 0: lower first
        {16, 0, -2000, -1502}, {16, 0, 40, 0}, {16, 0, -7, -7},  // within bounds the drag stands
        {10, 168, 500, 168}, {10, 336, 300, 300},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(HudTouchRouter::clampPanelX(c.x, static_cast<float>(c.cards) * 168, c.upper), c.expected)
            << c.cards << " cards, x " << c.x;
    }
}

TEST_F(TouchRouterTest, APressReleasedOnAnotherCardDoesNothing) {
    startScene();
    options()->setCoin(1e9);
    options()->setChoco(1e9);
    const double coins = options()->getCoin();
    const int soldiers = field().getHeroCnt();
    const int level = options()->getHeroLv(0);
    m_touch.press(cardButton(0));
    EXPECT_EQ(m_menu->getSelectMenuIndex(), 0);
    m_touch.release(cardButton(1));
    EXPECT_EQ(m_menu->getSelectMenuIndex(), -1);
    EXPECT_EQ(options()->getCoin(), coins);
    EXPECT_EQ(field().getHeroCnt(), soldiers);
    EXPECT_EQ(options()->getHeroLv(0), level);

    // Released on the card it pressed, the press spends.
    m_touch.tap(cardButton(0));
    EXPECT_LT(options()->getCoin(), coins);
}

TEST_F(TouchRouterTest, PrisonAndHospitalCountersAnswerBeforeThePopupTests) {
    startScene();
    m_hud->showPopupRoulette(true);
    m_touch.tap({60, 634});
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Special));
    EXPECT_EQ(m_hud->getPopups().getKind(HudPopups::Special), 0);
    // The list is one of the shared popups: a second one waits until it is closed.
    m_touch.tap({166, 634});
    EXPECT_EQ(m_hud->getPopups().getKind(HudPopups::Special), 0);
    hud().showSpecialPopup(false, 0);
    m_touch.tap({166, 634});
    EXPECT_EQ(m_hud->getPopups().getKind(HudPopups::Special), 1);
}

TEST_F(TouchRouterTest, AnyTouchTurnsTheStoryPageAndTheStoryStopsDrags) {
    startScene();
    m_hud->setScenarioDay(8);
    m_hud->setScenarioNext();
    EXPECT_EQ(m_hud->getScenarioState(), 38);
    EXPECT_TRUE(m_hud->getPopupShowing());
    const double choco = options()->getChoco();
    m_touch.drag({800, 200}, {500, 200});  // the touch turns the page; the story ends with it
    EXPECT_EQ(m_hud->getScenarioState(), 0);
    EXPECT_FALSE(m_hud->getPopupShowing());
    EXPECT_EQ(options()->getChoco(), choco + 30);
    EXPECT_FLOAT_EQ(m_menu->getPositionX(), 0);
}

TEST_F(TouchRouterTest, AfterTheEndingTheStripNoLongerMoves) {
    startScene();
    m_hud->addEffectEnding();
    EXPECT_TRUE(m_hud->isEnding());
    m_touch.drag({800, 200}, {500, 200});
    EXPECT_FLOAT_EQ(m_menu->getPositionX(), 0);
}

TEST_F(TouchRouterTest, MessageWarningAndNoticeCloseWithTheirButtons) {
    startScene();
    const struct {
        void (*show)(GameUILayer*);
        HudPopups::Flag flag;
        engine::Vec2 close;
    } cases[] = {
        {[](GameUILayer* h) { h->showWarnPopup(true, "Not enough choco pies."); }, HudPopups::Warn, {592, 288}},
        {[](GameUILayer* h) { h->showNoticePopup(true, "You received 440 choco pies!"); }, HudPopups::Showing, {592, 258}},
        {[](GameUILayer* h) { h->showMessagePopup(true, "A long day ends."); }, HudPopups::Showing, {592, 375}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flag));
        c.show(m_hud);
        ASSERT_NE(hud().getNotes().getText(), nullptr);
        const std::string text = hud().getNotes().getText()->getString();
        // A second request of the same kind while it is up is ignored; the tabs do nothing meanwhile.
        c.show(m_hud);
        EXPECT_EQ(hud().getNotes().getText()->getString(), text);
        m_touch.tap(tabButton(3));
        EXPECT_EQ(m_menu->getTabType(), 0);
        m_touch.tap(c.close);
        EXPECT_FALSE(m_hud->getPopups().isShown(c.flag));
        EXPECT_FALSE(m_hud->getPopupShowing());
        EXPECT_EQ(hud().getNotes().getBox(), nullptr);
    }
    // A notice arriving over a warning takes its place; closing it leaves nothing up.
    m_hud->showWarnPopup(true, "Not enough choco pies.");
    m_hud->showNoticePopup(true, "You received 440 choco pies!");
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Warn));
    m_touch.tap({592, 258});
    EXPECT_FALSE(m_hud->getPopupShowing());
    EXPECT_EQ(hud().getNotes().getBox(), nullptr);
}

TEST_F(TouchRouterTest, ClosingTheMessageAfterDayTwelveOpensThePromotionTest) {
    startScene();
    m_hud->showPopupMsgWithUpgradeTest(true);
    EXPECT_TRUE(hud().getOpenTestAfterMsg());
    m_touch.tap({592, 375});
    EXPECT_FALSE(hud().getOpenTestAfterMsg());
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::UpgradeTest));
}

TEST_F(TouchRouterTest, OnlyATouchThatStayedWithinTenPointsIsATap) {
    startScene();
    const engine::Sprite* icon = m_menu->getRowIcon(0);  // soldiers of type 0: reinforceable
    const engine::Vec2 at{icon->getPositionX() + m_menu->getPositionX(), icon->getPositionY()};
    m_touch.drag(at, {at.x + 11, at.y}, 2);
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Reinforce));
    m_touch.drag({at.x + 11, at.y}, {at.x + 1, at.y}, 2);  // back, within ten of where it began
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Reinforce));
}
