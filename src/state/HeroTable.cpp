/*
 * Holds the base numbers of the 24 soldier types as constant data. A row's position is its type
 * number: heroRow() indexes the table directly, and the same number finds the player's level and
 * count of that type, so moving a row would hand one type's numbers to another. LevelManager
 * starts from a row and applies levels, missions and bonuses on top, while heroHas() tests the
 * trait bits. Values meet the fields of HeroRow by position alone, so a value dropped or added in
 * the middle shifts those after it.
 */
#include "state/HeroTable.h"

// wait, walk, carry, work, HP, attack, carry size, max, coin per trip, coin cap, random coin,
// buy price, choco price, enabled on day, reinforce start stone, stone price, traits, attack range
// (width, height; a height below 0 is the unit's own), shot start
const HeroRow kHeroRows[kHeroRowCount] = {
    {1.9f, 9.6f, 12, 5, 200, 3, 0.3f, 15, 3, 99, 1, 150, 3, 0, 25, 0, kHeroFootSoldier | kHeroFighter | kHeroTappable | kHeroWorker | kHeroFindsRewards | kHeroTalks | kHeroBringsSnow, {60, -1}, {0, 0}},
    {1.6f, 8, 10, 4, 232, 5, 0.7f, 12, 7, 999, 1, 338, 9, 0, 25, 0, kHeroFootSoldier | kHeroFighter | kHeroTappable | kHeroWorker | kHeroFindsRewards | kHeroTalks | kHeroBringsSnow, {60, -1}, {0, 0}},
    {2.2f, 11.2f, 14, 3.5f, 269, 7, 1, 10, 10, 999, 2, 488, 14, 2, 25, 0, kHeroFootSoldier | kHeroFighter | kHeroTappable | kHeroWorker | kHeroFindsRewards | kHeroTalks | kHeroBringsSnow, {60, -1}, {0, 0}},
    {2.6f, 12.8f, 16, 5.5f, 312, 10, 3, 10, 15, 999, 2, 1313, 30, 4, 25, 0, kHeroFootSoldier | kHeroFighter | kHeroTappable | kHeroWorker | kHeroFindsRewards | kHeroTalks | kHeroBringsSnow, {60, -1}, {0, 0}},
    {3.2f, 16, 20, 8, 362, 20, 5, 8, 23, 999, 2, 2138, 48, 6, 25, 0, kHeroFootSoldier | kHeroFighter | kHeroTappable | kHeroWorker | kHeroFindsRewards | kHeroTalks | kHeroBringsSnow, {60, -1}, {0, 0}},
    {2.0f, 10, 25, 6.5f, 420, 10, 7, 5, 45, 9999, 4, 3000, 72, 7, 35, 0, kHeroFootSoldier | kHeroFighter | kHeroMissileFighter | kHeroTappable | kHeroWorker | kHeroFindsRewards | kHeroTalks | kHeroBringsSnow, {700, 10}, {20, 22}},
    {2.8f, 14, 30, 10, 529, 25, 4, 3, 25, 9999, 3, 1563, 56, 0, 20, 0, kHeroFootSoldier | kHeroFighter | kHeroTappable | kHeroWorker | kHeroBringsSnow, {60, -1}, {0, 0}},
    {7.0f, 35, 24, 12, 30, 0, 10, 1, 75, 999999, 2, 1845, 70, 0, 0, 0, kHeroNotReinforced | kHeroWanderer | kHeroNoWorkBar | kHeroFixedTarget | kHeroBringsSnow | kHeroNoSpecialStates, {60, -1}, {0, 0}},
    {2.0f, 10, 15, 7, 30, 0, 0.2f, 3, 3, 999999, 1, 450, 1, 0, 0, 0, kHeroCoinRecruit | kHeroNotReinforced | kHeroTappable | kHeroNoWorkBar | kHeroFindsRewards | kHeroNoSpecialStates, {60, -1}, {0, 0}},
    {2.6f, 13, 17.5f, 8.5f, 30, 0, 0.1f, 3, 2, 999999, 1, 350, 1, 0, 0, 0, kHeroCoinRecruit | kHeroNotReinforced | kHeroTappable | kHeroNoWorkBar | kHeroFindsRewards | kHeroNoSpecialStates, {60, -1}, {0, 0}},
    {2.9f, 14.4f, 18, 9.5f, 487, 25, 5.5f, 5, 55, 9999, 3, 4740, 96, 9, 40, 0, kHeroFighter | kHeroTappable | kHeroWorker | kHeroFindsRewards | kHeroBringsSnow | kHeroNoSpecialStates, {60, -1}, {0, 0}},
    {3.5f, 17.6f, 22, 8.5f, 565, 35, 8.5f, 5, 65, 9999, 3, 7489, 114, 10, 40, 0, kHeroFighter | kHeroTappable | kHeroWorker | kHeroFindsRewards | kHeroBringsSnow | kHeroNoSpecialStates, {60, -1}, {0, 0}},
    {5.6f, 28, 35, 7.5f, 656, 45, 12, 5, 78, 9999, 5, 11833, 179, 11, 40, 0, kHeroFighter | kHeroTappable | kHeroWorker | kHeroFindsRewards | kHeroBringsSnow | kHeroNoSpecialStates, {60, -1}, {0, 0}},
    {3.2f, 16, 20, 10.5f, 761, 12, 15, 3, 89, 99999, 5, 18696, 282, 0, 50, 0, kHeroFighter | kHeroMissileFighter | kHeroTappable | kHeroNeedsTest | kHeroWorker | kHeroFindsRewards | kHeroBringsSnow | kHeroNoSpecialStates, {600, 10}, {20, 22}},
    {4.0f, 20, 25, 11.5f, 882, 7, 20, 3, 103, 99999, 6, 29540, 450, 0, 50, 0, kHeroFighter | kHeroMissileFighter | kHeroTappable | kHeroNeedsTest | kHeroWorker | kHeroFindsRewards | kHeroBringsSnow | kHeroNoSpecialStates, {700, 10}, {3, 10}},
    {5.1f, 25.6f, 32, 13.5f, 1023, 10, 35, 3, 135, 99999, 6, 46673, 541, 0, 50, 0, kHeroFighter | kHeroMissileFighter | kHeroTappable | kHeroNeedsTest | kHeroWorker | kHeroFindsRewards | kHeroBringsSnow | kHeroNoSpecialStates, {800, 10}, {5, 19}},
    {4.3f, 21.6f, 27, 15, 1187, 55, 18, 2, 156, 999999, 7, 73743, 851, 0, 65, 0, kHeroFighter | kHeroMissileFighter | kHeroTappable | kHeroNeedsTest | kHeroTestIcon | kHeroWorker | kHeroFindsRewards | kHeroBringsSnow | kHeroNoSpecialStates, {200, 20}, {0, 0}},
    {5.6f, 28, 35, 17.5f, 1377, 85, 25, 2, 178, 999999, 8, 116514, 995, 0, 75, 0, kHeroFighter | kHeroMissileFighter | kHeroTappable | kHeroNeedsTest | kHeroTestIcon | kHeroWorker | kHeroFindsRewards | kHeroBringsSnow | kHeroNoSpecialStates, {900, 16}, {6, 16}},
    {6.7f, 33.6f, 42, 20, 1598, 65, 43, 1, 196, 999999, 10, 184092, 1197, 0, 80, 0, kHeroFighter | kHeroTappable | kHeroNeedsTest | kHeroTestIcon | kHeroWorker | kHeroFindsRewards | kHeroBringsSnow | kHeroNoSpecialStates, {60, -1}, {0, 0}},
    {0, 14, 3, 5, 30, 0, 3, 1, 3, 0, 3, 25000000, 1, 0, 0, 250, kHeroRented | kHeroNotReinforced | kHeroTappable | kHeroWanderer | kHeroNoWorkBar | kHeroFixedTarget | kHeroNoSpecialStates, {60, -1}, {0, 0}},
    {0, 20, 9.6f, 5, 999, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 100, kHeroRented | kHeroNotReinforced | kHeroWanderer | kHeroNoWorkBar | kHeroFixedTarget | kHeroNoSpecialStates | kHeroMedic, {60, -1}, {0, 0}},
    {0, 20, 9.6f, 5, 999, 450, 0, 3, 0, 0, 1, 0, 1, 0, 0, 50, kHeroFighter | kHeroRented | kHeroNotReinforced | kHeroTrio | kHeroNoWorkBar | kHeroFixedTarget | kHeroNoSpecialStates, {1200, 100}, {0, 0}},
    {0, 20, 9.6f, 5, 999, 999999, 0, 1, 0, 0, 1, 0, 1, 0, 0, 75, kHeroFighter | kHeroRented | kHeroNotReinforced | kHeroWanderer | kHeroNoWorkBar | kHeroFixedTarget | kHeroNoSpecialStates, {1600, 100}, {0, 0}},
    {0, 20, 35, 18, 30, 0, 45, 10, 250, 0, 50, 0, 1, 0, 0, 0, kHeroNoWorkBar, {60, -1}, {0, 0}},
};

// heroRow() hands this row out for a type number below 0 or above 23, so callers get a usable
// reference without checking the type first. The walk and carry times must stay above zero,
// because LevelManager divides the field width by them: 1184 / 7 gives a walking speed of about
// 169. With a maximum of 0, no pay, no prices and no traits, such a type earns nothing, and
// heroHas() is false for it whatever trait is asked. A const at namespace scope is normally
// private to its file; the extern declaration in the included header is what makes this row and
// the table visible to others.
const HeroRow kDefaultHeroRow = {0, 7, 9.6f, 5, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {60, -1}, {0, 0}};
