#include "platform/GameStateLock.h"

#include "engine/core/Director.h"

namespace {

std::recursive_mutex& gameStateMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

}  // namespace

GameStateLock::GameStateLock() : m_lock(gameStateMutex()) {}

GameStateLock::~GameStateLock() = default;

void stepGameFrame(float dt) {
    GameStateLock lock;
    engine::Director::getInstance()->step(dt);
}
