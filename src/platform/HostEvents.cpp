#include "platform/HostEvents.h"

#include <deque>
#include <memory>
#include <mutex>

#include "engine/core/Director.h"
#include "platform/GameStateLock.h"
#include "state/UserOptions.h"

namespace {

std::mutex g_queueMutex;
std::deque<HostEvent> g_queue;
// Alive as long as the director keeps the hook: the hook's function owns the token.
std::weak_ptr<char> g_hookToken;
// Frames begun (the frame hook's runs), and an Escape waiting for its answer with the frame it
// was applied in.
uint64_t g_frames = 0;
bool g_escapeWaits = false;
uint64_t g_escapeFrame = 0;

void apply(const HostEvent& event) {
    UserOptions* options = UserOptions::getInstance();
    switch (event.kind) {
        case HostEvent::Kind::Purchase:
            options->setBuyItem(static_cast<int>(event.value));
            break;
        case HostEvent::Kind::StoneReward:
            options->grant(Currency::Stone, event.value);
            options->setRefreshChoco(true);
            break;
        case HostEvent::Kind::BackKey:
            options->setShowExit(true);
            break;
        case HostEvent::Kind::SaveRequest:
            options->saveData();
            break;
        case HostEvent::Kind::Escape:
            g_escapeWaits = true;
            g_escapeFrame = g_frames;
            break;
    }
}

}  // namespace

namespace HostEvents {

void post(const HostEvent& event) {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    g_queue.push_back(event);
}

void applyPending() {
    GameStateLock lock;
    std::deque<HostEvent> taken;
    {
        std::lock_guard<std::mutex> queueLock(g_queueMutex);
        taken.swap(g_queue);
    }
    for (const HostEvent& event : taken) apply(event);
}

bool takeEscape() {
    const bool waits = g_escapeWaits;
    g_escapeWaits = false;
    return waits && g_frames <= g_escapeFrame + 1;
}

void installFrameHook() {
    if (!g_hookToken.expired()) return;
    auto token = std::make_shared<char>();
    g_hookToken = token;
    engine::Director::getInstance()->addFrameHook([token] {
        ++g_frames;
        applyPending();
    });
}

}  // namespace HostEvents
