#pragma once
// The player's persistent state: currencies, roster, levels, timers, story progress and the
// transient flags through which host callbacks and popups talk to the frame loop.
// Every store write of the game goes through here. Setters of most fields write their store key
// and commit; timers and position-like values are written by saveData. While a frame holds the
// commits (FrameCommit), all writes of the frame are committed together when it ends, so the
// store never holds half of a change. Belongs to the game thread and to whoever holds the
// game-state lock (host events are applied under it); only the device key may be set from
// any thread.
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

struct StoredField;

// The three currencies the player holds: coins, chocolate and reinforcement stones.
enum class Currency { Coin, Choco, Stone };

// When a payment is covered by the balance.
enum class PaymentRule {
    Covered,      // the balance is at least the amount
    WholeUnits,   // the balance's whole units are at least the amount; its fraction is dropped
    AnyPositive,  // any balance above zero (a soldier's chocolate); the balance may go below zero
};

class UserOptions {
public:
    static constexpr int kHeroTypes = 24;
    static constexpr int kSoundActions = 7;
    static constexpr int kAchievements = 10;
    static constexpr int kKeepSlots = 20;
    static constexpr int kQuests = 16;
    static constexpr int kMissions = 14;
    static constexpr int kShopItems = 11;
    static constexpr int kScenarios = 13;
    static constexpr int kInappProducts = 10;
    static constexpr int kTowers = 4;
    static constexpr int kEventBonuses = 2;
    static constexpr int kMiniGameTimers = 1;
    static constexpr int kAndroidKeyLength = 200;
    static constexpr double kMovingSizeMax = 400000;
    static constexpr float kRouletteCoolDown = 1800;

    // Asked for many times a frame: once made, one load.
    static UserOptions* getInstance() {
        UserOptions* made = s_instance.load(std::memory_order_acquire);
        return made ? made : makeInstance();
    }

    void loadData();
    void saveData();
    void initOptions();
    void clearAll();
    void saveCoinData();
    // The start-over popup's reset: a fresh state that keeps the choco balance.
    void resetForNewGame();

    double balance(Currency currency) const;
    // Every payment of the game: takes `amount` of `currency` and returns true when `rule` finds
    // it covered; otherwise takes nothing, runs `refused` (what the player is shown, if anything)
    // and returns false.
    bool spend(Currency currency, double amount, const std::function<void()>& refused = {},
               PaymentRule rule = PaymentRule::Covered);
    // Every reward of the game, while it is loaded.
    void grant(Currency currency, double amount);

    // Add to a stored currency before the game is loaded (title scene rewards).
    void setLoadAndAddCoin(double amount);
    void setLoadAndAddChoco(double amount);
    void setLoadAndAddStone(double amount);

    // The version of the stored layout, written under "save_format" by every save; a save without
    // the key is of the same layout.
    static constexpr int kSaveFormat = 1;

    // Commits the store's staged writes, unless a frame holds them: then the frame's end does.
    void commit();
    // Runs `work` right after the next commit (at once, after committing, when nothing holds it).
    void afterCommit(std::function<void()> work);
    // While held, commits wait; the outermost release commits everything staged.
    void holdCommits();
    void releaseCommits();
    // Holds the commits for one frame of the game.
    class FrameCommit {
    public:
        FrameCommit() { getInstance()->holdCommits(); }
        ~FrameCommit() { getInstance()->releaseCommits(); }
        FrameCommit(const FrameCommit&) = delete;
        FrameCommit& operator=(const FrameCommit&) = delete;
    };

    // Store keys kept outside the player's fields (title rewards taken, the sound setting, ...).
    void setStoredInteger(const std::string& key, int value);
    // The special states of one soldier, under "hero_<type>_<ordinal>_m_bState...".
    struct SoldierStates {
        bool needChoco = false;
        bool needHealing = false;
        bool angry = false;
        bool fireMode = false;
    };
    void setSoldierStates(int type, int ordinal, const SoldierStates& states);

    static std::vector<std::string> splitStr(const std::string& text, const std::string& delimiter);

    // Test seams: back to the just-created state (flags false, fields zero, no pending
    // purchase), and holding the saving flag as a running save does.
    void resetForTests();
    void setSavingForTests(bool saving) { m_bSaving = saving; }

    void setRunEnough(bool v) { m_bRunEnough = v; }

