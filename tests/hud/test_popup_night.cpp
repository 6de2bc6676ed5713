// The night question: yes ends the night at once (the ad after it waits for nothing), no keeps it.
#include "PopupFixture.h"
#include "support/LogCapture.h"

class PopupNightTest : public PopupFixture {
protected:
    // The second nightfall or later: the game saves and asks its question.
    void reachNightfall() {
        for (int chapter = 0; chapter <= 12; ++chapter) options()->setScenarioState(chapter, 5);  // no story days
        options()->setDayType(0);
        options()->setPlayTimeDayTime(419.99f);
        startScene();
        stepFrames(2);
        ASSERT_EQ(options()->getDayType(), 1);
        ASSERT_TRUE(m_hud->getPopups().isShown(HudPopups::Showing));
        ASSERT_NE(popup(HudPopups::Showing), nullptr);
    }
    static constexpr engine::Vec2 kYes{500, 304}, kNo{684, 304};
};

TEST_F(PopupNightTest, YesEndsTheNightOnTheNextClockStep) {
    reachNightfall();
    const int day = options()->getPlayTimeDayCnt();
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Save));  // saved on the frame after nightfall
    LogCapture log;
    m_touch.tap(kYes);
    EXPECT_FALSE(m_hud->getPopupShowing());
    EXPECT_EQ(options()->getDayType(), 0);
    EXPECT_EQ(options()->getPlayTimeDayCnt(), day + 1);
    EXPECT_EQ(m_hud->getScenarioState(), 0);
    EXPECT_EQ(log.countContaining("CLOSE POPUP"), 1);
    EXPECT_EQ(log.countContaining("showChartboost"), 0);
    stepSeconds(1.1f);
    EXPECT_EQ(log.countContaining("showChartboost"), 1);
    // The day runs on meanwhile: nothing waited for the ad.
    EXPECT_GT(options()->getPlayTimeDayTime(), 1.0f);
}

TEST_F(PopupNightTest, NoKeepsTheNightAndItsClock) {
    reachNightfall();
    m_touch.tap(kNo);
    EXPECT_FALSE(m_hud->getPopupShowing());
    stepSeconds(10);
    EXPECT_EQ(options()->getDayType(), 1);
    EXPECT_GT(options()->getPlayTimeDayTime(), 9.9f);
    EXPECT_LT(options()->getPlayTimeDayTime(), 11.0f);
}
