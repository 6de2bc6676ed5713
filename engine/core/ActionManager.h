#pragma once
// Steps every running action once per tick, in the order the actions were started. Actions of
// nodes that are not running wait. An action keeps its target alive while it runs; finished or
// stopped actions let go of their target at the end of the tick (never in the middle of a call
// on the target). Actions started during a tick are first stepped in the next one.
#include <cstddef>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    void addAction(const Ptr<Action>& action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActions(const Node* target) const;

    void tick(float dt);
    void clear();

private:
    struct Entry {
        Ptr<Action> action;
        Ptr<Node> target;
        bool removed = false;
    };

    void finish(Entry& e);
    void compact();

    std::vector<Entry> m_entries;
    bool m_ticking = false;
    bool m_hasRemoved = false;
};

}  // namespace engine
