// A whole wave on the field: it fires at its checkpoint, intruders come in on the soldiers' lanes,
// soldiers fight them hand to hand and with missiles, the dead pay, and the wave ends only when the
// last one is gone; then the settlement runs and the alert comes down.
#include <set>
#include <vector>

#include "WorldFixture.h"
#include "state/LevelManager.h"
#include "units/Enermy.h"
#include "units/Hero.h"
#include "units/Missile.h"

namespace {

const float kLaneYs[10] = {410, 432, 454, 476, 498, 520, 542, 564, 586, 630};

bool onALane(float y) {
    for (float lane : kLaneYs) {
        if (y == lane) return true;
    }
    return false;
}

float entryXOf(const Enermy* enermy) {
    return static_cast<float>(static_cast<int>(enermy->getContentSize().width + 1184));
}

}  // namespace

class WaveTest : public WorldFixture {
protected:
    // Ten shovellers and two missile soldiers, past the opening story, early in the day.
    void startArmy() {
        options()->setScenarioState(0, 5);
        options()->setHeroCnt(0, 10);
        options()->setHeroCnt(5, 2);
        startScene();
    }
};

TEST_F(WaveTest, AWaveArrivesIsFoughtAndEndsWhenTheLastIntruderIsDead) {
    startArmy();
    field().setInitMakeEnermyMap();
    int first = 0;
    while (field().getWaveCheckpoint(first) == 0) ++first;
    const float checkpoint = GameLayer::kDayLength * static_cast<float>(first) / GameLayer::kWaveCheckpoints;
    options()->setPlayTimeDayTime(std::max(0.0f, checkpoint - 1));
    // Soldiers out on the field first, so the intruders meet them.
    stepSeconds(0.9f);
    ASSERT_FALSE(field().getEnermyAlert());
    ASSERT_EQ(options()->getEnermyCnt(), 0);

    // The wave fires once the checkpoint is passed.
    while (!field().getEnermyAlert()) {
        stepFrames(1);
        ASSERT_LE(options()->getPlayTimeDayTime(), checkpoint + 1.0f);
    }
    EXPECT_GE(options()->getPlayTimeDayTime(), checkpoint);
    const int due = options()->getEnermyCnt();
    EXPECT_GE(due, 6);
    EXPECT_LE(due, 8);
    EXPECT_TRUE(field().getEnermies().empty());
    const double passedBefore = options()->getEnermySafePassCnt();

    std::set<Enermy*> seen;
    bool soldierAttacked = false, missileFlew = false, missileHit = false;
    int deaths = 0, entered = 0, settledNextFrame = 0;
    for (int frame = 0; frame < 60 * 300 && field().getEnermyAlert(); ++frame) {
        const std::vector<Enermy*> before = field().getEnermies();
        std::vector<std::pair<Missile*, float>> shotsBefore;
        for (Missile* m : field().getHeroMissiles()) shotsBefore.emplace_back(m, m->getPositionX());
        std::vector<float> hpBefore;
        for (Enermy* e : before) hpBefore.push_back(e->getHP());
        stepFrames(1);
        const std::vector<Enermy*> now = field().getEnermies();
        for (Enermy* e : now) {
            if (seen.insert(e).second) {
                ++entered;
                EXPECT_FLOAT_EQ(e->getPositionX(), entryXOf(e) - LevelManager::getInstance()->getHeroSpeedBringTime(e->getType()) * kDt);
                EXPECT_TRUE(onALane(e->getPositionY())) << e->getPositionY();
                EXPECT_LE(e->getType(), 1);  // a small wave brings kinds 0 and 1 only
            }
        }
        for (Hero* h : field().getHeroes()) soldierAttacked = soldierAttacked || h->getState() == 1;
        missileFlew = missileFlew || !field().getHeroMissiles().empty();
        // A missile that vanished short of the right edge hit something.
        const auto shots = field().getHeroMissiles();
        for (const auto& [m, x] : shotsBefore) {
            if (std::find(shots.begin(), shots.end(), m) == shots.end() && x < 1100) missileHit = true;
        }
        for (Enermy* e : before) {
            if (std::find(now.begin(), now.end(), e) == now.end()) ++deaths;
        }
        // The soldiers' pass settles the wave, one frame after the last intruder is removed.
        if (field().getEnermyAlert() && options()->getEnermyCnt() == 0 && now.empty()) {
            ++settledNextFrame;
        }
    }
    EXPECT_FALSE(field().getEnermyAlert());
    EXPECT_TRUE(field().getEnermies().empty());
    EXPECT_EQ(options()->getEnermyCnt(), 0);
    EXPECT_EQ(settledNextFrame, 1);
    EXPECT_EQ(entered, due);
    EXPECT_EQ(deaths, due);
    EXPECT_TRUE(soldierAttacked);
    EXPECT_TRUE(missileFlew);
    EXPECT_TRUE(missileHit);
    // The settlement ran: without losses more pass next time, with losses the count starts again.
    bool losses = false;
    for (int type = 0; type < UserOptions::kHeroTypes; ++type) losses = losses || options()->getHeroTempCnt(type) > 0;
    if (losses || options()->getEnermyRelifeFlag() != 0) {
        EXPECT_EQ(options()->getEnermySafePassCnt(), 0);
    } else {
        EXPECT_GE(options()->getEnermySafePassCnt(), passedBefore + 3);
        EXPECT_LE(options()->getEnermySafePassCnt(), passedBefore + 5);
    }
}