    // Frame-loop flags and the host hand-over.
    bool getRefreshChoco() const { return m_bRefreshChoco; }
    void setRefreshChoco(bool v) { m_bRefreshChoco = v; }
    // Completed purchases wait in the order they came: getBuyItem is the oldest, -1 none;
    // setBuyItem(product) queues one behind the others, setBuyItem(-1) drops the oldest.
    int getBuyItem() const { return m_buyItems.empty() ? -1 : m_buyItems.front(); }
    void setBuyItem(int product);
    bool getStartSave() const { return m_bStartSave; }
    void setStartSave(bool v) { m_bStartSave = v; }
    bool getShowExit() const { return m_bShowExit; }
    void setShowExit(bool v) { m_bShowExit = v; }
    std::string getAndroidKey() const;
    void setAndroidKey(const std::string& key);  // cut to 200 characters

    int getIntroFlag() const { return m_state.introFlag; }
    void setIntroFlag(int v) { m_state.introFlag = v; }
    float getPlayBackMusic() const { return m_state.playBackMusic; }
    void setPlayBackMusic(float v) { m_state.playBackMusic = v; }

    // Currencies (written by saveData).
    double getCoin() const { return m_state.coin; }
    void setCoin(double v) { m_state.coin = v; }
    double getChoco() const { return m_state.choco; }
    void setChoco(double v) { m_state.choco = v; }
    double getReinForece() const { return m_state.reinForce; }
    void setReinForece(double v) { m_state.reinForce = v; }

    // Campaign distance and snow.
    double getMovingSizeMax() const { return m_state.movingSizeMax; }
    double getMovingSizeCur() const { return m_state.movingSizeCur; }
    void setMovingSizeCur(double v);  // clamped to the max
    double getMovingSnowCur() const { return m_state.movingSnowCur; }
    void setMovingSnowCur(double v) { m_state.movingSnowCur = v; }
    double getMovingSnowAll() const { return m_state.movingSnowAll; }
    void setMovingSnowAll(double v);

    // Day clock and counters.
    int getPlayTimeDayCnt() const { return m_state.playTimeDayCnt; }
    void setPlayTimeDayCnt(int v) { m_state.playTimeDayCnt = v; }
    float getPlayTimeDayTime() const { return m_state.playTimeDayTime; }
    void setPlayTimeDayTime(float v) { m_state.playTimeDayTime = v; }
    int getDayType() const { return m_state.dayType; }
    void setDayType(int v);
    int getBonusVer() const { return m_state.bonusVer; }
    void setBonusVer(int v);
    int getNextEventCnt() const { return m_state.nextEventCnt; }
    void setNextEventCnt(int v);
    int getEndingCnt() const { return m_state.endingCnt; }
    void setEndingCnt(int v);
    int getReturnCnt() const { return m_state.returnCnt; }
    void setReturnCnt(int v);

    // Intruders.
    int getEnermyCnt() const { return m_state.enermyCnt; }
    void setEnemryCnt(int v);
    int getEnermyRelifeFlag() const { return m_state.enermyRelifeFlag; }
    void setEnermyRelifeFlag(int v);
    int getEnermySafePassCnt() const { return m_state.enermySafePassCnt; }
    void setEnermySafePassCnt(int v);
    int getEnermyTypeMax() const { return m_state.enermyTypeMax; }
    void setEnemryTypeMax(int v);

    int getSelectTower() const { return m_state.selectTower; }
    void setSelectTower(int v);
    int getSnowMoveCnt() const { return m_state.snowMoveCnt; }
    void setSnowMoveCnt(int v);

    // Bonus factors.
    float getAddPercentPower() const { return m_state.addPercentPower; }
    void setAddPercentPower(float v);
    float getAddPercentMoveSize() const { return m_state.addPercentMoveSize; }
    void setAddPercentMoveSize(float v);
    float getAddPercentHP() const { return m_state.addPercentHP; }
    void setAddPercentHP(float v);
    float getAddPercentDefense() const { return m_state.addPercentDefense; }
    void setAddPercentDefense(float v);

