// The device key is the one part of the player state the host may set from its own thread
// (checked under ThreadSanitizer); completed purchases wait in order for the frame loop.
#include <thread>
#include <vector>

#include "StateFixture.h"
#include "support/LogCapture.h"

namespace {

// Checks the values that are handed over to the frame loop and the bounds of the indexed
// accessors. The device key is written by one thread while another reads it, and each read must
// give a complete key. Purchases form a queue: getBuyItem shows the oldest, setBuyItem adds one,
// and setBuyItem with -1 removes the one shown. The bounds test takes a snapshot of the state
// through everyIndexedValue, makes writes outside each array and compares a second snapshot with
// the first.
class UserOptionsHandOverTest : public StateFixture {};

// Every indexed value at every valid index, and the fields around the arrays.
std::vector<double> everyIndexedValue(const UserOptions* o) {
    // Widened to double so that one vector holds integers and floats alike, and two snapshots can
    // be compared with a single ==. The order of reading is fixed, so equal positions stand for
    // the same field.
    std::vector<double> all = {o->getCoin(), o->getChoco(), o->getReinForece(), double(o->getOpenGoldChoco()),
                               double(o->getOpenItemBox()), double(o->getCntFaceBookDayCnt()), double(o->getHamerCnt())};
    for (int t = 0; t < UserOptions::kHeroTypes; ++t) {
        for (double v : {double(o->getHeroLv(t)), double(o->getHeroCnt(t)), double(o->getHeroTempCnt(t)),
                         double(o->getHeroReinForeceState(t)), double(o->getHeroReinForeceTime(t)),
                         double(o->getHeroLimitUseTime(t)), double(o->getHeroLimitUseTime1(t)),
                         double(o->getHeroLimitUseTime2(t)), double(o->getHeroNeedTest(t))})
            all.push_back(v);
        for (int a = 0; a < UserOptions::kSoundActions; ++a) all.push_back(o->getTimePlaySound(t, a));
    }
    for (int i = 0; i < UserOptions::kKeepSlots; ++i) {
        for (double v : {double(o->getHeroSpecialCriminal(i)), double(o->getHeroSpecialHospital(i)),
                         double(o->getHeroSpecialCriminalTime(i)), double(o->getHeroSpecialHospitalTime(i))})
            all.push_back(v);
    }
    for (int i = 0; i < UserOptions::kTowers; ++i) {
        for (double v : {double(o->getTowerLv(i)), double(o->getTowerFuel(i)), double(o->getTowerReload(i)),
                         double(o->getTowerReloadWait(i)), double(o->getTowerFuelRefillTime(i))})
            all.push_back(v);
    }
    for (int i = 0; i < UserOptions::kAchievements; ++i) {
        all.push_back(o->getAchieveMent(i));
        all.push_back(o->getAchieveMentCnt(i));
    }
    for (int i = 0; i < UserOptions::kQuests; ++i) {
        all.push_back(o->getQuestLv(i));
        all.push_back(o->getTimeQuest(i));
    }
    for (int i = 0; i < UserOptions::kMissions; ++i) {
        all.push_back(o->getMissionLv(i));
        all.push_back(o->getTimeMission(i));
    }
    for (int i = 0; i < UserOptions::kShopItems; ++i) {
        all.push_back(o->getShopContinueTime(i));
        all.push_back(o->getShopContinueTime1(i));
        all.push_back(o->getShopContinueTime2(i));
    }
    for (int i = 0; i < UserOptions::kScenarios; ++i) all.push_back(o->getScenarioState(i));
    for (int i = 0; i < UserOptions::kInappProducts; ++i) all.push_back(o->getInappFlag(i));
    for (int i = 0; i < UserOptions::kEventBonuses; ++i) all.push_back(o->getEventBonusTime(i));
    all.push_back(o->getTimeMiniGame(0));
    return all;
}

TEST_F(UserOptionsHandOverTest, TheDeviceKeyFromAnotherThreadIsSeenWhole) {
    UserOptions* o = options();
    constexpr int kRounds = 2000;
    std::thread host([o] {
        // The two keys differ in length and letter, so a mix of them would be noticed: 300 times
        // 'a' is cut to 200, and 5 times 'b' stays whole. The reader accepts just these two and
        // the empty key from before the first write.
        for (int i = 0; i < kRounds; ++i) o->setAndroidKey(i % 2 ? std::string(300, 'a') : std::string(5, 'b'));
    });
    for (int i = 0; i < kRounds; ++i) {
        const std::string key = o->getAndroidKey();
        EXPECT_TRUE(key.empty() || key == std::string(200, 'a') || key == std::string(5, 'b'));
    }
    // A std::thread that is destroyed while still joinable ends the program, so it is joined
    // before the test returns.
    host.join();
}

TEST_F(UserOptionsHandOverTest, PurchasesWaitInOrderThroughLoadingAndANewGame) {
    UserOptions* o = options();
    EXPECT_EQ(o->getBuyItem(), -1);
    // Product 4 comes twice because both purchases have to be granted, and 0 is a valid product,
    // so only a negative value means that nothing is pending.
    for (int product : {4, 4, 0, 11}) o->setBuyItem(product);
    std::vector<int> handed;
    while (o->getBuyItem() >= 0) {
        handed.push_back(o->getBuyItem());
        // Takes off the purchase just recorded, which lets the next getBuyItem show the one behind
        // it; without this the loop would not end.
        o->setBuyItem(-1);
    }
    EXPECT_EQ(handed, (std::vector<int>{4, 4, 0, 11}));
    o->setBuyItem(-1);  // nothing pending: nothing happens
    // Left pending through a load and a fresh start, neither of which may lose a purchase that was
    // already completed.
    o->setBuyItem(3);
    o->loadData();
    o->initOptions();
    EXPECT_EQ(o->getBuyItem(), 3);
}

// Indexed accessors stay inside their arrays: a write outside changes nothing and is logged, a
// read outside gives the fresh default.
TEST_F(UserOptionsHandOverTest, IndexesOutsideTheArraysWriteNothing) {
    UserOptions* o = options();
    // The state is loaded and allowed to save before the snapshot is taken, so loading cannot
    // account for a difference found later.
    loadForPlay();
    const std::vector<double> before = everyIndexedValue(o);
    LogCapture log;
    // The hero types end at 23, so 24 is the first index past them and -1 the last one before
    // them.
    for (int i : {-1, 24, 1000000}) {
        o->setHeroLv(i, 5);
        o->setHeroCnt(i, 5);
        o->setHeroTempCnt(i, 5);
        o->setHeroReinForeceState(i, 2);
        o->setHeroReinForeceTime(i, 5);
        o->setHeroLimitUseTime(i, 5, true);
        o->setHeroLimitUseTime1(i, 5, true);
        o->setHeroLimitUseTime2(i, 5, true);
        o->setHeroNeedTest(i, 0);
        o->setTimePlaySound(i, 0, 5);
        // Here the type is valid and the action is outside, as each of the two indexes needs its
        // own check.
        o->setTimePlaySound(0, i, 5);
        EXPECT_EQ(o->getHeroLv(i), 0);
        EXPECT_EQ(o->getHeroReinForeceState(i), -1);
        EXPECT_EQ(o->getTimePlaySound(0, i), 0);
    }
    for (int i : {-1, 4}) {
        o->setTowerLv(i, 3);
        o->setTowerFuel(i, 3);
        o->setTowerReload(i, 3);
        o->setTowerReloadWait(i, 3);
        o->setTowerFuelRefillTime(i, 3);
    }
    for (int i : {-1, 20}) {
        o->setHeroSpecialCriminal(i, 3);
        o->setHeroSpecialHospital(i, 3);
        o->setHeroSpecialCriminalTime(i, 3, true);
        o->setHeroSpecialHospitalTime(i, 3, true);
        EXPECT_EQ(o->getHeroSpecialCriminal(i), -1);
    }
    // These arrays get one index each, mostly the first past the end, such as 16 for quests that
    // run from 0 to 15.
    o->setAchieveMent(10, 1);
    o->setAchieveMentCnt(-1, 1);
    o->setQuestLv(16, 1);
    o->setTimeQuest(16, 1);
    o->setMissionLv(14, 1);
    o->setTimeMission(-1, 1);
    o->setShopContinueTime(11, 1);
    o->setShopContinueTime1(11, 1);
    o->setShopContinueTime2(11, 1);
    o->setScenarioState(13, 5);
    o->setInappFlag(10, 1);
    o->setEventBonusTime(2, 1);
    o->setTimeMiniGame(1, 1);
    // The two sides differ: past the end a chapter reads as 1, like one that is still gated, and
    // below the start it reads as 0.
    EXPECT_EQ(o->getScenarioState(14), 1);
    EXPECT_EQ(o->getScenarioState(-3), 0);

    EXPECT_EQ(everyIndexedValue(o), before);
    // The calls above make 33 + 10 + 8 + 13 = 64 writes outside the arrays, and the bound lies
    // below that.
    EXPECT_GE(log.countContaining("outside"), 50);
    // Several of these setters commit at once, so the index has to be refused before the key is
    // built. A check on the array alone would leave m_heroLv_24 in the file; getting the default
    // of -7 back shows that it is missing.
    EXPECT_EQ(committed()->getIntegerForKey("m_heroLv_24", -7), -7);
    EXPECT_EQ(committed()->getIntegerForKey("m_towerLv4", -7), -7);
}

}  // namespace
