#include "state/UserOptions.h"

#include "engine/app/Log.h"
#include "state/StoreKeys.h"

using store_keys::indexed;
using store_keys::store;
using store_keys::writeDouble;
using store_keys::writeFloat;
using store_keys::writeInt;

UserOptions* UserOptions::getInstance() {
    static UserOptions* instance = new UserOptions();
    return instance;
}

std::string UserOptions::getAndroidKey() const {
    std::lock_guard<std::mutex> lock(m_androidKeyMutex);
    return m_strAndroidKey;
}

void UserOptions::setAndroidKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(m_androidKeyMutex);
    m_strAndroidKey = key.substr(0, kAndroidKeyLength);
}

void UserOptions::logIndexOutside(int i, int size) {
    engine::log(engine::LogLevel::Warn, "=== player state index %d outside 0..%d: nothing written", i, size - 1);
}

void UserOptions::setBuyItem(int product) {
    if (product >= 0) {
        m_buyItems.push_back(product);
    } else if (!m_buyItems.empty()) {
        m_buyItems.pop_front();
    }
}

void UserOptions::setMovingSizeCur(double v) { m_state.movingSizeCur = v > m_state.movingSizeMax ? m_state.movingSizeMax : v; }

void UserOptions::setMovingSnowAll(double v) {
    m_state.movingSnowAll = v;
    writeDouble("m_movingSnowAll", v);
}

void UserOptions::setDayType(int v) {
    m_state.dayType = v;
    writeInt("m_dayType", v);
}

void UserOptions::setBonusVer(int v) {
    m_state.bonusVer = v;
    writeInt("m_bonusVer", v);
}

void UserOptions::setNextEventCnt(int v) {
    m_state.nextEventCnt = v;
    writeInt("m_nextEventCnt", v);
}

void UserOptions::setEndingCnt(int v) {
    m_state.endingCnt = v;
    writeInt("m_endingCnt", v);
}

void UserOptions::setReturnCnt(int v) {
    m_state.returnCnt = v;
    writeInt("m_returnCnt", v);
}

void UserOptions::setEnemryCnt(int v) {
    m_state.enermyCnt = v;
    writeInt("m_enermyCnt", v);
}

void UserOptions::setEnermyRelifeFlag(int v) {
    m_state.enermyRelifeFlag = v;
    writeInt("m_enermyRelifeFlag", v);
}

void UserOptions::setEnermySafePassCnt(int v) {
    m_state.enermySafePassCnt = v;
    writeInt("m_enermySafePassCnt", v);
}

void UserOptions::setEnemryTypeMax(int v) {
    m_state.enermyTypeMax = v;
    writeInt("m_enermyTypeMax", v);
}

void UserOptions::setSelectTower(int v) {
    m_state.selectTower = v;
    writeInt("m_selectTower", v);
}

void UserOptions::setSnowMoveCnt(int v) {
    m_state.snowMoveCnt = v;
    writeInt("m_cntSnowMove", v);
}

void UserOptions::setAddPercentPower(float v) {
    m_state.addPercentPower = v;
    writeFloat("m_addPercentPower", v);
}

void UserOptions::setAddPercentMoveSize(float v) {
    m_state.addPercentMoveSize = v;
    writeFloat("m_addPercentMoveSize", v);
}

void UserOptions::setAddPercentHP(float v) {
    m_state.addPercentHP = v;
    writeFloat("m_addPercentHP", v);
}

void UserOptions::setAddPercentDefense(float v) {
    m_state.addPercentDefense = v;
    writeFloat("m_addPercentDefense", v);
}

void UserOptions::setPlusPack(float v, bool storeNow) {
    m_state.plusPack = v;
    if (storeNow) writeFloat("m_plusPack1", v);
}

void UserOptions::setPlusPack2(float v, bool storeNow) {
    m_state.plusPack2 = v;
    if (storeNow) writeFloat("m_plusPack2", v);
}

void UserOptions::setHeroLv(int type, int v) {
    if (!writeAt(m_state.heroLv, type, v)) return;
    writeInt(indexed("m_heroLv_%d", type), v);
}

void UserOptions::setHeroCnt(int type, int v) {
    if (!writeAt(m_state.heroCnt, type, v)) return;
    writeInt(indexed("m_heroCnt%d", type), v);
}

void UserOptions::setHeroTempCnt(int type, int v) {
    if (!writeAt(m_state.heroTempCnt, type, v)) return;
    writeInt(indexed("m_heroTempCnt%d", type), v);
}

void UserOptions::setHeroReinForeceState(int type, int v) {
    if (!writeAt(m_state.heroReinForeceState, type, v)) return;
    writeInt(indexed("m_heroReinForeceState%d", type), v);
}

// The three service-time setters write without flushing; the caller's next flush commits them.
void UserOptions::setHeroLimitUseTime(int type, float t, bool storeNow) {
    if (!writeAt(m_state.heroLimitUseTime, type, t)) return;
    if (storeNow) store()->setFloatForKey(indexed("m_heroLimitUseTime%d", type), t);
}

