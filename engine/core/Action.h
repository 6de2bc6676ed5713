#pragma once
// Actions change a node over time. The action manager steps every running action once per frame,
// after the scheduled per-frame work. A running action keeps its target alive.
//
// Timing with a fixed dt is exact: an interval action of duration D that starts in frame 0 sees
// elapsed = dt, 2dt, ... and finishes (update(1)) in the first frame where elapsed >= D - 1e-6
// (the slack grows with D beyond 1 s, so long actions absorb float rounding too);
// a sequence hands the surplus time of a finished step to the next, so it ends on the frame its
// durations add up to.
#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kNoTag = -1;
    virtual Ptr<Action> clone() const = 0;
    virtual void startWithTarget(Node* target) { m_target = target; }
    virtual void stop() { m_target = nullptr; }
    // dt: seconds since the last step.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Node* m_target = nullptr;
    int m_tag = kNoTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }

protected:
    float m_duration = 0;
};

// An action spread over its duration; subclasses implement update(t) for t in [0, 1].
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    virtual void update(float t) = 0;
    float getElapsed() const { return float(m_elapsed); }
    // Time stepped beyond the duration once done; a sequence hands it to its next step.
    float getSurplus() const;

protected:
    explicit ActionInterval(float duration);
    bool reachedEnd() const;
    double m_elapsed = 0;  // double, so thousands of frame steps add up without drift
    bool m_firstTick = true;
};

// An action that happens at once, in the frame it is stepped.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    virtual void execute() = 0;

protected:
    bool m_done = false;
};

}  // namespace engine
