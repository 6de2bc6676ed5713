// Loading the player state: first run, stored values, and the rules applied while reading.
#include "StateFixture.h"

namespace {

// Checks what loadData makes of a store that each test seeds itself. The "saved" key picks the
// path: without it the state starts fresh and leftovers are ignored, with it the stored keys are
// read and missing ones take a default. Seeding through store() therefore has to come before
// loadData. The getters then show what is in memory, and committed() shows what has reached the
// file, which tells a rule applied while reading from a value written back.
class UserOptionsLoadTest : public StateFixture {
protected:
    // Without this key loadData takes the first-run path and ignores whatever else a test has
    // seeded.
    void markSaved() { store()->setIntegerForKey("saved", 1); }
};

TEST_F(UserOptionsLoadTest, FirstRunMarksTheSaveAndStartsFresh) {
    store()->setIntegerForKey("m_heroLv_3", 9);  // leftovers are not read before a save exists
    store()->setDoubleForKey("m_coin", 500);
    UserOptions* o = options();
    // Set in memory before loading, because the 4 must still be there after the fresh start has
    // reset the fields around it.
    o->setEnemryTypeMax(4);
    o->loadData();

    EXPECT_EQ(committed()->getIntegerForKey("saved", 0), 1);
    EXPECT_EQ(o->getHeroLv(3), 0);
    EXPECT_EQ(o->getCoin(), 0);
    EXPECT_EQ(o->getEnermyTypeMax(), 4) << "kept by a fresh start";
    EXPECT_EQ(o->getMovingSizeMax(), 400000);
    EXPECT_EQ(o->getBonusVer(), 2);
    EXPECT_EQ(o->getNextEventCnt(), 2);
    EXPECT_EQ(o->getAddPercentPower(), 1.0f);
    EXPECT_EQ(o->getAddPercentDefense(), 1.0f);
    EXPECT_EQ(o->getHamerCnt(), 30);
    EXPECT_EQ(o->getRouletteCnt(), 5);
    EXPECT_EQ(o->getTimeMiniGame(0), 1800);
    EXPECT_EQ(o->getBuyItem(), -1);
    EXPECT_FALSE(o->getStartSave());
    for (int type = 0; type < UserOptions::kHeroTypes; ++type) {
        // Only types 13 to 18 expect 1; the loop also passes 12 and 19, so a range that is off by
        // one at either end fails.
        EXPECT_EQ(o->getHeroNeedTest(type), type >= 13 && type <= 18 ? 1 : 0) << type;
        EXPECT_EQ(o->getHeroReinForeceState(type), -1) << type;
        EXPECT_EQ(o->getTimePlaySound(type, 6), 999) << type;
    }
    EXPECT_EQ(o->getHeroSpecialCriminal(0), -1);
    EXPECT_EQ(o->getHeroSpecialHospital(19), -1);
    const int levels[] = {1, 0, 0, 0};
    const float fuel[] = {3000, 0, 0, 0};
    const float reloadWait[] = {3, 4, 5, 10};
    // Only tower 0 starts with a level and fuel, and the four reload waits all differ, so a
    // default put at the wrong index shows up.
    for (int i = 0; i < UserOptions::kTowers; ++i) {
        EXPECT_EQ(o->getTowerLv(i), levels[i]) << i;
        EXPECT_EQ(o->getTowerFuel(i), fuel[i]) << i;
        EXPECT_EQ(o->getTowerReloadWait(i), reloadWait[i]) << i;
    }
}

TEST_F(UserOptionsLoadTest, FirstRunWritesNothingElseUntilAllowedToSave) {
    options()->loadData();
    // A fresh coin value is 0, so getting the -1 default back means the key is absent, not stored
    // as zero.
    EXPECT_EQ(committed()->getDoubleForKey("m_coin", -1), -1);
    EXPECT_EQ(committed()->getFloatForKey("m_towerFuel0", -1), -1);

    // saveData needs this flag as well as a loaded state; with both, the same two keys appear with
    // the fresh 0 and 3000.
    options()->setRunEnough(true);
    options()->saveData();
    EXPECT_EQ(committed()->getDoubleForKey("m_coin", -1), 0);
    EXPECT_EQ(committed()->getFloatForKey("m_towerFuel0", -1), 3000);
}

TEST_F(UserOptionsLoadTest, MissingKeysOfASaveReadTheirFreshDefaults) {
    markSaved();
    options()->loadData();
    UserOptions* o = options();
    EXPECT_EQ(o->getTowerLv(0), 1);
    EXPECT_EQ(o->getTowerLv(1), 0);
    // Not the same as on a first run, where tower 2 starts at 0.
    EXPECT_EQ(o->getTowerFuel(2), 7500) << "a missing fuel key reads as a full tank";
    EXPECT_EQ(o->getTowerReloadWait(3), 10);
    EXPECT_EQ(o->getHeroNeedTest(15), 1);
    EXPECT_EQ(o->getHeroNeedTest(12), 0);
    EXPECT_EQ(o->getHeroReinForeceState(7), -1);
    EXPECT_EQ(o->getHeroSpecialCriminal(5), -1);
    EXPECT_EQ(o->getBonusVer(), 2);
    EXPECT_EQ(o->getHamerCnt(), 30);
    EXPECT_EQ(o->getAddPercentHP(), 1.0f);
}

TEST_F(UserOptionsLoadTest, RouletteCoolDownIsCappedAt1800) {
    // 1800.5 lies just above the cap and becomes 1800, 1000 is left alone, and a missing key also
    // gives 1800. In that last case stored is used only as the label of a failure.
    struct Case {
        bool present;
        float stored, loaded;
    } cases[] = {{true, 5000, 1800}, {true, 1800.5f, 1800}, {true, 1000, 1000}, {false, 0, 1800}};
    for (const Case& c : cases) {
        // Each case gets an empty folder, as a key left by the case before would spoil the one
        // where the key is missing.
        TempFolder folder;
        engine::Store::closeInstance();
        engine::Store::setDataDir(folder.path());
        options()->resetForTests();
        markSaved();
        if (c.present) store()->setFloatForKey("m_timeMiniGame0", c.stored);
        options()->loadData();
        EXPECT_EQ(options()->getTimeMiniGame(0), c.loaded) << c.stored;
        EXPECT_EQ(options()->getRouletteCnt(), 5);
        // Closed before the folder goes out of scope at the end of this pass, so that no store
        // stays open on it.
        engine::Store::closeInstance();
    }
}

TEST_F(UserOptionsLoadTest, TimeLimitedSoldiersWithNoTimeLeftExpireOnLoad) {
    // Type 20 has 2 hired and no time left, so its count loads as 0; type 21 still has 100 and
    // keeps its 3. The time itself is not clamped, so -3 stays -3. Type 23 lies outside the
    // limited types: it keeps its count and loses the stored 50.
    struct Case {
        int type, count;
        float limitTime;
        int loadedCount;
        float loadedTime;
    } cases[] = {
        {20, 2, 0, 0, 0},          // expired
        {19, 1, -3, 0, -3},        // overrun counts as expired
        {21, 3, 100, 3, 100},      // still serving
        {22, 0, 0, 0, 0},          // none hired
        {5, 4, 300, 4, 0},         // not a limited type: its time is dropped
        {23, 1, 50, 1, 0},
    };
    markSaved();
    for (const Case& c : cases) {
        store()->setIntegerForKey("m_heroCnt" + std::to_string(c.type), c.count);
        store()->setFloatForKey("m_heroLimitUseTime" + std::to_string(c.type), c.limitTime);
    }
    // Commits the seeded keys, so that the last check can find the count of 2 in the file while
    // memory says 0.
    store()->flush();
    options()->loadData();
    for (const Case& c : cases) {
        EXPECT_EQ(options()->getHeroCnt(c.type), c.loadedCount) << c.type;
        EXPECT_EQ(options()->getHeroLimitUseTime(c.type), c.loadedTime) << c.type;
    }
    EXPECT_EQ(committed()->getIntegerForKey("m_heroCnt20", -1), 2) << "the count key is not rewritten by loading";
}

TEST_F(UserOptionsLoadTest, LoadClearsTheFrameFlagsKeepsPendingPurchasesAndSetsSoundCoolDowns) {
    markSaved();
    // Each value is moved away from what loading would give it, so a reset can be told from a kept
    // value: 1.5 has to become 999, while purchase 3 and the exit request have to stay.
    options()->setBuyItem(3);
    options()->setRefreshChoco(true);
    options()->setStartSave(true);
    options()->setShowExit(true);
    options()->setTimePlaySound(4, 2, 1.5f);
    options()->loadData();
    EXPECT_EQ(options()->getBuyItem(), 3) << "a purchase completed before loading is still granted";
    EXPECT_FALSE(options()->getRefreshChoco());
    EXPECT_FALSE(options()->getStartSave());
    EXPECT_TRUE(options()->getShowExit()) << "the exit request is not reset by loading";
    EXPECT_EQ(options()->getTimePlaySound(4, 2), 999);
}

}  // namespace
