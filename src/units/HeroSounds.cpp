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
    switch (action) {
        case kHeroWalk:
            if (m_type >= 0 && m_type <= 4) return "sound/r1.mp3";
            if (m_type == 5) return "sound/r2.mp3";
            return nullptr;
        case kHeroWork:
            switch (m_type) {
                case 0: case 1: case 4: return "sound/s1.mp3";
                case 2: return "sound/s2.mp3";
                case 3: return "sound/s3.mp3";
                case 5: return "sound/s4.mp3";
                default: return nullptr;
            }
        case kHeroAttack:
            switch (m_type) {
                case 0: case 4: return "sound/f1.mp3";
                case 3: return "sound/f2.mp3";
                case 5: return "sound/s4.mp3";
                case 13: return "sound/fireNewLv4.mp3";
                case 14: return "sound/fireNewLv5.mp3";
                case 15: return "sound/fireNewLv6.mp3";
                case 17: return "sound/fireNewLv8.mp3";
                case 18: return "sound/fireNewLv9.mp3";
                case 22: return "sound/fireNewLv12.mp3";
                default: return nullptr;
            }
        default:
            return nullptr;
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
    if (m_type != 14 && m_type != 15) return;
    if (m_fireSoundClock < kSoundCoolDown || !isSoundOn()) return;
    m_fireSoundClock = 0;
    playGameEffect(m_type == 14 ? "sound/fireNewLv5.mp3" : "sound/fireNewLv6.mp3");
}
