#pragma once
// The lock that keeps host callbacks out of a running frame. The game thread holds it for each
// whole frame (stepGameFrame); a host callback that changes or saves the player state takes it
// too, so it acts between two frames. Re-entrant: a host that calls back on the game thread
// while a frame runs does not block itself.
#include <mutex>

class GameStateLock {
public:
    GameStateLock();
    ~GameStateLock();
    GameStateLock(const GameStateLock&) = delete;
    GameStateLock& operator=(const GameStateLock&) = delete;

private:
    std::unique_lock<std::recursive_mutex> m_lock;
};

// One frame of the engine (Director::step) under the game-state lock; every frame driver (the
// desktop loop, a mobile host's render callback) steps through here.
void stepGameFrame(float dt);
