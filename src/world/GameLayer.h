#pragma once
// The game field: owns every unit on it (each also a child node of this layer), the seven map
// panels with their snow, the tent and the tower, and runs its parts of the game scene's step.
// Its work is split by concern over several source files (frame loop, day clock, snow, soldiers,
// intruders, missiles, combat, the tower, civilians, field items).
#include <vector>

#include "engine/core/Layer.h"
#include "world/AutosaveClock.h"
#include "world/FieldView.h"
#include "world/FieldIndex.h"
#include "world/UnitList.h"

namespace engine {
class LabelAtlas;
class ParticleSystem;
class Scene;
class Sprite;
}
class HudView;
class MenuView;
class Enermy;
class Hero;
class Item;
class Missile;
class People;

class GameLayer : public engine::Layer, public FieldView {
public:
    static constexpr int kPanelCount = 7;
    static constexpr int kWaveCheckpoints = 6;
    static constexpr float kDayLength = 420;
    static constexpr float kNightLength = 300;

    // One map panel: background picture and its snow.
    struct Panel {
        int imageIndex = 0;   // 0..4
        int snowKind = 2;     // 0 no snow, 1 the snow edge, 2 full snow
        float snowWidth = 0;  // width still drawn on a full-snow panel
        engine::Sprite* background = nullptr;
        engine::Sprite* snow = nullptr;
    };

    // A wave's size for `workers` working soldiers: intruders due and the intruder type maximum.
    struct WaveSize {
        int count = 0;
        int typeMax = 0;
    };

    // The game scene: background, field, menu and HUD layers, wired together.
    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<GameLayer> create();
    ~GameLayer() override;
    bool init() override;

    void setGameUILayer(HudView* hud) { m_hud = hud; }
    void setMakeArmorLayer(MenuView* menu) { m_menu = menu; }

    // ---- the field's parts of the game scene's step, in the order the scene runs them ----------
    // Host events, the map scroll, sound cool-downs and the story; false when the frame stops here.
    bool runFrameOpening(float dt);
    // Jail and hospital time, event bonuses.
    void runcheckSpecial(float dt);
    void runcheckEventBonus(float dt);
    // When no popup holds the field: the campaign end, the simulation, the day clock, shop timers.
    void runFrameField(float dt);
    // Every 30 s of play the world saves (and every ten minutes the store's backup is refreshed).
    void runcheckAutosave(float dt);

    // ---- what the HUD and the menu may ask (FieldView) ----------------------------------------
    void saveData() override;
    void removeAllSp() override;
    void callBackShowAd(engine::Node* sender) override;
    void refreshHeroByDayState() override;
    void setLoadSnowMoved() override;
    Hero* setMakeGameHero(int type) override;
    void removeHeroByType(int type) override;
    void setHeroHealingAll() override;
    void setRelifeHero() override;
    void setRandomRemoveHero() override;
    void setTowerMoveMode() override;
    void setFireMode() override;
    void addEffectFireMode() override;
    void setAddItem() override;
    void setAddItemBox() override;
    void addEffectEvent(int kind) override;
    void setScenarioMakeTruck() override;
    void setScenarioTurn3Hero() override;
    void setClickEvent(engine::Vec2 location) override;
    void setScrollSpeed(float) override {}

private:
    friend class GameLayerAccess;

    HudView* getGameUILayer() const { return m_hud; }
    MenuView* getMakeArmorLayer() const { return m_menu; }

    // ---- lifecycle, saving, removal -------------------------------------------------------
    void removeHero(Hero* hero);
    void removeEnermy(Enermy* enermy);
    void removeAllHero();
    void removeAllItem();
    void removeAllEnermy();
    void removeAllEnermyMissile();
    void removeAllHeroMissile();
    void removeItem(Item* item);
    void removePeople(People* people);
    void removeAllPeople();
    void removeAllScenario();
    // ---- the opening's staging (the story dialogue is the HUD's) -------------------------------
    // Action callback a second after the squad arrived: the hand-over to real soldiers.
    void callBackScenarioTruckLeave();
    // The opening's first squad: five soldiers where the arriving story units stop.
    void setScenarioMake3Hero();
    // Saves the world (soldiers' states, then the player state) without moving the autosave clock.
    void saveWorld();
    void removeAllSnowEffect();
    void runcheckGameEnd(float dt);
    bool isEnded() const { return m_ended; }
    static const char* getLeaderboardId();

