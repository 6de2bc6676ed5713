// Items, towers and the in-app store through real touches: an item bought and refused while it
// runs, a tower running dry and refilled, the exchange warning, purchases with the store off and
// with the test store.
#include "text/HostMessages.h"
#include "state/LevelManager.h"
#include "text/ResourceMap.h"
#include "widgets/ImageNum.h"
#include "widgets/Progress.h"
#include "state/DayStamp.h"
#include "MenuFixture.h"

namespace {

// Buys through the item, tower and in-app tabs and checks the balance, the timers and the popups
// afterwards. Options are mostly set before startScene(), and a tab is opened before its rows are
// pressed. MenuFixture switches the test store off, so a test that wants purchases granted must
// switch it on itself. A popup left open would block the next card press, which is why warnings
// are closed between steps.
LevelManager* levels() { return LevelManager::getInstance(); }

}  // namespace

class MenuShopTest : public MenuFixture {};

TEST_F(MenuShopTest, AnItemIsBoughtOnceAndRefusedWhileItRuns) {
    // The item costs 150, so 400 - 150 = 250 remain. That would pay for a second one, so the
    // refusal further down is due to the running item and not to the purse.
    options()->setChoco(400);
    startScene();
    openTab(4);
    ASSERT_EQ(m_menu->getRowBtnState(2), GameMakeArmorLayer::kBtnChoco);
    pressRow(2);
    EXPECT_DOUBLE_EQ(options()->getChoco(), 250);
    EXPECT_FLOAT_EQ(options()->getShopContinueTime(2), 1800);
    EXPECT_EQ(m_menu->getRowBtnState(2), GameMakeArmorLayer::kBtnOff);
    EXPECT_TRUE(shown(m_menu->getRowTime(2)));
    EXPECT_EQ(m_menu->getRowTime(2)->getString(), "30 00");

    pressRow(2);
    EXPECT_DOUBLE_EQ(options()->getChoco(), 250);
    EXPECT_FALSE(warningShown());
}

TEST_F(MenuShopTest, WholeChocoIsComparedAndTheFirstPackHoldsItsItems) {
    // Half a choco short of the price of 150. The comparison uses whole choco, so 149.5 counts as
    // 149 and is refused; rounding to the nearest would have let it through.
    options()->setChoco(149.5);
    options()->setPlusPack(3600, false);
    const DayStamp bought = currentDayStamp();  // as the purchase stamps it
    options()->setPlusPackTime1(bought.dayKey);
    options()->setPlusPackTime2(bought.secondOfDay);
    startScene();
    openTab(4);
    pressRow(1);  // included in the running pack
    EXPECT_FALSE(warningShown());
    EXPECT_DOUBLE_EQ(options()->getChoco(), 149.5);
    pressRow(2);  // 150 choco
    EXPECT_TRUE(warningShown());
    EXPECT_EQ(warningText(), ResourceMap::getInstance()->getEventMsg(0, 5));
    EXPECT_FLOAT_EQ(options()->getShopContinueTime(2), 0);
}

TEST_F(MenuShopTest, TheSelectedTowerRunsDryThenARefillTapBringsItBack) {
    startScene();
    openTab(1);
    ASSERT_EQ(options()->getSelectTower(), 0);
    const float capacity = static_cast<float>(levels()->getTowerFuel(0, 1));
    options()->setTowerFuel(0, 10);  // two seconds of burning left
    // The fuel lasts 2 of these 2.2 seconds, so the refill has been running for about 0.2 when it
    // is compared. With a refill of 900 seconds, 899.8 are left, and without the fraction the card
    // reads 14:59.
    stepSeconds(2.2f);
    EXPECT_FLOAT_EQ(options()->getTowerFuel(0), 0);
    EXPECT_NEAR(options()->getTowerFuelRefillTime(0), levels()->getTowerRefillTime(0) - 0.2f, 0.05f);
    EXPECT_TRUE(shown(m_menu->getRowRefill(0)));
    EXPECT_EQ(m_menu->getRowRefill(0)->getString(), "14:59");

    // While a tower refills, its button ends the wait: the timer drops to 0 and the fuel returns
    // to capacity.
    pressRow(0);
    EXPECT_FLOAT_EQ(options()->getTowerFuelRefillTime(0), 0);
    EXPECT_NEAR(options()->getTowerFuel(0), capacity, 0.1f);  // burning again from this frame on
    EXPECT_FALSE(shown(m_menu->getRowRefill(0)));
    EXPECT_EQ(options()->getSelectTower(), 0);
}

