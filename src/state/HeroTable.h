#pragma once
// The per-type rows of the soldier balance: base times, strength, pay and prices.

struct HeroRow {
    float wait, walkBase, carryBase, work, hp, attack, carrySize;
    int max;
    double coinPerTrip, coinCap, randomCoin, buyPrice, chocoPrice;
    int enabledOnDay;
    double reinforceStartStone, stonePrice;
};

// The row of a hero type; types outside 0..23 get the default row.
const HeroRow& heroRow(int type);
