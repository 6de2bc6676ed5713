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
    kHeroReadiesAfterHit = 1u << 19, // takes aim again after every hit
    kHeroHeavyGun = 1u << 20,       // takes aim before it fires, turning about its barrel
    kHeroVehicle = 1u << 21,        // parks by the tower, drives out and back, then roams
    kHeroStartsOnField = 1u << 22,  // comes in already on the field, not from the left edge
    kHeroChocoFinder = 1u << 23,    // roams, digs when its walks run out, finds two or three pies
    kHeroBurstSound = 1u << 24,     // its rapid fire sounds once per burst
    kHeroStriker = 1u << 25,        // strikes the nearest intruder's column from above, without a missile
    kHeroLargeShot = 1u << 26,      // fires a large, animated shot that bursts on its target
};

// What a unit does, which is also the sheet row it starts in.
enum HeroWork : int {
    kHeroWorkShovel = 0,        // walks out to the snow, shovels, carries it back
    kHeroWorkInPlace = 1,       // starts at work where it stands
    kHeroWorkCarry = 2,         // starts carrying back
    kHeroWorkVehicle = 4,       // drives out, brings back a load, then roams its walks out
    kHeroWorkChocoFinder = 5,   // roams, then digs for chocolate
    kHeroWorkTrio = 6,          // walks to its fixed point and stands ready
    kHeroWorkHeavyGun = 7,      // roams until it fires
    kHeroWorkMedic = 8,         // walks to the damaged
};

// The files of a type's voices: walking, working, attacking; null for none.
struct HeroSounds {
    const char *walk, *work, *attack;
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
    HeroWork job;          // what it does, the sheet row it starts in
    int barrels;           // guns it fires in turn
    int lastAttackFrame;   // the attack animation stops at this frame; below 0, it runs through
    HeroSounds sounds;
    float shotInterval;    // seconds between its shots; below 0, the length of its attack animation
};

constexpr int kHeroRowCount = 24;
extern const HeroRow kHeroRows[kHeroRowCount];
extern const HeroRow kDefaultHeroRow;

// The row of a hero type; types outside 0..23 get the default row. Inline: every unit asks
// several times a frame.
inline const HeroRow& heroRow(int type) { return type >= 0 && type < kHeroRowCount ? kHeroRows[type] : kDefaultHeroRow; }
// Whether a type has the trait; types outside the table have none.
inline bool heroHas(int type, unsigned trait) { return (heroRow(type).traits & trait) != 0; }