TEST_F(MenuShopTest, ARefillThatRunsOutFillsTheTowerToItsOwnCapacity) {
    options()->setTowerLv(2, 3);
    startScene();
    options()->setTowerFuelRefillTime(2, 1);
    // Tower 0 is the one burning fuel, so tower 2 keeps what the refill gave it and can be
    // compared exactly. Its level of 3 makes the expected capacity that of its own level, not of
    // level 1.
    options()->setSelectTower(0);
    stepSeconds(1.5f);
    EXPECT_FLOAT_EQ(options()->getTowerFuelRefillTime(2), 0);
    EXPECT_FLOAT_EQ(options()->getTowerFuel(2), static_cast<float>(levels()->getTowerFuel(2, 3)));
}

TEST_F(MenuShopTest, TheSelectedTowerUpgradesForStonesAnotherIsSelected) {
    // Tower 2 must be owned already, so that pressing it later selects it instead of trying to buy
    // it.
    options()->setTowerLv(2, 1);
    // Stones for exactly one upgrade: the first press spends them all and the second finds none
    // and warns.
    options()->setReinForece(levels()->getTowerUpgradeCost(0, 1));
    startScene();
    openTab(1);
    pressRow(0);
    EXPECT_EQ(options()->getTowerLv(0), 2);
    EXPECT_DOUBLE_EQ(options()->getReinForece(), 0);
    pressRow(0);
    EXPECT_TRUE(warningShown());
    closeWarning();
    pressRow(2);
    EXPECT_EQ(options()->getSelectTower(), 2);
    // The press that selects a tower does not upgrade it as well; its level stays at 1.
    EXPECT_EQ(options()->getTowerLv(2), 1);
    EXPECT_TRUE(shown(m_menu->getRowEquipped(2)));
    EXPECT_FALSE(shown(m_menu->getRowEquipped(0)));
}

TEST_F(MenuShopTest, AnExchangeRowWithTooLittleMoneyShowsTheWarning) {
    // One coin short of the 25000 that row 8 asks for. The 250 choco are exactly what row 9 takes
    // for 2 stones, so one row fails and the other succeeds from the same start.
    options()->setCoin(24999);
    options()->setChoco(250);
    startScene();
    field().removeAllHero();  // nobody earns the missing coin meanwhile
    openTab(5);
    pressRow(8);
    EXPECT_TRUE(warningShown());
    EXPECT_DOUBLE_EQ(options()->getCoin(), 24999);
    EXPECT_DOUBLE_EQ(options()->getChoco(), 250);
    closeWarning();
    pressRow(9);
    EXPECT_FALSE(warningShown());
    EXPECT_DOUBLE_EQ(options()->getChoco(), 0);
    EXPECT_DOUBLE_EQ(options()->getReinForece(), 2);
}

TEST_F(MenuShopTest, WithTheStoreOffAnInAppRowSaysSoAndGrantsNothing) {
    startScene();
    openTab(5);
    pressRow(3);
    // The answer may come some frames after the press, so the popup is looked for only after
    // these.
    stepFrames(3);
    EXPECT_TRUE(warningShown());
    EXPECT_EQ(warningText(), "The store is not available on this device.");
    EXPECT_DOUBLE_EQ(options()->getChoco(), 0);
}

TEST_F(MenuShopTest, WithTheTestStoreAPurchaseIsGrantedExactlyOnce) {
    // Replaces the fixture's setting before the scene starts; TearDown() puts the defaults back
    // for the next test.
    DesktopSettings settings;
    settings.testStore = true;
    DesktopHost::setSettings(settings);
    startScene();
    openTab(5);
    pressRow(3);  // product 2: 440 choco
    stepFrames(5);
    EXPECT_DOUBLE_EQ(options()->getChoco(), 440);
    EXPECT_EQ(options()->getInappFlag(3), 1);
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Showing));
    EXPECT_EQ(m_hud->getPopups().getText(HudPopups::Showing), "You received 440 choco pies!");
    // Thirty more frames give a repeated grant the chance to show itself; the balance must still
    // be 440, not 880.
    stepFrames(30);
    EXPECT_DOUBLE_EQ(options()->getChoco(), 440);
}

