// Writing the player state: setters that commit at once, saveData, its guards, and the
// operations that rebuild or add to the stored state.
#include <sqlite3.h>

#include <functional>

#include "StateFixture.h"

namespace {

// Checks when a changed value reaches the file. Some setters commit at once, others change only
// memory until saveData, and a FrameCommit holds back both kinds until it ends. The tests change
// the state through options() and look at the file through committed(), where a default of -1
// tells a missing key from a stored 0. saveData needs a loaded state, the run-enough flag and no
// other save under way, so tests that expect it to write call loadForPlay first. The later tests
// cover operations that add to the stored currencies, reset them or take them back from the store.
class UserOptionsSaveTest : public StateFixture {};

TEST_F(UserOptionsSaveTest, SettersCommitTheirKeysAtOnce) {
    loadForPlay();
    UserOptions* o = options();
    o->setHeroLv(3, 7);
    o->setHeroCnt(21, 2);
    o->setScenarioState(12, 4);
    o->setTowerLv(2, 5);
    o->setEnemryCnt(17);
    o->setSnowMoveCnt(6);
    o->setAddPercentPower(1.25f);
    o->setMovingSnowAll(1234.5);
    o->setPlusPack(600, true);
    o->setHeroSpecialHospitalTime(4, 1200, true);

    // saveData has not been called, so what is found here was written by the setters alone. For
    // the two timers it is the true argument that asks for this.
    auto file = committed();
    EXPECT_EQ(file->getIntegerForKey("m_heroLv_3", 0), 7);
    EXPECT_EQ(file->getIntegerForKey("m_heroCnt21", 0), 2);
    EXPECT_EQ(file->getIntegerForKey("m_senarioState12", 0), 4);
    EXPECT_EQ(file->getIntegerForKey("m_towerLv2", 0), 5);
    EXPECT_EQ(file->getIntegerForKey("m_enermyCnt", 0), 17);
    EXPECT_EQ(file->getIntegerForKey("m_cntSnowMove", 0), 6);
    EXPECT_EQ(file->getFloatForKey("m_addPercentPower", 0), 1.25f);
    EXPECT_EQ(file->getDoubleForKey("m_movingSnowAll", 0), 1234.5);
    EXPECT_EQ(file->getFloatForKey("m_plusPack1", 0), 600);
    EXPECT_EQ(file->getFloatForKey("m_heroSpecialHospitalTime4", 0), 1200);
}

TEST_F(UserOptionsSaveTest, TimersAndPositionsWaitForSaveData) {
    loadForPlay();
    UserOptions* o = options();
    o->setCoin(1000000);
    o->setMovingSizeCur(5000);
    o->setTimeQuest(15, 12.5f);
    o->setPlusPack2(300, false);
    // With false the time stays in memory until saveData, unlike the hospital time given true in
    // the test above.
    o->setHeroSpecialCriminalTime(2, 1800, false);
    o->setHeroLimitUseTime(20, 900, true);  // written, committed by the next flush
    // Both keys are still missing, though for different reasons: the coin was set in memory only,
    // while the limit time was written but not yet committed.
    EXPECT_EQ(committed()->getDoubleForKey("m_coin", -1), -1);
    EXPECT_EQ(committed()->getFloatForKey("m_heroLimitUseTime20", -1), -1);

    o->saveData();
    auto file = committed();
    EXPECT_EQ(file->getDoubleForKey("m_coin", -1), 1000000);
    EXPECT_EQ(file->getDoubleForKey("m_movingSizeCur", -1), 5000);
    EXPECT_EQ(file->getFloatForKey("m_timeQuest_15", -1), 12.5f);
    EXPECT_EQ(file->getFloatForKey("m_plusPack2", -1), 300);
    EXPECT_EQ(file->getFloatForKey("m_heroSpecialCriminalTime2", -1), 1800);
    EXPECT_EQ(file->getFloatForKey("m_heroLimitUseTime20", -1), 900);
}

TEST_F(UserOptionsSaveTest, EverythingComesBackAfterARestart) {
    loadForPlay();
    UserOptions* o = options();
    o->setCoin(12345);
    o->setChoco(67);
    o->setReinForece(8);
    o->setPlayTimeDayCnt(9);
    o->setPlayTimeDayTime(210.5f);
    o->setMovingSizeCur(1500.25);
    o->setMovingSnowCur(33.5);
    o->setPlusPackTime1(20260101);
    o->setPlusPack2Time2(4000);
    o->setEventBonusTime(1, 90);
    o->setTimeMission(13, 60);
    o->setShopContinueTime(10, 500);
    o->setShopContinueTime1(10, 20260102);
    o->setShopContinueTime2(10, 3600);
    o->setTimeMiniGame(0, 700);
    o->setHeroReinForeceTime(6, 1500);
    o->setHeroLimitUseTime1(22, 20260103, true);
    o->setTowerFuel(1, 4321);
    o->setTowerFuelRefillTime(3, 12);
    o->setTowerReload(0, 2.5f);
    // Count and time are set together, because loading drops limited soldiers whose time is 0 or
    // less; with 800 left the one soldier has to come back.
    o->setHeroCnt(22, 1);
    o->setHeroLimitUseTime(22, 800, true);
    o->setHeroReinForeceState(6, 3);
    o->setHeroSpecialCriminal(7, 4);
    o->setQuestLv(0, 11);
    o->setMissionLv(13, 2);
    o->setAchieveMentCnt(9, 400);
    o->setInappFlag(3, 1);
    o->setDayType(1);
    o->saveData();

    restart();
    options()->loadData();
    // Fetched again after the restart instead of relying on the pointer taken before it.
    o = options();
    EXPECT_EQ(o->getCoin(), 12345);
    EXPECT_EQ(o->getChoco(), 67);
    EXPECT_EQ(o->getReinForece(), 8);
    EXPECT_EQ(o->getPlayTimeDayCnt(), 9);
    EXPECT_EQ(o->getPlayTimeDayTime(), 210.5f);
    EXPECT_EQ(o->getMovingSizeCur(), 1500.25);
    EXPECT_EQ(o->getMovingSnowCur(), 33.5);
    EXPECT_EQ(o->getPlusPackTime1(), 20260101);
    EXPECT_EQ(o->getPlusPack2Time2(), 4000);
    EXPECT_EQ(o->getEventBonusTime(1), 90);
    EXPECT_EQ(o->getTimeMission(13), 60);
    EXPECT_EQ(o->getShopContinueTime(10), 500);
    EXPECT_EQ(o->getShopContinueTime1(10), 20260102);
    EXPECT_EQ(o->getShopContinueTime2(10), 3600);
    EXPECT_EQ(o->getTimeMiniGame(0), 700);
    EXPECT_EQ(o->getHeroReinForeceTime(6), 1500);
    EXPECT_EQ(o->getHeroReinForeceState(6), 3);
    EXPECT_EQ(o->getHeroLimitUseTime1(22), 20260103);
    EXPECT_EQ(o->getHeroLimitUseTime(22), 800);
    EXPECT_EQ(o->getHeroCnt(22), 1);
    EXPECT_EQ(o->getTowerFuel(1), 4321);
    EXPECT_EQ(o->getTowerFuelRefillTime(3), 12);
    EXPECT_EQ(o->getTowerReload(0), 2.5f);
    EXPECT_EQ(o->getHeroSpecialCriminal(7), 4);
    EXPECT_EQ(o->getQuestLv(0), 11);
    EXPECT_EQ(o->getMissionLv(13), 2);
    EXPECT_EQ(o->getAchieveMentCnt(9), 400);
    EXPECT_EQ(o->getInappFlag(3), 1);
    EXPECT_EQ(o->getDayType(), 1);
}

TEST_F(UserOptionsSaveTest, SaveDataWritesNothingWhenNotAllowedOrAlreadySaving) {
    // Each case fails exactly one condition of saveData, so a guard that is dropped shows up under
    // its own name.
    struct Case {
        const char* name;
        std::function<void(UserOptions*)> prepare;
    } cases[] = {
        {"before loadData", [](UserOptions* o) { o->setRunEnough(true); }},
        {"before the run-enough flag", [](UserOptions* o) { o->loadData(); }},
        {"while another save runs",
         [](UserOptions* o) {
             o->loadData();
             o->setRunEnough(true);
             // The state is loaded and the flag is set, so only the mark of a running save can
             // stop the write here.
             o->setSavingForTests(true);
         }},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        engine::Store::closeInstance();
        // A folder of its own for each case keeps a coin value written by one from being found by
        // the next.
        engine::Store::setDataDir(folder.path());
        options()->resetForTests();
        // Makes loadData take the path of an existing save in the cases that call it.
        store()->setIntegerForKey("saved", 1);
        c.prepare(options());
        options()->setCoin(77);
        options()->saveData();
        EXPECT_EQ(committed()->getDoubleForKey("m_coin", -1), -1) << c.name;
        engine::Store::closeInstance();
    }
}

TEST_F(UserOptionsSaveTest, SaveCoinDataNeedsALoadedState) {
    options()->setCoin(50);
    // Nothing has been loaded yet, so the 50 in memory must not replace whatever balance the store
    // holds.
    options()->saveCoinData();
    EXPECT_EQ(committed()->getDoubleForKey("m_coin", -1), -1);

    options()->loadData();
    options()->setCoin(60);
    options()->setChoco(7);
    // Only loadData came before, without setRunEnough: the coin save asks for a loaded state but
    // not for that flag.
    options()->saveCoinData();
    EXPECT_EQ(committed()->getDoubleForKey("m_coin", -1), 60);
    EXPECT_EQ(committed()->getDoubleForKey("m_choco", -1), 7);
}

TEST_F(UserOptionsSaveTest, LoadAndAddOnAFreshInstallClearsLeftoversOnce) {
    // There is no "saved" key in this test. The first call finds 77 but no init key, so it clears
    // the value, stores 0 + 20 = 20 and sets the init key. The second call finds that key and only
    // adds: 20 + 30 = 50.
    struct Case {
        const char* initKey;
        const char* valueKey;
        void (UserOptions::*add)(double);
    } cases[] = {
        {"initCoin", "m_coin", &UserOptions::setLoadAndAddCoin},
        {"initChoco", "m_choco", &UserOptions::setLoadAndAddChoco},
        {"initStone", "m_reinForce", &UserOptions::setLoadAndAddStone},
    };
    for (const Case& c : cases) {
        store()->setDoubleForKey(c.valueKey, 77);  // left behind by an earlier install
        (options()->*c.add)(20);
        EXPECT_EQ(committed()->getDoubleForKey(c.valueKey, -1), 20) << c.valueKey;
        EXPECT_EQ(committed()->getIntegerForKey(c.initKey, 0), 1) << c.initKey;
        (options()->*c.add)(30);
        EXPECT_EQ(committed()->getDoubleForKey(c.valueKey, -1), 50) << "cleared only once: " << c.valueKey;
    }
    // The second call read the stored 20 into memory and then wrote 50 to the store, so memory
    // stays one addition behind until the value is read again.
    EXPECT_EQ(options()->getChoco(), 20) << "memory keeps the value read before the addition";
}

TEST_F(UserOptionsSaveTest, LoadAndAddKeepsTheBalanceOfAnExistingSave) {
    // With this key the 77 is a real balance and not a leftover, so it is kept: 77 + 20 = 97, and
    // no init key is written.
    store()->setIntegerForKey("saved", 1);
    store()->setDoubleForKey("m_choco", 77);
    options()->setLoadAndAddChoco(20);
    EXPECT_EQ(committed()->getDoubleForKey("m_choco", -1), 97);
    EXPECT_EQ(committed()->getIntegerForKey("initChoco", 0), 0);
}

TEST_F(UserOptionsSaveTest, ResetKeepsChocoAndClearsRosterAndProgress) {
    loadForPlay();
    UserOptions* o = options();
    o->setCoin(5000);
    o->setChoco(321);
    o->setReinForece(40);
    o->setHeroLv(2, 8);
    o->setHeroCnt(2, 3);
    o->setHeroTempCnt(2, 1);
    o->setQuestLv(15, 4);
    o->setMissionLv(0, 2);
    o->setScenarioState(0, 5);
    o->setMovingSnowCur(10);
    o->setAchieveMent(1, 1);
    o->setCntReviewDayCnt(-1);
    // Puts the old values in the store first, so that the zeros found below must come from the
    // reset.
    o->saveData();

    o->resetForNewGame();
    EXPECT_EQ(o->getChoco(), 321);
    EXPECT_EQ(o->getCoin(), 0);
    EXPECT_EQ(o->getReinForece(), 0);
    EXPECT_EQ(o->getMovingSnowCur(), 0);
    EXPECT_EQ(o->getCntReviewDayCnt(), -1) << "prompt counters survive a reset";
    // The reset has to commit by itself, since no saveData follows it. A key it had skipped would
    // still show the old value, such as 8 for m_heroLv_2.
    auto file = committed();
    EXPECT_EQ(file->getDoubleForKey("m_choco", -1), 321);
    EXPECT_EQ(file->getDoubleForKey("m_coin", -1), 0);
    EXPECT_EQ(file->getIntegerForKey("m_heroLv_2", -1), 0);
    EXPECT_EQ(file->getIntegerForKey("m_heroCnt2", -1), 0);
    EXPECT_EQ(file->getIntegerForKey("m_heroTempCnt2", -1), 0);
    EXPECT_EQ(file->getIntegerForKey("m_questLv_15", -1), 0);
    EXPECT_EQ(file->getIntegerForKey("m_missionLv_0", -1), 0);
    EXPECT_EQ(file->getIntegerForKey("m_senarioState0", -1), 0);
    EXPECT_EQ(file->getIntegerForKey("m_achieveMent1", -1), 1) << "not rewritten by the reset";
}

TEST_F(UserOptionsSaveTest, AFreshStateKeepsCurrenciesOnceACouponWasRedeemed) {
    loadForPlay();
    // This key makes initOptions take the three currencies from the store instead of starting them
    // at 0. They are seeded through store() and never set in memory, so 900, 80 and 7 can only
    // have been read by initOptions.
    store()->setIntegerForKey("coupon_used", 1);
    store()->setDoubleForKey("m_coin", 900);
    store()->setDoubleForKey("m_choco", 80);
    store()->setDoubleForKey("m_reinForce", 7);
    options()->initOptions();
    EXPECT_EQ(options()->getCoin(), 900);
    EXPECT_EQ(options()->getChoco(), 80);
    EXPECT_EQ(options()->getReinForece(), 7);
}


// While a frame holds the commits, nothing of it reaches the file; its end commits all of it,
// and work waiting for the commit runs after it.
TEST_F(UserOptionsSaveTest, AFramesWritesAreCommittedTogetherWhenItEnds) {
    loadForPlay();
    UserOptions* o = options();
    bool committedBefore = true;
    {
        // Commits are held while this object lives, so the closing brace of the block is the end
        // of the frame.
        UserOptions::FrameCommit frame;
        o->setPlayTimeDayCnt(16);
        o->setPlayTimeDayTime(0);
        o->setDayType(0);
        o->saveData();
        o->setStoredInteger("sound", 0);
        // Has to run after the commit: only then does the file hold 16, and before it the key is
        // missing and the comparison gives false.
        o->afterCommit([&] { committedBefore = committed()->getIntegerForKey("PlayTimeDayCnt", -1) == 16; });
        // Still missing although saveData has returned, because the frame holds its commit too.
        EXPECT_EQ(committed()->getIntegerForKey("PlayTimeDayCnt", -1), -1);
        EXPECT_EQ(committed()->getIntegerForKey("sound", -1), -1);
        // Cleared after the callback was handed over, so that the true seen after the block can
        // only come from a run at the end of the frame.
        committedBefore = false;
    }
    EXPECT_TRUE(committedBefore);
    auto file = committed();
    EXPECT_EQ(file->getIntegerForKey("PlayTimeDayCnt", -1), 16);
    EXPECT_EQ(file->getIntegerForKey("m_dayType", -1), 0);
    EXPECT_EQ(file->getIntegerForKey("sound", -1), 0);
}

// Every save says its layout; a save from before the key existed loads as it always did.
TEST_F(UserOptionsSaveTest, SavesCarryTheirFormatAndOlderSavesLoadUnchanged) {
    loadForPlay();
    options()->setCoin(77);
    options()->setPlayTimeDayCnt(3);
    options()->saveData();
    EXPECT_EQ(committed()->getIntegerForKey("save_format", 0), UserOptions::kSaveFormat);
    // Taken before the restart, so the file can be edited through a connection of its own without
    // asking store() for the path again.
    const std::string path = store()->path();
    restart();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Removing this one row turns the save into one from before the key existed; the coins and the
    // day stay in it.
    EXPECT_EQ(sqlite3_exec(db, "DELETE FROM store WHERE key = 'save_format'", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before loadData, so that this second connection is not left open while the store
    // reads the file.
    sqlite3_close_v2(db);
    options()->loadData();
    EXPECT_EQ(options()->getCoin(), 77);
    EXPECT_EQ(options()->getPlayTimeDayCnt(), 3);
}

// Soldiers' special states go in with the save that asks for them, in one transaction.
TEST_F(UserOptionsSaveTest, SoldierStatesWaitForTheFramesCommit) {
    loadForPlay();
    {
        UserOptions::FrameCommit frame;
        // The first two arguments become part of the key, so 4 and 2 give hero_4_2. The flags go
        // by position: the second one, set only for soldier 3, is read back below as
        // m_bStateNeedHealing.
        options()->setSoldierStates(4, 2, {true, false, false, true});
        options()->setSoldierStates(4, 3, {false, true, false, false});
        EXPECT_EQ(committed()->getIntegerForKey("hero_4_2_m_bStateNeedChoco", -1), -1);
    }
    auto file = committed();
    EXPECT_EQ(file->getIntegerForKey("hero_4_2_m_bStateNeedChoco", -1), 1);
    EXPECT_EQ(file->getIntegerForKey("hero_4_2_m_bStateFireMode", -1), 1);
    EXPECT_EQ(file->getIntegerForKey("hero_4_3_m_bStateNeedHealing", -1), 1);
    // A flag that is off is stored as 0 and not left out, so it replaces a 1 from an earlier save.
    EXPECT_EQ(file->getIntegerForKey("hero_4_3_m_bStateAngry", -1), 0);
}

}  // namespace
