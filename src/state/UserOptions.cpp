/*
 * Changes the player state in memory and carries the changes to the store. A typical setter writes
 * m_state and then calls storeField, which finds the table row, lets putField stage the value and
 * calls commit. A commit flushes staged changes and then runs the work queued by afterCommit,
 * unless a hold is open, in which case both wait for the last releaseCommits. Setters with a
 * storeNow flag can change memory alone, which suits timers that saveData writes later.
 */
#include "state/UserOptions.h"

#include "engine/app/Log.h"
#include "state/StoreKeys.h"
#include "state/StoredFields.h"

using store_keys::store;

UserOptions* UserOptions::makeInstance() {
    // The local static is constructed once even if several threads arrive together, and the object
    // is never deleted, so it remains usable while the program shuts down.
    static UserOptions* const instance = new UserOptions();
    // Release order makes the finished object visible to any thread that reads the pointer with
    // acquire order.
    s_instance.store(instance, std::memory_order_release);
    return instance;
}

std::string UserOptions::getAndroidKey() const {
    // The copy for the return value is made while the lock is held, so a concurrent setAndroidKey
    // cannot change the text halfway through.
    std::lock_guard<std::mutex> lock(m_androidKeyMutex);
    return m_strAndroidKey;
}

void UserOptions::setAndroidKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(m_androidKeyMutex);
    // Keeps at most kAndroidKeyLength characters; a shorter key is kept whole.
    m_strAndroidKey = key.substr(0, kAndroidKeyLength);
}

void UserOptions::logIndexOutside(int i, int size) {
    engine::log(engine::LogLevel::Warn, "=== player state index %d outside 0..%d: nothing written", i, size - 1);
}

// One call serves both ends of a queue: a product number of 0 or more is appended, and a negative
// one drops the oldest entry. After 3, 5, -1 the queue holds 5. Dropping from an empty queue does
// nothing.
void UserOptions::setBuyItem(int product) {
    if (product >= 0) {
        m_buyItems.push_back(product);
    } else if (!m_buyItems.empty()) {
        m_buyItems.pop_front();
    }
}

// Limited at the top only, and kept in memory: the field is marked kBySave, so saveData writes it.
void UserOptions::setMovingSizeCur(double v) { m_state.movingSizeCur = v > m_state.movingSizeMax ? m_state.movingSizeMax : v; }

void UserOptions::setMovingSnowAll(double v) {
    // Memory has to change first, because storeField takes the value from m_state rather than from
    // an argument. The setters below depend on the same order.
    m_state.movingSnowAll = v;
    storeField("m_movingSnowAll", 0);
}

void UserOptions::setDayType(int v) {
    m_state.dayType = v;
    storeField("m_dayType", 0);
}

void UserOptions::setBonusVer(int v) {
    m_state.bonusVer = v;
    storeField("m_bonusVer", 0);
}

void UserOptions::setNextEventCnt(int v) {
    m_state.nextEventCnt = v;
    storeField("m_nextEventCnt", 0);
}

void UserOptions::setEndingCnt(int v) {
    m_state.endingCnt = v;
    storeField("m_endingCnt", 0);
}

void UserOptions::setReturnCnt(int v) {
    m_state.returnCnt = v;
    storeField("m_returnCnt", 0);
}

void UserOptions::setEnemryCnt(int v) {
    m_state.enermyCnt = v;
    storeField("m_enermyCnt", 0);
}

void UserOptions::setEnermyRelifeFlag(int v) {
    m_state.enermyRelifeFlag = v;
    storeField("m_enermyRelifeFlag", 0);
}

void UserOptions::setEnermySafePassCnt(int v) {
    m_state.enermySafePassCnt = v;
    storeField("m_enermySafePassCnt", 0);
}

void UserOptions::setEnemryTypeMax(int v) {
    m_state.enermyTypeMax = v;
    storeField("m_enermyTypeMax", 0);
}

