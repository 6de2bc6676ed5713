/*
 * Cuts a sprite's texture into two equal halves and loops them as a two-frame animation. The
 * sprite is cropped to the first half at once, and one without a texture is left as it was.
 */
#include "world/MissileLook.h"

#include <vector>

#include "engine/core/Actions.h"
#include "engine/render/Animate.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

void animateHalves(engine::Sprite* sprite, bool stacked, float frameTime) {
    engine::Texture* texture = sprite->getTexture();
    if (!texture) return;
    const engine::Size whole = texture->getContentSize();
    // A 60 x 20 image gives 30 x 20 halves starting at x 0 and 30, or, stacked, 60 x 10 halves
    // starting at y 0 and 10.
    const engine::Size half = stacked ? engine::Size(whole.width, whole.height / 2) : engine::Size(whole.width / 2, whole.height);
    const engine::Vec2 step = stacked ? engine::Vec2(0, half.height) : engine::Vec2(half.width, 0);
    std::vector<engine::Ptr<engine::SpriteFrame>> frames;
    for (int i = 0; i < 2; ++i) {
        const float k = static_cast<float>(i);
        frames.push_back(engine::SpriteFrame::create(texture, engine::Rect(step.x * k, step.y * k, half.width, half.height)));
    }
    sprite->setTextureRect(engine::Rect(0, 0, half.width, half.height));
    auto animation = engine::Animation::create(std::move(frames), frameTime);
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}