    // Plus packs and their wall-clock stamps (day key, second-of-day).
    float getPlusPack() const { return m_state.plusPack; }
    void setPlusPack(float v, bool store);
    int getPlusPackTime1() const { return m_state.plusPackTime1; }
    void setPlusPackTime1(int v) { m_state.plusPackTime1 = v; }
    int getPlusPackTime2() const { return m_state.plusPackTime2; }
    void setPlusPackTime2(int v) { m_state.plusPackTime2 = v; }
    float getPlusPack2() const { return m_state.plusPack2; }
    void setPlusPack2(float v, bool store);
    int getPlusPack2Time1() const { return m_state.plusPack2Time1; }
    void setPlusPack2Time1(int v) { m_state.plusPack2Time1 = v; }
    int getPlusPack2Time2() const { return m_state.plusPack2Time2; }
    void setPlusPack2Time2(int v) { m_state.plusPack2Time2 = v; }

    float getEventBonusTime(int i) const { return readAt(m_state.eventBonusTime, i, 0); }
    void setEventBonusTime(int i, float t) { writeAt(m_state.eventBonusTime, i, t); }

    // Roster by hero type.
    int getHeroLv(int type) const { return readAt(m_state.heroLv, type, 0); }
    void setHeroLv(int type, int v);
    int getHeroCnt(int type) const { return readAt(m_state.heroCnt, type, 0); }
    void setHeroCnt(int type, int v);
    int getHeroTempCnt(int type) const { return readAt(m_state.heroTempCnt, type, 0); }
    void setHeroTempCnt(int type, int v);
    int getHeroReinForeceState(int type) const { return readAt(m_state.heroReinForeceState, type, -1); }
    void setHeroReinForeceState(int type, int v);
    float getHeroReinForeceTime(int type) const { return readAt(m_state.heroReinForeceTime, type, 0); }
    void setHeroReinForeceTime(int type, float t) { writeAt(m_state.heroReinForeceTime, type, t); }
    float getHeroLimitUseTime(int type) const { return readAt(m_state.heroLimitUseTime, type, 0); }
    void setHeroLimitUseTime(int type, float t, bool store);
    int getHeroLimitUseTime1(int type) const { return readAt(m_state.heroLimitUseTime1, type, 0); }
    void setHeroLimitUseTime1(int type, int v, bool store);
    int getHeroLimitUseTime2(int type) const { return readAt(m_state.heroLimitUseTime2, type, 0); }
    void setHeroLimitUseTime2(int type, int v, bool store);
    int getHeroNeedTest(int type) const { return readAt(m_state.heroNeedTest, type, 0); }
    void setHeroNeedTest(int type, int v);

    int getHeroKeepCnt(int type) const;  // jail and hospital slots holding the type
    int getHeroAllCnt(int type) const { return getHeroCnt(type) + getHeroKeepCnt(type); }
    int getHeroAllCnt() const;           // soldiers on the base, all types

    int getAchieveMent(int i) const { return readAt(m_state.achieveMent, i, 0); }
    void setAchieveMent(int i, int v);
    int getAchieveMentCnt(int i) const { return readAt(m_state.achieveMentCnt, i, 0); }
    void setAchieveMentCnt(int i, int v);

    // Jail and hospital slots: hero type or -1, and remaining time.
    int getHeroSpecialCriminal(int i) const { return readAt(m_state.heroSpecialCriminal, i, -1); }
    void setHeroSpecialCriminal(int i, int type);
    int getHeroSpecialHospital(int i) const { return readAt(m_state.heroSpecialHospital, i, -1); }
    void setHeroSpecialHospital(int i, int type);
    float getHeroSpecialCriminalTime(int i) const { return readAt(m_state.heroSpecialCriminalTime, i, 0); }
    void setHeroSpecialCriminalTime(int i, float t, bool store);
    float getHeroSpecialHospitalTime(int i) const { return readAt(m_state.heroSpecialHospitalTime, i, 0); }
    void setHeroSpecialHospitalTime(int i, float t, bool store);

    // Quests and training missions.
    int getQuestLv(int i) const { return readAt(m_state.questLv, i, 0); }
    void setQuestLv(int i, int v);
    float getTimeQuest(int i) const { return readAt(m_state.timeQuest, i, 0); }
    void setTimeQuest(int i, float t) { writeAt(m_state.timeQuest, i, t); }
    int getMissionLv(int i) const { return readAt(m_state.missionLv, i, 0); }
    void setMissionLv(int i, int v);
    float getTimeMission(int i) const { return readAt(m_state.timeMission, i, 0); }
    void setTimeMission(int i, float t) { writeAt(m_state.timeMission, i, t); }

