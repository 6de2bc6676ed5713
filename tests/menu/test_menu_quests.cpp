// Quests and trainings through real touches: quest income by day and its pause at night, and a
// training that finishes while another tab is shown.
#include "state/LevelManager.h"
#include "widgets/ImageNum.h"
#include "widgets/Progress.h"
#include "state/DayStamp.h"
#include "MenuFixture.h"

namespace {

// Presses quest and training cards, lets game time run, and compares the purse, the timers and the
// labels with LevelManager's tables. The income tests begin with startQuestZero(), which leaves
// quest 0 at level 1 and the purse at 0, so a later balance is simply payments times pay. Time
// moves by stepping the game, and night is set through the options.
LevelManager* levels() { return LevelManager::getInstance(); }

}  // namespace

class MenuQuestsTest : public MenuFixture {
protected:
    // A started quest 0 on an empty field, so the quest is the only income.
    void startQuestZero() {
        options()->setCoin(levels()->getQuestUpgradePrice(0, 0));
        startScene();
        field().removeAllHero();
        openTab(2);
        EXPECT_EQ(m_menu->getRowBtnState(0), GameMakeArmorLayer::kBtnCoin);
        pressRow(0);
        // A failed ASSERT leaves this helper only; the test that called it still runs on.
        ASSERT_EQ(options()->getQuestLv(0), 1);
        ASSERT_DOUBLE_EQ(options()->getCoin(), 0);
    }
};

TEST_F(MenuQuestsTest, AStartedQuestPaysEachCycleByDay) {
    startQuestZero();
    const float cycle = levels()->getQuestTimeMax(0);
    // The extra tenth of a second carries the third cycle safely past its end despite the rounding
    // of frame times, yet is too short to complete a fourth.
    stepSeconds(cycle * 3 + 0.1f);
    EXPECT_DOUBLE_EQ(options()->getCoin(), 3.0 * levels()->getQuestCoin(0, 1));
    EXPECT_EQ(m_menu->getRowLevel(0)->getNum(), 1);
}

TEST_F(MenuQuestsTest, CyclesPauseAtNightUnlessTheSoldiersWorkThroughIt) {
    startQuestZero();
    const float cycle = levels()->getQuestTimeMax(0);
    stepSeconds(cycle / 2);
    options()->setDayType(1);
    // Night falls half way through a cycle. Timer and bar are remembered here and must not move
    // during the two full cycles that follow, nor may a coin be paid.
    const float elapsed = options()->getTimeQuest(0);
    const double bar = m_menu->getRowProgress(0)->getCur();
    stepSeconds(cycle * 2);
    EXPECT_FLOAT_EQ(options()->getTimeQuest(0), elapsed);
    EXPECT_DOUBLE_EQ(m_menu->getRowProgress(0)->getCur(), bar);
    EXPECT_DOUBLE_EQ(options()->getCoin(), 0);

    const DayStamp now = currentDayStamp();  // night lights: the work goes on
    // Gives item 10 two hours, stamped with the current day and second so that it counts as
    // started just now.
    options()->setShopContinueTime(10, 7200);
    options()->setShopContinueTime1(10, now.dayKey);
    options()->setShopContinueTime2(10, now.secondOfDay);
    // The half cycle from before the night still counts: 0.5 + 1 makes about 1.5 cycles, which
    // pays once, at 1; the next payment would come at 2.
    stepSeconds(cycle + 0.1f);
    EXPECT_DOUBLE_EQ(options()->getCoin(), levels()->getQuestCoin(0, 1));
}

TEST_F(MenuQuestsTest, EverySeventhQuestStepCostsChoco) {
    options()->setQuestLv(3, 7);
    options()->setChoco(levels()->getQuestChocoPrice(3, 1));
    // Coins are plentiful, so the choco price is not a fallback for an empty purse. After the
    // step, level 8 is back to a price in coins.
    options()->setCoin(1e9);
    startScene();
    openTab(2);
    EXPECT_DOUBLE_EQ(m_menu->getRowPrice(3)->getNum(), levels()->getQuestChocoPrice(3, 1));
    EXPECT_EQ(m_menu->getRowBtnState(3), GameMakeArmorLayer::kBtnChoco);
    pressRow(3);
    EXPECT_EQ(options()->getQuestLv(3), 8);
    EXPECT_DOUBLE_EQ(options()->getChoco(), 0);
    EXPECT_DOUBLE_EQ(m_menu->getRowPrice(3)->getNum(), levels()->getQuestUpgradePrice(3, 8));
}

TEST_F(MenuQuestsTest, ATrainingFinishedOnAnotherTabShowsItsLevelWhenTheTabOpens) {
    options()->setChoco(levels()->getMissionChocoPrice(0, 0));
    startScene();
    openTab(3);
    pressRow(0);
    EXPECT_DOUBLE_EQ(options()->getChoco(), 0);
    // The tolerance covers the frames that have run since the press.
    EXPECT_NEAR(options()->getTimeMission(0), 180, 0.1);
    EXPECT_EQ(m_menu->getRowBtnState(0), GameMakeArmorLayer::kBtnOff);
    EXPECT_TRUE(shown(m_menu->getRowTime(0)));
    EXPECT_FALSE(shown(m_menu->getRowPrice(0)));

    // Pressed again while it runs: nothing, not even a warning.
    pressRow(0);
    EXPECT_FALSE(warningShown());

    openTab(0);
    // One second more than the 180 the training takes, spent wholly on the soldier tab; the level
    // must rise without the training cards being shown.
    stepSeconds(181);
    EXPECT_EQ(options()->getMissionLv(0), 1);
    openTab(3);
    EXPECT_EQ(m_menu->getRowLevel(0)->getNum(), 1);
    EXPECT_FALSE(shown(m_menu->getRowTime(0)));
    EXPECT_TRUE(shown(m_menu->getRowPrice(0)));
    EXPECT_DOUBLE_EQ(m_menu->getRowPrice(0)->getNum(), levels()->getMissionStartPrice(0, 1));
}
