// The story's page sequence, turned by touches anywhere while a page is up.
#include "HudFixture.h"

class StoryTest : public HudFixture {};

TEST_F(StoryTest, TheTutorialShowsTheTabsInTurnAndEndsOnTheSoldiers) {
    startScene();
    m_hud->setScenarioDay1Sun();
    EXPECT_EQ(m_hud->getScenarioState(), 4);
    for (int state = 5; state <= 21; ++state) {
        SCOPED_TRACE(state);
        m_touch.tap({900, 600});
        EXPECT_EQ(m_hud->getScenarioState(), state);
        EXPECT_TRUE(m_hud->getPopupShowing());
        if (state >= 12 && state <= 18) {
            const int tab = state <= 13 ? 0 : state - 13;
            EXPECT_EQ(m_menu->getTabType(), tab);
            EXPECT_EQ(hud().getMenuIndex(), tab);
            EXPECT_FLOAT_EQ(hud().getItemMaxHeight(), static_cast<float>(m_menu->getItemCnt()) * 164);
        }
    }
    m_touch.tap({900, 600});
    EXPECT_EQ(m_hud->getScenarioState(), 0);
    EXPECT_FALSE(m_hud->getPopupShowing());
    EXPECT_EQ(m_menu->getTabType(), 0);
}

TEST_F(StoryTest, DayPagesOpenCloseAndLeaveTheirGifts) {
    startScene();
    const struct {
        int day, openState;
    } cases[] = {{3, 27}, {5, 31}, {12, 46}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        m_hud->setScenarioDay(c.day);
        // A touch while the page is not up yet does not turn it.
        m_touch.tap({900, 600});
        EXPECT_EQ(m_hud->getScenarioState(), c.openState - 1);
        m_hud->setScenarioNext();
        EXPECT_EQ(m_hud->getScenarioState(), c.openState);
        m_touch.tap({900, 600});
        EXPECT_EQ(m_hud->getScenarioState(), 0);
        EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Scenario));
    }
    EXPECT_EQ(options()->getOpenGoldChoco(), 1);
    EXPECT_EQ(options()->getOpenItemBox(), 1);
    EXPECT_TRUE(hud().getOpenTestAfterMsg());  // day 12 ends on the message that opens the test
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Showing));
}
