// Soldier balance: speeds, times, strength, pay and prices per hero type.
#include <cmath>

#include "state/HeroTable.h"
#include "state/LevelManager.h"
#include "state/UserOptions.h"
#include "units/SpriteManager.h"

namespace {

// The distance a soldier covers in the table's walk or carry time; dividing by that time gives the
// speed.
constexpr float kFieldWidth = 1184;
constexpr float kHpCap = 999999.9f;
constexpr float kAttackCap = 999999;
constexpr float kCarryCap = 999999.9f;
constexpr double kUpgradePriceCap = 10000000000.0;
constexpr double kChocoPriceCap = 9999999999.0;

// Reinforcement states applied to a hero type.
constexpr int kReinforceAttack = 0;
constexpr int kReinforceSpeed = 2;
constexpr int kReinforceCoins = 3;

// Shop items read here.
constexpr int kShopCarry = 1;
constexpr int kShopSpeed = 2;
constexpr int kShopWorkTime = 3;
constexpr int kShopCoins = 4;
constexpr int kShopCarryMore = 5;
constexpr int kShopAttack = 6;

// Training missions read here.
constexpr int kMissionAttack = 0;
constexpr int kMissionCoins = 1;
constexpr int kMissionCarry = 3;
constexpr int kMissionHp = 10;

UserOptions* state() { return UserOptions::getInstance(); }

bool shopActive(int item) { return state()->getShopContinueTime(item) > 0; }
bool plusPackActive() { return state()->getPlusPack() > 0; }
bool eventBonusActive(int i) { return state()->getEventBonusTime(i) > 0; }

// Types outside the roster take the default row and have no player state of their own.
bool inRoster(int type) { return type >= 0 && type < UserOptions::kHeroTypes; }
// The type is checked before the player state is asked, so a type outside the roster counts as
// level 0 with no soldiers.
int heroLevel(int type) { return inRoster(type) ? state()->getHeroLv(type) : 0; }
int heroCount(int type) { return inRoster(type) ? state()->getHeroCnt(type) : 0; }

// A type has one reinforcement state at a time, so at most one of the attack, speed and coin
// bonuses applies to it.
bool reinforced(int type, int reinforceState) {
    return inRoster(type) && state()->getHeroReinForeceTime(type) > 0 &&
           state()->getHeroReinForeceState(type) == reinforceState;
}

// value × base^level as one call of pow in double, only for a positive level; the product is
// rounded to float even for coin amounts, whose further factors then run in double.
float levelGrowth(float value, double base, int level) {
    // Level 1 already grows once: 200 HP at 1.012 becomes 202.4 at level 1 and about 225.3 at
    // level 10.
    return level > 0 ? static_cast<float>(value * std::pow(base, level)) : value;
}

double levelGrowth(double value, double base, int level) {
    return level > 0 ? static_cast<float>(value * std::pow(base, level)) : value;
}

// One multiplication per mission level, rounded to float after each.
float perMissionLevel(float value, double factor, int mission) {
    for (int i = 0; i < state()->getMissionLv(mission); ++i) value = static_cast<float>(value * factor);
    return value;
}

double perMissionLevel(double value, double factor, int mission) {
    // The coin amounts stay in double through these steps, unlike the float overload.
    for (int i = 0; i < state()->getMissionLv(mission); ++i) value *= factor;
    return value;
}

// The two bonuses multiply: with both active the speed is three times the base.
float speedFactors(int type, float speed) {
    if (shopActive(kShopSpeed)) speed *= 2;
    if (reinforced(type, kReinforceSpeed)) speed = static_cast<float>(speed * 1.5);
    return speed;
}

// The shop item and the plus pack share one doubling, so owning both gives no more than one. With
// the reinforcement and the event the most is 2 * 2 * 1.1 = 4.4 times, on top of the mission
// levels.
double coinFactors(int type, double coins) {
    coins = perMissionLevel(coins, 1.05, kMissionCoins);
    if (reinforced(type, kReinforceCoins)) coins *= 2;
    if (shopActive(kShopCoins) || plusPackActive()) coins *= 2;
    if (eventBonusActive(0)) coins *= 1.1;
    return coins;
}

}  // namespace

// constinit makes the compiler prove that the instance needs no code at startup, so getInstance()
// also works from other static initializers.
constinit LevelManager LevelManager::s_instance;

float LevelManager::getHeroWaitTime(int type) { return heroRow(type).wait; }

// Returns a speed, not a time: a walk time of 9.6 gives 1184 / 9.6, about 123.3, before the
// bonuses.
float LevelManager::getHeroSpeedMoveTime(int type) { return speedFactors(type, kFieldWidth / heroRow(type).walkBase); }

float LevelManager::getHeroSpeedBringTime(int type) {
    return speedFactors(type, kFieldWidth / heroRow(type).carryBase);
}

float LevelManager::getHeroWorkTime(int type) {
    float work = heroRow(type).work;
    if (shopActive(kShopWorkTime)) work = static_cast<float>(work * 0.5);
    return work;
}

