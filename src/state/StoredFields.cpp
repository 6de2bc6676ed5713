/*
 * Ties store key patterns to members of the player state and moves single values between the two
 * as doubles. Each row carries a small function that yields the address of its member in a given
 * state; valueAt and setValueAt cast that address by the row's type and step to the index. A
 * setter names its row by the pattern, findStoredField returns the row, and keyAt spells the real
 * key. The table is const, so pointers to its rows stay good once it is built.
 */
#include "state/StoredFields.h"

#include <map>

#include "state/LevelManager.h"
#include "state/StoreKeys.h"
#include "state/HeroTable.h"

namespace {

using S = UserOptions::State;
using T = StoredField::Type;
// Zero, so it serves as a label for rows without kSave: their value reaches the store through the
// setter, and kSetter | kKept is the same as kKept.
constexpr unsigned kSetter = 0;
constexpr unsigned kSave = StoredField::kBySave;
constexpr unsigned kKept = StoredField::kKeptByFresh;
constexpr unsigned kNotRead = StoredField::kNotRead;

// The functions from here to five share the signature double(int) so that a row can hold any of
// them as its default. Those that give one value for all indexes leave the parameter unnamed.
double zero(int) { return 0; }
double one(int) { return 1; }
double two(int) { return 2; }
// In the criminal and hospital slots -1 marks an empty slot; 0 could not, because it is a valid
// hero type.
double none(int) { return -1; }
// A fresh state owns tower 0 at level 1, and the other towers sit at level 0.
double firstTowerOnly(int i) { return i == 0 ? 1 : 0; }
double lockedBehindTest(int type) { return heroHas(type, kHeroNeedsTest) ? 1 : 0; }
// Level 0 gives the base amount, so tower 0 starts with 3000 and the other towers start empty. The
// float cast matches the member's type.
double fullFuelOfFirst(int i) { return i == 0 ? static_cast<float>(LevelManager::getInstance()->getTowerFuel(0, 0)) : 0; }
// Default for a missing fuel key, where every tower gets its base tank (3000, 4500, 7500, 4500).
// This differs from the fresh state, which fills the first tower only, and so needs the row's last
// column.
double fullFuel(int i) { return static_cast<float>(LevelManager::getInstance()->getTowerFuel(i, 0)); }
double reloadTime(int i) { return static_cast<float>(LevelManager::getInstance()->getTowerReload(i)); }
double rouletteCoolDown(int) { return UserOptions::kRouletteCoolDown; }
double thirty(int) { return 30; }
double five(int) { return 5; }

// A lambda without captures converts to the plain function pointer that the row stores. The result
// is void*, so the compiler can no longer check that the row's Type matches the member.
#define FIELD(member) [](S& s) -> void* { return &s.member; }
// Leaves out the & so that the array decays to a pointer to its first element, which valueAt and
// setValueAt then index.
#define ARRAY(member) [](S& s) -> void* { return s.member; }

// Three things must agree in each row: the Type with the member's declared type, the count with
// the array's length, and the key with the literal its setter passes to storeField. A wrong Type
// or count would read or write the wrong memory, and a changed key leaves values saved under the
// old one unread. Defaults are stored as pointers and not called here, so building the table does
// not touch LevelManager.
const std::vector<StoredField> kFields = {
    {"m_coin", 1, T::Double, kSave, FIELD(coin), zero, nullptr},
    {"m_choco", 1, T::Double, kSave, FIELD(choco), zero, nullptr},
    {"m_reinForce", 1, T::Double, kSave, FIELD(reinForce), zero, nullptr},
    {"m_enermyCnt", 1, T::Integer, kSetter, FIELD(enermyCnt), zero, nullptr},
    {"m_enermyTypeMax", 1, T::Integer, kSetter | kKept, FIELD(enermyTypeMax), zero, nullptr},
    {"m_enermySafePassCnt", 1, T::Integer, kSetter, FIELD(enermySafePassCnt), zero, nullptr},
    {"m_selectTower", 1, T::Integer, kSetter, FIELD(selectTower), zero, nullptr},
    {"m_endingCnt", 1, T::Integer, kSetter, FIELD(endingCnt), zero, nullptr},
    {"m_returnCnt", 1, T::Integer, kSetter, FIELD(returnCnt), zero, nullptr},
    {"m_enermyRelifeFlag", 1, T::Integer, kSetter, FIELD(enermyRelifeFlag), zero, nullptr},
    {"m_towerLv%d", UserOptions::kTowers, T::Integer, kSetter, ARRAY(towerLv), firstTowerOnly, nullptr},
    {"m_heroLv_%d", UserOptions::kHeroTypes, T::Integer, kSetter, ARRAY(heroLv), zero, nullptr},
    {"m_heroCnt%d", UserOptions::kHeroTypes, T::Integer, kSetter, ARRAY(heroCnt), zero, nullptr},
    {"m_heroTempCnt%d", UserOptions::kHeroTypes, T::Integer, kSetter, ARRAY(heroTempCnt), zero, nullptr},
    {"m_heroReinForeceState%d", UserOptions::kHeroTypes, T::Integer, kSetter, ARRAY(heroReinForeceState), none, nullptr},
    {"m_heroReinForeceTime%d", UserOptions::kHeroTypes, T::Float, kSave, ARRAY(heroReinForeceTime), zero, nullptr},
    {"m_heroLimitUseTime%d", UserOptions::kHeroTypes, T::Float, kSave, ARRAY(heroLimitUseTime), zero, nullptr},
    {"m_heroLimitUseTimeOne%d", UserOptions::kHeroTypes, T::Integer, kSave, ARRAY(heroLimitUseTime1), zero, nullptr},
    {"m_heroLimitUseTimeTwo%d", UserOptions::kHeroTypes, T::Integer, kSave, ARRAY(heroLimitUseTime2), zero, nullptr},
    {"m_heroNeedTest%d", UserOptions::kHeroTypes, T::Integer, kSetter, ARRAY(heroNeedTest), lockedBehindTest, nullptr},
    {"m_towerFuel%d", UserOptions::kTowers, T::Float, kSave, ARRAY(towerFuel), fullFuelOfFirst, fullFuel},
    {"m_towerFuelRefillTime%d", UserOptions::kTowers, T::Float, kSave, ARRAY(towerFuelRefillTime), zero, nullptr},
    {"m_towerReloadWait%d", UserOptions::kTowers, T::Float, kSave, ARRAY(towerReloadWait), reloadTime, nullptr},
    {"m_towerReload%d", UserOptions::kTowers, T::Float, kSave, ARRAY(towerReload), zero, nullptr},
    {"m_questLv_%d", UserOptions::kQuests, T::Integer, kSetter, ARRAY(questLv), zero, nullptr},
    {"m_timeQuest_%d", UserOptions::kQuests, T::Float, kSave, ARRAY(timeQuest), zero, nullptr},
    {"m_missionLv_%d", UserOptions::kMissions, T::Integer, kSetter, ARRAY(missionLv), zero, nullptr},
    {"m_timeMission_%d", UserOptions::kMissions, T::Float, kSave, ARRAY(timeMission), zero, nullptr},
    {"m_addEventBonus%d", UserOptions::kEventBonuses, T::Float, kSave, ARRAY(eventBonusTime), zero, nullptr},
    {"m_heroSpecialCriminal%d", UserOptions::kKeepSlots, T::Integer, kSetter, ARRAY(heroSpecialCriminal), none, nullptr},
    {"m_heroSpecialCriminalTime%d", UserOptions::kKeepSlots, T::Float, kSave, ARRAY(heroSpecialCriminalTime), zero, nullptr},
    {"m_heroSpecialHospital%d", UserOptions::kKeepSlots, T::Integer, kSetter, ARRAY(heroSpecialHospital), none, nullptr},
    {"m_heroSpecialHospitalTime%d", UserOptions::kKeepSlots, T::Float, kSave, ARRAY(heroSpecialHospitalTime), zero, nullptr},
    {"m_senarioState%d", UserOptions::kScenarios, T::Integer, kSetter, ARRAY(scenarioState), zero, nullptr},
    {"m_dayType", 1, T::Integer, kSetter, FIELD(dayType), zero, nullptr},
    {"m_addPercentPower", 1, T::Float, kSetter, FIELD(addPercentPower), one, nullptr},
    {"m_addPercentMoveSize", 1, T::Float, kSetter, FIELD(addPercentMoveSize), one, nullptr},
    {"m_addPercentHP", 1, T::Float, kSetter, FIELD(addPercentHP), one, nullptr},
    {"m_addPercentDefense", 1, T::Float, kSetter, FIELD(addPercentDefense), one, nullptr},
    {"m_movingSnowCur", 1, T::Double, kSave, FIELD(movingSnowCur), zero, nullptr},
    {"m_movingSnowAll", 1, T::Double, kSetter, FIELD(movingSnowAll), zero, nullptr},
    {"m_cntSnowMove", 1, T::Integer, kSetter, FIELD(snowMoveCnt), zero, nullptr},
    {"m_bonusVer", 1, T::Integer, kSave, FIELD(bonusVer), two, nullptr},
    {"m_nextEventCnt", 1, T::Integer, kSetter, FIELD(nextEventCnt), two, nullptr},
    {"m_cntFaceBookDayCnt", 1, T::Integer, kSetter | kKept, FIELD(cntFaceBookDayCnt), zero, nullptr},
    {"m_cntReviewDayCnt", 1, T::Integer, kSetter | kKept, FIELD(cntReviewDayCnt), zero, nullptr},
    {"m_hamerCnt", 1, T::Integer, kSetter, FIELD(hamerCnt), thirty, nullptr},
    {"PlayTimeDayCnt", 1, T::Integer, kSave, FIELD(playTimeDayCnt), zero, nullptr},
    {"m_plusPackTime1", 1, T::Integer, kSave, FIELD(plusPackTime1), zero, nullptr},
    {"m_plusPackTime2", 1, T::Integer, kSave, FIELD(plusPackTime2), zero, nullptr},
    {"m_plusPack2Time1", 1, T::Integer, kSave | kKept, FIELD(plusPack2Time1), zero, nullptr},
    {"m_plusPack2Time2", 1, T::Integer, kSave | kKept, FIELD(plusPack2Time2), zero, nullptr},
    {"m_playTimeDayTime", 1, T::Float, kSave, FIELD(playTimeDayTime), zero, nullptr},
    {"m_movingSizeCur", 1, T::Double, kSave, FIELD(movingSizeCur), zero, nullptr},
    {"m_plusPack1", 1, T::Float, kSave, FIELD(plusPack), zero, nullptr},
    {"m_plusPack2", 1, T::Float, kSave, FIELD(plusPack2), zero, nullptr},
    {"m_shopContinueTime%d", UserOptions::kShopItems, T::Float, kSave, ARRAY(shopContinueTime), zero, nullptr},
    {"m_shopContinueTimeOne%d", UserOptions::kShopItems, T::Integer, kSave, ARRAY(shopContinueTime1), zero, nullptr},
    {"m_shopContinueTimeTwo%d", UserOptions::kShopItems, T::Integer, kSave, ARRAY(shopContinueTime2), zero, nullptr},
    {"m_openGoldChoco", 1, T::Integer, kSetter, FIELD(openGoldChoco), zero, nullptr},
    {"m_openItemBox", 1, T::Integer, kSetter, FIELD(openItemBox), zero, nullptr},
    {"m_inappFlag%d", UserOptions::kInappProducts, T::Integer, kSetter, ARRAY(inappFlag), zero, nullptr},
    {"m_timeMiniGame%d", UserOptions::kMiniGameTimers, T::Float, kSave, ARRAY(timeMiniGame), rouletteCoolDown, nullptr},
    {"m_rouletteCnt", 1, T::Integer, kSetter | kNotRead, FIELD(rouletteCnt), five, nullptr},
    {"m_achieveMent%d", UserOptions::kAchievements, T::Integer, kSetter, ARRAY(achieveMent), zero, nullptr},
    {"m_achieveMentCnt%d", UserOptions::kAchievements, T::Integer, kSetter, ARRAY(achieveMentCnt), zero, nullptr},
};

#undef FIELD
#undef ARRAY

}  // namespace

