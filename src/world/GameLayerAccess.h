/*
 * Holds one reference to a GameLayer and passes its calls on to the method of the same name, so a
 * caller can run single steps in an order of its own and then read the result. It keeps no state
 * besides that reference: whatever a call changes, it changes in the field. Two entries do more
 * than forward on an object: the wave draw is static and needs no field, and the hero's shot looks
 * up its own attack power. No argument, index or order of calls is checked here.
 */
#pragma once
// A look inside the field for tests, benchmarks and the autoplayer: the unit lists, the panels,
// the tower, the counters and the single frame steps that the game itself reaches only through
// its frame and FieldView.
#include <vector>

#include "state/LevelManager.h"
#include "units/Hero.h"
#include "world/GameLayer.h"

class GameLayerAccess {
public:
    // The field is borrowed, not owned, and must outlive this object. The constructor is explicit,
    // so a GameLayer never turns into an access object unnoticed in a call.
    explicit GameLayerAccess(GameLayer& field) : m_field(field) {}

    HudView* getGameUILayer() const { return m_field.getGameUILayer(); }
    MenuView* getMakeArmorLayer() const { return m_field.getMakeArmorLayer(); }
    void removeEnermy(Enermy* enermy) { m_field.removeEnermy(enermy); }
    void removeAllHero() { m_field.removeAllHero(); }
    void removeAllEnermy() { m_field.removeAllEnermy(); }
    void removePeople(People* people) { m_field.removePeople(people); }
    void setScenarioMake3Hero() { m_field.setScenarioMake3Hero(); }
    bool isEnded() const { return m_field.isEnded(); }
    void runcheckItem(float dt) { m_field.runcheckItem(dt); }
    void runCheckEnermy(float dt) { m_field.runCheckEnermy(dt); }
    void runCheckEnermyMissile(float dt) { m_field.runCheckEnermyMissile(dt); }
    void runCheckHeroMissile(float dt) { m_field.runCheckHeroMissile(dt); }
    void runCheckTower(float dt) { m_field.runCheckTower(dt); }
    void runCheckPeople(float dt) { m_field.runCheckPeople(dt); }
    int getTowerMode() const { return m_field.getTowerMode(); }
    engine::Sprite* getTower() const { return m_field.getTower(); }
    engine::Sprite* getTowerWeapon() const { return m_field.getTowerWeapon(); }
    engine::Sprite* getTowerReloadMark() const { return m_field.getTowerReloadMark(); }
    engine::LabelAtlas* getTowerNumber() const { return m_field.getTowerNumber(); }
    // Adds dt to the stored day time. A step that takes it past the length of the day or night
    // also runs the whole changeover within the same call.
    void runcheckPlayTime(float dt) { m_field.runcheckPlayTime(dt); }
    // Reads the stored day flag and redraws the field to match, so set the flag before calling it.
    void setChangeDayType() { m_field.setChangeDayType(); }
    void setInitMakeEnermyMap() { m_field.setInitMakeEnermyMap(); }
    void setWaveAnnounce() { m_field.setWaveAnnounce(); }
    // The field ignores dt here and measures shop time by the local clock, so a larger dt does not
    // make an item run out sooner.
    void runcheckShopTime(float dt) { m_field.runcheckShopTime(dt); }
    // Static, so wave sizes can be sampled without building a field. Each call draws a random
    // number: 20 workers with 0 passed at mission level 0 give a count from 6 to 8.
    static GameLayer::WaveSize drawWaveSize(int workers, int passed, int missionLevel) {
        return GameLayer::drawWaveSize(workers, passed, missionLevel);
    }
    int getMusicPhase() const { return m_field.getMusicPhase(); }
    int getNeedChocoCountdown() const { return m_field.getNeedChocoCountdown(); }
    void setChangeMap(int night) { m_field.setChangeMap(night); }
    void runCheckSnowMove(float dt) { m_field.runCheckSnowMove(dt); }
    void runCheckGameMove(float dt) { m_field.runCheckGameMove(dt); }
    void setMakeSnowEffect(float dx) { m_field.setMakeSnowEffect(dx); }
    void runCheckSnowEffect(float dt) { m_field.runCheckSnowEffect(dt); }
    void setCheckAcheiveMoveSize() { m_field.setCheckAcheiveMoveSize(); }
    engine::Vec2 getSnowStartPos() const { return m_field.getSnowStartPos(); }
    engine::Size getSnowStartWidth() const { return m_field.getSnowStartWidth(); }
    float getMapSnowTotalSize() const { return m_field.getMapSnowTotalSize(); }
    bool getIsMapMoving() const { return m_field.getIsMapMoving(); }
    void setHeroRandomStart(Hero* hero) { m_field.setHeroRandomStart(hero); }
    int getHeroCnt() const { return m_field.getHeroCnt(); }
    int getHeroCnt(int type) const { return m_field.getHeroCnt(type); }
    int getHeroBadStateCnt() const { return m_field.getHeroBadStateCnt(); }
    void runcheckHero(float dt) { m_field.runcheckHero(dt); }
    void setFindDamagedArmor() { m_field.setFindDamagedArmor(); }
    Enermy* setMakeGameEnermy(int kind) { return m_field.setMakeGameEnermy(kind); }
    void setFireEnermyMissile(Enermy* enermy) { m_field.setFireEnermyMissile(enermy); }
    // Fires with the plain attack power of the hero's type. It skips the critical and coin rolls
    // that resolveHeroHit makes around the same shot. The hero must not be null, because its type
    // is read before the field is called.
    void setFireHeroMissile(Hero* hero) {
        m_field.setFireHeroMissile(hero, LevelManager::getInstance()->getHeroAttPower(hero->getType()));
    }
    void setDamageEnermy(engine::Vec2 p, double damage, float radius) { m_field.setDamageEnermy(p, damage, radius); }
    engine::Vec2 getNearestEnermy(Hero* hero) const { return m_field.getNearestEnermy(hero); }
    People* setMakeGamePeople(int kind) { return m_field.setMakeGamePeople(kind); }
    // The unit lists are returned by value: adding or removing units does not disturb a loop over
    // the copy, but its raw pointers do not keep a removed unit alive.
    std::vector<Hero*> getHeroes() const { return m_field.getHeroes(); }
    std::vector<Enermy*> getEnermies() const { return m_field.getEnermies(); }
    std::vector<People*> getPeoples() const { return m_field.getPeoples(); }
    std::vector<Missile*> getEnermyMissiles() const { return m_field.getEnermyMissiles(); }
    std::vector<Missile*> getHeroMissiles() const { return m_field.getHeroMissiles(); }
    std::vector<Item*> getItems() const { return m_field.getItems(); }
    size_t getHeroCount() const { return m_field.getHeroCount(); }
    size_t getEnermyCount() const { return m_field.getEnermyCount(); }
    size_t getEnermyMissileCount() const { return m_field.getEnermyMissileCount(); }
    size_t getHeroMissileCount() const { return m_field.getHeroMissileCount(); }
    // Passed on by reference, unlike the unit lists above, so copy it before running steps that
    // may change it.
    const std::vector<Hero*>& getScenarioHeroes() const { return m_field.getScenarioHeroes(); }
    const std::vector<engine::Sprite*>& getSnowEffects() const { return m_field.getSnowEffects(); }
    const GameLayer::Panel& getPanel(int i) const { return m_field.getPanel(i); }
    int getWaveCheckpoint(int i) const { return m_field.getWaveCheckpoint(i); }
    bool getEnermyAlert() const { return m_field.getEnermyAlert(); }
    engine::Sprite* getTent() const { return m_field.getTent(); }

private:
    // Being a reference, it is bound once: an access object cannot be assigned to or pointed at
    // another field.
    GameLayer& m_field;
};