void UserOptions::setHeroLimitUseTime1(int type, int v, bool storeNow) {
    if (!writeAt(m_state.heroLimitUseTime1, type, v)) return;
    if (storeNow) store()->setIntegerForKey(indexed("m_heroLimitUseTimeOne%d", type), v);
}

void UserOptions::setHeroLimitUseTime2(int type, int v, bool storeNow) {
    if (!writeAt(m_state.heroLimitUseTime2, type, v)) return;
    if (storeNow) store()->setIntegerForKey(indexed("m_heroLimitUseTimeTwo%d", type), v);
}

void UserOptions::setHeroNeedTest(int type, int v) {
    if (!writeAt(m_state.heroNeedTest, type, v)) return;
    writeInt(indexed("m_heroNeedTest%d", type), v);
}

int UserOptions::getHeroKeepCnt(int type) const {
    if (type < 0) return 0;  // -1 marks an empty slot
    int count = 0;
    for (int i = 0; i < kKeepSlots; ++i) {
        if (m_state.heroSpecialCriminal[i] == type) ++count;
        if (m_state.heroSpecialHospital[i] == type) ++count;
    }
    return count;
}

int UserOptions::getHeroAllCnt() const {
    int total = 0;
    for (int type = 0; type < kHeroTypes; ++type) total += m_state.heroCnt[type];
    return total;
}

void UserOptions::setAchieveMent(int i, int v) {
    if (!writeAt(m_state.achieveMent, i, v)) return;
    writeInt(indexed("m_achieveMent%d", i), v);
}

void UserOptions::setAchieveMentCnt(int i, int v) {
    if (!writeAt(m_state.achieveMentCnt, i, v)) return;
    writeInt(indexed("m_achieveMentCnt%d", i), v);
}

void UserOptions::setHeroSpecialCriminal(int i, int type) {
    if (!writeAt(m_state.heroSpecialCriminal, i, type)) return;
    writeInt(indexed("m_heroSpecialCriminal%d", i), type);
}

void UserOptions::setHeroSpecialHospital(int i, int type) {
    if (!writeAt(m_state.heroSpecialHospital, i, type)) return;
    writeInt(indexed("m_heroSpecialHospital%d", i), type);
}

void UserOptions::setHeroSpecialCriminalTime(int i, float t, bool storeNow) {
    if (!writeAt(m_state.heroSpecialCriminalTime, i, t)) return;
    if (storeNow) writeFloat(indexed("m_heroSpecialCriminalTime%d", i), t);
}

void UserOptions::setHeroSpecialHospitalTime(int i, float t, bool storeNow) {
    if (!writeAt(m_state.heroSpecialHospitalTime, i, t)) return;
    if (storeNow) writeFloat(indexed("m_heroSpecialHospitalTime%d", i), t);
}

void UserOptions::setQuestLv(int i, int v) {
    if (!writeAt(m_state.questLv, i, v)) return;
    writeInt(indexed("m_questLv_%d", i), v);
}

void UserOptions::setMissionLv(int i, int v) {
    if (!writeAt(m_state.missionLv, i, v)) return;
    writeInt(indexed("m_missionLv_%d", i), v);
}

int UserOptions::getScenarioState(int i) const {
    return getIsClearBeforeScenario(i) ? readAt(m_state.scenarioState, i, 0) : 1;
}

void UserOptions::setScenarioState(int i, int v) {
    if (!writeAt(m_state.scenarioState, i, v)) return;
    writeInt(indexed("m_senarioState%d", i), v);
}

void UserOptions::setOpenGoldChoco(int v) {
    m_state.openGoldChoco = v;
    writeInt("m_openGoldChoco", v);
}

void UserOptions::setOpenItemBox(int v) {
    m_state.openItemBox = v;
    writeInt("m_openItemBox", v);
}

void UserOptions::setInappFlag(int i, int v) {
    if (!writeAt(m_state.inappFlag, i, v)) return;
    writeInt(indexed("m_inappFlag%d", i), v);
}

void UserOptions::setCntFaceBookDayCnt(int v) {
    m_state.cntFaceBookDayCnt = v;
    writeInt("m_cntFaceBookDayCnt", v);
}

void UserOptions::setCntReviewDayCnt(int v) {
    m_state.cntReviewDayCnt = v;
    writeInt("m_cntReviewDayCnt", v);
}

void UserOptions::setHamerCnt(int v) {
    m_state.hamerCnt = v;
    writeInt("m_hamerCnt", v);
}

void UserOptions::setRouletteCnt(int v) {
    m_state.rouletteCnt = v;
    writeInt("m_rouletteCnt", v);
}

void UserOptions::setTowerLv(int i, int v) {
    if (!writeAt(m_state.towerLv, i, v)) return;
    writeInt(indexed("m_towerLv%d", i), v);
}

std::vector<std::string> UserOptions::splitStr(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> pieces;
    if (delimiter.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    for (size_t found = text.find(delimiter); found != std::string::npos; found = text.find(delimiter, start)) {
        pieces.push_back(text.substr(start, found - start));
        start = found + delimiter.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}
