// The roster on the field: lanes and placement, deaths in order, the end of a wave, revival, the
// medic and desertion.
#include <vector>

#include "WorldFixture.h"
#include "engine/app/Random.h"
#include "state/LevelManager.h"
#include "support/LogCapture.h"
#include "units/Hero.h"
#include "units/SpriteManager.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "widgets/Progress.h"

namespace {

struct Lane {
    float y;
    int z;
};
const Lane kLanes[10] = {{410, 31}, {432, 30}, {454, 29}, {476, 28}, {498, 27},
                         {520, 26}, {542, 25}, {564, 24}, {586, 23}, {630, 22}};

}  // namespace

class RosterTest : public WorldFixture {};

TEST_F(RosterTest, RandomStartPutsTheSoldierOnTheLaneOfTheRollAndKeepsItsX) {
    startScene();
    Hero* hero = field().getHeroes().front();
    hero->setPositionX(77);
    bool seen[10] = {};
    for (long seed = 1; seed < 400; ++seed) {
        engine::randomSeed(seed);
        const int roll = static_cast<int>(engine::randomNext() % 10);
        engine::randomSeed(seed);
        field().setHeroRandomStart(hero);
        ASSERT_FLOAT_EQ(hero->getPositionY(), kLanes[roll].y) << "roll " << roll;
        ASSERT_EQ(hero->getZIndex(), kLanes[roll].z);
        ASSERT_EQ(hero->getZOrder(), kLanes[roll].z);
        ASSERT_FLOAT_EQ(hero->getPositionX(), 77);
        seen[roll] = true;
    }
    for (int roll = 0; roll < 10; ++roll) EXPECT_TRUE(seen[roll]) << "roll " << roll;
}

TEST_F(RosterTest, MakingSoldiersPlacesThemByTypeAndRefusesPastTheMaximum) {
    startScene();
    LogCapture log;
    // Type 21 takes its lane by how many are already on the field.
    const Lane expected21[3] = {{410, 31}, {498, 27}, {586, 23}};
    for (const Lane& lane : expected21) {
        Hero* hero = m_field->setMakeGameHero(21);
        ASSERT_NE(hero, nullptr);
        EXPECT_FLOAT_EQ(hero->getPositionX(), -hero->getContentSize().width);
        EXPECT_FLOAT_EQ(hero->getPositionY(), lane.y);
        EXPECT_EQ(hero->getZIndex(), lane.z);
        EXPECT_EQ(hero->getZOrder(), lane.z);
        EXPECT_EQ(hero->getTargetPos(), engine::Vec2(120, lane.y));
    }
    EXPECT_EQ(log.countContaining("=== Make Hero 21"), 3);
    EXPECT_EQ(log.countContaining("=== MAKE HERO 21"), 3);
    EXPECT_EQ(m_field->setMakeGameHero(21), nullptr);
    EXPECT_EQ(log.countContaining("=== CAN NOT MAK"), 1);
    EXPECT_EQ(field().getHeroCnt(21), 3);

    Hero* carrier = m_field->setMakeGameHero(7);
    ASSERT_NE(carrier, nullptr);
    EXPECT_GE(carrier->getPositionX(), 150);
    EXPECT_LE(carrier->getPositionX(), 170);
    EXPECT_FLOAT_EQ(carrier->getPositionY(), 498);
    EXPECT_EQ(carrier->getZIndex(), 23);
    EXPECT_TRUE(carrier->getIsRandomMove());

    // A shoveller walks from just off the left edge towards the right side of the snow edge.
    Hero* shoveller = m_field->setMakeGameHero(2);
    ASSERT_NE(shoveller, nullptr);
    // Placed by the first frame of the sheet's first row, before the unit picks its real frame.
    const float firstFrameWidth =
        shoveller->getTexture()->getContentSize().width / static_cast<float>(SpriteManager::getInstance()->getSpriteWidthCnt(2, 0));
    EXPECT_FLOAT_EQ(shoveller->getPositionX(), -static_cast<float>(static_cast<int>(firstFrameWidth)));
    EXPECT_FLOAT_EQ(shoveller->getTargetPos().x, field().getPanel(0).snow->getPositionX());
    EXPECT_FALSE(shoveller->getIsRandomMove());
    EXPECT_NE(shoveller->getHPBar(), nullptr);
    EXPECT_EQ(field().getHeroCnt(), 6);  // types 7 and 21 do not count as working soldiers

    // At night without night work a new soldier sleeps out of sight.
    options()->setDayType(1);
    Hero* sleeper = m_field->setMakeGameHero(3);
    ASSERT_NE(sleeper, nullptr);
    EXPECT_FALSE(sleeper->isVisible());
    EXPECT_EQ(log.countContaining("HIDE HERO"), 1);
}

