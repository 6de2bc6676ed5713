// The field's side of the opening: the arriving squad walks in as story units, stops at the
// base and is handed over to five real soldiers standing where it stopped.
#include "engine/app/Random.h"
#include "engine/core/Actions.h"
#include "hud/HudView.h"
#include "units/Hero.h"
#include "world/GameLayer.h"

namespace {

// Unit types for the five rows, from the lowest y upwards: three of type 0, then two of type 1.
// The story units and the real soldiers are both made from this table, so they match row by row.
constexpr int kSquad[] = {0, 0, 0, 1, 1};
constexpr int kSquadSize = 5;
constexpr float kSquadX = 74;
constexpr float kSquadY = 420;
// 160 / 5 gives 32, equal to kSoldierRowGap, so the real soldiers take over the story units' rows:
// y 420, 452, 484, 516 and 548. Changing one gap alone would make the squad jump at the hand-over.
constexpr float kStoryRowGap = 160.0f / kSquadSize;  // the story units' rows
constexpr float kSoldierRowGap = 32;
constexpr float kWalkSpeed = 100;
constexpr float kHandOverDelay = 1;
// The HUD's state while the squad walks in.
constexpr int kWalkingIn = 1;

}  // namespace

void GameLayer::setScenarioMakeTruck() {
    for (int i = 0; i < kSquadSize; ++i) {
        Hero* unit = setMakeHero(kSquad[i]);
        if (!unit) continue;
        // Story units go into a list of their own, not m_heroes, so the tap rules, which walk
        // m_heroes, do not reach them.
        m_scenarioHeroes.push_back(unit);
        unit->showHPBar(false);
        unit->setPosition(unit->getPositionX(), kSquadY + static_cast<float>(i) * kStoryRowGap);
    }
}

void GameLayer::runcheckScenario(float dt) {
    if (!m_hud || m_hud->getScenarioState() != kWalkingIn) return;
    for (Hero* unit : m_scenarioHeroes) {
        unit->updateAni(dt);
        unit->setPositionX(unit->getPositionX() + kWalkSpeed * dt);
        // The first unit past x 74 ends the walk for the whole squad. Returning at once keeps a
        // second unit in the same frame from advancing the HUD again and queueing another
        // hand-over.
        if (unit->getPositionX() > kSquadX) {
            m_hud->setScenarioNext();
            unit->runAction(engine::Sequence::create(engine::DelayTime::create(kHandOverDelay),
                                                     engine::CallFunc::create([this] { callBackScenarioTruckLeave(); })));
            return;
        }
    }
}

void GameLayer::callBackScenarioTruckLeave() {
    if (!m_hud) return;
    m_hud->setScenarioNext();
    setScenarioMake3Hero();
    m_hud->setScenarioDay1Sun();
}

void GameLayer::setScenarioMake3Hero() {
    removeAllScenario();
    for (int i = 0; i < kSquadSize; ++i) {
        Hero* hero = setMakeHero(kSquad[i]);
        if (!hero) continue;
        m_heroes.add(hero);
        hero->setPosition(kSquadX, kSquadY + static_cast<float>(i) * kSoldierRowGap);
        hero->refreshSpritePosition();
    }
}

void GameLayer::setScenarioTurn3Hero() {
    for (Hero* hero : m_heroes.live()) {
        hero->setFlipX(false);
        hero->setAction(0, true);
        // A draw of 0 to 16 becomes a shift of -8 to 8, which breaks up the even rows.
        const float step = static_cast<float>(engine::randomBelow(17) - 8);
        hero->setPositionY(hero->getPositionY() + step);
        hero->refreshSpritePosition();
    }
}