    // ---- work of later subsystems called by the frame loop -----------------------------------
    void runcheckItem(float dt);
    void runCheckEnermy(float dt);
    void runCheckEnermyMissile(float dt);
    void runCheckHeroMissile(float dt);
    void runCheckTower(float dt);
    void runCheckPeople(float dt);
    void runcheckScenario(float dt);
    bool setCheckBonusCoin();
    void setTowerReloadMode();
    void setTowerFireMode();
    void setTowerFireAni();
    void setTowerFireMissile();
    int getTowerMode() const { return m_towerMode; }
    int getTowerShotCnt() const { return m_towerShotCnt; }
    engine::Sprite* getTower() const { return m_tower; }
    engine::Sprite* getTowerWeapon() const { return m_towerWeapon; }
    engine::Sprite* getTowerReloadMark() const { return m_towerReload; }
    engine::LabelAtlas* getTowerNumber() const { return m_towerNum; }

    // ---- day clock, waves, passing the day -------------------------------------------------
    void runcheckPlayTime(float dt);
    void setChangeDayType();
    void setInitMakeEnermyMap();
    void setPassTheDay();
    void setWaveAnnounce();
    void runcheckShopTime(float dt);
    // Day or night work on: the field moves.
    bool isFieldActive() const;
    bool isNightWork() const;
    static WaveSize drawWaveSize(int workers, int passed, int missionLevel);
    int getMusicPhase() const { return m_musicPhase; }
    int getNeedChocoCountdown() const { return m_needChocoCountdown; }
    engine::ParticleSystem* getFireEffect() const { return m_fireEffect; }

    // ---- snow field and map movement -------------------------------------------------------
    void setChangeMap(int night);
    void runCheckSnowMove(float dt);
    void runCheckGameMove(float dt);
    void setMakeSnowEffect(float dx);
    void runCheckSnowEffect(float dt);
    void setCheckAcheiveMoveSize();
    engine::Vec2 getSnowStartPos() const;
    engine::Size getSnowStartWidth() const;
    float getMapSnowTotalSize() const;
    bool getIsMapMoving() const { return m_mapMoving; }

    // ---- soldiers ---------------------------------------------------------------------------
    Hero* setMakeHero(int type);
    void setHeroRandomStart(Hero* hero);
    int getHeroCnt() const;
    int getHeroCnt(int type) const;
    bool getIsCanMake(int type) const;
    static bool getIsCanDamagedHero(int type);
    int getHeroBadStateCnt() const;
    void runcheckHero(float dt);
    void setFindDamagedArmor();

    // ---- intruders, civilians, missiles and combat ------------------------------------------
    Enermy* setMakeEnermy(int kind);
    Enermy* setMakeGameEnermy(int kind);
    void setEnermyRandomStart(Enermy* enermy);
    void setPeopleRandomStart(People* people);
    void setFireEnermyMissile(Enermy* enermy);
    void setFireHeroMissile(Hero* hero, float power);
    void setDamageEnermy(engine::Vec2 p, double damage, float radius);
    engine::Vec2 getNearestEnermy(Hero* hero) const;
    People* setMakePeople(int kind);
    People* setMakeGamePeople(int kind);

    // ---- field items, events, effects used by the soldiers --------------------------------
    // One soldier of types 0 to 6, drawn at random, asks for chocolate / goes into fire mode.
    void setNeedChoco();
    // A tapped coin cart's choco, shown rising from the tap.
    void setGetItem(engine::Vec2 p, int unused);
    void addEffectHamer(engine::Vec2 p);
    void addEffectGetCoin(engine::Vec2 p, int kind);
    void addEffectCritical(engine::Vec2 p);
    void addEffectEnermyDie(engine::Vec2 p);
    void addEffectHealEffect(engine::Vec2 p);
    void addEffectHeroMissileExplotion(engine::Vec2 p);
    void addEffectMissileExplosion(engine::Vec2 p);
    void addEffectSnowManDie(engine::Vec2 p);

    // The units on each list, in order.
    std::vector<Hero*> getHeroes() const { return m_heroes.live(); }
    std::vector<Enermy*> getEnermies() const { return m_enermies.live(); }
    std::vector<People*> getPeoples() const { return m_peoples.live(); }
    std::vector<Missile*> getEnermyMissiles() const { return m_enermyMissiles.live(); }
    std::vector<Missile*> getHeroMissiles() const { return m_heroMissiles.live(); }
    std::vector<Item*> getItems() const { return m_items.live(); }
    // How many units each list holds, without copying it.
    size_t getHeroCount() const { return m_heroes.count(); }
    size_t getEnermyCount() const { return m_enermies.count(); }
    size_t getEnermyMissileCount() const { return m_enermyMissiles.count(); }
    size_t getHeroMissileCount() const { return m_heroMissiles.count(); }
    const std::vector<Hero*>& getScenarioHeroes() const { return m_scenarioHeroes; }
    const std::vector<engine::Sprite*>& getSnowEffects() const { return m_snowEffects; }
    const Panel& getPanel(int i) const { return m_panels[i]; }
    int getWaveCheckpoint(int i) const { return m_waveCheckpoints[i]; }
    bool getEnermyAlert() const { return m_enermyAlert; }
    engine::Sprite* getTent() const { return m_tent; }

