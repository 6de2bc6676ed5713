// The timed popups: the field runs on under them, they count down on screen and close themselves.
#include "PopupFixture.h"
#include "engine/render/Label.h"

// Opens a timed popup on a running scene, steps the clock to just before or just after its limit,
// and checks the countdown label, the popup's flag and the options. Both popups last 20 seconds; a
// button can end them earlier, with a different outcome for the revive offer.
class PopupTimersTest : public PopupFixture {};

TEST_F(PopupTimersTest, TheReviveOfferCountsDownAndRunningOutDropsEveryPendingRevive) {
    startScene();
    for (int type : {0, 5, 23}) options()->setHeroTempCnt(type, 2);
    m_hud->showPopupRelife(true);
    ASSERT_NE(hud().getRelife().getCountdown(), nullptr);
    EXPECT_EQ(hud().getRelife().getCountdown()->getString(), "20 seconds left");
    stepSeconds(10);
    EXPECT_NEAR(hud().getRelife().getTime(), 10, 0.05);
    EXPECT_EQ(hud().getRelife().getCountdown()->getString(), "10 seconds left");
    EXPECT_GT(options()->getPlayTimeDayTime(), 9.9f);  // the field ran on
    // 20.1 seconds in all, just past the limit.
    stepSeconds(10.1f);
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Relife));
    EXPECT_EQ(popup(HudPopups::Relife), nullptr);
    // Goes through all types, not just the three that were set.
    for (int type = 0; type < UserOptions::kHeroTypes; ++type) EXPECT_EQ(options()->getHeroTempCnt(type), 0) << type;
}

TEST_F(PopupTimersTest, WatchingTheAdBringsTheFallenBack) {
    startScene();
    // The starting count depends on the scene, so the two revived heroes are measured against it.
    const int type0 = options()->getHeroCnt(0);
    options()->setHeroTempCnt(0, 2);
    m_hud->showPopupRelife(true);
    m_touch.tap({592, 351});
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Relife));
    EXPECT_EQ(options()->getHeroCnt(0), type0 + 2);
    EXPECT_EQ(options()->getHeroTempCnt(0), 0);
}

TEST_F(PopupTimersTest, TheTipCountsDownAndClosesAfterTwentySecondsOrWithItsButton) {
    startScene();
    m_hud->showPopupTip(true);
    stepSeconds(5);
    EXPECT_EQ(hud().getTip().getCountdown()->getString(), "15 seconds left");
    // 19.9 seconds in all, so the tip must still be up; the next 0.2 take it past 20.
    stepSeconds(14.9f);
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Tip));
    stepSeconds(0.2f);
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Tip));

    m_hud->showPopupTip(true);
    m_touch.tap({888, 560});
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Tip));
}
