// Saving the player state, the fresh state of a new game and the title scene's direct additions.
#include "state/LevelManager.h"
#include "state/StoreKeys.h"
#include "state/UserOptions.h"

using store_keys::indexed;
using store_keys::store;

namespace {

constexpr float kSoundCoolDownFresh = 999;

void putInt(const std::string& key, int v) { store()->setIntegerForKey(key, v); }
void putFloat(const std::string& key, float v) { store()->setFloatForKey(key, v); }
void putDouble(const std::string& key, double v) { store()->setDoubleForKey(key, v); }

}  // namespace

void UserOptions::saveData() {
    if (!m_bLoaded || !m_bRunEnough) return;
    if (m_bSaving) return;
    m_bSaving = true;
    const State& s = m_state;

    putDouble("m_coin", s.coin);
    putDouble("m_choco", s.choco);
    putDouble("m_reinForce", s.reinForce);
    putInt("PlayTimeDayCnt", s.playTimeDayCnt);
    putDouble("m_movingSizeCur", s.movingSizeCur);
    putFloat("m_playTimeDayTime", s.playTimeDayTime);
    putFloat("m_plusPack1", s.plusPack);
    putFloat("m_plusPack2", s.plusPack2);
    putDouble("m_movingSnowCur", s.movingSnowCur);
    putInt("m_plusPackTime1", s.plusPackTime1);
    putInt("m_plusPackTime2", s.plusPackTime2);
    putInt("m_plusPack2Time1", s.plusPack2Time1);
    putInt("m_plusPack2Time2", s.plusPack2Time2);
    putInt("m_bonusVer", s.bonusVer);
    for (int i = 0; i < kKeepSlots; ++i) {
        putFloat(indexed("m_heroSpecialCriminalTime%d", i), s.heroSpecialCriminalTime[i]);
        putFloat(indexed("m_heroSpecialHospitalTime%d", i), s.heroSpecialHospitalTime[i]);
    }
    for (int i = 0; i < kQuests; ++i) putFloat(indexed("m_timeQuest_%d", i), s.timeQuest[i]);
    for (int i = 0; i < kMissions; ++i) putFloat(indexed("m_timeMission_%d", i), s.timeMission[i]);
    for (int i = 0; i < kShopItems; ++i) {
        putFloat(indexed("m_shopContinueTime%d", i), s.shopContinueTime[i]);
        putInt(indexed("m_shopContinueTimeOne%d", i), s.shopContinueTime1[i]);
        putInt(indexed("m_shopContinueTimeTwo%d", i), s.shopContinueTime2[i]);
    }
    putFloat("m_timeMiniGame0", s.timeMiniGame[0]);
    for (int i = 0; i < kEventBonuses; ++i) putFloat(indexed("m_addEventBonus%d", i), s.eventBonusTime[i]);
    for (int type = 0; type < kHeroTypes; ++type) {
        putFloat(indexed("m_heroReinForeceTime%d", type), s.heroReinForeceTime[type]);
        putFloat(indexed("m_heroLimitUseTime%d", type), s.heroLimitUseTime[type]);
        putInt(indexed("m_heroLimitUseTimeOne%d", type), s.heroLimitUseTime1[type]);
        putInt(indexed("m_heroLimitUseTimeTwo%d", type), s.heroLimitUseTime2[type]);
    }
    for (int i = 0; i < kTowers; ++i) {
        putFloat(indexed("m_towerFuel%d", i), s.towerFuel[i]);
        putFloat(indexed("m_towerFuelRefillTime%d", i), s.towerFuelRefillTime[i]);
        putFloat(indexed("m_towerReloadWait%d", i), s.towerReloadWait[i]);
        putFloat(indexed("m_towerReload%d", i), s.towerReload[i]);
    }

    store()->flush();
    m_bSaving = false;
}

void UserOptions::initOptions() {
    setFreshValues();
    saveData();
}

void UserOptions::setFreshValues() {
    LevelManager* levels = LevelManager::getInstance();
    const State& old = m_state;
    State fresh;

    fresh.enermyTypeMax = old.enermyTypeMax;
    fresh.cntFaceBookDayCnt = old.cntFaceBookDayCnt;
    fresh.cntReviewDayCnt = old.cntReviewDayCnt;
    fresh.plusPack2Time1 = old.plusPack2Time1;
    fresh.plusPack2Time2 = old.plusPack2Time2;
    fresh.introFlag = old.introFlag;
    fresh.playBackMusic = old.playBackMusic;

    // A redeemed server coupon has already paid into the stored balances; keep them.
    if (store()->getIntegerForKey("coupon_used", 0) >= 1) {
        fresh.coin = store()->getDoubleForKey("m_coin", 0);
        fresh.choco = store()->getDoubleForKey("m_choco", 0);
        fresh.reinForce = store()->getDoubleForKey("m_reinForce", 0);
    }
    fresh.movingSizeMax = kMovingSizeMax;
    fresh.bonusVer = 2;
    fresh.nextEventCnt = 2;
    fresh.addPercentPower = 1.0f;
    fresh.addPercentMoveSize = 1.0f;
    fresh.addPercentHP = 1.0f;
    fresh.addPercentDefense = 1.0f;
    for (int type = 0; type < kHeroTypes; ++type) {
        fresh.heroReinForeceState[type] = -1;
        fresh.heroNeedTest[type] = (type >= 13 && type <= 18) ? 1 : 0;
        for (float& cooldown : fresh.timePlaySound[type]) cooldown = kSoundCoolDownFresh;
    }
    for (int i = 0; i < kKeepSlots; ++i) {
        fresh.heroSpecialCriminal[i] = -1;
        fresh.heroSpecialHospital[i] = -1;
    }
    fresh.timeMiniGame[0] = kRouletteCoolDown;
    fresh.hamerCnt = 30;
    fresh.rouletteCnt = 5;
    for (int i = 0; i < kTowers; ++i) {
        fresh.towerLv[i] = i == 0 ? 1 : 0;
        fresh.towerFuel[i] = i == 0 ? static_cast<float>(levels->getTowerFuel(i, 0)) : 0;
        fresh.towerReloadWait[i] = static_cast<float>(levels->getTowerReload(i));
    }

    m_state = fresh;
    m_bRefreshChoco = false;
    m_bStartSave = false;
}

void UserOptions::clearAll() {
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
}

void UserOptions::resetForNewGame() {
    double choco = m_state.choco;
    initOptions();
    m_state.choco = choco;
    saveData();
    clearAll();
    store()->flush();
}

void UserOptions::saveCoinData() {
    if (!m_bLoaded) return;
    putDouble("m_coin", m_state.coin);
    putDouble("m_choco", m_state.choco);
    store()->flush();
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
    if (store()->getIntegerForKey("saved", 0) < 1 && store()->getIntegerForKey(initKey, 0) < 1) {
        putInt(initKey, 1);
        putDouble(valueKey, 0);
    }
    field = store()->getDoubleForKey(valueKey, 0);
    putDouble(valueKey, field + amount);
    store()->flush();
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
}
