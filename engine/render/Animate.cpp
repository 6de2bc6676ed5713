/*
 * Plays a list of frames on a sprite by turning the action's progress, 0 to 1, into a frame index.
 * startWithTarget() forgets the frame last shown and saves the one to restore. update() then
 * changes the sprite only when the index changes, and stop() puts the saved frame back.
 */
#include "engine/render/Animate.h"

#include <algorithm>

#include "engine/render/Sprite.h"

namespace engine {

Ptr<Animation> Animation::create(std::vector<Ptr<SpriteFrame>> frames, float delayPerUnit, int loops) {
    Ptr<Animation> a = adopt(new Animation());
    for (const Ptr<SpriteFrame>& f : frames) a->addSpriteFrame(f);
    a->m_delay = delayPerUnit;
    a->m_loops = std::max(loops, 1);
    return a;
}

Animate::Animate(const Ptr<Animation>& animation) : ActionInterval(animation->getDuration()), m_animation(animation) {}

Ptr<Animate> Animate::create(const Ptr<Animation>& animation) {
    if (!animation) return nullptr;
    return adopt(new Animate(animation));
}

Ptr<Action> Animate::clone() const { return create(m_animation); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_shown = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    m_original = sprite && m_animation->getRestoreOriginalFrame() ? sprite->displayFrame() : nullptr;
}

void Animate::update(float t) {
    const auto& frames = m_animation->getFrames();
    // With no frames the clamp below would get an upper bound of -1 and the modulo would divide by
    // zero.
    if (frames.empty()) return;
    const int count = int(frames.size());
    const int total = count * m_animation->getLoops();
    // The tolerance makes a frame change on the step its delays add up to, despite float sums.
    const int step = std::clamp(int(t * float(total) + 1e-4f), 0, total - 1);
    // With 4 frames and 2 loops, t = 0.625 gives step 5, so frame 1; t = 1 gives 8, clamped to 7,
    // so frame 3.
    const int index = step % count;
    if (index == m_shown) return;
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (!sprite) return;
    m_shown = index;
    sprite->setDisplayFrame(frames[size_t(index)].get());
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(m_target); sprite && m_original) sprite->setDisplayFrame(m_original.get());
    m_original.reset();
    ActionInterval::stop();
}

}  // namespace engine
