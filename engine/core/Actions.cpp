/*
 * Simple actions note the target's starting values in startWithTarget and write an interpolated
 * value on each update, while instants do their work in execute. The composites override step
 * instead: they start a child, step it, stop it once it is done and, except in Spawn, pass on the
 * time it left unused. After a child's step they look at m_target again, because a callback in the
 * child may have stopped the whole composite. startWithTarget has to come before step, since it
 * resets the index, count or flags that the step loops rely on.
 */
#include "engine/core/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

namespace {

// Time an action left unused in the step that finished it: an instant uses none.
float leftOver(const FiniteTimeAction& action, float given) {
    // The cast tells the two kinds apart. An interval reports what it did not need, and anything
    // else hands the full amount back, so an instant in a Sequence costs the next action no time.
    if (auto* interval = dynamic_cast<const ActionInterval*>(&action)) return interval->getSurplus();
    return given;
}

// Children of 1 s and 2 s give 3 s in a row but 2 s in parallel, and an empty list gives 0.
// Entries are dereferenced unchecked, so nulls must be gone before this runs.
float durationOf(const ActionList& actions, bool parallel) {
    float total = 0;
    for (const auto& a : actions) total = parallel ? std::max(total, a->getDuration()) : total + a->getDuration();
    return total;
}

// std::remove only moves the kept entries forward, in their order; erase then cuts off the tail.
ActionList withoutEmpty(ActionList actions) {
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    return actions;
}

// Copies each child instead of sharing it, because a child holds its own progress and start values
// and two composites stepping the same one would disturb each other.
ActionList clones(const ActionList& actions) {
    ActionList out;
    out.reserve(actions.size());
    for (const auto& a : actions) {
        // The cast relies on clone returning the same kind of action as its source. c holds the
        // clone until the typed pointer has been made from it.
        Ptr<Action> c = a->clone();
        out.push_back(Ptr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(c.get())));
    }
    return out;
}

}  // namespace

// ---- MoveTo / MoveBy ---------------------------------------------------------------------------

Ptr<MoveTo> MoveTo::create(float duration, Vec2 position) { return adopt(new MoveTo(duration, position)); }
// Only the duration and the end are copied. The start is read afresh when the copy is started, so
// a clone may run on another node.
Ptr<Action> MoveTo::clone() const { return create(m_duration, m_end); }

// The start is read here and not in create, so a MoveTo late in a Sequence departs from wherever
// the earlier actions left the node.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

// Works from m_start on each call, so rounding errors do not add up from frame to frame. From x =
// 10 to x = 30, t = 0.25 gives 15.
void MoveTo::update(float t) {
    if (m_target) m_target->setPosition(m_start + (m_end - m_start) * t);
}

Ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) { return adopt(new MoveBy(duration, delta)); }
Ptr<Action> MoveBy::clone() const { return create(m_duration, m_delta); }

// Each start takes the present position as its base, so a repeated MoveBy travels on: a delta of 5
// run three times from 0 ends at 15.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

// Writes an absolute position, not an increment. Two MoveBy actions running on one node at once
// therefore do not add up; the one updated last wins.
void MoveBy::update(float t) {
    if (m_target) m_target->setPosition(m_start + m_delta * t);
}

// ---- ScaleTo -----------------------------------------------------------------------------------

Ptr<ScaleTo> ScaleTo::create(float duration, float scale) { return adopt(new ScaleTo(duration, scale, scale)); }
Ptr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return adopt(new ScaleTo(duration, scaleX, scaleY));
}
Ptr<Action> ScaleTo::clone() const { return create(m_duration, m_endX, m_endY); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

// The axes are interpolated separately, each from its own start, so a node scaled unevenly can
// still reach an even scale at t = 1.
void ScaleTo::update(float t) {
    if (!m_target) return;
    m_target->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
}

// ---- fades -------------------------------------------------------------------------------------

Ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return adopt(new FadeTo(duration, opacity)); }
Ptr<Action> FadeTo::clone() const { return create(m_duration, m_end); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target) return;
    // Going from 255 to 0, t = 0.5 gives 127.5, which rounds to 128. The clamp comes before the
    // narrowing to uint8_t, so a t outside 0 to 1 cannot wrap round to a wrong opacity.
    const float value = float(m_start) + (float(m_end) - float(m_start)) * t;
    m_target->setOpacity(uint8_t(std::clamp(std::lround(value), 0L, 255L)));
}

Ptr<FadeIn> FadeIn::create(float duration) { return adopt(new FadeIn(duration)); }
Ptr<Action> FadeIn::clone() const { return create(m_duration); }
Ptr<FadeOut> FadeOut::create(float duration) { return adopt(new FadeOut(duration)); }
Ptr<Action> FadeOut::clone() const { return create(m_duration); }

