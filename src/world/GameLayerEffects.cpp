// Short effects on the field: pay, criticals, ghosts, healing, the hammer's blow, the explosions
// of the fight and the visiting characters of the news events.
#include <vector>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/core/Actions.h"
#include "engine/render/Animate.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "state/SoundSetting.h"
#include "world/GameLayer.h"

namespace {
constexpr int kEffectZ = 112;
constexpr int kSnowManDieZ = 21;
constexpr int kEventZ = 21;
constexpr int kSheetColumns = 3, kSheetRows = 3;

using Frames = std::vector<engine::Ptr<engine::SpriteFrame>>;

// Frames `first` .. `first + count - 1` of a sheet of `columns` x `rows` equal frames, row by row.
Frames sheetFrames(engine::Sprite* sheetSprite, int columns, int rows, int first, int count) {
    // Measured from the texture, not the sprite: the sprite is cut to one frame below, yet a
    // second call on it, as for the biker, must still divide the whole sheet.
    engine::Texture* sheet = sheetSprite->getTexture();
    const float w = sheet->getContentSize().width / static_cast<float>(columns);
    const float h = sheet->getContentSize().height / static_cast<float>(rows);
    Frames frames;
    for (int i = first; i < first + count; ++i) {
        // With 4 columns, frame 5 is column 1 of row 1, counting from 0.
        const engine::Rect rect(static_cast<float>(i % columns) * w, static_cast<float>(i / columns) * h, w, h);
        frames.push_back(engine::SpriteFrame::create(sheet, rect));
    }
    // Cuts the sprite to the top left frame, so the whole sheet is never on show before the
    // animation sets its first frame.
    sheetSprite->setTextureRect(engine::Rect(0, 0, w, h));
    return frames;
}

engine::Ptr<engine::Animate> animate(Frames frames, float frameTime, int loops) {
    return engine::Animate::create(engine::Animation::create(std::move(frames), frameTime, loops));
}

// A sheet of 3 x 3 frames played once at p, then removed.
void playSheetEffect(engine::Node* layer, const char* file, engine::Vec2 p, float frameTime, int z) {
    // A missing image means no effect and no error; the callers need not check.
    auto effect = engine::Sprite::create(file);
    if (!effect) return;
    Frames frames = sheetFrames(effect.get(), kSheetColumns, kSheetRows, 0, kSheetColumns * kSheetRows);
    effect->setPosition(p);
    layer->addChild(effect, z);
    // Nine frames played once, so a frame time of 0.8 / 9 makes the effect last 0.8 seconds.
    // RemoveSelf then takes it off the layer, so nobody has to keep a pointer to it.
    effect->runAction(engine::Sequence::create(animate(std::move(frames), frameTime, 1), engine::RemoveSelf::create()));
}

// The idol dances on the stage at the left of the field.
void playIdol(engine::Sprite* idol) {
    Frames frames = sheetFrames(idol, 4, 4, 0, 16);
    idol->setPosition(124, 532);
    // One round of 16 frames takes 0.6 seconds; 20 rounds keep the idol on stage for 12 seconds.
    idol->runAction(engine::Sequence::create(animate(std::move(frames), 0.6f / 16, 20), engine::RemoveSelf::create()));
}

// The biker rides in from the left and back out again.
void playBiker(engine::Sprite* biker) {
    constexpr float kRideTime = 10, kFrameTime = 0.075f, kY = 514;
    // Four frames take 0.3 seconds, so 10 / 0.3 is cut to 33 rounds, or 9.9 seconds. The animation
    // ends just before the ride does, and the spawn lasts until the move is done.
    const int loops = static_cast<int>(kRideTime / (4 * kFrameTime));
    // The upper row of the sheet serves the ride in, the lower row the flipped ride out.
    Frames out = sheetFrames(biker, 4, 2, 0, 4);
    Frames back = sheetFrames(biker, 4, 2, 4, 4);
    biker->setPosition(-100, kY);
    biker->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kRideTime, {300, kY}), animate(std::move(out), kFrameTime, loops)),
        engine::FlipX::create(true),
        engine::Spawn::create(engine::MoveTo::create(kRideTime, {-50, kY}), animate(std::move(back), kFrameTime, loops)),
        engine::RemoveSelf::create()));
}

