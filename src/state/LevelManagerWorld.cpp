// Intruder, quest, mission, shop, tower and field balance.
#include <climits>

#include "engine/app/Random.h"
#include "state/LevelManager.h"
#include "state/UserOptions.h"

namespace {

// Common scale for getPeopleSpeed: each speed is this width over a per-type divisor, so changing
// it moves every speed in proportion.
constexpr float kFieldWidth = 1184;
// Index handed to getShopContinueTime in getEnermyBasicAttPower; it has to stay in step with the
// slot whose timer weakens the attack.
constexpr int kShopIntruderAttack = 7;
constexpr int kMissionIntruderAttack = 2;

UserOptions* state() { return UserOptions::getInstance(); }

// Truncates a non-negative float price to int; values beyond the int range give the largest int.
int truncatedPrice(double value) { return value >= 2147483647.0 ? INT_MAX : static_cast<int>(value); }

struct EnemyRow {
    float hp;
    double reward;
    engine::Size range;
};

// A type outside 0..5 does not fail but gets the default row of 9.6 hp and reward 2. Rows are
// filled by position, so their values must follow the member order of EnemyRow.
EnemyRow enemyRow(int type) {
    switch (type) {
        case 0: return {75, 3, {60, -1}};
        case 1: return {50, 5, {60, -1}};
        case 2: return {150, 10, {500, 24}};
        case 3: return {55, 7, {500, 10}};
        case 4: return {250, 15, {60, -1}};
        case 5: return {750, 30, {60, -1}};
        default: return {9.6f, 2, {60, -1}};
    }
}

// A quest's coin step is either "+add" or "×1.05 +add".
struct QuestRow {
    float timeMax;
    int coinBase;
    bool stepMultiplies;
    int stepAdd;
    double upgradeStart;
    double upgradeFactor;  // 0: the price does not grow
    int chocoBase;
};

// An unknown quest gets a row that earns nothing: coin base and step are 0, the upgrade price
// stays flat at 10 and the choco price is 0.
QuestRow questRow(int quest) {
    switch (quest) {
        case 0: return {2, 2, false, 1, 90, 1.155, 2};
        case 1: return {4, 8, false, 2, 248, 1.155, 4};
        case 2: return {8, 16, true, 2, 518, 1.114, 5};
        case 3: return {16, 32, true, 5, 1058, 1.114, 7};
        case 4: return {25, 50, true, 6, 1688, 1.125, 8};
        case 5: return {41, 81, true, 7, 3150, 1.125, 11};
        case 6: return {68, 135, true, 10, 6188, 1.11, 15};
        case 7: return {230, 459, true, 12, 24255, 1.11, 20};
        case 8: return {459, 918, true, 15, 54495, 1.095, 26};
        case 9: return {945, 1890, true, 25, 124853, 1.095, 35};
        case 10: return {1755, 3510, true, 45, 255150, 1.08, 46};
        case 11: return {2970, 5940, true, 65, 472028, 1.08, 60};
        case 12: return {4050, 8100, true, 85, 698018, 1.065, 80};
        case 13: return {6210, 12420, true, 125, 1153643, 1.065, 106};
        case 14: return {8640, 17280, true, 155, 1724085, 1.065, 140};
        case 15: return {13770, 27540, true, 255, 3157493, 1.065, 185};
        default: return {10, 0, false, 0, 10, 0, 0};
    }
}

struct TowerRow {
    double fuel, power, speed, reload, upgrade;
    float fireTerm, fireSpeed, refillTime;
};

TowerRow towerRow(int tower) {
    switch (tower) {
        case 0: return {3000, 25, 35, 3, 28, 0.13f, 800, 900};
        case 1: return {4500, 15, 25, 4, 32, 0.04f, 800, 1200};
        case 2: return {7500, 250, 20, 5, 45, 2, 300, 1500};
        case 3: return {4500, 750, 10, 10, 65, 1, 300, 1800};
        default: return {0, 0, 0, 0, 0, 0, 300, 0};
    }
}

// base × factor^(n − 1) as repeated multiplication; n ≤ 1 gives the base.
double towerGrowth(double base, double factor, int n) {
    // Nothing is rounded between steps: getTowerPower(0, 3) goes 25, 28.75, 33.0625. Because n = 0
    // runs no pass, the stored-field defaults can ask for level 0 and receive the plain base
    // value.
    for (int i = 1; i < n; ++i) base *= factor;
    return base;
}

// 250 or 850000, then level − 1 times × 1.15 truncated after each step.
int missionPrice(int start, int level) {
    int price = start;
    // Truncating inside the loop makes each price depend on the whole number before it: from 250
    // the levels run 250, 287, 330. Once the price reaches INT_MAX it stays there, since every
    // further step is cut back to the same limit.
    for (int i = 1; i < level; ++i) price = truncatedPrice(price * 1.15);
    return price;
}

}  // namespace

