// Saving the player state, the fresh state of a new game and the title scene's direct additions.
#include "state/StoreKeys.h"
#include "state/StoredFields.h"
#include "state/UserOptions.h"

using store_keys::store;

namespace {

// The sound timers count up, since advanceTimePlaySound adds dt to them, so a fresh state starts
// them high instead of at zero. loadData sets its own constant after every load.
constexpr float kSoundCoolDownFresh = 999;

}  // namespace

void UserOptions::saveData() {
    // Until loadData has set m_bLoaded, a save would write the zeroed state of a new process over
    // the stored one.
    if (!m_bLoaded || !m_bRunEnough) return;
    if (m_bSaving) return;
    // A saveData reached from inside this one returns at once.
    m_bSaving = true;
    for (const StoredField& field : storedFields()) {
        if (!(field.flags & StoredField::kBySave)) continue;
        for (int i = 0; i < field.count; ++i) putField(field, i);
    }
    store()->setIntegerForKey("save_format", kSaveFormat);
    commit();
    m_bSaving = false;
}

void UserOptions::initOptions() {
    setFreshValues();
    saveData();
}

void UserOptions::setFreshValues() {
    const State& old = m_state;
    // Built apart from m_state because kept fields are still read from the old state through the
    // reference; the single assignment below then replaces everything.
    State fresh;
    for (const StoredField& field : storedFields()) {
        const bool kept = field.flags & StoredField::kKeptByFresh;
        for (int i = 0; i < field.count; ++i) field.setValueAt(fresh, i, kept ? field.valueAt(old, i) : field.fresh(i));
    }
    fresh.introFlag = old.introFlag;
    fresh.playBackMusic = old.playBackMusic;

    // A redeemed server coupon has already paid into the stored balances; so have the title's
    // rewards before the first save (each currency key then holds only what they paid). Keep them.
    const bool couponUsed = store()->getIntegerForKey("coupon_used", 0) >= 1;
    const bool firstRun = store()->getIntegerForKey("saved", 0) < 1;
    const auto paid = [&](const char* initKey, const char* valueKey) {
        // Without a coupon, each currency needs its own init key: on a first run with initCoin 1
        // and m_coin 50 the coins start at 50, while a leftover m_reinForce of 300 with no
        // initStone gives 0.
        const bool keep = couponUsed || (firstRun && store()->getIntegerForKey(initKey, 0) >= 1);
        return keep ? store()->getDoubleForKey(valueKey, 0) : 0.0;
    };
    fresh.coin = paid("initCoin", "m_coin");
    fresh.choco = paid("initChoco", "m_choco");
    fresh.reinForce = paid("initStone", "m_reinForce");
    fresh.movingSizeMax = kMovingSizeMax;
    for (float& cooldown : fresh.timePlaySound) cooldown = kSoundCoolDownFresh;

    m_state = fresh;
    m_bRefreshChoco = false;
    m_bStartSave = false;
}

void UserOptions::clearAll() {
    holdCommits();
    m_state.movingSnowCur = 0;
    m_state.movingSnowAll = 0;
    for (int type = 0; type < kHeroTypes; ++type) {
        setHeroLv(type, 0);
        setHeroCnt(type, 0);
        setHeroTempCnt(type, 0);
    }
    for (int i = 0; i < kQuests; ++i) setQuestLv(i, 0);
    for (int i = 0; i < kMissions; ++i) setMissionLv(i, 0);
    for (int i = 0; i < kScenarios; ++i) setScenarioState(i, 0);
    releaseCommits();
}

void UserOptions::resetForNewGame() {
    // initOptions may stage a choco balance of zero before the second saveData stages the kept
    // one; holding the commits keeps that intermediate value from being committed.
    holdCommits();
    double choco = m_state.choco;
    initOptions();
    m_state.choco = choco;
    saveData();
    clearAll();
    releaseCommits();
}

void UserOptions::saveCoinData() {
    // Unlike saveData this doesn't need m_bRunEnough. Stones are not written here and wait for the
    // next full save.
    if (!m_bLoaded) return;
    store()->setDoubleForKey("m_coin", m_state.coin);
    store()->setDoubleForKey("m_choco", m_state.choco);
    commit();
}

void UserOptions::setLoadAndAddCoin(double amount) { setLoadAndAdd("initCoin", "m_coin", amount, m_state.coin); }

void UserOptions::setLoadAndAddChoco(double amount) {
    setLoadAndAdd("initChoco", "m_choco", amount, m_state.choco);
}

void UserOptions::setLoadAndAddStone(double amount) {
    setLoadAndAdd("initStone", "m_reinForce", amount, m_state.reinForce);
}

// Before the first save the currency key may hold leftovers of an earlier install; clear it once.
void UserOptions::setLoadAndAdd(const char* initKey, const char* valueKey, double amount, double& field) {
    // With a leftover of 500, a first reward of 20 zeroes the key and stores 20; a second of 30
    // finds the init key set and stores 50.
    if (store()->getIntegerForKey("saved", 0) < 1 && store()->getIntegerForKey(initKey, 0) < 1) {
        store()->setIntegerForKey(initKey, 1);
        store()->setDoubleForKey(valueKey, 0);
    }
    field = store()->getDoubleForKey(valueKey, 0);
    store()->setDoubleForKey(valueKey, field + amount);
    commit();
}

void UserOptions::resetForTests() {
    m_bLoaded = false;
    m_bRunEnough = false;
    m_bSaving = false;
    m_bRefreshChoco = false;
    m_buyItems.clear();
    m_bStartSave = false;
    m_bShowExit = false;
    setAndroidKey("");
    m_state = State();
    m_commitHolds = 0;
    // Queued work is dropped without being run.
    m_afterCommit.clear();
}
