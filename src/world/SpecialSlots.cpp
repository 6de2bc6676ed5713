/*
 * Passes slot reads and writes on to the player options, which hold the state; nothing is kept
 * here. kJail selects the jail values and any other kind the hospital's.
 */
#include "world/SpecialSlots.h"

#include "state/Options.h"
#include "state/HeroTable.h"

namespace SpecialSlots {

float stayTime(int kind) { return kind == kJail ? 1800.0f : 1200.0f; }

int getType(int kind, int slot) {
    return kind == kJail ? options()->getHeroSpecialCriminal(slot) : options()->getHeroSpecialHospital(slot);
}

float getTime(int kind, int slot) {
    return kind == kJail ? options()->getHeroSpecialCriminalTime(slot) : options()->getHeroSpecialHospitalTime(slot);
}

void setType(int kind, int slot, int type) {
    if (kind == kJail) options()->setHeroSpecialCriminal(slot, type);
    else options()->setHeroSpecialHospital(slot, type);
}

void setTime(int kind, int slot, float time, bool storeNow) {
    if (kind == kJail) options()->setHeroSpecialCriminalTime(slot, time, storeNow);
    else options()->setHeroSpecialHospitalTime(slot, time, storeNow);
}

int firstFree(int kind) {
    for (int i = 0; i < kSlots; ++i) {
        // Any negative type counts as empty, so a slot that bringBack sets to -1 can be taken
        // again at once.
        if (getType(kind, i) < 0) return i;
    }
    return -1;
}

bool canComeBack(int type) {
    // The rent time is looked up only for rented types.
    return !heroHas(type, kHeroRented) || options()->getHeroLimitUseTime(type) > 0;
}

}  // namespace SpecialSlots