float LevelManager::getEnermyBasicHP(int type) { return enemyRow(type).hp; }

float LevelManager::getEnermyRealHP(int type, int level) {
    // Level 1 lies below the basic value: type 0 has 75 basic hp but 56.25 at level 1 and 225 at
    // level 4.
    return static_cast<float>(enemyRow(type).hp * static_cast<float>(level) * 0.75);
}

double LevelManager::getEnermyBasicRewardCoin(int type) { return enemyRow(type).reward; }

// Half the basic reward per level, so type 0 pays 1.5 at level 1 and reaches its basic 3 at level
// 2.
double LevelManager::getEnermyRealRewardCoin(int type, int level) { return enemyRow(type).reward * level * 0.5; }

engine::Size LevelManager::getEnermyAttRange(int type) { return enemyRow(type).range; }

// The type is ignored; the power follows the player's own progress. With 100 heroes it starts at
// 15, mission level 2 brings it to about 14.85, and a running shop item or plus pack to about
// 10.4, before the defense divisor is applied.
float LevelManager::getEnermyBasicAttPower(int) {
    float power = static_cast<float>(state()->getHeroAllCnt() * 0.15);
    for (int i = 0; i < state()->getMissionLv(kMissionIntruderAttack); ++i) power = static_cast<float>(power * 0.995);
    // The two timers share one test, so having both run still cuts the power by 30 percent once,
    // not twice.
    if (state()->getShopContinueTime(kShopIntruderAttack) > 0 || state()->getPlusPack() > 0)
        power = static_cast<float>(power * 0.7);
    // The defense value is a divisor: the fresh state's 1 changes nothing, while 1.2 would turn 12
    // into 10.
    power /= state()->getAddPercentDefense();
    // The floor of 1 also covers a player without heroes, whose computed power is 0.
    return power < 1 ? 1 : power;
}

float LevelManager::getQuestTimeMax(int quest) { return questRow(quest).timeMax; }

int LevelManager::getQuestCoinBase(int quest) { return questRow(quest).coinBase; }

// The fraction is carried through all levels and dropped only at the end. Quest 2 at level 3 goes
// 16, 18.8, 21.74 and returns 21; quest 0 at level 5 adds 1 four times and returns 6. Level 0
// gives the same base as level 1.
int LevelManager::getQuestCoin(int quest, int level) {
    QuestRow row = questRow(quest);
    float coin = static_cast<float>(row.coinBase);
    for (int i = 1; i < level; ++i)
        coin = row.stepMultiplies ? static_cast<float>(coin * 1.05 + row.stepAdd)
                                  : coin + static_cast<float>(row.stepAdd);
    // The cap comes before the cast so that a very high level still yields a float that int can
    // hold.
    if (coin > 1000000000.0f) coin = 1000000000.0f;
    return static_cast<int>(coin);
}

double LevelManager::getQuestUpgradePriceStart(int quest) { return questRow(quest).upgradeStart; }

// Growth is applied level times, not level − 1 times as in the coin and choco formulas: quest 0
// costs 90 at level 0 and about 103.95 at level 1.
double LevelManager::getQuestUpgradePrice(int quest, int level) {
    QuestRow row = questRow(quest);
    float price = static_cast<float>(row.upgradeStart);
    // Without this test a factor of 0 would turn the price to 0 in the first pass instead of
    // leaving it flat.
    if (row.upgradeFactor > 0)
        for (int i = 0; i < level; ++i) price = static_cast<float>(price * row.upgradeFactor);
    return price > 10000000000.0 ? 10000000000.0 : price;
}

