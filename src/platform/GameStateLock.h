#pragma once
// The lock that keeps host callbacks out of a running frame. The game thread holds it for each
// whole frame (stepGameFrame); a host callback that changes or saves the player state takes it
// too, so it acts between two frames. Re-entrant: a host that calls back on the game thread
// does not block itself.
//
// No host call is made while it is held: a call into the host made by a thread holding the lock
// waits until that thread releases it (see runAfterRelease), so a host that answers on another
// thread and needs the game in the meantime cannot deadlock against the frame.
#include <functional>
#include <mutex>

class GameStateLock {
public:
    GameStateLock();
    ~GameStateLock();
    GameStateLock(const GameStateLock&) = delete;
    GameStateLock& operator=(const GameStateLock&) = delete;

    // True while the calling thread holds the lock.
    static bool isHeldByThisThread();
    // Runs `work` at once when the calling thread does not hold the lock, else right after the
    // thread's outermost lock is released, in the order asked.
    static void runAfterRelease(std::function<void()> work);

private:
    std::unique_lock<std::recursive_mutex> m_lock;
};

// One frame of the engine (Director::step) under the game-state lock; every frame driver (the
// desktop loop, a mobile host's render callback) steps through here. Host events posted since
// the last frame are applied first.
void stepGameFrame(float dt);
