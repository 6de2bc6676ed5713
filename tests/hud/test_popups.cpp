// The timed popups: the field runs on under them and they close themselves.
#include "HudFixture.h"

// Steps a running scene up to and past the 20-second limit of the revive offer and the tip, and
// checks by flag and by options what their closing leaves behind.
class PopupTimersTest : public HudFixture {};

TEST_F(PopupTimersTest, TheReviveOfferRunningOutDropsEveryPendingRevive) {
    startScene();
    for (int type : {0, 5, 23}) options()->setHeroTempCnt(type, 2);
    m_hud->showPopupRelife(true);
    stepSeconds(10);
    EXPECT_NEAR(m_hud->getRelife().getTime(), 10, 0.05);
    EXPECT_GT(options()->getPlayTimeDayTime(), 9.9f);  // the field ran on
    // The total of 20.1 seconds allows for rounding in the summed frame times.
    stepSeconds(10.1f);
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Relife));
    for (int type = 0; type < UserOptions::kHeroTypes; ++type) EXPECT_EQ(options()->getHeroTempCnt(type), 0) << type;
}

TEST_F(PopupTimersTest, TheTipClosesAfterTwentySeconds) {
    startScene();
    m_hud->showPopupTip(true);
    // Checked on both sides of the limit, at 19.9 and 20.1 seconds.
    stepSeconds(19.9f);
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Tip));
    stepSeconds(0.2f);
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Tip));
}
