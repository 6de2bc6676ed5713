// Loading the player state from the store.
#include "engine/app/Log.h"
#include "state/HeroTable.h"
#include "state/StoreKeys.h"
#include "state/StoredFields.h"
#include "state/UserOptions.h"

using store_keys::store;

namespace {

constexpr float kSoundCoolDownAtLoad = 999;

}  // namespace

void UserOptions::loadData() {
    m_bRefreshChoco = false;
    m_bSaving = false;
    // Completed purchases stay pending: the host may deliver one (a paid one it re-delivers at
    // start-up) before the game is loaded, and the menu must still grant it.

    // A first run's fresh state and its "saved" mark are committed together.
    holdCommits();
    if (store()->getIntegerForKey("saved", 0) <= 0) {
        initOptions();
        setStoredInteger("saved", 1);
    } else {
        readStoredState();
    }
    releaseCommits();

    for (float& cooldown : m_state.timePlaySound) cooldown = kSoundCoolDownAtLoad;
    m_bStartSave = false;
    m_bLoaded = true;
}

void UserOptions::readStoredState() {
    const int format = store()->getIntegerForKey("save_format", 0);
    if (format > kSaveFormat) {
        engine::log(engine::LogLevel::Warn, "=== save format %d is newer than %d: read as far as known", format,
                    kSaveFormat);
    }
    for (const StoredField& field : storedFields()) {
        for (int i = 0; i < field.count; ++i) {
            const double def = field.defaultAt(i);
            double value = def;
            if (!(field.flags & StoredField::kNotRead)) {
                const std::string key = field.keyAt(i);
                switch (field.type) {
                    case StoredField::Type::Integer: value = store()->getIntegerForKey(key, static_cast<int>(def)); break;
                    case StoredField::Type::Float: value = store()->getFloatForKey(key, static_cast<float>(def)); break;
                    case StoredField::Type::Double: value = store()->getDoubleForKey(key, def); break;
                }
            }
            field.setValueAt(m_state, i, value);
        }
    }
    expireLimitedHeroes();
    if (m_state.timeMiniGame[0] > kRouletteCoolDown) m_state.timeMiniGame[0] = kRouletteCoolDown;
    m_state.movingSizeMax = kMovingSizeMax;
}

// Only types 19 to 22 serve for a limited time; a stored count of them with no time left has expired.
void UserOptions::expireLimitedHeroes() {
    for (int type = 0; type < kHeroTypes; ++type) {
        const bool limited = heroHas(type, kHeroRented);
        if (!limited) {
            m_state.heroLimitUseTime[type] = 0;
        } else if (m_state.heroLimitUseTime[type] <= 0 && m_state.heroCnt[type] > 0) {
            m_state.heroCnt[type] = 0;
        }
    }
}
