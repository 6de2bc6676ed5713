// Missiles on the field: intruders' throws at the soldiers, soldiers' and the tower's shots at the
// intruders, their hits and explosions, area damage and the nearest intruder to a soldier.
#include "engine/core/Actions.h"
#include "engine/render/Animate.h"
#include "engine/render/SpriteFrame.h"
#include "state/HeroTable.h"
#include "state/LevelManager.h"
#include "state/SoundSetting.h"
#include "units/Enermy.h"
#include "units/Hero.h"
#include "units/Missile.h"
#include "units/SpriteManager.h"
#include "widgets/kEngineUtil.h"
#include "world/GameLayer.h"
#include "world/MissileLook.h"

namespace {

constexpr float kLargeShotFrameTime = 0.15f;
constexpr float kExplosionRadius = 50;
constexpr float kSmallExplosionRadius = 20;
// Soldier missiles hit an intruder's box a little taller than its frame.
constexpr float kHitBoxHeight = 1.2f;

LevelManager* levels() { return LevelManager::getInstance(); }

// Units stand on their position, so half the frame height is added to reach mid-body. Blast
// distances are measured to this point, not to the feet.
engine::Vec2 centreOf(const engine::Node* unit) {
    return {unit->getPositionX(), unit->getPositionY() + unit->getContentSize().height / 2};
}

}  // namespace

// The aim point lies half the missile's width to the left of the start, at the same height, so the
// throw is level and heads left towards the soldiers. Kind 2 has its own picture; other kinds
// share the second one.
void GameLayer::setFireEnermyMissile(Enermy* enermy) {
    const int kind = enermy->getType();
    const engine::Vec2 from = enermy->getPosition() + SpriteManager::getInstance()->getEnermyMissileStart(kind);
    auto missile = Missile::create(kind == 2 ? "SceneGameEnermy/enermy_2_missile.png" : "SceneGameEnermy/enermy_3_missile.png");
    if (!missile) return;
    const float halfWidth = missile->getContentSize().width / 2;
    missile->initData(Missile::kStraight, from, {from.x - halfWidth, from.y}, levels()->getEnermyBasicAttPower(kind));
    addChild(missile, enermy->getZIndex());
    // The list keeps a bare pointer while the layer holds the missile as a child, so both must
    // drop it together, as the removal code below does.
    m_enermyMissiles.add(missile.get());
}

void GameLayer::runCheckEnermyMissile(float dt) {
    m_enermyMissiles.forEach([&](Missile* missile) {
        const engine::Size size = missile->getContentSize();
        // Read before the update: the hit test uses the spot where the missile stood at the start
        // of the frame, not the one it is moved to.
        const engine::Vec2 at = missile->getPosition();
        missile->update(dt);
        const auto hits = [&](engine::Vec2 p, engine::Size s) {
            return boxesOverlap(at, engine::Vec2(p.x, p.y + s.height / 2), size, s);
        };
        // With a valid index only soldiers near enough are tested. Half the missile's width plus
        // half the widest soldier's is the furthest two centres can be apart and still touch: 20
        // and 60 wide give a reach of 40 to either side. Without the index the whole list is
        // walked, and getIsCanDamagedHero is asked before the box test.
        Hero* hit = m_heroIndex.valid()
                        ? m_heroIndex.findFirst(at.x, (size.width + m_heroIndex.maxWidth()) / 2,
                                                FieldIndex<Hero>::rowLow(at.y, size.height, m_heroIndex.maxHeight()),
                                                FieldIndex<Hero>::rowHigh(at.y, size.height),
                                                [&](const FieldIndex<Hero>::Entry& e) { return hits(e.position, e.size); })
                        : m_heroes.findFirst([&](const Hero* hero) {
                              return getIsCanDamagedHero(hero->getType()) && hits(hero->getPosition(), hero->getContentSize());
                          });
        if (hit) {
            missile->setIsRemove(true);
            hit->setDamage(static_cast<float>(missile->getDamage()));
        }
        // Checked after both the update and the hit test, so a flag raised by either takes the
        // missile out in this same frame. It leaves the list before the layer lets go of it, so
        // the list is not left with a dead pointer.
        if (missile->getIsRemove()) {
            m_enermyMissiles.remove(missile);
            removeChild(missile, true);
        }
    });
}

void GameLayer::setFireHeroMissile(Hero* hero, float power) {
    const int type = hero->getType();
    const engine::Vec2 from =
        hero->getPosition() + SpriteManager::getInstance()->getHeroMissileStart(type) + hero->getAttPad();
    if (heroHas(type, kHeroStriker)) {
        // Strikes the nearest intruder's column from above, without a missile.
        const engine::Vec2 target = getNearestEnermy(hero);
        // Only the x comes from the intruder; the height is the soldier's own shot height plus
        // half his frame. Intruders whose centre is within 20 of this point take the damage. With
        // no intruder on the field x is the 100 that getNearestEnermy falls back to.
        const engine::Vec2 at(target.x, from.y + hero->getContentSize().height / 2);
        addEffectHeroMissileExplotion(at);
        setDamageEnermy(at, power, kSmallExplosionRadius);
        return;
    }
    const bool large = heroHas(type, kHeroLargeShot);
    auto missile = Missile::create(large ? kLargeShotImage : kBasicShotImage);
    if (!missile) return;
    if (large) animateHalves(missile.get(), false, kLargeShotFrameTime);
    missile->initData(Missile::kStraight, from, {from.x + 100, from.y}, power);
    // This flag sends the hit through the blast branch of runMissileHits, with the small radius,
    // instead of the single-target one.
    if (large) missile->setIsHaveSmallExplosion(true);
    missile->setSpeed(levels()->getHeroMissileSpeed(type));
    addChild(missile, hero->getZIndex());
    m_heroMissiles.add(missile.get());
}