Ptr<DelayTime> DelayTime::create(float duration) { return adopt(new DelayTime(duration)); }
Ptr<Action> DelayTime::clone() const { return create(m_duration); }

// ---- Sequence ----------------------------------------------------------------------------------

Sequence::Sequence(ActionList actions) : ActionInterval(durationOf(actions, false)), m_actions(std::move(actions)) {}

// Nulls are dropped before the constructor runs, because it reads the duration of each entry.
Ptr<Sequence> Sequence::create(ActionList actions) { return adopt(new Sequence(withoutEmpty(std::move(actions)))); }
Ptr<Action> Sequence::clone() const { return create(clones(m_actions)); }

// No child is started yet. step starts each one when it is reached, so that it reads the start
// values its predecessors left behind.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_index = 0;
    m_currentStarted = false;
}

// Only the child in progress needs stopping: earlier ones were stopped when they finished and
// later ones were never started. Clearing the flag keeps a second stop from reaching the child
// again.
void Sequence::stop() {
    if (m_currentStarted && m_index < m_actions.size()) m_actions[m_index]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

// Spends dt on the children in order. If the first reports 0.1 s unused out of a 0.4 s step, the
// second is started and given that 0.1 s in the same call. The loop ends at a child that is not
// done yet, or after the last one.
void Sequence::step(float dt) {
    m_firstTick = false;
    m_elapsed += std::max(0.0f, dt);
    float budget = std::max(0.0f, dt);
    while (m_index < m_actions.size()) {
        FiniteTimeAction& current = *m_actions[m_index];
        if (!m_currentStarted) {
            current.startWithTarget(m_target);
            m_currentStarted = true;
        }
        current.step(budget);
        if (!m_target) return;  // stopped from inside the step
        if (!current.isDone()) return;
        // The unused time is read before stop, while the child still holds the state of the step
        // just taken.
        budget = leftOver(current, budget);
        m_currentStarted = false;
        current.stop();
        ++m_index;
    }
}

// The m_firstTick test keeps an empty sequence, whose index is at the end from the beginning, from
// counting as done before its first step.
bool Sequence::isDone() const { return !m_firstTick && m_index >= m_actions.size(); }

// ---- Spawn -------------------------------------------------------------------------------------

Spawn::Spawn(ActionList actions) : ActionInterval(durationOf(actions, true)), m_actions(std::move(actions)) {}

Ptr<Spawn> Spawn::create(ActionList actions) { return adopt(new Spawn(withoutEmpty(std::move(actions)))); }
Ptr<Action> Spawn::clone() const { return create(clones(m_actions)); }

// All children start together and so read the same initial state. The flags are set up first, one
// for each child, because step and stop index them in parallel with m_actions.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    for (auto& a : m_actions) a->startWithTarget(target);
}

// m_finished is empty until the first start, so the second bound keeps a spawn that was never
// started from stopping its children. Marking all as finished makes a repeated stop leave them
// alone.
void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size() && i < m_finished.size(); ++i) {
        if (!m_finished[i]) m_actions[i]->stop();
    }
    m_finished.assign(m_actions.size(), true);
    ActionInterval::stop();
}

// Each unfinished child gets the full dt, unlike in Sequence, where the time is shared out.
// Children that write the same property overwrite each other in list order.
void Spawn::step(float dt) {
    m_firstTick = false;
    m_elapsed += std::max(0.0f, dt);
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        m_actions[i]->step(dt);
        if (!m_target) return;  // stopped from inside the step
        // A short child is stopped as soon as it is done and skipped from then on, while longer
        // ones keep running.
        if (m_actions[i]->isDone()) {
            m_finished[i] = true;
            m_actions[i]->stop();
        }
    }
}

// all_of is true for an empty list, so a spawn without children is done after its first step.
bool Spawn::isDone() const {
    return !m_firstTick && std::all_of(m_finished.begin(), m_finished.end(), [](bool f) { return f; });
}

// ---- Repeat / RepeatForever --------------------------------------------------------------------

Repeat::Repeat(const Ptr<FiniteTimeAction>& action, unsigned times)
    : ActionInterval(action ? action->getDuration() * float(times) : 0), m_inner(action), m_times(action ? times : 0) {}

// A null action is accepted: the constructor then sets the count to 0, so the loop in step never
// touches m_inner.
Ptr<Repeat> Repeat::create(const Ptr<FiniteTimeAction>& action, unsigned times) {
    return adopt(new Repeat(action, times));
}

Ptr<Action> Repeat::clone() const {
    if (!m_inner) return create(nullptr, 0);
    Ptr<Action> c = m_inner->clone();
    return create(Ptr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(c.get())), m_times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_count = 0;
    m_innerStarted = false;
}

void Repeat::stop() {
    if (m_innerStarted) m_inner->stop();
    m_innerStarted = false;
    ActionInterval::stop();
}

