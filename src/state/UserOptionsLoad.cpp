// Loading the player state from the store.
#include "state/LevelManager.h"
#include "state/StoreKeys.h"
#include "state/UserOptions.h"

using store_keys::indexed;
using store_keys::store;

namespace {

constexpr int kFirstLimitedType = 19;
constexpr int kLastLimitedType = 22;
constexpr float kSoundCoolDownAtLoad = 999;

int readInt(const std::string& key, int def) { return store()->getIntegerForKey(key, def); }
float readFloat(const std::string& key, float def) { return store()->getFloatForKey(key, def); }
double readDouble(const std::string& key, double def) { return store()->getDoubleForKey(key, def); }

bool needsTestAtStart(int type) { return type >= 13 && type <= 18; }

}  // namespace

void UserOptions::loadData() {
    m_bRefreshChoco = false;
    m_bSaving = false;
    // Completed purchases stay pending: the host may deliver one (a paid one it re-delivers at
    // start-up) before the game is loaded, and the menu must still grant it.

    if (store()->getIntegerForKey("saved", 0) <= 0) {
        initOptions();
        store()->setIntegerForKey("saved", 1);
        store()->flush();
    } else {
        readStoredState();
    }

    for (auto& kind : m_state.timePlaySound)
        for (float& cooldown : kind) cooldown = kSoundCoolDownAtLoad;
    m_bStartSave = false;
    m_bLoaded = true;
}

