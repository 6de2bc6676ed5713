/*
 * Runs the per-frame work of nodes from two lists, updates first and keyed callbacks after them.
 * Removal only marks an entry and raises m_hasRemoved; compact() erases marked entries, at once
 * outside a tick and otherwise at the tick's end, so indexes stay valid while handlers run. Both
 * lists hold plain node pointers, so a target has to be unscheduled before it is destroyed.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Node.h"

namespace engine {

namespace {
constexpr double kTimeSlack = 1e-6;  // absorbs float rounding of accumulated frame times
}

// Each one is a separate allocation, so its address survives growth of m_callbacks. The time since
// the last firing gathers in double, together with any remainder carried over.
struct Scheduler::Callback {
    Node* target;
    std::function<void(float)> fn;
    std::string key;
    double interval;
    double gathered;
    bool once;
    bool removed;
};

// Defined here because destroying the list of unique_ptr needs the complete Callback, which the
// header only declares.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Node* target) {
    if (!target || isUpdateScheduled(target)) return;
    m_updates.push_back({target, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (UpdateEntry& e : m_updates) {
        if (e.target == target && !e.removed) {
            e.removed = true;
            m_hasRemoved = true;
        }
    }
    if (!m_ticking) compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return std::any_of(m_updates.begin(), m_updates.end(),
                       [&](const UpdateEntry& e) { return e.target == target && !e.removed; });
}

void Scheduler::schedule(Node* target, std::function<void(float)> fn, float interval, const std::string& key,
                         bool once) {
    if (!target || !fn) return;
    // The old entry is marked and the new one goes to the back, so rescheduling a key also moves
    // it to the end of the firing order.
    unschedule(target, key);
    m_callbacks.push_back(std::unique_ptr<Callback>(
        new Callback{target, std::move(fn), key, std::max(0.0, double(interval)), 0.0, once, false}));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (auto& c : m_callbacks) {
        if (c->target == target && !c->removed && c->key == key) {
            c->removed = true;
            m_hasRemoved = true;
        }
    }
    if (!m_ticking) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(m_callbacks.begin(), m_callbacks.end(), [&](const std::unique_ptr<Callback>& c) {
        return c->target == target && !c->removed && c->key == key;
    });
}

void Scheduler::unscheduleAll(Node* target) {
    for (UpdateEntry& e : m_updates) {
        if (e.target == target && !e.removed) {
            e.removed = true;
            m_hasRemoved = true;
        }
    }
    for (auto& c : m_callbacks) {
        if (c->target == target && !c->removed) {
            c->removed = true;
            m_hasRemoved = true;
        }
    }
    if (!m_ticking) compact();
}

void Scheduler::tick(float dt) {
    // A tick started from inside a handler does nothing; its compact() would shift entries under
    // the outer loop.
    if (m_ticking) return;
    m_ticking = true;
    // Entries added from here on wait for the next tick.
    const size_t updateCount = m_updates.size();
    const size_t callbackCount = m_callbacks.size();
    for (size_t i = 0; i < updateCount; ++i) {
        // The removed flag is tested first, since the target of a removed entry may already be
        // gone. Indexing anew each round copes with updates that grow the vector.
        if (m_updates[i].removed || !m_updates[i].target->isRunning()) continue;
        // Holds the node while its update runs, in case the update removes it from its parent.
        Ptr<Node> hold(m_updates[i].target);
        hold->update(dt);
    }
    for (size_t i = 0; i < callbackCount; ++i) {
        Callback* c = m_callbacks[i].get();  // stays put until compact(), whatever the callbacks add
        if (c->removed || !c->target->isRunning()) continue;
        c->gathered += dt;
        if (c->gathered < c->interval - kTimeSlack) continue;
        const float sinceLast = float(c->gathered);
        // With interval 0.5 and frames of 0.3, the second frame gathers 0.6, fires with 0.6 and
        // keeps 0.1. A single 1.2 frame would leave 0.7, still a full interval, so the next line
        // drops it to 0.
        c->gathered = std::max(0.0, c->gathered - c->interval);
        if (c->gathered >= c->interval - kTimeSlack) c->gathered = 0;  // no burst after a long frame
        if (c->once) {
            // Marked before the call, so inside it isScheduled() is already false and the same key
            // can be scheduled again.
            c->removed = true;
            m_hasRemoved = true;
        }
        Ptr<Node> hold(c->target);
        c->fn(sinceLast);
    }
    m_ticking = false;
    compact();
}

void Scheduler::clear() {
    for (UpdateEntry& e : m_updates) e.removed = true;
    for (auto& c : m_callbacks) c->removed = true;
    m_hasRemoved = true;
    if (!m_ticking) compact();
}

void Scheduler::compact() {
    if (!m_hasRemoved) return;
    // Lowered before anything is destroyed: the dropped callbacks die on return, and a destructor
    // that unschedules may enter compact() again.
    m_hasRemoved = false;
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const UpdateEntry& e) { return e.removed; }),
                    m_updates.end());
    // Callbacks are released after they leave the list: a callback's captures may own nodes.
    std::vector<std::unique_ptr<Callback>> dropped;
    // The stable form keeps the surviving callbacks in the order they were scheduled.
    auto keep = std::stable_partition(m_callbacks.begin(), m_callbacks.end(),
                                      [](const std::unique_ptr<Callback>& c) { return !c->removed; });
    std::move(keep, m_callbacks.end(), std::back_inserter(dropped));
    m_callbacks.erase(keep, m_callbacks.end());
}

}  // namespace engine
