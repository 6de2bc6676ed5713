// The soldiers' side of a fight: an intruder in range makes a fighting soldier turn and attack; each
// hit it lands (or the missile it fires) hurts the first intruder in range, sometimes critically and
// sometimes with a coin; with nobody left in range it goes back to work.
#include "engine/app/Random.h"
#include "hud/HudView.h"
#include "menu/MenuView.h"
#include "state/HeroTable.h"
#include "state/LevelManager.h"
#include "state/Options.h"
#include "units/Enermy.h"
#include "units/Hero.h"
#include "world/GameLayer.h"

namespace {

constexpr int kCriticalMission = 12;
constexpr int kAttack = 1, kReady = 6;

LevelManager* levels() { return LevelManager::getInstance(); }

float criticalFactor(int level) {
    float f = 1.0f;
    for (int i = 0; i < level; ++i) f = static_cast<float>(f * 1.05);
    return f;
}

}  // namespace

Enermy* GameLayer::findEnermyInRange(const Hero* hero) const {
    // Between waves every soldier asks each frame: no reach to work out while the field is empty.
    if (m_enermies.empty()) return nullptr;
    const HeroRow& row = heroRow(hero->getType());
    engine::Size range(row.attackRange.a, row.attackRange.b);
    if (range.height < 0) range.height = hero->getContentSize().height;
    const float x = hero->getPositionX();
    const engine::Vec2 muzzle =
        engine::Vec2(x, hero->getPositionY() + range.height / 2) + engine::Vec2(row.shotStart.a, row.shotStart.b);
    // Not before it is fully on the field.
    if (x <= hero->getContentSize().width) return nullptr;
    const auto inRange = [&](engine::Vec2 at, engine::Size size) {
        const engine::Vec2 centre(at.x, at.y + size.height / 2);
        return x < centre.x && boxesOverlap(muzzle, centre, range, size);
    };
    if (m_enermyIndex.valid()) {
        return m_enermyIndex.findFirstAhead(muzzle.x, (range.width + m_enermyIndex.maxWidth()) / 2, x,
                                            FieldIndex<Enermy>::rowLow(muzzle.y, range.height, m_enermyIndex.maxHeight()),
                                            FieldIndex<Enermy>::rowHigh(muzzle.y, range.height),
                                            [&](const FieldIndex<Enermy>::Entry& e) { return inRange(e.position, e.size); });
    }
    return m_enermies.findFirst(
        [&](const Enermy* enermy) { return inRange(enermy->getPosition(), enermy->getContentSize()); });
}

void GameLayer::runHeroCombat(Hero* hero) {
    const int type = hero->getType();
    if (!heroHas(type, kHeroFighter)) return;
    const int state = hero->getState();
    if (state == kAttack && hero->getHaveAtt()) {
        resolveHeroHit(hero);
    } else if (state != kReady && state != kAttack && findEnermyInRange(hero)) {
        hero->setAction(heroHas(type, kHeroHeavyGun) ? kReady : kAttack, true);
        hero->setFlipX(false);
    }
}

void GameLayer::resolveHeroHit(Hero* hero) {
    const int type = hero->getType();
    const bool missile = levels()->getIsAttMissile(type);
    hero->setHaveAtt(false);
    // Nothing the hit sets off changes the attack power: read once, when it is first needed.
    const auto attackPower = [&] { return levels()->getHeroAttPower(type); };
    const int criticalChance = static_cast<int>(criticalFactor(options()->getMissionLv(kCriticalMission)) * 15);
    const bool critical = engine::randomBelow(1001) <= criticalChance;
    if (critical) addEffectCritical(hero->getPosition());
    if (missile) setFireHeroMissile(hero, attackPower());
    if (engine::randomBelow(101) <= 2) {
        const int level = options()->getHeroLv(type);
        options()->grant(Currency::Coin, levels()->getHeroGetCoinByRandom(type, level));
        m_menuLooksDue = true;
        addEffectGetCoin({hero->getPositionX(), hero->getPositionY() + hero->getContentSize().height}, 0);
    }
    Enermy* target = findEnermyInRange(hero);
    if (!target) {
        hero->setAction(0, false);
        return;
    }
    if (!missile) {
        float power = static_cast<float>(static_cast<int>(attackPower()));
        if (critical) power *= 3;
        target->setDamage(power);
    }
    if (heroHas(type, kHeroReadiesAfterHit)) hero->setAction(kReady, true);
}