TEST_F(WaveTest, TheDeadPayASnowmanLeavesASmallOneAndWalkersComeRoundAgain) {
    startArmy();
    Enermy* walker = field().setMakeGameEnermy(0);
    Enermy* snowman = field().setMakeGameEnermy(4);
    Enermy* victim = field().setMakeGameEnermy(1);
    ASSERT_TRUE(walker && snowman && victim);
    EXPECT_FLOAT_EQ(walker->getPositionX(), entryXOf(walker));
    EXPECT_EQ(walker->getHPMax(), LevelManager::getInstance()->getEnermyRealHP(0, 12));

    // Off the left edge: back in at the right, on a lane.
    walker->setPosition(-200, 410);
    snowman->setPosition(700, 498);
    victim->setPosition(650, 476);
    snowman->setDamage(snowman->getHP());
    victim->setDamage(victim->getHP());
    const double coins = options()->getCoin();
    const double shown = hud().getCoinPanel().getNumber()->getNum();
    field().runCheckEnermy(0);
    EXPECT_FLOAT_EQ(walker->getPositionX(), entryXOf(walker));
    EXPECT_TRUE(onALane(walker->getPositionY()));

    // The snowman's death ends the pass: the one behind it dies in the next.
    const int all = options()->getHeroAllCnt();
    EXPECT_DOUBLE_EQ(options()->getCoin(), coins + LevelManager::getInstance()->getEnermyRealRewardCoin(4, all));
    std::vector<Enermy*> now = field().getEnermies();
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[0], walker);
    EXPECT_EQ(now[1], victim);
    EXPECT_LE(now[2]->getType(), 1);
    EXPECT_EQ(now[2]->getPosition(), engine::Vec2(700, 498));
    EXPECT_EQ(options()->getEnermyCnt(), 0);  // not counted among those due
    EXPECT_DOUBLE_EQ(hud().getCoinPanel().getNumber()->getNum(), shown);  // the counter is not refreshed

    field().runCheckEnermy(0);
    EXPECT_DOUBLE_EQ(options()->getCoin(), coins + LevelManager::getInstance()->getEnermyRealRewardCoin(4, all) +
                                               LevelManager::getInstance()->getEnermyRealRewardCoin(1, all));
    EXPECT_EQ(field().getEnermies().size(), 2u);
    hud().refreshCounters();  // the HUD's own step, last in a frame
    EXPECT_DOUBLE_EQ(hud().getCoinPanel().getNumber()->getNum(), options()->getCoin());
    EXPECT_EQ(options()->getAchieveMentCnt(6), 1);
}

TEST_F(WaveTest, SpawnsOneAtOnceThenEveryThreeToSixTenthsOfASecond) {
    startArmy();
    options()->setEnemryCnt(20);
    options()->setEnemryTypeMax(1);
    field().setInitMakeEnermyMap();
    field().runCheckEnermy(kDt);
    EXPECT_EQ(field().getEnermies().size(), 1u);
    EXPECT_EQ(options()->getEnermyCnt(), 19);
    float sinceLast = 0;
    int spawned = 1;
    while (options()->getEnermyCnt() > 0) {
        const size_t before = field().getEnermies().size();
        field().runCheckEnermy(kDt);
        sinceLast += kDt;
        if (field().getEnermies().size() > before) {
            ++spawned;
            EXPECT_GE(sinceLast, 0.3f - 1e-4f);
            EXPECT_LE(sinceLast, 0.6f + kDt);
            sinceLast = 0;
        }
    }
    EXPECT_EQ(spawned, 20);
    int small = 0;
    for (const Enermy* e : field().getEnermies()) small += e->getType() == 1 ? 1 : 0;
    EXPECT_GT(small, 0);
    EXPECT_LT(small, 12);
}
