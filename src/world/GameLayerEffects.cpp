// Short effects the soldiers' work shows on the field (pay, criticals, ghosts, healing), the soldier
// chosen to ask for chocolate, and the explosions of the fight.
#include <vector>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/core/Actions.h"
#include "engine/render/Animate.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "units/Hero.h"
#include "world/GameLayer.h"

namespace {
constexpr int kEffectZ = 112;
constexpr int kSnowManDieZ = 21;
constexpr int kSheetColumns = 3, kSheetRows = 3;

// A sheet of 3 x 3 frames played once at p, then removed.
void playSheetEffect(engine::Node* layer, const char* file, engine::Vec2 p, float frameTime, int z) {
    auto effect = engine::Sprite::create(file);
    if (!effect) return;
    engine::Texture* sheet = effect->getTexture();
    const float w = sheet->getContentSize().width / kSheetColumns, h = sheet->getContentSize().height / kSheetRows;
    std::vector<engine::Ptr<engine::SpriteFrame>> frames;
    for (int i = 0; i < kSheetColumns * kSheetRows; ++i) {
        const engine::Rect rect(static_cast<float>(i % kSheetColumns) * w, static_cast<float>(i / kSheetColumns) * h, w, h);
        frames.push_back(engine::SpriteFrame::create(sheet, rect));
    }
    effect->setTextureRect(engine::Rect(0, 0, w, h));
    effect->setPosition(p);
    layer->addChild(effect, z);
    effect->runAction(engine::Sequence::create(engine::Animate::create(engine::Animation::create(std::move(frames), frameTime)),
                                               engine::RemoveSelf::create()));
}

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

void GameLayer::addEffectHeroMissileExplotion(engine::Vec2 p) {
    playSheetEffect(this, "SceneGameHero/hero_explosion.png", p, 0.8f / 9, kEffectZ);
}

void GameLayer::addEffectMissileExplosion(engine::Vec2 p) {
    playSheetEffect(this, "SceneGameTower/waepon4_missileexp_170170.png", p, 0.5f / 9, kEffectZ);
}

void GameLayer::addEffectSnowManDie(engine::Vec2 p) {
    playSheetEffect(this, "SceneGameEnermy/enermy_4_die.png", p, 0.6f / 9, kSnowManDieZ);
}

void GameLayer::setNeedChoco() {
    std::vector<Hero*> candidates;
    for (Hero* hero : m_heroes.live()) {
        if (hero->getType() >= 0 && hero->getType() <= 6) candidates.push_back(hero);
    }
    if (candidates.empty()) return;
    candidates[engine::randomNext() % static_cast<long>(candidates.size())]->setNeedChoco();
}
