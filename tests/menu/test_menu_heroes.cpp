// The soldier tab through real touches: recruiting, upgrades, the maximum count, type 21's
// triple recruit, rentals that run across midnight, reinforcements that run out on another tab.
#include "engine/app/Clock.h"
#include "state/LevelManager.h"
#include "units/Hero.h"
#include "widgets/ImageNum.h"
#include "MenuFixture.h"

namespace {

// Plays the soldier tab by touch and checks that the saved options, the Hero objects on the field
// and the card's labels agree after a press. Options and the clock are set before startScene(), so
// the cards are built from them. Prices and maximum counts are read from LevelManager, which lets
// a test hand out exactly the money a step needs and see from the remainder what was charged.
LevelManager* levels() { return LevelManager::getInstance(); }

// Counts the objects really standing on the field, as a check on the count kept in the options,
// which is stored separately.
int onField(const GameLayerAccess& field, int type) {
    int n = 0;
    for (const Hero* hero : field.getHeroes()) n += hero->getType() == type ? 1 : 0;
    return n;
}

// Year and month are fixed, so a test names only what it varies; two calls with neighbouring days
// put midnight between them.
engine::LocalTime at(int day, int hour, int minute) {
    engine::LocalTime t;
    t.year = 2026;
    t.month = 3;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    return t;
}

}  // namespace

class MenuHeroesTest : public MenuFixture {};

TEST_F(MenuHeroesTest, RecruitAtLevelZeroForChocoThenTheCardTurnsToUpgrades) {
    const double price = levels()->getHeroBuyChocoPriceWithLv(6, 0);
    // The 4 choco on top tell a subtraction from an emptied purse: exactly 4 must be left after
    // the recruit.
    options()->setChoco(price + 4);
    startScene();
    ASSERT_EQ(m_menu->getRowBtnState(6), GameMakeArmorLayer::kBtnChoco);
    pressRow(6);
    EXPECT_DOUBLE_EQ(options()->getChoco(), 4);
    EXPECT_EQ(options()->getHeroLv(6), 1);
    EXPECT_EQ(options()->getHeroCnt(6), 1);
    EXPECT_EQ(onField(field(), 6), 1);
    EXPECT_EQ(m_menu->getRowCount(6)->getString(), "01");
    // Level 1: an upgrade for coins, which the player does not have.
    EXPECT_DOUBLE_EQ(m_menu->getRowPrice(6)->getNum(), levels()->getHeroUpgradePrice(6, 1));
    EXPECT_EQ(m_menu->getRowBtnState(6), GameMakeArmorLayer::kBtnOff);
    EXPECT_FALSE(warningShown());
}

TEST_F(MenuHeroesTest, UpgradesAtLevelsOneToNineCostCoinsThenTheTenthLevelRecruits) {
    double total = 0;
    // The purse holds the sum of the nine prices and nothing more, so one overcharge would leave a
    // later step unpaid. The end is compared with a tolerance, because adding and subtracting
    // doubles can leave a tiny remainder.
    for (int level = 1; level <= 9; ++level) total += levels()->getHeroUpgradePrice(0, level);
    options()->setCoin(total);
    startScene();
    field().removeAllHero();  // nobody earns coins meanwhile
    ASSERT_EQ(options()->getHeroLv(0), 1);
    for (int level = 1; level <= 9; ++level) {
        SCOPED_TRACE(level);
        const double before = options()->getCoin();
        EXPECT_EQ(m_menu->getRowBtnState(0), GameMakeArmorLayer::kBtnCoin);
        pressRow(0);
        EXPECT_EQ(options()->getHeroLv(0), level + 1);
        EXPECT_DOUBLE_EQ(options()->getCoin(), before - levels()->getHeroUpgradePrice(0, level));
    }
    EXPECT_NEAR(options()->getCoin(), 0, 1e-6);
    EXPECT_EQ(options()->getHeroCnt(0), 3);
    // Level 10 with 3 of 15: the next step recruits for choco; without choco it warns.
    EXPECT_DOUBLE_EQ(m_menu->getRowPrice(0)->getNum(), levels()->getHeroBuyChocoPriceWithLv(0, 10));
    // The purse is about empty of coins and no choco was given, so this press can pay for nothing;
    // level and count must stand as they were.
    pressRow(0);
    EXPECT_TRUE(warningShown());
    EXPECT_EQ(options()->getHeroLv(0), 10);
    EXPECT_EQ(options()->getHeroCnt(0), 3);
}

TEST_F(MenuHeroesTest, AtTheMaximumCountTheTenthLevelUpgradesInstead) {
    options()->setHeroLv(6, 10);
    // With the count full there is nobody left to recruit. Both currencies are at hand, so what is
    // spent shows the path taken: coins go down for the upgrade while the choco stays at 1e6.
    options()->setHeroCnt(6, levels()->getHeroMax(6));
    options()->setCoin(levels()->getHeroUpgradePrice(6, 10));
    options()->setChoco(1e6);
    startScene();
    const int before = onField(field(), 6);
    pressRow(6);
    EXPECT_EQ(options()->getHeroLv(6), 11);
    EXPECT_EQ(options()->getHeroCnt(6), levels()->getHeroMax(6));
    EXPECT_EQ(onField(field(), 6), before);
    // Not an exact 0, because the soldiers stay on the field in this test and may earn coins while
    // the frames run.
    EXPECT_LT(options()->getCoin(), levels()->getHeroUpgradePrice(6, 10));
    EXPECT_DOUBLE_EQ(options()->getChoco(), 1e6);
}

