#pragma once
// Sprite-frame animation: a list of frames shown for `delayPerUnit` seconds each, `loops` times.
#include <vector>

#include "engine/core/Action.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    static Ptr<Animation> create(std::vector<Ptr<SpriteFrame>> frames, float delayPerUnit, int loops = 1);
    void addSpriteFrame(const Ptr<SpriteFrame>& frame) { if (frame) m_frames.push_back(frame); }
    const std::vector<Ptr<SpriteFrame>>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delay; }
    int getLoops() const { return m_loops; }
    // Put the sprite's frame back when the animation is over (or stopped).
    void setRestoreOriginalFrame(bool restore) { m_restore = restore; }
    bool getRestoreOriginalFrame() const { return m_restore; }
    float getDuration() const { return m_delay * float(m_frames.size()) * float(m_loops); }

private:
    Animation() = default;
    std::vector<Ptr<SpriteFrame>> m_frames;
    float m_delay = 0;
    int m_loops = 1;
    bool m_restore = false;
};

// Runs an animation on a sprite (other targets are left alone).
class Animate : public ActionInterval {
public:
    static Ptr<Animate> create(const Ptr<Animation>& animation);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animation* getAnimation() const { return m_animation.get(); }

private:
    explicit Animate(const Ptr<Animation>& animation);
    Ptr<Animation> m_animation;
    Ptr<SpriteFrame> m_original;
    int m_shown = -1;
};

}  // namespace engine