// Each step multiplies by 1.75 and keeps the fraction until the return: quest 1 with n = 3 goes 4,
// 7, 12.25 and costs 12.
int LevelManager::getQuestChocoPrice(int quest, int n) {
    float price = static_cast<float>(questRow(quest).chocoBase);
    for (int i = 1; i < n; ++i) price = static_cast<float>(price * 1.75);
    return price > 10000000000.0 ? INT_MAX : truncatedPrice(price);
}

// The mission number is ignored, so all missions share one price curve that depends on level
// alone.
int LevelManager::getMissionChocoPrice(int, int level) { return missionPrice(250, level); }

int LevelManager::getMissionStartPrice(int, int level) { return missionPrice(850000, level); }

double LevelManager::getMissionTimeMax(int) { return 180; }

int LevelManager::getItemShopPrice(int item) {
    switch (item) {
        case 1:
        case 2:
        case 5: return 150;
        case 3:
        case 4: return 125;
        case 6:
        case 7:
        case 8:
        case 9: return 100;
        case 10: return 1500;
        default: return 0;
    }
}

float LevelManager::getInAppPrice(int product) {
    switch (product) {
        case 0: return 5.99f;
        case 1: return 0.99f;
        case 2: return 1.99f;
        case 3: return 3.99f;
        case 4: return 9.99f;
        case 5: return 19.99f;
        case 6: return 49.99f;
        case 7: return 99.99f;
        case 8:
        case 9: return 0.99f;
        default: return 0;
    }
}

// Products 1 and 2 draw a new amount on each call, so a caller that both shows and grants the
// amount has to call once and keep the result. Products without a case here, such as 0, 8 and 9,
// give 0.
int LevelManager::getInAppChocoCnt(int product) {
    switch (product) {
        case 1: return static_cast<int>(engine::randomBelow(13501) + 1500);
        case 2: return static_cast<int>(engine::randomBelow(3001) + 500);
        case 3: return 440;
        case 4: return 2970;
        case 5: return 6460;
        case 6: return 19600;
        case 7: return 49500;
        default: return 0;
    }
}

// Fuel grows 2.5 percent a level while power and upgrade cost both grow 15 percent, so cost per
// point of power stays constant for a tower.
double LevelManager::getTowerFuel(int tower, int n) { return towerGrowth(towerRow(tower).fuel, 1.025, n); }

double LevelManager::getTowerPower(int tower, int n) { return towerGrowth(towerRow(tower).power, 1.15, n); }

double LevelManager::getTowerUpgradeCost(int tower, int n) { return towerGrowth(towerRow(tower).upgrade, 1.15, n); }

double LevelManager::getTowerSpeed(int tower, int) { return towerRow(tower).speed; }

double LevelManager::getTowerReload(int tower) { return towerRow(tower).reload; }

float LevelManager::getTowerFireTerm(int tower) { return towerRow(tower).fireTerm; }

float LevelManager::getTowerFireSpeed(int tower) { return towerRow(tower).fireSpeed; }

float LevelManager::getTowerRefillTime(int tower) { return towerRow(tower).refillTime; }

float LevelManager::getPeopleSpeed(int type) {
    // A smaller divisor means a faster walker: type 3 moves at about 169, type 5 at about 79, and
    // types outside 0..5 at about 123.
    switch (type) {
        case 0: return kFieldWidth / 12;
        case 1: return kFieldWidth / 10;
        case 2: return kFieldWidth / 14;
        case 3: return kFieldWidth / 7;
        case 4: return kFieldWidth / 10;
        case 5: return kFieldWidth / 15;
        default: return kFieldWidth / 9.6f;
    }
}

double LevelManager::getSnowMoveSize(int n) {
    float size = 158.6f;
    for (int i = 1; i < n; ++i) size = static_cast<float>(size * 1.185);
    // The cap is applied after the loop, so sizes below it follow the plain ×1.185 curve: 158.6,
    // about 187.9, about 222.7.
    return size > 100000000.0f ? 100000000.0f : size;
}
