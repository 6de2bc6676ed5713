/*
 * Carries out host operations on the desktop, guided by one shared settings object. That object is
 * read on first use unless setSettings has filled it earlier. A test purchase goes back through
 * HostCallbacks within the same call.
 */
#include "platform/DesktopHost.h"

#include <optional>

#include "engine/app/Log.h"
#include "engine/app/Url.h"
#include "engine/core/Director.h"
#include "platform/HostCallbacks.h"

namespace {

// A local static is created on the first call, so it is ready even during the start-up of other
// globals.
std::optional<DesktopSettings>& currentSettings() {
    static std::optional<DesktopSettings> settings;
    return settings;
}

}  // namespace

// The reference points into the shared object, so a later setSettings changes what its holder
// sees.
const DesktopSettings& DesktopHost::settings() {
    std::optional<DesktopSettings>& current = currentSettings();
    if (!current) current = DesktopSettings::read();
    return *current;
}

void DesktopHost::setSettings(const DesktopSettings& settings) { currentSettings() = settings; }

void DesktopHost::loggedNoOp(const char* operation) { engine::logDebug("=== desktop host: %s (nothing to do)", operation); }

void DesktopHost::buyItem(int product) {
    if (!settings().testStore) {
        engine::log(engine::LogLevel::Info, "=== desktop store is off: product %d not bought", product);
        return;
    }
    engine::logDebug("=== desktop test store: product %d bought", product);
    HostCallbacks::buyItem(product);
}

void DesktopHost::shareGame() {
    engine::logDebug("=== desktop host: share opens %s", settings().shareUrl.c_str());
    engine::openUrl(settings().shareUrl);
}

void DesktopHost::exitapp() {
    engine::logDebug("=== desktop host: exit");
    engine::Director::getInstance()->end();
}
