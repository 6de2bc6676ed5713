/*
 * Keeps the running actions in one list, in the order they were added, and steps them from tick().
 * Removing an action only marks its entry and stops it; compact() later takes the marked entries
 * out, so indices hold while a tick walks the list. Each node also carries a count of its running
 * actions, raised in addAction() and lowered in finish(), which lets lookups skip the scan when it
 * is 0.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Node.h"

namespace engine {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

void ActionManager::addAction(const Ptr<Action>& action, Node* target) {
    if (!action || !target) return;
    for (const Entry& e : m_entries) {
        // A marked entry does not count, so an action just stopped can be added again before the
        // list is compacted.
        if (e.action == action && !e.removed) return;  // already running
    }
    m_entries.push_back({action, Ptr<Node>(target), false});
    ++target->m_runningActions;
    action->startWithTarget(target);
}

void ActionManager::finish(Entry& e) {
    // Marked before stop() runs, so a removal made from within stop() passes this entry by and the
    // count drops only once.
    e.removed = true;
    m_hasRemoved = true;
    --e.target->m_runningActions;
    e.action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : m_entries) {
        if (e.action.get() == action && !e.removed) finish(e);
    }
}

// Ends only the earliest added match; others with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& e : m_entries) {
        if (!e.removed && e.target.get() == target && e.action->getTag() == tag) {
            finish(e);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target || target->m_runningActions == 0) return;
    for (Entry& e : m_entries) {
        if (!e.removed && e.target.get() == target) finish(e);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!target || target->m_runningActions == 0) return nullptr;
    for (const Entry& e : m_entries) {
        if (!e.removed && e.target.get() == target && e.action->getTag() == tag) return e.action.get();
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
    return target ? size_t(std::max(0, target->m_runningActions)) : 0;
}

void ActionManager::tick(float dt) {
    if (m_ticking) return;
    m_ticking = true;
    // Actions added during this pass lie beyond count and get their first step in the next tick.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_entries[i].removed || !m_entries[i].target->isRunning()) continue;
        // Local holds: the step may stop this action or remove its target, and may add entries.
        Ptr<Action> action = m_entries[i].action;
        Ptr<Node> target = m_entries[i].target;
        action->step(dt);
        // Looked up again by index, as a step that adds an action may have moved the list's
        // storage.
        Entry& e = m_entries[i];
        if (!e.removed && action->isDone()) finish(e);
    }
    m_ticking = false;
    compact();
}

void ActionManager::clear() {
    for (Entry& e : m_entries) {
        if (!e.removed) finish(e);
    }
    // During a tick the entries stay in place, and tick() compacts when its loop ends.
    if (!m_ticking) compact();
}

void ActionManager::compact() {
    if (!m_hasRemoved) return;
    m_hasRemoved = false;
    // Released after leaving the list: dropping the last hold on a node may destroy a subtree.
    // One pass that keeps the order of both the running and the dropped entries.
    std::vector<Entry> dropped;
    size_t kept = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].removed) {
            dropped.push_back(std::move(m_entries[i]));
        } else {
            // With A, B, C and B marked, C moves from slot 2 to slot 1 and the erase below cuts
            // the list at 2.
            if (kept != i) m_entries[kept] = std::move(m_entries[i]);
            ++kept;
        }
    }
    m_entries.erase(m_entries.begin() + std::ptrdiff_t(kept), m_entries.end());
}

}  // namespace engine
