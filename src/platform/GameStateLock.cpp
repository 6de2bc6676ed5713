/*
 * Counts per thread how deeply the global recursive mutex is held, and uses that count to decide
 * whether work runs now or waits in a thread-local list. The destructor that brings the count back
 * to zero drains the list once the mutex is free.
 */
#include "platform/GameStateLock.h"

#include <vector>

#include "engine/core/Director.h"
#include "platform/HostEvents.h"
#include "platform/NativeUtils.h"
#include "state/UserOptions.h"

namespace {

std::recursive_mutex& gameStateMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

thread_local int t_depth = 0;
thread_local std::vector<std::function<void()>> t_afterRelease;

void runDeferred() {
    while (!t_afterRelease.empty()) {
        // Swapped out first, because an item may take the lock again and push to the list while
        // this loop iterates; the outer loop picks up what was added.
        std::vector<std::function<void()>> work;
        work.swap(t_afterRelease);
        for (auto& item : work) item();
    }
}

}  // namespace

GameStateLock::GameStateLock() : m_lock(gameStateMutex()) { ++t_depth; }

GameStateLock::~GameStateLock() {
    --t_depth;
    // Unlocked by hand, since the member's own destructor would release the mutex only after this
    // body, and so after the deferred work.
    m_lock.unlock();
    if (t_depth == 0) runDeferred();
}

bool GameStateLock::isHeldByThisThread() { return t_depth > 0; }

void GameStateLock::runAfterRelease(std::function<void()> work) {
    if (!work) return;
    if (t_depth == 0) {
        work();
        return;
    }
    t_afterRelease.push_back(std::move(work));
}

void stepGameFrame(float dt) {
    // Done before the lock is taken, because this may call the host.
    NativeUtils::primeSignedIn();
    HostEvents::installFrameHook();
    GameStateLock lock;
    // The frame's store writes are committed together when it ends.
    UserOptions::FrameCommit commits;
    engine::Director::getInstance()->step(dt);
}
