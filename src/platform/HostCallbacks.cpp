/*
 * Turns host reports into queued events after checking their values; the device key alone goes
 * straight to UserOptions. Posting returns at once, and only saveGame goes on to apply the queue
 * on the calling thread.
 */
#include "platform/HostCallbacks.h"

#include <cmath>

#include "engine/app/Log.h"
#include "platform/HostEvents.h"
#include "state/UserOptions.h"

void HostCallbacks::buyItem(int product) {
    engine::logDebug("=== nativeBuyItem %d", product);
    if (product < kFirstProduct || product > kLastProduct) {
        engine::log(engine::LogLevel::Warn, "=== purchase of unknown product %d ignored", product);
        return;
    }
    HostEvents::post({HostEvent::Kind::Purchase, static_cast<double>(product)});
}

void HostCallbacks::addChoco(double amount) {
    engine::logDebug("=== nativeAddChoco %g", amount);
    // NaN compares false with everything, so "amount < 0" alone would let it through into the
    // balance. Zero is accepted.
    if (!std::isfinite(amount) || amount < 0) {
        engine::log(engine::LogLevel::Warn, "=== stone reward of %g refused", amount);
        return;
    }
    HostEvents::post({HostEvent::Kind::StoneReward, amount});
}

void HostCallbacks::androidId(const std::string& key) {
    engine::logDebug("=== nativeAndroidId");
    engine::logDebug("=== KEY %s", key.c_str());
    UserOptions::getInstance()->setAndroidKey(key);
}

void HostCallbacks::exitGame() {
    engine::logDebug("=== nativeExitGame");
    HostEvents::post({HostEvent::Kind::BackKey, 0});
}

void HostCallbacks::escapeKey() { HostEvents::post({HostEvent::Kind::Escape, 0}); }

void HostCallbacks::saveGame() {
    engine::logDebug("=== nativeSaveGame");
    // Queued behind earlier events, so a stone reward posted just before is already in the balance
    // when the save runs.
    HostEvents::post({HostEvent::Kind::SaveRequest, 0});
    // Either the frame running now applied the request (the lock waits for that frame to end)
    // or this thread applies it, with everything posted before it.
    HostEvents::applyPending();
}