TEST_F(RosterTest, SoldiersDyingInOneFrameAreRemovedInOrderWithoutSkippingTheNext) {
    startScene();
    Hero* stranger = m_field->setMakeGameHero(10);  // not in the stored counts
    ASSERT_NE(stranger, nullptr);
    std::vector<Hero*> heroes = field().getHeroes();  // 0 0 0 1 1 10
    heroes[1]->setHP(0);
    heroes[2]->setHP(0);
    stranger->setHP(0);
    // Marks on the soldier cards' counts: a card the field refreshes gets its count back.
    m_menu->getRowCount(0)->setString("x");
    m_menu->getRowCount(1)->setString("x");
    // The soldier after the dead ones walks out from the base, so its update shows as a step right.
    heroes[3]->setPositionX(0);
    heroes[3]->setAction(0, false);
    const float nextX = heroes[3]->getPositionX();

    field().runcheckHero(kDt);

    const std::vector<Hero*> expected = {heroes[0], heroes[3], heroes[4]};
    EXPECT_EQ(field().getHeroes(), expected);
    EXPECT_GT(heroes[3]->getPositionX(), nextX);
    EXPECT_EQ(options()->getHeroCnt(0), 1);
    EXPECT_EQ(options()->getHeroTempCnt(0), 2);
    EXPECT_EQ(options()->getHeroCnt(10), 0);
    EXPECT_EQ(options()->getHeroTempCnt(10), 0);
    EXPECT_EQ(m_menu->getRowCount(0)->getString(), "01");
    EXPECT_EQ(m_menu->getRowCount(1)->getString(), "x");

    // Revival brings every lost soldier back.
    m_field->setRelifeHero();
    EXPECT_EQ(field().getHeroCnt(0), 3);
    EXPECT_EQ(options()->getHeroCnt(0), 3);
    EXPECT_EQ(options()->getHeroTempCnt(0), 0);
}

struct WaveEndCase {
    int lost;
    int relifeFlag;
    bool popup;
    int relifeFlagAfter;
    int lostAfter;
    int safeMin, safeMax;
};

class WaveEndTest : public WorldFixture, public ::testing::WithParamInterface<WaveEndCase> {};

