#include "platform/HostCallbacks.h"

#include "engine/app/Log.h"
#include "platform/GameStateLock.h"
#include "state/UserOptions.h"

void HostCallbacks::buyItem(int product) {
    engine::logDebug("=== nativeBuyItem %d", product);
    if (product < kFirstProduct || product > kLastProduct) {
        engine::log(engine::LogLevel::Warn, "=== purchase of unknown product %d ignored", product);
        return;
    }
    UserOptions::getInstance()->setBuyItem(product);
}

void HostCallbacks::addChoco(int amount) {
    engine::logDebug("=== nativeAddChoco %d", amount);
    GameStateLock lock;
    UserOptions* options = UserOptions::getInstance();
    options->setReinForece(options->getReinForece() + amount);
    options->setRefreshChoco(true);
}

void HostCallbacks::androidId(const std::string& key) {
    engine::logDebug("=== nativeAndroidId");
    engine::logDebug("=== KEY %s", key.c_str());
    UserOptions::getInstance()->setAndroidKey(key);
}

void HostCallbacks::exitGame() {
    engine::logDebug("=== nativeExitGame");
    UserOptions::getInstance()->setShowExit(true);
}

void HostCallbacks::saveGame() {
    engine::logDebug("=== nativeSaveGame");
    GameStateLock lock;
    UserOptions::getInstance()->saveData();
}
