#pragma once
// The everyday actions: movement, scale, fades, delays, composition, flips, callbacks, visibility.
// Fades start from the target's opacity when they start; FadeIn ends at 255, FadeOut at 0.
// A composite stops as soon as its target drops it (e.g. a callback removed the target), so the
// rest of a sequence never runs on a node that has left.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Types.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    static Ptr<MoveTo> create(float duration, Vec2 position);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), m_end(position) {}
    Vec2 m_start, m_end;
};

class MoveBy : public ActionInterval {
public:
    static Ptr<MoveBy> create(float duration, Vec2 delta);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), m_delta(delta) {}
    Vec2 m_start, m_delta;
};

class ScaleTo : public ActionInterval {
public:
    static Ptr<ScaleTo> create(float duration, float scale);
    static Ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), m_endX(sx), m_endY(sy) {}
    float m_startX = 1, m_startY = 1, m_endX, m_endY;
};

class FadeTo : public ActionInterval {
public:
    static Ptr<FadeTo> create(float duration, uint8_t opacity);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}

private:
    uint8_t m_start = 255, m_end;
};

class FadeIn : public FadeTo {
public:
    static Ptr<FadeIn> create(float duration);
    Ptr<Action> clone() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static Ptr<FadeOut> create(float duration);
    Ptr<Action> clone() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class DelayTime : public ActionInterval {
public:
    static Ptr<DelayTime> create(float duration);
    Ptr<Action> clone() const override;
    void update(float t) override { (void)t; }

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

using ActionList = std::vector<Ptr<FiniteTimeAction>>;

// Runs its actions one after the other; time left over by one is handed to the next in the same
// frame, and instant actions run in the frame they are reached.
class Sequence : public ActionInterval {
public:
    static Ptr<Sequence> create(ActionList actions);
    template <class... A>
    static Ptr<Sequence> create(const Ptr<A>&... actions) { return create(ActionList{Ptr<FiniteTimeAction>(actions)...}); }
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override { (void)t; }  // driven by step, which hands time to each action

private:
    explicit Sequence(ActionList actions);
    ActionList m_actions;
    size_t m_index = 0;
    bool m_currentStarted = false;
};

// Runs its actions together; done when the longest is.
class Spawn : public ActionInterval {
public:
    static Ptr<Spawn> create(ActionList actions);
    template <class... A>
    static Ptr<Spawn> create(const Ptr<A>&... actions) { return create(ActionList{Ptr<FiniteTimeAction>(actions)...}); }
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override { (void)t; }  // driven by step

private:
    explicit Spawn(ActionList actions);
    ActionList m_actions;
    std::vector<bool> m_finished;
};

class Repeat : public ActionInterval {
public:
    static Ptr<Repeat> create(const Ptr<FiniteTimeAction>& action, unsigned times);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override { (void)t; }  // driven by step

private:
    Repeat(const Ptr<FiniteTimeAction>& action, unsigned times);
    Ptr<FiniteTimeAction> m_inner;
    unsigned m_times;
    unsigned m_count = 0;
    bool m_innerStarted = false;
};

// Restarts its action whenever it finishes, until stopped. Never done.
class RepeatForever : public ActionInterval {
public:
    static Ptr<RepeatForever> create(const Ptr<ActionInterval>& action);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void update(float t) override { (void)t; }  // driven by step

private:
    explicit RepeatForever(const Ptr<ActionInterval>& action) : ActionInterval(0), m_inner(action) {}
    Ptr<ActionInterval> m_inner;
    bool m_innerStarted = false;
};

class FlipX : public ActionInstant {
public:
    static Ptr<FlipX> create(bool flip);
    Ptr<Action> clone() const override;
    void execute() override;

private:
    explicit FlipX(bool flip) : m_flip(flip) {}
    bool m_flip;
};

class FlipY : public ActionInstant {
public:
    static Ptr<FlipY> create(bool flip);
    Ptr<Action> clone() const override;
    void execute() override;

private:
    explicit FlipY(bool flip) : m_flip(flip) {}
    bool m_flip;
};

// Calls a function; the second form receives the target.
class CallFunc : public ActionInstant {
public:
    static Ptr<CallFunc> create(std::function<void()> fn);
    static Ptr<CallFunc> create(std::function<void(Node*)> fn);
    Ptr<Action> clone() const override;
    void execute() override;

private:
    CallFunc(std::function<void()> fn, std::function<void(Node*)> fnWithTarget)
        : m_fn(std::move(fn)), m_fnWithTarget(std::move(fnWithTarget)) {}
    std::function<void()> m_fn;
    std::function<void(Node*)> m_fnWithTarget;
};

// Removes the target from its parent, with clean-up.
class RemoveSelf : public ActionInstant {
public:
    static Ptr<RemoveSelf> create();
    Ptr<Action> clone() const override;
    void execute() override;

private:
    RemoveSelf() = default;
};

class Show : public ActionInstant {
public:
    static Ptr<Show> create();
    Ptr<Action> clone() const override;
    void execute() override;

private:
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Ptr<Hide> create();
    Ptr<Action> clone() const override;
    void execute() override;

private:
    Hide() = default;
};

}  // namespace engine