// Runs as many rounds as dt has room for. An inner action of 0.2 s given 0.5 s ends two rounds,
// with 0.3 s and then 0.1 s left, and the third round starts with 0.1 s.
void Repeat::step(float dt) {
    m_firstTick = false;
    m_elapsed += std::max(0.0f, dt);
    float budget = std::max(0.0f, dt);
    while (m_count < m_times) {
        if (!m_innerStarted) {
            m_inner->startWithTarget(m_target);
            m_innerStarted = true;
        }
        m_inner->step(budget);
        if (!m_target) return;
        if (!m_inner->isDone()) return;
        const float left = leftOver(*m_inner, budget);
        m_innerStarted = false;
        m_inner->stop();
        ++m_count;
        // The next round begins next frame unless time is left over (instants repeat at once);
        // a round too short to use up any of the time left also waits, or the frame never ends.
        if (m_inner->getDuration() > 0 && (left <= 0 || left >= budget)) return;
        // For an instant this is the full budget again, so five repeats of a CallFunc all happen
        // in one step; m_times bounds the loop.
        budget = left;
    }
}

bool Repeat::isDone() const { return !m_firstTick && m_count >= m_times; }

// Returns null for a null action, so the other methods can use m_inner unchecked. It takes an
// interval because step asks the inner action for its surplus directly.
Ptr<RepeatForever> RepeatForever::create(const Ptr<ActionInterval>& action) {
    if (!action) return nullptr;
    return adopt(new RepeatForever(action));
}

Ptr<Action> RepeatForever::clone() const {
    Ptr<Action> c = m_inner->clone();
    return create(Ptr<ActionInterval>(static_cast<ActionInterval*>(c.get())));
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_innerStarted = false;
}

void RepeatForever::stop() {
    if (m_innerStarted) m_inner->stop();
    m_innerStarted = false;
    ActionInterval::stop();
}

// Works like Repeat without a count. Since isDone stays false, only stop ends it, and actions
// placed after it in a Sequence are never reached.
void RepeatForever::step(float dt) {
    m_firstTick = false;
    float budget = std::max(0.0f, dt);
    for (;;) {
        if (!m_innerStarted) {
            m_inner->startWithTarget(m_target);
            m_innerStarted = true;
        }
        m_inner->step(budget);
        if (!m_target || !m_inner->isDone()) return;
        const float left = m_inner->getSurplus();
        m_innerStarted = false;
        m_inner->stop();
        // A zero-length round, or one too short to use up any of the time left, repeats once
        // per frame, never in an endless loop.
        if (left <= 0 || left >= budget || m_inner->getDuration() <= 0) return;
        budget = left;
    }
}

// ---- instants ----------------------------------------------------------------------------------

Ptr<FlipX> FlipX::create(bool flip) { return adopt(new FlipX(flip)); }
Ptr<Action> FlipX::clone() const { return create(m_flip); }
// Sets the flip to a fixed value and does not toggle it, so running it twice changes nothing more.
void FlipX::execute() {
    if (m_target) m_target->setFlipX(m_flip);
}

Ptr<FlipY> FlipY::create(bool flip) { return adopt(new FlipY(flip)); }
Ptr<Action> FlipY::clone() const { return create(m_flip); }
void FlipY::execute() {
    if (m_target) m_target->setFlipY(m_flip);
}

Ptr<CallFunc> CallFunc::create(std::function<void()> fn) { return adopt(new CallFunc(std::move(fn), nullptr)); }
Ptr<CallFunc> CallFunc::create(std::function<void(Node*)> fn) { return adopt(new CallFunc(nullptr, std::move(fn))); }
// Passes both functions on as they are, so the copy keeps whichever form the original had.
Ptr<Action> CallFunc::clone() const { return adopt(new CallFunc(m_fn, m_fnWithTarget)); }

// Each create fills one of the two functions. If that one is empty, nothing is called and the
// action still counts as run.
void CallFunc::execute() {
    if (m_fn) m_fn();
    else if (m_fnWithTarget) m_fnWithTarget(m_target);
}

Ptr<RemoveSelf> RemoveSelf::create() { return adopt(new RemoveSelf()); }
Ptr<Action> RemoveSelf::clone() const { return create(); }
// Removal can stop the composite this action is running in, which is why the composites test
// m_target after each child step.
void RemoveSelf::execute() {
    if (m_target) m_target->removeFromParent(true);
}

Ptr<Show> Show::create() { return adopt(new Show()); }
Ptr<Action> Show::clone() const { return create(); }
void Show::execute() {
    if (m_target) m_target->setVisible(true);
}

Ptr<Hide> Hide::create() { return adopt(new Hide()); }
Ptr<Action> Hide::clone() const { return create(); }
void Hide::execute() {
    if (m_target) m_target->setVisible(false);
}

}  // namespace engine