void UserOptions::setSelectTower(int v) {
    m_state.selectTower = v;
    storeField("m_selectTower", 0);
}

void UserOptions::setSnowMoveCnt(int v) {
    m_state.snowMoveCnt = v;
    storeField("m_cntSnowMove", 0);
}

void UserOptions::setAddPercentPower(float v) {
    m_state.addPercentPower = v;
    storeField("m_addPercentPower", 0);
}

void UserOptions::setAddPercentMoveSize(float v) {
    m_state.addPercentMoveSize = v;
    storeField("m_addPercentMoveSize", 0);
}

void UserOptions::setAddPercentHP(float v) {
    m_state.addPercentHP = v;
    storeField("m_addPercentHP", 0);
}

void UserOptions::setAddPercentDefense(float v) {
    m_state.addPercentDefense = v;
    storeField("m_addPercentDefense", 0);
}

void UserOptions::setPlusPack(float v, bool storeNow) {
    m_state.plusPack = v;
    // With storeNow false the store keeps its old value until saveData writes this kBySave field.
    if (storeNow) storeField("m_plusPack1", 0);
}

void UserOptions::setPlusPack2(float v, bool storeNow) {
    m_state.plusPack2 = v;
    if (storeNow) storeField("m_plusPack2", 0);
}

void UserOptions::setHeroLv(int type, int v) {
    // A refused index returns before storeField, so memory and store both stay as they were. The
    // other indexed setters follow the same pattern.
    if (!writeAt(m_state.heroLv, type, v)) return;
    storeField("m_heroLv_%d", type);
}

void UserOptions::setHeroCnt(int type, int v) {
    if (!writeAt(m_state.heroCnt, type, v)) return;
    storeField("m_heroCnt%d", type);
}

void UserOptions::setHeroTempCnt(int type, int v) {
    if (!writeAt(m_state.heroTempCnt, type, v)) return;
    storeField("m_heroTempCnt%d", type);
}

void UserOptions::setHeroReinForeceState(int type, int v) {
    if (!writeAt(m_state.heroReinForeceState, type, v)) return;
    storeField("m_heroReinForeceState%d", type);
}

// The three service-time setters stage without committing; the caller's next commit takes them.
void UserOptions::setHeroLimitUseTime(int type, float t, bool storeNow) {
    if (!writeAt(m_state.heroLimitUseTime, type, t)) return;
    // putField leaves the commit out. The dereference needs the pattern to match a table row
    // exactly, since findStoredField gives nullptr for an unknown one.
    if (storeNow) putField(*findStoredField("m_heroLimitUseTime%d"), type);
}

void UserOptions::setHeroLimitUseTime1(int type, int v, bool storeNow) {
    if (!writeAt(m_state.heroLimitUseTime1, type, v)) return;
    if (storeNow) putField(*findStoredField("m_heroLimitUseTimeOne%d"), type);
}

void UserOptions::setHeroLimitUseTime2(int type, int v, bool storeNow) {
    if (!writeAt(m_state.heroLimitUseTime2, type, v)) return;
    if (storeNow) putField(*findStoredField("m_heroLimitUseTimeTwo%d"), type);
}

void UserOptions::setHeroNeedTest(int type, int v) {
    if (!writeAt(m_state.heroNeedTest, type, v)) return;
    storeField("m_heroNeedTest%d", type);
}

// Counts the heroes of one type across both slot arrays: two criminal slots and one hospital slot
// holding type 4 give 3.
int UserOptions::getHeroKeepCnt(int type) const {
    if (type < 0) return 0;  // -1 marks an empty slot
    int count = 0;
    for (int i = 0; i < kKeepSlots; ++i) {
        if (m_state.heroSpecialCriminal[i] == type) ++count;
        if (m_state.heroSpecialHospital[i] == type) ++count;
    }
    return count;
}

// Sums heroCnt alone, without heroTempCnt. getEnermyBasicAttPower builds on this total, so a
// change here also shifts intruder strength.
int UserOptions::getHeroAllCnt() const {
    int total = 0;
    for (int type = 0; type < kHeroTypes; ++type) total += m_state.heroCnt[type];
    return total;
}

