#pragma once
// Per-frame work of nodes: update() of nodes that asked for it, and keyed callbacks with an interval.
// One tick runs the updates in the order they were scheduled, then the callbacks in the order
// scheduled. Entries added during a tick first run in the next one; an entry removed during a tick
// never runs after its removal. Only nodes that are running tick.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // interval 0: every tick. An interval callback fires once the time gathered since it last
    // fired reaches the interval; a long frame fires it once, not once per interval missed.
    // Scheduling a key that is already scheduled replaces it.
    void schedule(Node* target, std::function<void(float)> fn, float interval, const std::string& key, bool once);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    // Update and every callback of the target.
    void unscheduleAll(Node* target);

    void tick(float dt);
    void clear();

private:
    struct UpdateEntry {
        Node* target;
        bool removed;
    };
    struct Callback;

    void compact();

    std::vector<UpdateEntry> m_updates;
    std::vector<std::unique_ptr<Callback>> m_callbacks;
    bool m_ticking = false;
    bool m_hasRemoved = false;
};

}  // namespace engine
