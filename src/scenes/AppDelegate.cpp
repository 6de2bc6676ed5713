/*
 * Prepares the engine at start, runs the first scene, and pauses or resumes the game as its window
 * loses or regains attention. The launch sets the design size, volumes and frame interval and
 * preloads the sounds before a scene is built. Window events reach the two background functions
 * through an SDL event watch, and both share one flag, so repeated events of the same kind act
 * once. The desktop set-up also supplies a device key when the options hold none.
 */
#include "scenes/AppDelegate.h"

#include <SDL.h>

#include <cstdio>
#include <random>

#include "engine/app/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "platform/DesktopHost.h"
#include "scenes/SceneFanPage.h"
#include "state/UserOptions.h"
#include "world/GameLayer.h"

namespace {

// The tracks are numbered from 0, so 9 stands for sound/backmusic_0.mp3 to sound/backmusic_8.mp3.
constexpr int kMusicTracks = 9;
const char* const kDeviceKeyStoreKey = "desktop_device_key";
// In the background by our own doing: a pause for other reasons is not ours to lift.
bool g_inBackground = false;

// SDL calls this for each event as it is added to the queue and ignores the result of a watch, so
// returning 0 drops nothing. Minimising a window can report both a lost focus and a minimise; the
// second call then finds g_inBackground set and does nothing.
int onWindowEvent(void*, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 0;
    switch (event->window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: AppDelegate::applicationDidEnterBackground(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: AppDelegate::applicationWillEnterForeground(); break;
    default: break;
    }
    return 0;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& AppDelegate::preloadedEffects() {
    static const std::vector<std::string> effects = {
        "sound/click.mp3",      "sound/daystart.mp3",   "sound/dayend.mp3",     "sound/rain.mp3",
        "sound/snow.mp3",       "sound/goldcar.mp3",    "sound/atv.mp3",        "sound/cultivator.mp3",
        "sound/truck1.mp3",     "sound/truck2.mp3",     "sound/bulldozer.mp3",  "sound/helicopter.mp3",
        "sound/drone.mp3",      "sound/stand1.mp3",     "sound/getin1.mp3",     "sound/getin2.mp3",
        "sound/r1.mp3",         "sound/r2.mp3",         "sound/f1.mp3",         "sound/f2.mp3",
        "sound/s1.mp3",         "sound/s2.mp3",         "sound/s3.mp3",         "sound/s4.mp3",
        "sound/c1.mp3",         "sound/c2.mp3",         "sound/hammer1.mp3",    "sound/hammer2.mp3",
        "sound/hammer3.mp3",    "sound/towerFire1.mp3", "sound/towerFire2.mp3", "sound/towerFire3.mp3",
        "sound/towerFire4.mp3"};
    return effects;
}

bool AppDelegate::applicationDidFinishLaunching(bool skipTitle) {
    engine::Director* director = engine::Director::getInstance();
    director->setDesignSize({1184, 720});
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setEffectsVolume(1.0f);
    audio->setBackgroundMusicVolume(1.0f);
    for (const std::string& effect : preloadedEffects()) audio->preloadEffect(effect);
    for (int i = 0; i < kMusicTracks; ++i) audio->preloadBackgroundMusic("sound/backmusic_" + std::to_string(i) + ".mp3");
    UserOptions::getInstance()->setPlayBackMusic(0);
    director->setAnimationInterval(1.0f / 60.0f);
    // Without the title no touch handler loads the player state, so it is loaded here, before
    // GameLayer::scene() builds the field.
    if (skipTitle) {
        UserOptions::getInstance()->setRunEnough(true);
        UserOptions::getInstance()->loadData();
    }
    engine::Ptr<engine::Scene> first = skipTitle ? GameLayer::scene() : SceneFanPage::scene();
    if (!first) return false;
    director->runWithScene(first);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    if (g_inBackground) return;
    g_inBackground = true;
    engine::Director::getInstance()->pause();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    engine::logDebug("======== ENTER BACK GROUND");
}

// Resumes only after applicationDidEnterBackground() has set the flag, so a focus event at
// start-up leaves the director and the music alone.
void AppDelegate::applicationWillEnterForeground() {
    if (!g_inBackground) return;
    g_inBackground = false;
    engine::Director::getInstance()->resume();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

// The setting wins over the stored key and is not copied to the store, so removing it brings the
// stored key back.
std::string AppDelegate::desktopDeviceKey() {
    if (!DesktopHost::settings().deviceKey.empty()) return DesktopHost::settings().deviceKey;
    engine::Store* store = engine::Store::getInstance();
    std::string key = store->getStringForKey(kDeviceKeyStoreKey);
    if (!key.empty()) return key;
    // An id, not a game draw: it must differ between installations whatever the game's seed.
    std::random_device entropy;
    // Two numbers of eight hex digits each, plus the closing zero, make 17. Leading zeros are
    // kept: 0x1a2b and 0xff give "00001a2b000000ff".
    char text[17];
    const unsigned high = entropy();
    const unsigned low = entropy();
    std::snprintf(text, sizeof text, "%08x%08x", high, low);
    key = text;
    store->setStringForKey(kDeviceKeyStoreKey, key);
    store->flush();
    return key;
}

void AppDelegate::startDesktopHost(bool watchWindow) {
    // A key already in the options is kept; desktopDeviceKey() is asked only when there is none.
    if (UserOptions::getInstance()->getAndroidKey().empty()) UserOptions::getInstance()->setAndroidKey(desktopDeviceKey());
    if (watchWindow) SDL_AddEventWatch(onWindowEvent, nullptr);
}