std::string StoredField::keyAt(int index) const {
    // A key without '%' is returned as it stands and the index is ignored, so single fields use
    // index 0. "m_heroLv_%d" with index 3 becomes "m_heroLv_3".
    return std::string(key).find('%') == std::string::npos ? std::string(key) : store_keys::indexed(key, index);
}

// A double holds every 32-bit int and every float exactly, so one return type serves all three
// kinds without loss. The index is not checked here; the caller keeps it within 0..count − 1, as
// storeField does before it calls putField.
double StoredField::valueAt(const UserOptions::State& state, int index) const {
    // The address function takes a mutable state because setValueAt shares it; the const is cast
    // away just to get the address, and the value is only read.
    void* at = address(const_cast<UserOptions::State&>(state));
    switch (type) {
        case Type::Integer: return static_cast<const int*>(at)[index];
        case Type::Float: return static_cast<const float*>(at)[index];
        case Type::Double: return static_cast<const double*>(at)[index];
    }
    // Reached only if type holds none of the three enumerators.
    return 0;
}

// Narrows to the member's type: 2.9 written to an Integer field is stored as 2. As with valueAt,
// the index must already be in range.
void StoredField::setValueAt(UserOptions::State& state, int index, double value) const {
    void* at = address(state);
    switch (type) {
        case Type::Integer: static_cast<int*>(at)[index] = static_cast<int>(value); break;
        case Type::Float: static_cast<float*>(at)[index] = static_cast<float>(value); break;
        case Type::Double: static_cast<double*>(at)[index] = value; break;
    }
}

const std::vector<StoredField>& storedFields() { return kFields; }

// Looks up the pattern, not a spelled key: "m_heroLv_%d" finds its row while "m_heroLv_3" gives
// nullptr.
const StoredField* findStoredField(const std::string& key) {
    // Built on the first call, and C++ makes that initialisation happen once even if threads
    // arrive together. Later calls only search the map.
    static const std::map<std::string, const StoredField*> byKey = [] {
        std::map<std::string, const StoredField*> table;
        // If two rows had the same pattern, the later one would replace the earlier here, so each
        // key must stay unique in the table.
        for (const StoredField& field : kFields) table[field.key] = &field;
        return table;
    }();
    auto it = byKey.find(key);
    return it == byKey.end() ? nullptr : it->second;
}
