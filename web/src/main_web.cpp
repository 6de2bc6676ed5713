// The browser program: the game on a canvas, its frames driven by the browser's animation frame.
// The page (web/shell/frostdig.js) mounts the save folder from IndexedDB and checks the asset
// pack before this runs; the game then steps exactly as on the desktop: fixed steps of 1/60 s,
// drawn once per displayed frame after the last step that is due.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/FixedSteps.h"
#include "engine/core/Scene.h"
#include "engine/render/EventPump.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"
#include "engine/store/StoreSyncWeb.h"
#include "hud/GameUILayer.h"
#include "hud/GameUILayerAccess.h"
#include "platform/DesktopHost.h"
#include "platform/GameStateLock.h"
#include "scenes/AppDelegate.h"
#include "scenes/SceneFanPage.h"
#include "scenes/SceneIntro.h"
#include "scenes/SceneMainTitle.h"
#include "state/UserOptions.h"
#include "world/GameLayer.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr double kStepSeconds = kStep;
constexpr int kMaxCatchUpSteps = 5;
// Where the page mounts the IndexedDB folder and unpacks the assets.
constexpr const char* kDataDir = "/data";
constexpr const char* kAssetDir = "/assets";

struct Loop {
    std::unique_ptr<engine::Renderer> renderer;
    engine::FixedSteps steps{kStepSeconds, kMaxCatchUpSteps};
    double lastMs = 0;
    long long frames = 0;       // game steps taken
    long long drawn = 0;        // pictures drawn
    double firstFrameMs = -1;   // first picture drawn, in ms since the page began to load
    double drawMsTotal = 0;     // time spent in frames that drew
};
Loop* g_loop = nullptr;

template <class T>
T* layerOf(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
    }
    return nullptr;
}

void saveRunningField() {
    if (auto* field = layerOf<GameLayer>(engine::Director::getInstance()->getRunningScene())) field->saveData();
}

void frame() {
    Loop& loop = *g_loop;
    engine::Director& director = *engine::Director::getInstance();
    const double now = emscripten_get_now();
    const double elapsed = loop.lastMs == 0 ? kStepSeconds : (now - loop.lastMs) / 1000.0;
    loop.lastMs = now;
    if (!engine::pumpEvents()) return;
    // The game's own exit (its exit question): the world is kept and the page says so.
    if (director.isEnding()) {
        {
            GameStateLock lock;
            saveRunningField();
        }
        engine::syncStoreNow();
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.frostdigNotice) Module.frostdigNotice("The game was closed. Reload the page to play again."); });
        return;
    }
    const int due = loop.steps.advance(elapsed);
    for (int i = 0; i < due; ++i) {
        director.setDrawEnabled(i == due - 1);
        stepGameFrame(kStep);
        ++loop.frames;
    }
    if (due > 0) {
        const double spent = emscripten_get_now() - now;
        if (loop.firstFrameMs < 0) loop.firstFrameMs = emscripten_get_now();
        ++loop.drawn;
        loop.drawMsTotal += spent;
    }
    engine::syncStoreIfChanged();
}

// A hidden page may never come back (tab closed, phone locked): the world is saved and copied
// to IndexedDB at once, as the desktop saves when it goes to the background.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) {
        {
            GameStateLock lock;
            saveRunningField();
        }
        AppDelegate::applicationDidEnterBackground();
        engine::syncStoreNow();
    } else {
        AppDelegate::applicationWillEnterForeground();
    }
    return EM_FALSE;
}

// Host settings from the page's address (?promo_host=...&promo_port=...), for a local server.
void applyPageSettings(int argc, char** argv) {
    DesktopSettings settings = DesktopHost::settings();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        const int number = std::atoi(value.c_str());
        if (key == "--promo-host") settings.promotionHost = value;
        else if (key == "--promo-port" && number > 0 && number < 65536) settings.promotionPort = number;
        else if (key == "--icon-port" && number > 0 && number < 65536) settings.iconPort = number;
        else if (key == "--coupon-host") settings.couponHost = value;
        else if (key == "--coupon-port" && number > 0 && number < 65536) settings.couponPort = number;
        else if (key == "--verbose" && value == "1") engine::setConsoleLogLevel(engine::LogLevel::Debug);
        else engine::log(engine::LogLevel::Warn, "page setting %s ignored", key.c_str());
    }
    DesktopHost::setSettings(settings);
}

}  // namespace

// What the page's test and status line read: the scene on screen and the player's numbers.
extern "C" EMSCRIPTEN_KEEPALIVE const char* frostdig_status() {
    static char text[512];
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const char* name = "none";
    int page = -1, story = -1, popup = 0;
    if (layerOf<SceneFanPage>(scene)) name = "splash";
    else if (layerOf<SceneMainTitle>(scene)) name = "title";
    else if (auto* intro = layerOf<SceneIntro>(scene)) {
        name = "intro";
        page = intro->getPage();
    } else if (layerOf<GameLayer>(scene)) {
        name = "field";
        if (auto* hud = layerOf<GameUILayer>(scene)) {
            story = GameUILayerAccess(*hud).getStory().getState();
            popup = hud->getPopupShowing() ? 1 : 0;
        }
    }
    UserOptions* state = UserOptions::getInstance();
    const Loop* loop = g_loop;
    std::snprintf(text, sizeof text,
                  "{\"scene\":\"%s\",\"transition\":%d,\"page\":%d,\"story\":%d,\"popup\":%d,\"coins\":%.0f,"
                  "\"day\":%d,\"frames\":%lld,\"drawn\":%lld,\"firstFrameMs\":%.1f,\"frameMs\":%.3f,"
                  "\"copies\":%d,\"copyFailing\":%d,\"copyPending\":%d}",
                  name, engine::Director::getInstance()->isInTransition() ? 1 : 0, page, story, popup,
                  state->getCoin(), state->getPlayTimeDayCnt(), loop ? loop->frames : 0LL, loop ? loop->drawn : 0LL,
                  loop ? loop->firstFrameMs : -1.0,
                  loop && loop->drawn ? loop->drawMsTotal / static_cast<double>(loop->drawn) : 0.0,
                  engine::storeCopiesMade(), engine::storeCopyFailing() ? 1 : 0,
                  engine::storeCopyPending() ? 1 : 0);
    return text;
}

int main(int argc, char** argv) {
    static Loop loop;
    g_loop = &loop;
    applyPageSettings(argc, argv);
    engine::Store::setDataDir(kDataDir);
    engine::startStoreSync();
    engine::FileUtils::getInstance()->setSearchPaths({kAssetDir});

    engine::Director& director = *engine::Director::getInstance();
    engine::Renderer::Options target;
    target.designSize = director.getWinSize();
    loop.renderer = engine::Renderer::create(target);
    if (!loop.renderer) {
        engine::log(engine::LogLevel::Error, "the canvas cannot be drawn on");
        EM_ASM({ if (Module.frostdigNotice) Module.frostdigNotice("This browser cannot draw the game (no canvas)."); });
        return 1;
    }
    director.setRenderer(loop.renderer.get());
    if (!AppDelegate::applicationDidFinishLaunching(false)) {
        engine::log(engine::LogLevel::Error, "the first scene could not be built (are the assets there?)");
        EM_ASM({ if (Module.frostdigNotice) Module.frostdigNotice("The game's pictures could not be read."); });
        return 1;
    }
    if (UserOptions::getInstance()->getAndroidKey().empty())
        UserOptions::getInstance()->setAndroidKey(AppDelegate::desktopDeviceKey());
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    // 0 frames per second: the browser's animation frame paces the loop.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