    // Shop item timers and their stamps.
    float getShopContinueTime(int i) const { return readAt(m_state.shopContinueTime, i, 0); }
    void setShopContinueTime(int i, float t) { writeAt(m_state.shopContinueTime, i, t); }
    int getShopContinueTime1(int i) const { return readAt(m_state.shopContinueTime1, i, 0); }
    void setShopContinueTime1(int i, int v) { writeAt(m_state.shopContinueTime1, i, v); }
    int getShopContinueTime2(int i) const { return readAt(m_state.shopContinueTime2, i, 0); }
    void setShopContinueTime2(int i, int v) { writeAt(m_state.shopContinueTime2, i, v); }

    // Story: chapter i > 0 reads as 1 until chapter i - 1 is cleared (5).
    int getScenarioState(int i) const;
    void setScenarioState(int i, int v);
    bool getIsClearBeforeScenario(int i) const { return i <= 0 || readAt(m_state.scenarioState, i - 1, 0) == 5; }
    int getOpenGoldChoco() const { return m_state.openGoldChoco; }
    void setOpenGoldChoco(int v);
    int getOpenItemBox() const { return m_state.openItemBox; }
    void setOpenItemBox(int v);
    int getInappFlag(int i) const { return readAt(m_state.inappFlag, i, 0); }
    void setInappFlag(int i, int v);

    float getTimePlaySound(int kind, int action) const {
        if (!isIndex(kind, kHeroTypes) || !isIndex(action, kSoundActions)) return 0.0f;
        return m_state.timePlaySound[kind * kSoundActions + action];
    }
    void setTimePlaySound(int kind, int action, float t) {
        if (!isIndex(kind, kHeroTypes)) return;
        if (!isIndex(action, kSoundActions)) {
            logIndexOutside(action, kSoundActions);
            return;
        }
        m_state.timePlaySound[kind * kSoundActions + action] = t;
    }
    // Every sound cool-down of the first `kinds` kinds moved on by dt (the field does it each frame:
    // one flat pass over the kinds' rows, four at a time so the compiler adds them together).
    void advanceTimePlaySound(int kinds, float dt) {
        const int count = (kinds < 0 ? 0 : kinds < kHeroTypes ? kinds : kHeroTypes) * kSoundActions;
        int i = 0;
        for (; i + 4 <= count; i += 4) {
            for (int j = 0; j < 4; ++j) m_state.timePlaySound[i + j] += dt;
        }
        for (; i < count; ++i) m_state.timePlaySound[i] += dt;
    }

    float getTimeMiniGame(int i) const { return readAt(m_state.timeMiniGame, i, 0); }
    void setTimeMiniGame(int i, float t) { writeAt(m_state.timeMiniGame, i, t); }
    int getCntFaceBookDayCnt() const { return m_state.cntFaceBookDayCnt; }
    void setCntFaceBookDayCnt(int v);
    int getCntReviewDayCnt() const { return m_state.cntReviewDayCnt; }
    void setCntReviewDayCnt(int v);
    int getHamerCnt() const { return m_state.hamerCnt; }
    void setHamerCnt(int v);
    int getRouletteCnt() const { return m_state.rouletteCnt; }
    void setRouletteCnt(int v);

    // Towers.
    int getTowerLv(int i) const { return readAt(m_state.towerLv, i, 0); }
    void setTowerLv(int i, int v);
    float getTowerFuel(int i) const { return readAt(m_state.towerFuel, i, 0); }
    void setTowerFuel(int i, float v) { writeAt(m_state.towerFuel, i, v); }
    float getTowerFuelRefillTime(int i) const { return readAt(m_state.towerFuelRefillTime, i, 0); }
    void setTowerFuelRefillTime(int i, float v) { writeAt(m_state.towerFuelRefillTime, i, v); }
    float getTowerReloadWait(int i) const { return readAt(m_state.towerReloadWait, i, 0); }
    void setTowerReloadWait(int i, float v) { writeAt(m_state.towerReloadWait, i, v); }
    float getTowerReload(int i) const { return readAt(m_state.towerReload, i, 0); }
    void setTowerReload(int i, float v) { writeAt(m_state.towerReload, i, v); }

