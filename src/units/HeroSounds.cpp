// The unit's voices and shots, throttled by cool-down slots shared across the field.
#include "engine/app/Log.h"
#include "state/SoundSetting.h"
#include "state/UserOptions.h"
#include "units/Hero.h"
#include "units/SpriteManager.h"

namespace {

constexpr float kSoundCoolDown = 0.7f;

}  // namespace

const char* Hero::soundFor(int action) const {
    const HeroSounds& sounds = heroRow(m_type).sounds;
    switch (action) {
        case kHeroWalk: return sounds.walk;
        case kHeroWork: return sounds.work;
        case kHeroAttack: return sounds.attack;
        default: return nullptr;
    }
}

void Hero::playSound() {
    if (m_action < 0 || m_action >= UserOptions::kSoundActions) return;
    const char* file = soundFor(m_action);
    if (!file || !isSoundOn()) return;
    // Walking and attacking share one slot for all types; other actions have a slot per type.
    const int kind = m_action >= kHeroCarry ? m_type : 0;
    if (kind < 0 || kind >= UserOptions::kHeroTypes) return;
    UserOptions* options = UserOptions::getInstance();
    if (options->getTimePlaySound(kind, m_action) <= kSoundCoolDown) return;
    options->setTimePlaySound(kind, m_action, 0);
    if (m_action == kHeroAttack) engine::logDebug("sound att");
    playGameEffect(file);
}

void Hero::setCheckFireSound() {
    if (!heroHas(m_type, kHeroBurstSound)) return;
    if (m_fireSoundClock < kSoundCoolDown || !isSoundOn()) return;
    m_fireSoundClock = 0;
    playGameEffect(heroRow(m_type).sounds.attack);
}
