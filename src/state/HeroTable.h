#pragma once
// The per-type rows of the soldier table: base times, strength, pay, prices and what kind of
// soldier a type is. Code asks for a trait, never for a range of types.

// What a type is; a row's traits are a set of these.
enum HeroTrait : unsigned {
    kHeroFootSoldier = 1u << 0,     // the foot soldiers a day event picks from
    kHeroFighter = 1u << 1,         // switches to attack mode when intruders come
    kHeroMissileFighter = 1u << 2,  // attacks with missiles
    kHeroRented = 1u << 3,          // hired for stones for a limited time
    kHeroCoinRecruit = 1u << 4,     // recruited for coins, not chocolate
    kHeroNotReinforced = 1u << 5,   // never offered reinforcement
    kHeroTappable = 1u << 6,        // a tap on it answers its need for chocolate or care
    kHeroNeedsTest = 1u << 7,       // locked behind the promotion test
    kHeroTestIcon = 1u << 8,        // its menu icon shows whether the test is still due
    kHeroTrio = 1u << 9,            // comes three at a time, on the front, middle and rear lanes
    kHeroWorker = 1u << 10,         // a soldier of the field's head count, who can be hurt
    kHeroWanderer = 1u << 11,       // moves about at random
    kHeroNoWorkBar = 1u << 12,      // shows no work bar
    kHeroFixedTarget = 1u << 13,    // walks to one fixed point of the field
    kHeroFindsRewards = 1u << 14,   // may find coins, choco and stones while working
    kHeroTalks = 1u << 15,          // has idle talk and voices
    kHeroBringsSnow = 1u << 16,     // brings snow when its work ends
    kHeroNoSpecialStates = 1u << 17, // never needs choco or healing, never gets angry
    kHeroMedic = 1u << 18,          // heals the damaged soldiers
};

// A width and a height, an x and a y, as the table gives them.
struct HeroPair {
    float a, b;
};

struct HeroRow {
    float wait, walkBase, carryBase, work, hp, attack, carrySize;
    int max;
    double coinPerTrip, coinCap, randomCoin, buyPrice, chocoPrice;
    int enabledOnDay;
    double reinforceStartStone, stonePrice;
    unsigned traits;
    HeroPair attackRange;  // width and height of the box it attacks in; a height below 0 is its own
    HeroPair shotStart;    // offset from its feet of where its shots and its reach start
};

constexpr int kHeroRowCount = 24;
extern const HeroRow kHeroRows[kHeroRowCount];
extern const HeroRow kDefaultHeroRow;

// The row of a hero type; types outside 0..23 get the default row. Inline: every unit asks
// several times a frame.
inline const HeroRow& heroRow(int type) { return type >= 0 && type < kHeroRowCount ? kHeroRows[type] : kDefaultHeroRow; }
// Whether a type has the trait; types outside the table have none.
inline bool heroHas(int type, unsigned trait) { return (heroRow(type).traits & trait) != 0; }
