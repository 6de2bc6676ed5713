// Short effects the soldiers' work shows on the field (pay, criticals, ghosts, healing), the soldier
// chosen to ask for chocolate, and the field items the snow work hands out.
#include <vector>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/core/Actions.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "units/Hero.h"
#include "world/GameLayer.h"

namespace {
constexpr int kEffectZ = 112;
}  // namespace

void GameLayer::addEffectGetCoin(engine::Vec2 p, int kind) {
    static const char* const kImages[] = {"SceneGame/add-coin.png", "SceneGame/add-choco.png", "SceneGame/add-stone.png"};
    if (kind < 0 || kind > 2) return;
    auto mark = engine::Sprite::create(kImages[kind]);
    if (!mark) return;
    mark->setPosition(p + engine::Vec2(0, 6));
    addChild(mark, kEffectZ);
    mark->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.4f, p + engine::Vec2(0, 30)),
                              engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeOut::create(0.2f))),
        engine::RemoveSelf::create()));
}

void GameLayer::addEffectCritical(engine::Vec2 p) {
    auto mark = engine::Sprite::create("SceneGame/Critical.png");
    if (!mark) return;
    mark->setPosition(p + engine::Vec2(0, 80));
    mark->setOpacity(0);
    addChild(mark, kEffectZ);
    mark->runAction(engine::Sequence::create(engine::FadeIn::create(0.4f), engine::DelayTime::create(1.2f),
                                             engine::FadeOut::create(0.6f), engine::RemoveSelf::create()));
}

void GameLayer::addEffectEnermyDie(engine::Vec2 p) {
    auto ghost = engine::Sprite::create("SceneGame/ghost.png");
    if (!ghost) return;
    ghost->setAnchorPoint({0.5f, 0});
    ghost->setPosition(p);
    addChild(ghost, kEffectZ);
    ghost->runAction(engine::Sequence::create(engine::MoveTo::create(1.5f, p + engine::Vec2(0, 100)),
                                              engine::FadeOut::create(0.6f), engine::RemoveSelf::create()));
}

void GameLayer::addEffectHealEffect(engine::Vec2 p) {
    auto sparkle = engine::ParticleSystem::create("SceneGame/particle_hp.plist");
    if (!sparkle) return;
    sparkle->setPosition(p);
    sparkle->setDuration(2);
    sparkle->setAutoRemoveOnFinish(true);
    addChild(sparkle, kEffectZ);
}

void GameLayer::setNeedChoco() {
    std::vector<Hero*> candidates;
    for (Hero* hero : m_heroes) {
        if (hero->getType() >= 0 && hero->getType() <= 6) candidates.push_back(hero);
    }
    if (candidates.empty()) return;
    candidates[engine::randomNext() % static_cast<long>(candidates.size())]->setNeedChoco();
}

// Coin carts and item boxes come with the field items; until then the requests are only logged.
void GameLayer::setAddItem() { engine::logDebug("=== ADD ITEM (coin cart not yet on the field)"); }

void GameLayer::setAddItemBox() { engine::logDebug("=== ADD ITEM BOX (item box not yet on the field)"); }
