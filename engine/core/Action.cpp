/*
 * Adds up the time of interval actions and turns it into a progress from 0 to 1, and makes instant
 * actions execute once per start.
 */
#include "engine/core/Action.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kTimeSlack = 1e-6;
}

ActionInterval::ActionInterval(float duration) { m_duration = std::max(0.0f, duration); }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
    m_firstTick = true;
}

bool ActionInterval::reachedEnd() const {
    return m_elapsed >= double(m_duration) - kTimeSlack * std::max(1.0, double(m_duration));
}

void ActionInterval::step(float dt) {
    // Without this flag an action of duration 0 would count as done before its update(1) had run.
    m_firstTick = false;
    m_elapsed += std::max(0.0f, dt);
    // The end test comes first, so a duration of 0 is never divided by and the last update gets
    // exactly 1.
    const float t = reachedEnd() ? 1.0f : float(std::clamp(m_elapsed / double(m_duration), 0.0, 1.0));
    update(t);
}

bool ActionInterval::isDone() const { return !m_firstTick && reachedEnd(); }

float ActionInterval::getSurplus() const { return float(std::max(0.0, m_elapsed - double(m_duration))); }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    if (m_done) return;
    m_done = true;
    execute();
}

}  // namespace engine