TEST_P(WaveEndTest, SettlesTheWaveOnceTheLastIntruderIsGone) {
    const WaveEndCase& c = GetParam();
    options()->setEnemryCnt(2);
    options()->setEnermySafePassCnt(4);
    options()->setEnermyRelifeFlag(c.relifeFlag);
    options()->setHeroTempCnt(0, c.lost);
    startScene();
    ASSERT_TRUE(field().getEnermyAlert());

    // Intruders still due: the wave goes on.
    field().runcheckHero(kDt);
    EXPECT_TRUE(field().getEnermyAlert());

    // None due, but one still on the field: the wave goes on until it is gone.
    options()->setEnemryCnt(0);
    if (field().getEnermies().empty()) field().setMakeGameEnermy(0);
    field().runcheckHero(kDt);
    EXPECT_TRUE(field().getEnermyAlert());

    field().removeAllEnermy();
    field().runcheckHero(kDt);
    EXPECT_FALSE(field().getEnermyAlert());
    EXPECT_EQ(m_hud->getPopups().isShown(HudPopups::Relife), c.popup);
    EXPECT_EQ(options()->getEnermyRelifeFlag(), c.relifeFlagAfter);
    EXPECT_EQ(options()->getHeroTempCnt(0), c.lostAfter);
    EXPECT_GE(options()->getEnermySafePassCnt(), c.safeMin);
    EXPECT_LE(options()->getEnermySafePassCnt(), c.safeMax);
    for (Hero* hero : field().getHeroes()) {
        if (hero->getHPBar()) {
            EXPECT_FALSE(hero->getHPBar()->isVisible());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Settlement, WaveEndTest,
                         ::testing::Values(WaveEndCase{0, 0, false, 0, 0, 7, 9},   // no losses: passed +3..5
                                           WaveEndCase{2, 0, true, 1, 2, 0, 0},    // losses: revival offered
                                           WaveEndCase{2, 1, false, 0, 0, 0, 0}));  // next losses are final

TEST_F(RosterTest, MedicHealsOnlyTheNearestDamagedSoldierWithinReach) {
    options()->setMissionLv(6, 2);
    startScene();
    Hero* medic = m_field->setMakeGameHero(20);
    ASSERT_NE(medic, nullptr);
    ASSERT_EQ(medic->getState(), 0);
    const std::vector<Hero*>& heroes = field().getHeroes();
    medic->setPosition(500, 500);
    heroes[0]->setPosition(530, 500);  // damaged, 30 away
    heroes[1]->setPosition(505, 500);  // nearest, but at full HP
    heroes[2]->setPosition(475, 500);  // damaged, 25 away: the patient
    heroes[0]->setHP(heroes[0]->getHPMax() / 2);
    heroes[2]->setHP(heroes[2]->getHPMax() / 2);

    field().setFindDamagedArmor();
    EXPECT_EQ(medic->getState(), 4);
    EXPECT_EQ(medic->getTargetPos(), engine::Vec2(475, 500));
    const double heal = heroes[2]->getHPMax() * 0.1 * 1.05 * 1.05;
    EXPECT_NEAR(heroes[2]->getHP(), heroes[2]->getHPMax() / 2 + heal, 1e-3);
    EXPECT_FLOAT_EQ(heroes[0]->getHP(), heroes[0]->getHPMax() / 2);

    // Busy healing: the medic does nothing until it walks again.
    const float patientHP = heroes[2]->getHP();
    field().setFindDamagedArmor();
    EXPECT_FLOAT_EQ(heroes[2]->getHP(), patientHP);

    // Out of reach it only walks towards the patient; healing never passes the maximum.
    medic->setAction(0, false);
    heroes[2]->setHP(heroes[2]->getHPMax() - 1);
    heroes[0]->setHP(heroes[0]->getHPMax());
    heroes[2]->setPosition(560, 500);
    field().setFindDamagedArmor();
    EXPECT_EQ(medic->getState(), 0);
    EXPECT_EQ(medic->getTargetPos(), engine::Vec2(560, 500));
    heroes[2]->setPosition(510, 500);
    field().setFindDamagedArmor();
    EXPECT_FLOAT_EQ(heroes[2]->getHP(), heroes[2]->getHPMax());

    // Everyone at full HP: nothing to do.
    medic->setAction(0, false);
    medic->setTargetPos({1, 1});
    field().setFindDamagedArmor();
    EXPECT_EQ(medic->getState(), 0);
    EXPECT_EQ(medic->getTargetPos(), engine::Vec2(1, 1));
}

TEST_F(RosterTest, DesertionTakesTheFirstSoldierOfARandomlyChosenTypeForGood) {
    startScene();
    const std::vector<Hero*> before = field().getHeroes();  // 0 0 0 1 1
    engine::randomSeed(99);
    const int chosen = static_cast<int>(engine::randomNext() % 5) < 3 ? 0 : 1;
    engine::randomSeed(99);
    // A mark on each card's button: the deserter's card gets a new one.
    constexpr int kMark = 4242;
    m_menu->getRowButton(0)->setTag(kMark);
    m_menu->getRowButton(1)->setTag(kMark);
    m_field->setRandomRemoveHero();

    std::vector<Hero*> expected = before;
    expected.erase(expected.begin() + (chosen == 0 ? 0 : 3));
    EXPECT_EQ(field().getHeroes(), expected);
    EXPECT_EQ(options()->getHeroCnt(chosen), chosen == 0 ? 2 : 1);
    EXPECT_EQ(options()->getHeroTempCnt(chosen), 0);
    EXPECT_NE(m_menu->getRowButton(chosen)->getTag(), kMark);
    EXPECT_EQ(m_menu->getRowButton(1 - chosen)->getTag(), kMark);

    // Nobody of types 0 to 6 on the field: nobody deserts.
    m_field->removeHeroByType(0);
    m_field->removeHeroByType(1);
    ASSERT_NE(m_field->setMakeGameHero(10), nullptr);
    m_menu->getRowButton(0)->setTag(kMark);
    m_menu->getRowButton(1)->setTag(kMark);
    m_field->setRandomRemoveHero();
    EXPECT_EQ(field().getHeroes().size(), 1u);
    EXPECT_EQ(m_menu->getRowButton(0)->getTag(), kMark);
    EXPECT_EQ(m_menu->getRowButton(1)->getTag(), kMark);
}

TEST_F(RosterTest, WandererTurningBeyondTheSnowFrontDrawsItsNextTargetRightOfItself) {
    startScene();
    Hero* carrier = m_field->setMakeGameHero(7);
    ASSERT_NE(carrier, nullptr);
    const float frontX = field().getSnowStartPos().x;
    bool spread = false;
    for (long seed = 1; seed <= 8; ++seed) {
        engine::randomSeed(seed);
        do {
            carrier->setResetRandomMoveCnt();
            carrier->setRandomMove();
        } while (carrier->getMoveFlag() != 1);
        carrier->setResetRandomMoveCnt();
        carrier->setPosition(frontX + 60, 498);
        carrier->setTargetPos({frontX + 200, 498});

        field().runcheckHero(kDt);

        // Walking left past its target beyond the front: the span front - x + 1 is negative and the
        // remainder of the draw stays below its magnitude.
        const int x = static_cast<int>(carrier->getStartPos().x);
        const int magnitude = x - static_cast<int>(frontX) - 1;
        ASSERT_GT(magnitude, 1);
        EXPECT_GE(carrier->getTargetPos().x, x) << "seed " << seed;
        EXPECT_LT(carrier->getTargetPos().x, x + magnitude) << "seed " << seed;
        spread = spread || carrier->getTargetPos().x > static_cast<float>(x);
    }
    EXPECT_TRUE(spread);
}

struct FindCase {
    int type;
    float shopItem4;
    int chocoMin, chocoMax;
};

class FindTest : public WorldFixture, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindTest, RandomFindsArePaidOnceWithTheirAmounts) {
    const FindCase& c = GetParam();
    options()->setAchieveMentCnt(5, 999999);
    startScene();
    options()->setShopContinueTime(4, c.shopItem4);
    Hero* finder = c.type == 0 ? field().getHeroes().front() : m_field->setMakeGameHero(c.type);
    ASSERT_NE(finder, nullptr);
    finder->setHaveRandomCoin(true);
    finder->setHaveRandomChoco(true);
    finder->setHaveRandomStone(true);
    // A coin find pops only once the work reaches its threshold; a walking soldier is at 0 percent.
    const bool coinDue = finder->getHaveRandomCoin();
    const double coins = options()->getCoin(), choco = options()->getChoco(), stones = options()->getReinForece();

    field().runcheckHero(kDt);
    const double coinFind = LevelManager::getInstance()->getHeroGetCoinByRandom(c.type, options()->getHeroLv(c.type));
    EXPECT_DOUBLE_EQ(options()->getCoin() - coins, coinDue ? coinFind : 0);
    EXPECT_DOUBLE_EQ(options()->getReinForece() - stones, 1);
    EXPECT_GE(options()->getChoco() - choco, c.chocoMin);
    EXPECT_LE(options()->getChoco() - choco, c.chocoMax);
    EXPECT_EQ(options()->getAchieveMentCnt(5), 1000000);
    EXPECT_EQ(options()->getAchieveMent(5), 1);
    hud().refreshCounters();  // the HUD's own step, last in a frame
    EXPECT_DOUBLE_EQ(hud().getStonePanel().getNumber()->getNum(), options()->getReinForece());

    // Each find is paid once.
    const double paidChoco = options()->getChoco();
    field().runcheckHero(kDt);
    EXPECT_DOUBLE_EQ(options()->getChoco(), paidChoco);
    EXPECT_DOUBLE_EQ(options()->getReinForece() - stones, 1);
}

INSTANTIATE_TEST_SUITE_P(Finds, FindTest,
                         ::testing::Values(FindCase{0, 0, 1, 1}, FindCase{0, 600, 2, 2},
                                           FindCase{19, 0, 2, 3}, FindCase{19, 600, 4, 6}));