// The teacher lectures facing one way, then the other.
void playTeacher(engine::Sprite* teacher) {
    Frames first = sheetFrames(teacher, 4, 2, 0, 4);
    Frames second = sheetFrames(teacher, 4, 2, 4, 4);
    teacher->setPosition(152, 522);
    // Each half is 4 frames of 0.1 seconds played 12 times, 4.8 seconds, so the visit takes 9.6
    // seconds.
    teacher->runAction(engine::Sequence::create(animate(std::move(first), 0.1f, 12), engine::FlipX::create(true),
                                                animate(std::move(second), 0.1f, 12), engine::RemoveSelf::create()));
}

}  // namespace

void GameLayer::addEffectGetCoin(engine::Vec2 p, int kind) {
    static const char* const kImages[] = {"SceneGame/add-coin.png", "SceneGame/add-choco.png", "SceneGame/add-stone.png"};
    // Kind 0 is coin, 1 choco and 2 stone. The test has to come before the table is indexed; other
    // kinds show nothing.
    if (kind < 0 || kind > 2) return;
    auto mark = engine::Sprite::create(kImages[kind]);
    if (!mark) return;
    mark->setPosition(p + engine::Vec2(0, 6));
    addChild(mark, kEffectZ);
    // The mark rises from 6 to 30 above p in 0.4 seconds. The inner sequence holds the fade back
    // for the first half, so it is gone just as the rise ends.
    mark->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.4f, p + engine::Vec2(0, 30)),
                              engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeOut::create(0.2f))),
        engine::RemoveSelf::create()));
}

void GameLayer::addEffectCritical(engine::Vec2 p) {
    auto mark = engine::Sprite::create("SceneGame/Critical.png");
    if (!mark) return;
    mark->setPosition(p + engine::Vec2(0, 80));
    // Starts transparent so the fade-in has something to do; otherwise the mark would flash at
    // full strength first. It is gone after 2.2 seconds.
    mark->setOpacity(0);
    addChild(mark, kEffectZ);
    mark->runAction(engine::Sequence::create(engine::FadeIn::create(0.4f), engine::DelayTime::create(1.2f),
                                             engine::FadeOut::create(0.6f), engine::RemoveSelf::create()));
}

void GameLayer::addEffectEnermyDie(engine::Vec2 p) {
    auto ghost = engine::Sprite::create("SceneGame/ghost.png");
    if (!ghost) return;
    // Anchored at the bottom centre, so p is where the ghost stands. It rises 100 first and fades
    // only once it is up.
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
    // Emits for 2 seconds. The node then removes itself when its last particles are gone; without
    // the auto-remove flag each healing would leave an empty node on the layer.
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
    // Lasts 0.6 seconds and is drawn at z 21, beneath the two explosions, which use 112.
    playSheetEffect(this, "SceneGameEnermy/enermy_4_die.png", p, 0.6f / 9, kSnowManDieZ);
}

void GameLayer::addEffectHamer(engine::Vec2 p) {
    static const char* const kSounds[] = {"sound/hammer1.mp3", "sound/hammer2.mp3", "sound/hammer3.mp3"};
    // The particles and the sound do not depend on each other: if the particle file fails to load,
    // the blow is still heard.
    if (auto blow = engine::ParticleSystem::create("SceneGame/hammer_exp.plist")) {
        blow->setPosition(p);
        blow->setDuration(2);
        blow->setAutoRemoveOnFinish(true);
        addChild(blow, kEffectZ);
    }
    // Drawn from the effect stream: the choice of sound never shifts the game's draws.
    if (isSoundOn()) playGameEffect(kSounds[engine::effectRandomNext() % 3]);
}

void GameLayer::addEffectEvent(int kind) {
    static const char* const kSheets[] = {"SceneGameEvent/event_idol_12886.png", "SceneGameEvent/event_biker_5244.png",
                                          "SceneGameEvent/event_teacher_6852.png"};
    // Only kinds 4 to 6 have a visitor, and kind - 4 is the index into the sheets: 5 gives entry
    // 1, the biker. Other kinds end here without a trace.
    if (kind < 4 || kind > 6) return;
    auto visitor = engine::Sprite::create(kSheets[kind - 4]);
    if (!visitor) return;
    // The layer keeps the visitor from here on, and each play function ends with RemoveSelf, so
    // nothing has to clean up afterwards.
    addChild(visitor, kEventZ);
    if (kind == 4) playIdol(visitor.get());
    else if (kind == 5) playBiker(visitor.get());
    else playTeacher(visitor.get());
}