void UserOptions::setAchieveMent(int i, int v) {
    if (!writeAt(m_state.achieveMent, i, v)) return;
    storeField("m_achieveMent%d", i);
}

void UserOptions::setAchieveMentCnt(int i, int v) {
    if (!writeAt(m_state.achieveMentCnt, i, v)) return;
    storeField("m_achieveMentCnt%d", i);
}

void UserOptions::setHeroSpecialCriminal(int i, int type) {
    if (!writeAt(m_state.heroSpecialCriminal, i, type)) return;
    storeField("m_heroSpecialCriminal%d", i);
}

void UserOptions::setHeroSpecialHospital(int i, int type) {
    if (!writeAt(m_state.heroSpecialHospital, i, type)) return;
    storeField("m_heroSpecialHospital%d", i);
}

void UserOptions::setHeroSpecialCriminalTime(int i, float t, bool storeNow) {
    if (!writeAt(m_state.heroSpecialCriminalTime, i, t)) return;
    // Unlike the service-time setters above, this goes through storeField and therefore commits at
    // once when storeNow is set.
    if (storeNow) storeField("m_heroSpecialCriminalTime%d", i);
}

void UserOptions::setHeroSpecialHospitalTime(int i, float t, bool storeNow) {
    if (!writeAt(m_state.heroSpecialHospitalTime, i, t)) return;
    if (storeNow) storeField("m_heroSpecialHospitalTime%d", i);
}

void UserOptions::setQuestLv(int i, int v) {
    if (!writeAt(m_state.questLv, i, v)) return;
    storeField("m_questLv_%d", i);
}

void UserOptions::setMissionLv(int i, int v) {
    if (!writeAt(m_state.missionLv, i, v)) return;
    storeField("m_missionLv_%d", i);
}

int UserOptions::getScenarioState(int i) const {
    // When getIsClearBeforeScenario says no, the answer is 1 whatever is stored; the stored state
    // shows again once that check passes.
    return getIsClearBeforeScenario(i) ? readAt(m_state.scenarioState, i, 0) : 1;
}

void UserOptions::setScenarioState(int i, int v) {
    if (!writeAt(m_state.scenarioState, i, v)) return;
    storeField("m_senarioState%d", i);
}

void UserOptions::setOpenGoldChoco(int v) {
    m_state.openGoldChoco = v;
    storeField("m_openGoldChoco", 0);
}

void UserOptions::setOpenItemBox(int v) {
    m_state.openItemBox = v;
    storeField("m_openItemBox", 0);
}

void UserOptions::setInappFlag(int i, int v) {
    if (!writeAt(m_state.inappFlag, i, v)) return;
    storeField("m_inappFlag%d", i);
}

void UserOptions::setCntFaceBookDayCnt(int v) {
    m_state.cntFaceBookDayCnt = v;
    storeField("m_cntFaceBookDayCnt", 0);
}

void UserOptions::setCntReviewDayCnt(int v) {
    m_state.cntReviewDayCnt = v;
    storeField("m_cntReviewDayCnt", 0);
}

void UserOptions::setHamerCnt(int v) {
    m_state.hamerCnt = v;
    storeField("m_hamerCnt", 0);
}

void UserOptions::setRouletteCnt(int v) {
    m_state.rouletteCnt = v;
    // Stored but marked kNotRead in the table, so a load starts from the fresh value of 5 again.
    storeField("m_rouletteCnt", 0);
}

void UserOptions::setTowerLv(int i, int v) {
    if (!writeAt(m_state.towerLv, i, v)) return;
    storeField("m_towerLv%d", i);
}

