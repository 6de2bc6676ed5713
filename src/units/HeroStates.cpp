// The soldier's special states (hungry, ill, angry, fire mode), their day count and their save.
#include <cstdio>
#include <string>

#include "engine/app/Random.h"
#include "engine/store/Store.h"
#include "engine/render/ParticleSystem.h"
#include "state/UserOptions.h"
#include "units/Hero.h"

namespace {

// Counted down by setPassTheDay(): the second call after setNeedChoco() ends the hunger.
constexpr int kNeedChocoDays = 2;

// The ordinal tells units of one type apart: type 3, ordinal 1 and field "x" give "hero_3_1_x".
std::string stateKey(int type, int ordinal, const char* field) {
    char key[96];
    std::snprintf(key, sizeof key, "hero_%d_%d_%s", type, ordinal, field);
    return key;
}

}  // namespace

void Hero::setNeedChoco() {
    // Hunger is the weakest state and does not start on an ill or angry unit. Starting it again
    // renews the two days.
    if (!takesSpecialStates(m_type) || m_needHealing || m_angry) return;
    m_needChoco = true;
    m_needChocoDays = kNeedChocoDays;
    showSpecialIcon(0);
}

void Hero::setNeedHealing() {
    if (!takesSpecialStates(m_type)) return;
    m_needHealing = true;
    showSpecialIcon(1);
}

void Hero::setAngry() {
    if (!takesSpecialStates(m_type)) return;
    m_angry = true;
    showSpecialIcon(2);
}

void Hero::setPassTheDay() {
    // Fire mode ends with the day, whatever other state the unit is in.
    m_fireMode = false;
    removeAttachment(m_fireEffect);
    if (!m_needChoco) return;
    // The count goes from 2 to 1 and returns, then reaches 0 and lets the hunger turn into anger
    // or illness with equal chance.
    if (--m_needChocoDays > 0) return;
    m_needChoco = false;
    if (engine::randomBelow(2) == 0) setAngry();
    else setNeedHealing();
}

// The day count is not part of the saved states, so a loaded hungry unit starts again with two
// days.
void Hero::saveData(int ordinal) {
    UserOptions::SoldierStates states;
    states.needChoco = m_needChoco;
    states.needHealing = m_needHealing;
    states.angry = m_angry;
    states.fireMode = m_fireMode;
    UserOptions::getInstance()->setSoldierStates(m_type, ordinal, states);
}

// Call after inithero(), which clears these states and supplies the type for the keys and the
// layer for the icon.
void Hero::loadData(int ordinal) {
    engine::Store* store = engine::Store::getInstance();
    const bool needChoco = store->getIntegerForKey(stateKey(m_type, ordinal, "m_bStateNeedChoco"), 0) == 1;
    const bool needHealing = store->getIntegerForKey(stateKey(m_type, ordinal, "m_bStateNeedHealing"), 0) == 1;
    const bool angry = store->getIntegerForKey(stateKey(m_type, ordinal, "m_bStateAngry"), 0) == 1;
    const bool fireMode = store->getIntegerForKey(stateKey(m_type, ordinal, "m_bStateFireMode"), 0) == 1;
    // The first saved state wins; each brings its own icon or effect.
    if (needChoco) setNeedChoco();
    else if (needHealing) setNeedHealing();
    else if (angry) setAngry();
    else if (fireMode) showFireMode();
}