    // Everything but the flags, zero when created; reset in one assignment by initOptions. Its
    // stored fields are listed in StoredFields.
    struct State {
        int introFlag = 0;
        float playBackMusic = 0;
        double coin = 0;
        double choco = 0;
        double reinForce = 0;
        double movingSizeMax = 0;
        double movingSizeCur = 0;
        double movingSnowCur = 0;
        double movingSnowAll = 0;
        int playTimeDayCnt = 0;
        float playTimeDayTime = 0;
        int dayType = 0;
        int bonusVer = 0;
        int nextEventCnt = 0;
        int endingCnt = 0;
        int returnCnt = 0;
        int enermyCnt = 0;
        int enermyRelifeFlag = 0;
        int enermySafePassCnt = 0;
        int enermyTypeMax = 0;
        int selectTower = 0;
        int snowMoveCnt = 0;
        float addPercentPower = 0;
        float addPercentMoveSize = 0;
        float addPercentHP = 0;
        float addPercentDefense = 0;
        float plusPack = 0;
        int plusPackTime1 = 0;
        int plusPackTime2 = 0;
        float plusPack2 = 0;
        int plusPack2Time1 = 0;
        int plusPack2Time2 = 0;
        float eventBonusTime[kEventBonuses] = {};
        int heroLv[kHeroTypes] = {};
        int heroCnt[kHeroTypes] = {};
        int heroTempCnt[kHeroTypes] = {};
        int heroReinForeceState[kHeroTypes] = {};
        float heroReinForeceTime[kHeroTypes] = {};
        float heroLimitUseTime[kHeroTypes] = {};
        int heroLimitUseTime1[kHeroTypes] = {};
        int heroLimitUseTime2[kHeroTypes] = {};
        int heroNeedTest[kHeroTypes] = {};
        int achieveMent[kAchievements] = {};
        int achieveMentCnt[kAchievements] = {};
        int heroSpecialCriminal[kKeepSlots] = {};
        int heroSpecialHospital[kKeepSlots] = {};
        float heroSpecialCriminalTime[kKeepSlots] = {};
        float heroSpecialHospitalTime[kKeepSlots] = {};
        int questLv[kQuests] = {};
        float timeQuest[kQuests] = {};
        int missionLv[kMissions] = {};
        float timeMission[kMissions] = {};
        float shopContinueTime[kShopItems] = {};
        int shopContinueTime1[kShopItems] = {};
        int shopContinueTime2[kShopItems] = {};
        int scenarioState[kScenarios] = {};
        int openGoldChoco = 0;
        int openItemBox = 0;
        int inappFlag[kInappProducts] = {};
        float timePlaySound[kHeroTypes * kSoundActions] = {};  // kind by kind, kSoundActions each
        float timeMiniGame[kMiniGameTimers] = {};
        int cntFaceBookDayCnt = 0;
        int cntReviewDayCnt = 0;
        int hamerCnt = 0;
        int rouletteCnt = 0;
        int towerLv[kTowers] = {};
        float towerFuel[kTowers] = {};
        float towerFuelRefillTime[kTowers] = {};
        float towerReloadWait[kTowers] = {};
        float towerReload[kTowers] = {};
    };

private:
    UserOptions() = default;
    static UserOptions* makeInstance();
    static inline std::atomic<UserOptions*> s_instance{nullptr};
    void storeField(const char* key, int index);
    void putField(const StoredField& field, int index);
    void readStoredState();

    // Indexed accessors never reach outside their arrays: a read outside gives the fresh
    // default, a write outside changes nothing and is logged.
    static bool isIndex(int i, int size) { return i >= 0 && i < size; }
    static void logIndexOutside(int i, int size);
    template <class T, int N>
    static T readAt(const T (&array)[N], int i, std::type_identity_t<T> fallback) {
        return isIndex(i, N) ? array[i] : fallback;
    }
    template <class T, int N>
    static bool writeAt(T (&array)[N], int i, std::type_identity_t<T> value) {
        if (!isIndex(i, N)) {
            logIndexOutside(i, N);
            return false;
        }
        array[i] = value;
        return true;
    }
    void expireLimitedHeroes();
    void setFreshValues();
    void setLoadAndAdd(const char* initKey, const char* valueKey, double amount, double& field);

    bool m_bLoaded = false;
    bool m_bRunEnough = false;
    bool m_bSaving = false;
    bool m_bRefreshChoco = false;
    std::deque<int> m_buyItems;
    bool m_bStartSave = false;
    bool m_bShowExit = false;
    mutable std::mutex m_androidKeyMutex;
    std::string m_strAndroidKey;
    int m_commitHolds = 0;
    std::vector<std::function<void()>> m_afterCommit;

    State m_state;
};
