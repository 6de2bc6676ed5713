#include "scenes/SceneCaches.h"

#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "state/SoundSetting.h"

void purgeSceneCaches() {
    // Only what no node holds: the scene coming next may already have filled the caches.
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void playClickSound() { playGameEffect("sound/click.mp3"); }