void UserOptions::readStoredState() {
    LevelManager* levels = LevelManager::getInstance();
    State& s = m_state;

    s.coin = readDouble("m_coin", 0);
    s.choco = readDouble("m_choco", 0);
    s.reinForce = readDouble("m_reinForce", 0);
    s.enermyCnt = readInt("m_enermyCnt", 0);
    s.enermyTypeMax = readInt("m_enermyTypeMax", 0);
    s.enermySafePassCnt = readInt("m_enermySafePassCnt", 0);
    s.selectTower = readInt("m_selectTower", 0);
    s.endingCnt = readInt("m_endingCnt", 0);
    s.returnCnt = readInt("m_returnCnt", 0);
    s.enermyRelifeFlag = readInt("m_enermyRelifeFlag", 0);
    for (int i = 0; i < kTowers; ++i) s.towerLv[i] = readInt(indexed("m_towerLv%d", i), i == 0 ? 1 : 0);

    for (int type = 0; type < kHeroTypes; ++type) {
        s.heroLv[type] = readInt(indexed("m_heroLv_%d", type), 0);
        s.heroCnt[type] = readInt(indexed("m_heroCnt%d", type), 0);
        s.heroTempCnt[type] = readInt(indexed("m_heroTempCnt%d", type), 0);
        s.heroReinForeceState[type] = readInt(indexed("m_heroReinForeceState%d", type), -1);
        s.heroReinForeceTime[type] = readFloat(indexed("m_heroReinForeceTime%d", type), 0);
        s.heroLimitUseTime[type] = readFloat(indexed("m_heroLimitUseTime%d", type), 0);
        s.heroLimitUseTime1[type] = readInt(indexed("m_heroLimitUseTimeOne%d", type), 0);
        s.heroLimitUseTime2[type] = readInt(indexed("m_heroLimitUseTimeTwo%d", type), 0);
        s.heroNeedTest[type] = readInt(indexed("m_heroNeedTest%d", type), needsTestAtStart(type) ? 1 : 0);
    }
    expireLimitedHeroes();

    for (int i = 0; i < kTowers; ++i) {
        s.towerFuel[i] = readFloat(indexed("m_towerFuel%d", i), static_cast<float>(levels->getTowerFuel(i, 0)));
        s.towerFuelRefillTime[i] = readFloat(indexed("m_towerFuelRefillTime%d", i), 0);
        s.towerReloadWait[i] =
            readFloat(indexed("m_towerReloadWait%d", i), static_cast<float>(levels->getTowerReload(i)));
        s.towerReload[i] = readFloat(indexed("m_towerReload%d", i), 0);
    }
    for (int i = 0; i < kQuests; ++i) {
        s.questLv[i] = readInt(indexed("m_questLv_%d", i), 0);
        s.timeQuest[i] = readFloat(indexed("m_timeQuest_%d", i), 0);
    }
    for (int i = 0; i < kMissions; ++i) {
        s.missionLv[i] = readInt(indexed("m_missionLv_%d", i), 0);
        s.timeMission[i] = readFloat(indexed("m_timeMission_%d", i), 0);
    }
    for (int i = 0; i < kEventBonuses; ++i) s.eventBonusTime[i] = readFloat(indexed("m_addEventBonus%d", i), 0);
    for (int i = 0; i < kKeepSlots; ++i) {
        s.heroSpecialCriminal[i] = readInt(indexed("m_heroSpecialCriminal%d", i), -1);
        s.heroSpecialCriminalTime[i] = readFloat(indexed("m_heroSpecialCriminalTime%d", i), 0);
        s.heroSpecialHospital[i] = readInt(indexed("m_heroSpecialHospital%d", i), -1);
        s.heroSpecialHospitalTime[i] = readFloat(indexed("m_heroSpecialHospitalTime%d", i), 0);
    }
    for (int i = 0; i < kScenarios; ++i) s.scenarioState[i] = readInt(indexed("m_senarioState%d", i), 0);

    s.dayType = readInt("m_dayType", 0);
    s.addPercentPower = readFloat("m_addPercentPower", 1.0f);
    s.addPercentMoveSize = readFloat("m_addPercentMoveSize", 1.0f);
    s.addPercentHP = readFloat("m_addPercentHP", 1.0f);
    s.addPercentDefense = readFloat("m_addPercentDefense", 1.0f);
    s.movingSnowCur = readDouble("m_movingSnowCur", 0);
    s.movingSnowAll = readDouble("m_movingSnowAll", 0);
    s.snowMoveCnt = readInt("m_cntSnowMove", 0);
    s.bonusVer = readInt("m_bonusVer", 2);
    s.nextEventCnt = readInt("m_nextEventCnt", 2);
    s.cntFaceBookDayCnt = readInt("m_cntFaceBookDayCnt", 0);
    s.cntReviewDayCnt = readInt("m_cntReviewDayCnt", 0);
    s.hamerCnt = readInt("m_hamerCnt", 30);
    s.playTimeDayCnt = readInt("PlayTimeDayCnt", 0);
    s.plusPackTime1 = readInt("m_plusPackTime1", 0);
    s.plusPackTime2 = readInt("m_plusPackTime2", 0);
    s.plusPack2Time1 = readInt("m_plusPack2Time1", 0);
    s.plusPack2Time2 = readInt("m_plusPack2Time2", 0);
    s.playTimeDayTime = readFloat("m_playTimeDayTime", 0);
    s.movingSizeMax = kMovingSizeMax;
    s.movingSizeCur = readDouble("m_movingSizeCur", 0);
    s.plusPack = readFloat("m_plusPack1", 0);
    s.plusPack2 = readFloat("m_plusPack2", 0);
    for (int i = 0; i < kShopItems; ++i) {
        s.shopContinueTime[i] = readFloat(indexed("m_shopContinueTime%d", i), 0);
        s.shopContinueTime1[i] = readInt(indexed("m_shopContinueTimeOne%d", i), 0);
        s.shopContinueTime2[i] = readInt(indexed("m_shopContinueTimeTwo%d", i), 0);
    }
    s.openGoldChoco = readInt("m_openGoldChoco", 0);
    s.openItemBox = readInt("m_openItemBox", 0);
    for (int i = 0; i < kInappProducts; ++i) s.inappFlag[i] = readInt(indexed("m_inappFlag%d", i), 0);

    float coolDown = readFloat("m_timeMiniGame0", kRouletteCoolDown);
    s.timeMiniGame[0] = coolDown > kRouletteCoolDown ? kRouletteCoolDown : coolDown;
    s.rouletteCnt = 5;
    for (int i = 0; i < kAchievements; ++i) {
        s.achieveMent[i] = readInt(indexed("m_achieveMent%d", i), 0);
        s.achieveMentCnt[i] = readInt(indexed("m_achieveMentCnt%d", i), 0);
    }
}

// Only types 19 to 22 serve for a limited time; a stored count of them with no time left has expired.
void UserOptions::expireLimitedHeroes() {
    for (int type = 0; type < kHeroTypes; ++type) {
        bool limited = type >= kFirstLimitedType && type <= kLastLimitedType;
        if (!limited) {
            m_state.heroLimitUseTime[type] = 0;
        } else if (m_state.heroLimitUseTime[type] <= 0 && m_state.heroCnt[type] > 0) {
            m_state.heroCnt[type] = 0;
        }
    }
}