TEST_F(MenuHeroesTest, TypeTwentyOneRecruitsThreeForOnePrice) {
    // Stones for one price only: three soldiers must appear while the balance drops to 0, not
    // below it and not after three charges.
    options()->setReinForece(levels()->getHeroReinForeStone(21));
    startScene();
    pressRow(21);
    EXPECT_DOUBLE_EQ(options()->getReinForece(), 0);
    EXPECT_EQ(onField(field(), 21), 3);
    EXPECT_EQ(options()->getHeroCnt(21), 3);
    EXPECT_EQ(options()->getHeroLv(21), 1);
    EXPECT_FLOAT_EQ(options()->getHeroLimitUseTime(21), 1800);
}

TEST_F(MenuHeroesTest, ARentalBoughtBeforeMidnightLosesTheTimeAcrossItAndEnds) {
    engine::setLocalTime(at(10, 23, 50));
    options()->setReinForece(levels()->getHeroReinForeStone(19));
    startScene();
    pressRow(19);
    ASSERT_EQ(onField(field(), 19), 1);
    ASSERT_FLOAT_EQ(options()->getHeroLimitUseTime(19), 1800);
    EXPECT_EQ(m_menu->getRowBtnState(19), GameMakeArmorLayer::kBtnOff);

    // From 23:50 to 00:10 is 20 minutes, or 1200 seconds, so 1800 - 1200 = 600 are left and the
    // card reads "10 00". The difference has to be taken across the change of day; the hour and
    // minute alone would run backwards. One frame is stepped so that the game notices the new
    // time.
    engine::setLocalTime(at(11, 0, 10));
    stepFrames(1);
    EXPECT_FLOAT_EQ(options()->getHeroLimitUseTime(19), 600);
    ASSERT_NE(m_menu->getRowTime(19), nullptr);
    EXPECT_EQ(m_menu->getRowTime(19)->getString(), "10 00");

    // Ten more minutes use up the last 600 seconds. The end of a rental takes back everything the
    // purchase gave: the count, the level and the soldier on the field.
    engine::setLocalTime(at(11, 0, 20));
    stepFrames(1);
    EXPECT_FLOAT_EQ(options()->getHeroLimitUseTime(19), 0);
    EXPECT_EQ(options()->getHeroCnt(19), 0);
    EXPECT_EQ(options()->getHeroLv(19), 0);
    EXPECT_EQ(onField(field(), 19), 0);
}

TEST_F(MenuHeroesTest, AReinforcementThatRunsOutOnAnotherTabIsClearedWhenTheTabOpens) {
    startScene();
    ASSERT_NE(m_menu->getRowReinforce(0), nullptr);
    m_touch.tap(onScreen(m_menu->getRowIcon(0)));
    ASSERT_TRUE(m_hud->getPopups().isShown(HudPopups::Reinforce));
    EXPECT_EQ(m_menu->getSelectHeroReinforeceIndex(), 0);
    // The popup's choice, then it closes.
    m_menu->setSelectArmorSetReinForce(2);
    m_hud->showPopupReinforce(false);
    EXPECT_EQ(options()->getHeroReinForeceState(0), 2);
    EXPECT_FLOAT_EQ(options()->getHeroReinForeceTime(0), 1800);

    // A reinforced soldier's icon opens nothing.
    m_touch.tap(onScreen(m_menu->getRowIcon(0)));
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Reinforce));

    openTab(2);
    // One second is left and two are stepped, so the time runs out while the quest cards are
    // shown.
    options()->setHeroReinForeceTime(0, 1);
    stepSeconds(2);
    // The state outlives its time here: 2 is still stored until the soldier tab opens, and that
    // sets it to -1, no reinforcement.
    EXPECT_EQ(options()->getHeroReinForeceState(0), 2);
    openTab(0);
    EXPECT_EQ(options()->getHeroReinForeceState(0), -1);
    EXPECT_FLOAT_EQ(options()->getHeroReinForeceTime(0), 0);
    EXPECT_NE(m_menu->getRowReinforce(0), nullptr);
}

TEST_F(MenuHeroesTest, LockedCardsShowTheirDayAndIgnorePresses) {
    // Plenty of choco, so that a refusal comes from the lock and not from the price. Type 2 waits
    // for its day, while type 16 is held back by the flag set next.
    options()->setChoco(1e6);
    options()->setHeroNeedTest(16, 1);
    startScene();
    ASSERT_GT(levels()->getHeroEnableDayCnt(2), 1);
    // The number shown is one less than the enabling day: a soldier enabled on day 5 would read "D
    // Day-4". The assertion above keeps it at 1 or more.
    EXPECT_EQ(m_menu->getRowName(2)->getString(), "D Day-" + std::to_string(levels()->getHeroEnableDayCnt(2) - 1));
    EXPECT_TRUE(m_menu->getRowName(2)->isVisible());
    pressRow(2);
    pressRow(16);
    EXPECT_EQ(options()->getHeroLv(2), 0);
    EXPECT_EQ(options()->getHeroLv(16), 0);
    EXPECT_DOUBLE_EQ(options()->getChoco(), 1e6);
    EXPECT_FALSE(warningShown());
}