TEST_F(MenuShopTest, BoughtTowersAndPacksAreGrantedAndKept) {
    startScene();
    // Calls the grant directly, without a store or a touch. Product 10 gives tower 2 at level 1,
    // selected and full; product 7 gives 43200 seconds of the pack, which is 12 hours.
    m_menu->buied_item(10);
    EXPECT_EQ(options()->getTowerLv(2), 1);
    EXPECT_EQ(options()->getSelectTower(), 2);
    EXPECT_FLOAT_EQ(options()->getTowerFuel(2), static_cast<float>(levels()->getTowerFuel(2, 1)));
    m_menu->buied_item(7);
    EXPECT_FLOAT_EQ(options()->getPlusPack(), 43200);
    m_menu->buied_item(12);  // unknown: nothing
    restartScene();
    EXPECT_EQ(options()->getTowerLv(2), 1);
    // The pack goes on running across the restart, so up to 200 seconds may be missing, but it
    // must not be lost.
    EXPECT_GT(options()->getPlusPack(), 43000);
}

TEST_F(MenuShopTest, OnKoreanDevicesTheSecondTowerIsBoughtForStones) {
    engine::setLanguageOverride("ko");
    options()->setReinForece(450);
    startScene();
    openTab(1);
    pressRow(1);
    EXPECT_EQ(options()->getTowerLv(1), 1);
    EXPECT_DOUBLE_EQ(options()->getReinForece(), 0);
    EXPECT_EQ(options()->getSelectTower(), 1);
    // The new tower is selected at once and burns from then on, hence the tolerance.
    EXPECT_NEAR(options()->getTowerFuel(1), levels()->getTowerFuel(1, 1), 0.1);
    EXPECT_FALSE(warningShown());
}

TEST_F(MenuShopTest, TheFreePlayColumnOpensTheRouletteOnlyWhenItHasCooledDown) {
    options()->setTimeMiniGame(0, 5);
    startScene();
    field().removeAllHero();
    openTab(5);
    ASSERT_NE(m_menu->getFreeButton(0), nullptr);
    const engine::Vec2 roulette = onScreen(m_menu->getFreeButton(0));
    const engine::Vec2 race = onScreen(m_menu->getFreeButton(1));
    m_touch.tap(roulette);
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Roulette));
    // Closing also keeps the next check honest: a warning left from the roulette would satisfy it
    // even if the race said nothing.
    closeWarning();  // it says when the roulette opens
    m_touch.tap(race);  // no choco to bet
    EXPECT_TRUE(warningShown());
    closeWarning();

    stepSeconds(5.1f);
    EXPECT_LE(options()->getTimeMiniGame(0), 0);
    EXPECT_EQ(options()->getRouletteCnt(), 5);
    m_touch.tap(roulette);
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Roulette));
}

TEST_F(MenuShopTest, ALockedRouletteSaysWhenItOpens) {
    // One second over a minute: the few frames before the tap leave more than 60 seconds, which
    // rounds up to 2 minutes. An exact multiple is not raised, as 1800 seconds give 30, and half a
    // second still gives 1.
    options()->setTimeMiniGame(0, 61);
    startScene();
    field().removeAllHero();
    openTab(5);
    m_touch.tap(onScreen(m_menu->getFreeButton(0)));
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Roulette));
    EXPECT_TRUE(warningShown());
    EXPECT_EQ(warningText(), "The roulette opens in 2 min.");  // whole minutes, rounded up
    EXPECT_EQ(HostMsg::rouletteOpensIn(1800), "The roulette opens in 30 min.");
    EXPECT_EQ(HostMsg::rouletteOpensIn(0.5f), "The roulette opens in 1 min.");
}

TEST_F(MenuShopTest, OnKoreanDesktopsTheOfferWallsSayTheyAreNotHere) {
    engine::setLanguageOverride("ko");
    startScene();
    field().removeAllHero();
    openTab(5);
    for (int box : {2, 3}) {
        SCOPED_TRACE(box);
        ASSERT_NE(m_menu->getFreeButton(box), nullptr);
        m_touch.tap(onScreen(m_menu->getFreeButton(box)));
        EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Showing));
        EXPECT_EQ(m_hud->getPopups().getText(HudPopups::Showing), "이 기기에서는 무료 충전소를 이용할 수 없습니다.");
        // Closed on each pass, so that the second box has to bring up the message itself.
        m_hud->showMessagePopup(false, "");
    }
}