    // Puts a new weapon sprite of the selected weapon on the tower, showing one frame of its sheet.
    void replaceTowerWeapon(int column, int row);
    GameLayer() = default;
    void collectSnowLoads();
    void cutSnow(float dt);
    void rebuildMap();
    engine::Vec2 getPanelPos(int i) const;
    void makeFreshSnowSprite(int i, bool night);
    void setSnowWidth(int fullPanel, float width);
    void setEdgeIntoPanel(int edgePanel);
    void moveFieldUnits(float dx);
    void fireWave();
    void onNightfall();
    void onDaybreak();
    void runWaveBlock(float progress);
    void runDayMusic(float dayTime, float progress);
    void startStoryDay(int dayCount);
    void showDayReminder(int dayCount);
    void runShopCountdowns();
    void runHeroCombat(Hero* hero);
    // The first intruder in order in range of a fighting soldier, or nullptr.
    Enermy* findEnermyInRange(const Hero* hero) const;
    void resolveHeroHit(Hero* hero);
    // The first soldier that can be damaged inside the intruder's reach (its kind's range, from
    // `from`), or nullptr.
    Hero* findHeroInReach(const Enermy* enermy, engine::Vec2 from, engine::Size kindRange) const;
    void runEnermySpawn(float dt);
    void runEnermyAttack(Enermy* enermy, engine::Vec2 from, engine::Size kindRange);
    void runEnermyDeaths();
    // Flies a soldier or tower missile one frame and lands its hit on the first intruder it meets.
    void runMissileHits(Missile* missile, float dt);
    // The tower's line of fire holds an intruder.
    bool hasTowerTarget() const;
    void runTowerSlide(float dt);
    void runTowerFiring(float dt, bool target);
    void runTowerReload(float dt);
    void startTowerReload();
    void runWorkTransitions(Hero* hero);
    void killHero(Hero* hero);
    void payFinds(Hero* hero);
    void runEndOfWave();
    void wander(Hero* hero);
    // The tap rules, in their order: each is true when it took the tap.
    bool tapItem(engine::Vec2 p);
    bool tapSoldierInNeed(engine::Vec2 p);
    bool tapHammer(engine::Vec2 p);
    // Sends the soldier to the first free jail (0) or hospital (1) slot; false when all are taken.
    bool sendAway(Hero* hero, int kind);
    // The slot's soldier comes back to the field.
    void bringBack(int kind, int slot, int type);

    engine::ParticleSystem* m_fireEffect = nullptr;
    bool m_mapMoving = false;
    bool m_enermyAlert = false;
    int m_needChocoCountdown = 2;
    int m_musicPhase = 0;
    float m_snowEffectCounter = 0;
    float m_itemBoxCounter = 0;
    float m_itemBoxThreshold = 1000;
    float m_enermyTimer = 0, m_enermyInterval = 0;
    float m_peopleTimer = 0, m_peopleInterval = 0;
    int m_towerMode = 0, m_towerLastSlideMode = 0, m_towerShotCnt = 0;
    float m_towerFireInterval = 0, m_towerFireTimer = 0, m_towerSoundCooldown = 100;
    int m_waveCheckpoints[kWaveCheckpoints] = {};
    HudView* m_hud = nullptr;
    MenuView* m_menu = nullptr;
    // A find or hit during the soldiers' pass changed a balance: the menu's buttons are brought up
    // to date once when the pass ends, not after each change.
    bool m_menuLooksDue = false;
    Panel m_panels[kPanelCount];
    engine::Sprite* m_tent = nullptr;
    engine::Sprite* m_tower = nullptr;
    engine::Sprite* m_towerWeapon = nullptr;
    engine::Sprite* m_towerReload = nullptr;
    engine::LabelAtlas* m_towerNum = nullptr;
    UnitList<Hero> m_heroes;
    UnitList<Item> m_items;
    UnitList<Enermy> m_enermies;
    UnitList<People> m_peoples;
    UnitList<Missile> m_enermyMissiles;
    UnitList<Missile> m_heroMissiles;
    // Soldiers that can be hurt, taken as the intruders and their throws come (they stand still
    // meanwhile); intruders, taken as the soldiers fight and again as missiles and the tower fire.
    FieldIndex<Hero> m_heroIndex;
    FieldIndex<Enermy> m_enermyIndex;
    std::vector<Hero*> m_scenarioHeroes;
    std::vector<engine::Sprite*> m_snowEffects;
    bool m_ended = false;
    bool m_koreanDevice = false;  // the device language, read once at creation
    AutosaveClock m_autosave;
};
