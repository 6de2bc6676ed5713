// Balance tables against the quoted values and rows worked out by hand with the same rounding.
#include <climits>
#include <cmath>

#include "StateFixture.h"
#include "engine/app/Random.h"
#include "state/LevelManager.h"
#include "units/SpriteManager.h"

namespace {

// Most comparisons are exact, so the float casts and the order of the factors in the expected
// values matter: dropping a cast or merging two steps can change the last digits and fail a test.
class LevelManagerTest : public StateFixture {
protected:
    void SetUp() override {
        // The base goes first: it points the store at the temp folder and resets the player, so
        // loadData finds no earlier save.
        StateFixture::SetUp();
        options()->loadData();
    }
    static LevelManager* levels() { return LevelManager::getInstance(); }
};

TEST_F(LevelManagerTest, CoinsPerTripRespectTheTypesCap) {
    EXPECT_EQ(levels()->getHeroGetCoinByBring(19, 50), 0);
    EXPECT_EQ(levels()->getHeroGetCoinByBring(23, 10), 0);
    // The level growth is rounded to float like every other 1.025^level product.
    const double grown = static_cast<float>(3 * std::pow(1.025, 100));
    // Makes sure that level 100 is a case where rounding to float shows; otherwise the next check
    // would pass without it.
    EXPECT_NE(grown, 3 * std::pow(1.025, 100));
    EXPECT_EQ(levels()->getHeroGetCoinByBring(0, 100), grown);
    EXPECT_EQ(levels()->getHeroGetCoinByBring(0, 0), 3);

    // Shop item 4 and reinforcement 3 together multiply by 4, as the random coins show: 11.81 × 4
    // is about 47. The same factor on the 35.44 of a trip would give about 142, so the cap of 99
    // takes over.
    options()->setShopContinueTime(4, 60);
    options()->setHeroReinForeceState(0, 3);
    options()->setHeroReinForeceTime(0, 100);
    EXPECT_EQ(levels()->getHeroGetCoinByBring(0, 100), 99);
    EXPECT_EQ(levels()->getHeroGetCoinByRandom(0, 100), static_cast<float>(std::pow(1.025, 100)) * 4.0) << "no cap";
}

TEST_F(LevelManagerTest, ChocoRecruitPriceStepsPerTenLevelsAndCount) {
    EXPECT_EQ(levels()->getHeroBuyChocoPriceWithLv(4, 9), 48);
    EXPECT_EQ(levels()->getHeroBuyChocoPriceWithLv(4, 19), 48);
    // The first surcharge comes at level 20, not 10: 48 becomes 64.8, and level 30 adds 35% of
    // that again for 87.48.
    EXPECT_DOUBLE_EQ(levels()->getHeroBuyChocoPriceWithLv(4, 20), 48 * 1.35);
    EXPECT_DOUBLE_EQ(levels()->getHeroBuyChocoPriceWithLv(4, 30), (48 * 1.35) + (48 * 1.35) * 0.35);
    options()->setHeroCnt(4, 24);
    EXPECT_EQ(levels()->getHeroBuyChocoPriceWithLv(4, 9), 48) << "the count rule starts above 24";
    // From 25 soldiers on the price is multiplied by count × 0.045, here 1.125, which gives 54. At
    // 24 the factor would be 1.08, but the price must still be 48.
    options()->setHeroCnt(4, 25);
    EXPECT_DOUBLE_EQ(levels()->getHeroBuyChocoPriceWithLv(4, 9), 48 * 25 * 0.045);
}

TEST_F(LevelManagerTest, QuestQuotedValues) {
    for (int q = 0; q < 16; ++q) {
        EXPECT_EQ(levels()->getQuestCoin(q, 0), levels()->getQuestCoinBase(q)) << q;
        EXPECT_EQ(levels()->getQuestCoin(q, 1), levels()->getQuestCoinBase(q)) << q;
    }
    EXPECT_EQ(levels()->getQuestChocoPrice(15, 40), 2147483647);
    EXPECT_EQ(levels()->getQuestChocoPrice(15, 1), 185);
    EXPECT_EQ(levels()->getQuestChocoPrice(3, 0), 7);
}

TEST_F(LevelManagerTest, QuestRowsStepInFloat) {
    EXPECT_EQ(levels()->getQuestCoin(0, 5), 6);   // 2 +1 +1 +1 +1
    EXPECT_EQ(levels()->getQuestCoin(1, 3), 12);  // 8 +2 +2
    // The fraction is carried from step to step and only the result is truncated. Cutting after
    // each step would go 16, 18, 20 and miss the expected 21.
    float coin = 16;
    coin = static_cast<float>(coin * 1.05 + 2);
    coin = static_cast<float>(coin * 1.05 + 2);
    EXPECT_EQ(levels()->getQuestCoin(2, 3), static_cast<int>(coin));
    EXPECT_EQ(levels()->getQuestCoin(2, 3), 21);  // 16 → 18.8 → 21.74

    // Upgrade prices count their steps from level 0, so level 2 has two (90, 103.95, 120.06),
    // while the quest coins above take their first step at level 2.
    float price = 90;
    price = static_cast<float>(price * 1.155);
    price = static_cast<float>(price * 1.155);
    EXPECT_EQ(levels()->getQuestUpgradePrice(0, 2), static_cast<double>(price));
    EXPECT_EQ(levels()->getQuestUpgradePrice(7, 0), 24255);
    EXPECT_EQ(levels()->getQuestUpgradePrice(15, 1000), 10000000000.0) << "capped";

    float choco = 8;
    for (int i = 0; i < 3; ++i) choco = static_cast<float>(choco * 1.75);
    EXPECT_EQ(levels()->getQuestChocoPrice(4, 4), static_cast<int>(choco));  // 8 × 1.75³ = 49.0
    EXPECT_EQ(levels()->getQuestTimeMax(9), 945);
}

TEST_F(LevelManagerTest, PricesBeyondTheIntRangeGiveTheLargestInt) {
    // The 10,000,000,000 cap alone does not protect an int: this price is below it and still too
    // large, and converting such a value to int is undefined in C++. Hence the separate limit.
    EXPECT_EQ(levels()->getQuestChocoPrice(15, 32), INT_MAX);  // about 6.4e9: above int, below the cap
    EXPECT_EQ(levels()->getMissionChocoPrice(0, 200), INT_MAX);
    EXPECT_EQ(levels()->getMissionStartPrice(0, 100), INT_MAX);
}

TEST_F(LevelManagerTest, MissionPricesTruncateAfterEachStep) {
    EXPECT_EQ(levels()->getMissionChocoPrice(5, 1), 250);
    EXPECT_EQ(levels()->getMissionChocoPrice(5, 3), 330);  // 250 → 287 → 330
    // 1.15 is a hair below 1.15 in binary, so 850000 × 1.15 truncates to 977499.
    EXPECT_EQ(levels()->getMissionStartPrice(0, 2), 977499);
    // Shows the cut between steps: 977499 × 1.15 gives 1124123.85, so 1124123, while 850000 × 1.15
    // × 1.15 in one go would give 1124125.
    EXPECT_EQ(levels()->getMissionStartPrice(0, 3), 1124123);
    EXPECT_EQ(levels()->getMissionTimeMax(13), 180);
}

TEST_F(LevelManagerTest, UpgradePriceGrowsInFloatSteps) {
    float price = 150;
    // Level 1 is the base price, so level 5 takes four steps: 150, 153.45, 156.98, 160.59, 164.28.
    for (int i = 0; i < 4; ++i) price = static_cast<float>(price + price * 0.023);
    EXPECT_EQ(levels()->getHeroUpgradePrice(0, 5), static_cast<double>(price));
    EXPECT_EQ(levels()->getHeroUpgradePrice(0, 1), 150);
    EXPECT_EQ(levels()->getHeroUpgradePrice(19, 2000), 10000000000.0);
}

TEST_F(LevelManagerTest, AttackCapComesBeforeThePowerFactor) {
    options()->setAddPercentPower(1.2f);
    // The limit holds for the power before the factor; the result may pass it, here about
    // 1,199,999. Limiting last would fail this line.
    EXPECT_GT(levels()->getHeroAttPower(22), 999999);
    EXPECT_EQ(levels()->getHeroAttPower(22), 999999.0f * 1.2f);
    options()->setAddPercentPower(1.0f);
    options()->setShopContinueTime(6, 10);
    options()->setHeroReinForeceState(1, 0);
    options()->setHeroReinForeceTime(1, 10);
    EXPECT_EQ(levels()->getHeroAttPower(1), 5 * 1.5f * 1.5f);
    // Only the time is cleared and the reinforcement state stays set, so the remaining time
    // decides: 11.25 falls back to 7.5.
    options()->setHeroReinForeceTime(1, 0);
    EXPECT_EQ(levels()->getHeroAttPower(1), 5 * 1.5f) << "an expired reinforcement has no effect";
}

TEST_F(LevelManagerTest, HpGrowsWithLevelAndMissionTen) {
    options()->setHeroLv(0, 10);
    options()->setMissionLv(10, 2);
    options()->setAddPercentHP(1.5f);
    // Mission 10 multiplies by 1.05 once per level, rounding each time: 225.34, 236.6, 248.4, and
    // the percentage comes last for about 372.7.
    float hp = static_cast<float>(200 * std::pow(1.012, 10));
    hp = static_cast<float>(hp * 1.05);
    hp = static_cast<float>(hp * 1.05);
    EXPECT_EQ(levels()->getHeroHP(0), hp * 1.5f);
    options()->setMissionLv(10, 0);
    EXPECT_EQ(levels()->getHeroHP(99), 30 * 1.5f) << "default row";
}

TEST_F(LevelManagerTest, TypesOutsideTheRosterTakeTheDefaultRow) {
    // One below the first type, one past the last (23) and one far outside; all are outside the 16
    // quests too. They must give defaults and not index a table.
    for (int type : {-1, 24, 99}) {
        EXPECT_EQ(levels()->getHeroWaitTime(type), 0) << type;
        EXPECT_EQ(levels()->getHeroSpeedMoveTime(type), 1184 / 7.0f) << type;
        EXPECT_EQ(levels()->getHeroSpeedBringTime(type), 1184 / 9.6f) << type;
        EXPECT_EQ(levels()->getHeroAttPower(type), 0) << type;
        EXPECT_EQ(levels()->getHeroMax(type), 0) << type;
        EXPECT_EQ(levels()->getHeroBuyChocoPriceWithLv(type, 30), 0) << type;
        EXPECT_EQ(levels()->getQuestTimeMax(type), 10) << type;
        EXPECT_EQ(levels()->getQuestUpgradePrice(type, 5), 10) << type;
        EXPECT_EQ(levels()->getQuestCoin(type, 5), 0) << type;
    }
}

TEST_F(LevelManagerTest, SpeedsAndWorkTimeFollowShopItemsAndReinforcement) {
    EXPECT_EQ(levels()->getHeroSpeedMoveTime(0), 1184 / 9.6f);
    EXPECT_EQ(levels()->getHeroSpeedBringTime(0), 1184 / 12.0f);
    options()->setShopContinueTime(2, 5);
    options()->setHeroReinForeceState(0, 2);
    options()->setHeroReinForeceTime(0, 5);
    // The two boosts multiply to 3, so about 123.3 becomes 370. The 1.5 is a double, so the
    // product is rounded to float once, at the end.
    EXPECT_EQ(levels()->getHeroSpeedMoveTime(0), static_cast<float>(1184 / 9.6f * 2 * 1.5));
    EXPECT_EQ(levels()->getHeroSpeedBringTime(0), static_cast<float>(1184 / 12.0f * 2 * 1.5));
    EXPECT_EQ(levels()->getHeroWorkTime(3), 5.5f);
    options()->setShopContinueTime(3, 5);
    EXPECT_EQ(levels()->getHeroWorkTime(3), 2.75f);
    EXPECT_EQ(levels()->getHeroWaitTime(18), 6.7f);
}

TEST_F(LevelManagerTest, CarrySizeTakesEveryBoostThenTheCap) {
    EXPECT_EQ(levels()->getHeroBringSize(0, 0), 0.3f);
    options()->setShopContinueTime(5, 1);
    options()->setPlusPack(1, false);
    options()->setEventBonusTime(1, 1);
    options()->setMissionLv(3, 1);
    options()->setAddPercentMoveSize(2);
    // Level 2 starts at 3.15, and the boosts lead over 3.31, 8.27, 16.55 and 18.20 to 36.40.
    float size = static_cast<float>(3 * std::pow(1.025, 2));
    size = static_cast<float>(size * 1.05);
    size = static_cast<float>(size * 2.5);
    size *= 2;
    size = static_cast<float>(size * 1.1);
    EXPECT_EQ(levels()->getHeroBringSize(3, 2), size * 2);
    // Unlike the attack power, the size is limited after the percentage: the factor of 2 is still
    // set and the result stays at 999999.9.
    EXPECT_EQ(levels()->getHeroBringSize(18, 500), 999999.9f);
}

TEST_F(LevelManagerTest, IntruderStrength) {
    EXPECT_EQ(levels()->getEnermyBasicAttPower(0), 1) << "never below 1 with no soldiers";
    options()->setHeroCnt(1, 20);
    options()->setMissionLv(2, 2);
    options()->setShopContinueTime(7, 1);
    options()->setAddPercentDefense(1.5f);
    // 20 soldiers give 3, two mission levels 2.97, the shop item 2.08 and the defense 1.39. That
    // is still above the minimum of 1, which would otherwise hide the factors.
    float power = static_cast<float>(20 * 0.15);
    power = static_cast<float>(power * 0.995);
    power = static_cast<float>(power * 0.995);
    power = static_cast<float>(power * 0.7);
    EXPECT_EQ(levels()->getEnermyBasicAttPower(3), power / 1.5f);
    EXPECT_EQ(levels()->getEnermyRealHP(2, 4), 450);
    EXPECT_EQ(levels()->getEnermyRealRewardCoin(5, 3), 45);
    EXPECT_EQ(levels()->getEnermyBasicHP(6), 9.6f);
    EXPECT_EQ(levels()->getEnermyAttRange(2), engine::Size(500, 24));
    EXPECT_EQ(levels()->getEnermyAttRange(-1), engine::Size(60, -1));
}

TEST_F(LevelManagerTest, ReinforcementItemPriceGrowsWithEverySoldierOwned) {
    options()->setHeroCnt(0, 6);
    options()->setHeroCnt(3, 2);
    options()->setHeroSpecialCriminal(0, 3);
    options()->setHeroSpecialHospital(1, 0);
    // Ten soldiers count: eight from the two counts and two more from the criminal and hospital
    // entries. The price is 35 + 1.75 = 36.75.
    EXPECT_DOUBLE_EQ(levels()->getHeroReinForeItemStartStone(5), 35 + 35 * 10 * 0.005);
    EXPECT_EQ(levels()->getHeroReinForeStone(19), 250);
    EXPECT_EQ(levels()->getHeroReinForeceTime(4), 1800);
}

TEST_F(LevelManagerTest, FightingRolesAndReach) {
    for (int type = 0; type < 24; ++type) {
        // Every missile type below is also a fighting type; the loop covers all 24, so a change to
        // either set shows up here.
        bool fights = type <= 6 || (type >= 10 && type <= 18) || type == 21 || type == 22;
        EXPECT_EQ(levels()->getIsAttMode(type), fights) << type;
        EXPECT_EQ(levels()->getIsAttMissile(type), type == 5 || (type >= 13 && type <= 17)) << type;
    }
    EXPECT_EQ(levels()->getHeroAttRange(14), engine::Size(700, 10));
    EXPECT_EQ(levels()->getHeroAttRange(22), engine::Size(1600, 100));
    EXPECT_EQ(levels()->getHeroAttRange(0), engine::Size(60, -1));
    EXPECT_EQ(levels()->getHeroMissileTerm(14), 0.16f);
    EXPECT_EQ(levels()->getHeroMissileTerm(15), 0.1f);
    // Type 17 takes its pause from the sprite's timing, so the expected value is looked up and not
    // written as a number.
    EXPECT_EQ(levels()->getHeroMissileTerm(17), SpriteManager::getInstance()->getSpriteTime(17, 1));
    EXPECT_EQ(levels()->getHeroMissileTerm(5), 0.3f);
}

TEST_F(LevelManagerTest, TowersGrowByRepeatedMultiplication) {
    EXPECT_EQ(levels()->getTowerFuel(0, 0), 3000);
    // Level 1 is the base, so level 3 multiplies twice, to 3151.875. One multiplication by a power
    // could differ in the last digit.
    EXPECT_EQ(levels()->getTowerFuel(0, 3), 3000 * 1.025 * 1.025);
    EXPECT_EQ(levels()->getTowerPower(2, 2), 250 * 1.15);
    EXPECT_EQ(levels()->getTowerUpgradeCost(3, 1), 65);
    EXPECT_EQ(levels()->getTowerFuel(4, 3), 0);
    EXPECT_EQ(levels()->getTowerFireSpeed(1), 800);
    EXPECT_EQ(levels()->getTowerFireSpeed(2), 300);
    EXPECT_EQ(levels()->getTowerFireTerm(0), 0.13f);
    EXPECT_EQ(levels()->getTowerRefillTime(3), 1800);
    EXPECT_EQ(levels()->getTowerSpeed(1, 9), 25);
}

TEST_F(LevelManagerTest, SnowMoveSizeGrowsInFloat) {
    EXPECT_EQ(levels()->getSnowMoveSize(1), 158.6f);
    EXPECT_EQ(levels()->getSnowMoveSize(0), 158.6f);
    float size = 158.6f;
    size = static_cast<float>(size * 1.185);
    size = static_cast<float>(size * 1.185);
    EXPECT_EQ(levels()->getSnowMoveSize(3), size);
    EXPECT_EQ(levels()->getSnowMoveSize(500), 100000000);
}

TEST_F(LevelManagerTest, ShopAndStoreProducts) {
    EXPECT_EQ(levels()->getItemShopPrice(10), 1500);
    EXPECT_EQ(levels()->getItemShopPrice(3), 125);
    EXPECT_EQ(levels()->getInAppPrice(7), 99.99f);
    EXPECT_EQ(levels()->getInAppChocoCnt(6), 19600);
    engine::randomSeed(42);
    // Each call must use exactly one random number, in this order; an extra draw or swapped calls
    // would shift the second amount. The remainders limit the amounts to 15000 and 3500.
    long first = engine::randomNext(), second = engine::randomNext();
    engine::randomSeed(42);
    EXPECT_EQ(levels()->getInAppChocoCnt(1), first % 13501 + 1500);
    EXPECT_EQ(levels()->getInAppChocoCnt(2), second % 3001 + 500);
    EXPECT_EQ(levels()->getPeopleSpeed(3), 1184 / 7.0f);
    EXPECT_EQ(levels()->getPeopleSpeed(9), 1184 / 9.6f);
}

}  // namespace