float LevelManager::getHeroHP(int type) {
    float hp = levelGrowth(heroRow(type).hp, 1.012, heroLevel(type));
    hp = perMissionLevel(hp, 1.05, kMissionHp);
    // The cap comes before the player's percentage factor, so the returned value can lie above it.
    // getHeroAttPower keeps the same order.
    if (hp > kHpCap) hp = kHpCap;
    return hp * state()->getAddPercentHP();
}

float LevelManager::getHeroAttPower(int type) {
    float attack = levelGrowth(heroRow(type).attack, 1.025, heroLevel(type));
    attack = perMissionLevel(attack, 1.05, kMissionAttack);
    if (shopActive(kShopAttack)) attack = static_cast<float>(attack * 1.5);
    if (reinforced(type, kReinforceAttack)) attack = static_cast<float>(attack * 1.5);
    // Type 22 starts at 999999 in the table, so levels, missions and bonuses cannot raise it
    // before the final factor.
    if (attack > kAttackCap) attack = kAttackCap;
    return attack * state()->getAddPercentPower();
}

// The level comes from the caller, not from the player state, so the size at another level can be
// asked for too. The shop items and the event multiply to 2.5 * 2 * 1.1 = 5.5 at most. Here the
// cap comes last and limits the percentage factor as well.
float LevelManager::getHeroBringSize(int type, int level) {
    float size = levelGrowth(heroRow(type).carrySize, 1.025, level);
    size = perMissionLevel(size, 1.05, kMissionCarry);
    if (shopActive(kShopCarryMore)) size = static_cast<float>(size * 2.5);
    if (shopActive(kShopCarry) || plusPackActive()) size *= 2;
    if (eventBonusActive(1)) size = static_cast<float>(size * 1.1);
    size *= state()->getAddPercentMoveSize();
    return size > kCarryCap ? kCarryCap : size;
}

double LevelManager::getHeroGetCoinByBringMax(int type) { return heroRow(type).coinCap; }

double LevelManager::getHeroGetCoinByBring(int type, int level) {
    double coins = coinFactors(type, levelGrowth(heroRow(type).coinPerTrip, 1.025, level));
    double cap = heroRow(type).coinCap;
    return coins > cap ? cap : coins;
}

// Random finds grow like the pay per trip but have no cap.
double LevelManager::getHeroGetCoinByRandom(int type, int level) {
    return coinFactors(type, levelGrowth(heroRow(type).randomCoin, 1.025, level));
}

int LevelManager::getHeroMax(int type) { return heroRow(type).max; }

double LevelManager::getHeroBuyPrice(int type) { return heroRow(type).buyPrice; }

double LevelManager::getHeroUpgradePrice(int type, int level) {
    float price = static_cast<float>(heroRow(type).buyPrice);
    // Level 1 costs the base price, since the loop runs level - 1 times. For type 0, level 3 costs
    // 150 → 153.45 → about 156.98, rounded to float at each step.
    for (int i = 0; i < level - 1; ++i) price = static_cast<float>(price + price * 0.023);
    return price > kUpgradePriceCap ? kUpgradePriceCap : price;
}

double LevelManager::getHeroBuyChocoPrice(int type) { return heroRow(type).chocoPrice; }

double LevelManager::getHeroBuyChocoPriceWithLv(int type, int level) {
    double price = heroRow(type).chocoPrice;
    // The price rises by 35% at every tenth level from 20 on. Integer division keeps it flat in
    // between: type 0 costs 3 up to level 19, 4.05 from 20 to 29, and 5.4675 from 30.
    for (int i = 0; i < level / 10 - 1; ++i) price = price + price * 0.35;
    int count = heroCount(type);
    // The factor starts at 25 * 0.045 = 1.125. For 22 soldiers or fewer it would be below 1 and
    // lower the price, which the count check prevents.
    if (count > 24) price = price * count * 0.045;
    return price > kChocoPriceCap ? kChocoPriceCap : price;
}

int LevelManager::getHeroEnableDayCnt(int type) { return heroRow(type).enabledOnDay; }

float LevelManager::getHeroReinForeceTime(int) { return 1800; }

double LevelManager::getHeroReinForeStone(int type) { return heroRow(type).stonePrice; }

double LevelManager::getHeroReinForeItemStartStone(int type) {
    double base = heroRow(type).reinforceStartStone;
    int total = 0;
    for (int t = 0; t < UserOptions::kHeroTypes; ++t) total += state()->getHeroAllCnt(t);
    // Each soldier counted, of whatever type, adds half a percent of the base, without
    // compounding: a base of 25 with a total of 40 gives 25 + 5 = 30.
    return base + base * total * 0.005;
}

bool LevelManager::getIsAttMode(int type) { return heroHas(type, kHeroFighter); }

bool LevelManager::getIsAttMissile(int type) { return heroHas(type, kHeroMissileFighter); }

float LevelManager::getHeroMissileSpeed(int) { return 600; }

float LevelManager::getHeroMissileTerm(int type) {
    const float interval = heroRow(type).shotInterval;
    return interval < 0 ? SpriteManager::getInstance()->getSpriteTime(type, kHeroAttack) : interval;
}

// A height of -1 is passed on as it is, so the caller has to put the unit's own height in its
// place.
engine::Size LevelManager::getHeroAttRange(int type) {
    const HeroPair range = heroRow(type).attackRange;
    return {range.a, range.b};
}