// Keeps empty pieces: "a,,b" split at "," gives "a", "" and "b", and "a," gives "a" and "". The
// result has at least one piece, even for empty text.
std::vector<std::string> UserOptions::splitStr(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> pieces;
    // An empty delimiter is found at every position without moving start forward, so the loop
    // below would never end.
    if (delimiter.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    for (size_t found = text.find(delimiter); found != std::string::npos; found = text.find(delimiter, start)) {
        pieces.push_back(text.substr(start, found - start));
        // Continues behind the whole delimiter, so matches do not overlap: "aaa" split at "aa"
        // gives "" and "a".
        start = found + delimiter.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

void UserOptions::storeField(const char* key, int index) {
    const StoredField* field = findStoredField(key);
    // Catches a pattern missing from the table or an index beyond the row's count before putField
    // would use either. The value already set in memory stays.
    if (!field || !isIndex(index, field->count)) {
        engine::log(engine::LogLevel::Error, "=== player state has no stored field %s[%d]", key, index);
        return;
    }
    putField(*field, index);
    commit();
}

// Stages a single value in the store without flushing it, so several calls can share one commit.
// The detour through double loses nothing for int and float fields.
void UserOptions::putField(const StoredField& field, int index) {
    const std::string key = field.keyAt(index);
    const double value = field.valueAt(m_state, index);
    switch (field.type) {
        case StoredField::Type::Integer: store()->setIntegerForKey(key, static_cast<int>(value)); break;
        case StoredField::Type::Float: store()->setFloatForKey(key, static_cast<float>(value)); break;
        case StoredField::Type::Double: store()->setDoubleForKey(key, value); break;
    }
}

// For integer keys spelled by the caller: it goes past the field table and m_state, so no value in
// memory changes with it.
void UserOptions::setStoredInteger(const std::string& key, int value) {
    store()->setIntegerForKey(key, value);
    commit();
}

void UserOptions::setSoldierStates(int type, int ordinal, const SoldierStates& states) {
    const std::pair<const char*, bool> flags[] = {{"m_bStateNeedChoco", states.needChoco},
                                                  {"m_bStateNeedHealing", states.needHealing},
                                                  {"m_bStateAngry", states.angry},
                                                  {"m_bStateFireMode", states.fireMode}};
    for (const auto& [name, on] : flags) {
        // Spells keys such as "hero_2_0_m_bStateAngry" for type 2, ordinal 0. The four flags are
        // staged first and share the one commit after the loop.
        store()->setIntegerForKey("hero_" + std::to_string(type) + "_" + std::to_string(ordinal) + "_" + name, on ? 1 : 0);
    }
    commit();
}

// Holds are counted and may nest; each one needs its own releaseCommits, or later commits keep
// waiting.
void UserOptions::holdCommits() { ++m_commitHolds; }

void UserOptions::releaseCommits() {
    // Only the release that brings the count to 0 commits. A release without an open hold is
    // ignored, so the count cannot go negative.
    if (m_commitHolds > 0 && --m_commitHolds == 0) commit();
}

void UserOptions::commit() {
    // While held, staged values remain in the store object and queued work stays in m_afterCommit
    // until the last release.
    if (m_commitHolds > 0) return;
    // The flush is skipped when nothing has changed, and the log line appears only after a
    // successful one. The queued work below runs even if there was nothing to flush.
    if (store()->hasChanges() && store()->flush()) {
        engine::logDebug("=== committed: day %d type %d time %.9g", m_state.playTimeDayCnt, m_state.dayType,
                         static_cast<double>(m_state.playTimeDayTime));
    }
    std::vector<std::function<void()>> work;
    // The queue is emptied before any step runs, because a step may call a setter and so enter
    // commit again. Without the swap that inner commit would run the same steps a second time, and
    // a step that queued more work would alter the vector during the loop.
    work.swap(m_afterCommit);
    for (const auto& step : work) step();
}

void UserOptions::afterCommit(std::function<void()> work) {
    m_afterCommit.push_back(std::move(work));
    // With no hold open the work runs before this call returns; otherwise it waits for the last
    // release.
    if (m_commitHolds == 0) commit();
}