void GameLayer::runCheckHeroMissile(float dt) {
    m_heroMissiles.forEach([&](Missile* missile) {
        runMissileHits(missile, dt);
        if (missile->getIsRemove()) {
            m_heroMissiles.remove(missile);
            removeChild(missile, true);
        }
    });
}

void GameLayer::runMissileHits(Missile* missile, float dt) {
    const engine::Size size = missile->getContentSize();
    const engine::Vec2 at = missile->getPosition();
    missile->update(dt);
    const auto hits = [&](engine::Vec2 p, engine::Size s) {
        // The extra height is added at the top, since the box still starts at the feet: a frame
        // 100 high is hit anywhere from 0 to 120 above them.
        const engine::Size box(s.width, s.height * kHitBoxHeight);
        return boxesOverlap(at, engine::Vec2(p.x, p.y + box.height / 2), size, box);
    };
    // The row bound stretches the tallest intruder by the same factor as the box in the hit test.
    // Without it the index could pass over an intruder whom the missile touches only in the added
    // upper strip.
    Enermy* hit = m_enermyIndex.valid()
                      ? m_enermyIndex.findFirst(at.x, (size.width + m_enermyIndex.maxWidth()) / 2,
                                                FieldIndex<Enermy>::rowLow(at.y, size.height, m_enermyIndex.maxHeight() * kHitBoxHeight),
                                                FieldIndex<Enermy>::rowHigh(at.y, size.height),
                                                [&](const FieldIndex<Enermy>::Entry& e) { return hits(e.position, e.size); })
                      : m_enermies.findFirst(
                            [&](const Enermy* enermy) { return hits(enermy->getPosition(), enermy->getContentSize()); });
    if (!hit) return;
    // Only marked here; runCheckHeroMissile removes it after this returns, so the missile can
    // still be read below.
    missile->setIsRemove(true);
    const float damage = static_cast<float>(missile->getDamage());
    if (missile->getIsHaveExplosion() || missile->getIsHaveSmallExplosion()) {
        const bool large = missile->getIsHaveExplosion();
        const float radius = large ? kExplosionRadius : kSmallExplosionRadius;
        if (large) {
            addEffectMissileExplosion(at);
        } else {
            addEffectHeroMissileExplotion(at);
        }
        // This reaches everyone inside the radius, usually the struck intruder too. The direct
        // blow below uses >= where the blast uses <, so he is hit by one of them and not both: at
        // distance 40 of 50 by the blast, at 60 by the direct blow. Change the two comparisons
        // together.
        setDamageEnermy(at, damage, radius);
        // A wide missile meets an intruder while its centre is still beyond the blast radius of it:
        // the intruder it struck always takes the blow.
        if (kEngineUtil::getInstance()->GetLength(at, centreOf(hit)) >= radius) hit->setDamage(damage);
        playGameEffect(large ? "sound/explsionLarge.mp3" : "sound/explsionSmall.mp3");
    } else {
        hit->setDamage(damage);
    }
}

// Full damage goes to each intruder whose centre is closer than the radius; it does not fade with
// distance, and one exactly at the radius is spared.
void GameLayer::setDamageEnermy(engine::Vec2 p, double damage, float radius) {
    const kEngineUtil* util = kEngineUtil::getInstance();
    m_enermies.forEach([&](Enermy* enermy) {
        if (util->GetLength(p, centreOf(enermy)) < radius) enermy->setDamage(static_cast<float>(damage));
    });
}

// Distances run from position to position, feet to feet. On a tie the earlier intruder in the list
// wins. An empty field gives (100, 0), which callers can't tell from a real position.
engine::Vec2 GameLayer::getNearestEnermy(Hero* hero) const {
    engine::Vec2 nearest(100, 0);
    float best = 1e8f;
    const kEngineUtil* util = kEngineUtil::getInstance();
    for (const Enermy* enermy : m_enermies.live()) {
        const float distance = util->GetLength(hero->getPosition(), enermy->getPosition());
        if (distance < best) {
            best = distance;
            nearest = enermy->getPosition();
        }
    }
    return nearest;
}

void GameLayer::removeAllEnermyMissile() {
    for (Missile* missile : m_enermyMissiles.live()) {
        m_enermyMissiles.remove(missile);
        removeChild(missile, true);
    }
}

void GameLayer::removeAllHeroMissile() {
    for (Missile* missile : m_heroMissiles.live()) {
        m_heroMissiles.remove(missile);
        removeChild(missile, true);
    }
}
