// The desktop program: a window (or an off-screen target with --headless) driving the director.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "BuildInfo.h"
#include "engine/app/Language.h"
#include "engine/app/Log.h"
#include "engine/app/Numbers.h"
#include "engine/app/Random.h"
#include "engine/app/Url.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/FixedSteps.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchScript.h"
#include "engine/render/EventPump.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"
#include "platform/GameStateLock.h"
#include "platform/HostCallbacks.h"
#include "platform/ShutdownSignals.h"
#include "scenes/AppDelegate.h"
#include "state/UserOptions.h"
#include "world/GameLayer.h"

namespace {

constexpr int kBadUsage = 2;
constexpr float kStep = 1.0f / 60.0f;  // the step every run takes, desktop, headless and tests
constexpr double kStepSeconds = kStep;
// After a stall (debugger, window drag, a slow disk) the game catches up at most this many steps.
constexpr int kMaxCatchUpSteps = 5;
// The longest run: --frames allows at most this many, and a touch script may not reach past it.
constexpr long long kMaxFrames = 1000000000LL;
// A step below this would need more frames than any run has to get anywhere; above it, a frame
// would skip most of what happens in a second.
constexpr double kMinDt = 1e-4, kMaxDt = 1;

const char* const kUsage =
    "Usage: frostdig [options]\n"
    "  --headless          draw off screen, no window or display needed\n"
    "  --no-draw           with --headless: step the game without drawing anything (and silent)\n"
    "  --frames N          stop after N frames (headless default: 1)\n"
    "  --dt S              seconds per frame in headless runs, 0.0001 to 1, e.g. 1/60 or 0.02\n"
    "                      (default 1/60)\n"
    "  --renderer R        auto, software or gl (default auto: software when OpenGL is a software rasteriser)\n"
    "  --screenshot FILE   save the last frame as a PNG when stopping\n"
    "  --input FILE        replay touches: lines 'time began|moved|ended x y' (headless default:\n"
    "                      run until the last one)\n"
    "  --lang CODE         language instead of the locale's (ko, ja, en, ...)\n"
    "  --data-dir DIR      folder of the saved game\n"
    "  --assets DIR        folder of the game's assets\n"
    "  --seed N            seed of the random draws\n"
    "  --fullscreen        fill the screen\n"
    "  --window WxH        window size in pixels (default 1184x720)\n"
    "  --mute              no sound\n"
    "  --verbose           show every log line, not only warnings and errors\n"
    "  --skip-title        start on the field, as a touch on the title does (for headless runs)\n"
    "  --log-file          also write every log line to frostdig.log in the data folder\n"
    "  --help              this text\n"
    "  --version           the version\n";

struct Options {
    bool headless = false;
    bool noDraw = false;
    engine::Renderer::Backend backend = engine::Renderer::Backend::Auto;
    std::optional<long long> frames;
    float dt = kStep;
    std::string screenshot;
    std::string input;
    std::string lang;
    std::string dataDir;
    std::string assets;
    std::optional<long long> seed;
    bool fullscreen = false;
    int width = 1184, height = 720;
    bool mute = false;
    bool verbose = false;
    bool skipTitle = false;
    bool logFile = false;
    bool help = false;
    bool version = false;
};

bool parseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const auto w = engine::parseInteger(std::string_view(text).substr(0, x));
    const auto h = engine::parseInteger(std::string_view(text).substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return false;
    width = int(*w);
    height = int(*h);
    return true;
}

// Seconds as a decimal ("0.02") or a fraction ("1/60").
std::optional<double> parseSeconds(std::string_view text) {
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) return engine::parseDouble(text);
    const auto numerator = engine::parseDouble(text.substr(0, slash));
    const auto denominator = engine::parseDouble(text.substr(slash + 1));
    if (!numerator || !denominator || *denominator == 0) return std::nullopt;
    return *numerator / *denominator;
}

// Fills `out` from the command line; on a mistake prints why and returns false.
bool parseArguments(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::optional<std::string> inlineValue;
        if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg.resize(eq);
        }
        auto flag = [&](bool& target) {
            if (inlineValue) {
                std::fprintf(stderr, "frostdig: %s takes no value\n", arg.c_str());
                return false;
            }
            target = true;
            return true;
        };
        auto value = [&](std::string& target) {
            if (inlineValue) {
                target = *inlineValue;
            } else if (i + 1 < argc) {
                target = argv[++i];
            } else {
                std::fprintf(stderr, "frostdig: %s needs a value\n", arg.c_str());
                return false;
            }
            if (target.empty()) {
                std::fprintf(stderr, "frostdig: %s needs a value\n", arg.c_str());
                return false;
            }
            return true;
        };
        auto bad = [&](const std::string& v, const char* expected) {
            std::fprintf(stderr, "frostdig: bad value '%s' for %s (expected %s)\n", v.c_str(), arg.c_str(), expected);
            return false;
        };
        std::string v;
        if (arg == "--headless") {
            if (!flag(out.headless)) return false;
        } else if (arg == "--no-draw") {
            if (!flag(out.noDraw)) return false;
        } else if (arg == "--fullscreen") {
            if (!flag(out.fullscreen)) return false;
        } else if (arg == "--mute") {
            if (!flag(out.mute)) return false;
        } else if (arg == "--verbose") {
            if (!flag(out.verbose)) return false;
        } else if (arg == "--skip-title") {
            if (!flag(out.skipTitle)) return false;
        } else if (arg == "--log-file") {
            if (!flag(out.logFile)) return false;
        } else if (arg == "--help" || arg == "-h") {
            if (!flag(out.help)) return false;
        } else if (arg == "--version") {
            if (!flag(out.version)) return false;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            const auto n = engine::parseInteger(v);
            if (!n || *n < 0 || *n > kMaxFrames) return bad(v, "a whole number from 0");
            out.frames = *n;
        } else if (arg == "--dt") {
            if (!value(v)) return false;
            const auto s = parseSeconds(v);
            if (!s || !std::isfinite(*s) || *s < kMinDt || *s > kMaxDt) return bad(v, "seconds from 0.0001 to 1, e.g. 1/60");
            out.dt = float(*s);
        } else if (arg == "--renderer") {
            if (!value(v)) return false;
            if (v == "auto") out.backend = engine::Renderer::Backend::Auto;
            else if (v == "software") out.backend = engine::Renderer::Backend::Software;
            else if (v == "gl") out.backend = engine::Renderer::Backend::Gl;
            else return bad(v, "auto, software or gl");
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            const auto n = engine::parseInteger(v);
            if (!n) return bad(v, "a whole number");
            out.seed = *n;
        } else if (arg == "--window") {
            if (!value(v)) return false;
            if (!parseWindowSize(v, out.width, out.height)) return bad(v, "WIDTHxHEIGHT, e.g. 1184x720");
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (arg == "--input") {
            if (!value(out.input)) return false;
        } else if (arg == "--lang") {
            if (!value(out.lang)) return false;
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (arg == "--assets") {
            if (!value(out.assets)) return false;
        } else {
            std::fprintf(stderr, "frostdig: unknown option '%s'\n", argv[i]);
            return false;
        }
    }
    if (out.noDraw && !out.headless) {
        std::fputs("frostdig: --no-draw needs --headless\n", stderr);
        return false;
    }
    if (out.noDraw && !out.screenshot.empty()) {
        std::fputs("frostdig: --no-draw draws nothing to take a screenshot of\n", stderr);
        return false;
    }
    return true;
}

void runHeadless(engine::Director& director, const Options& options, engine::TouchScript* script) {
    // A script runs to one frame past its last touch unless told otherwise.
    const long long scripted = script ? static_cast<long long>(script->getEndTime() / options.dt) + 2 : 1;
    const long long frames = options.frames.value_or(scripted);
    for (long long i = 0; i < frames && !director.isEnding() && !ShutdownSignals::requested(); ++i) {
        if (script) script->queueDue(static_cast<float>(static_cast<double>(i) * options.dt));
        stepGameFrame(options.dt);
    }
}

// Leaving the program keeps the world as it is, as the game's own exit does.
void saveRunningField(engine::Director& director) {
    engine::Scene* scene = director.getRunningScene();
    if (!scene) return;
    for (const auto& child : scene->getChildren()) {
        if (auto* field = dynamic_cast<GameLayer*>(child.get())) field->saveData();
    }
}

// Game logic advances in fixed steps of 1/60 s, as in tests and headless runs; the picture is drawn
// once per displayed frame, after the last step that is due, and not at all while the window
// cannot be seen.
void runDesktop(engine::Director& director, engine::Renderer& renderer, const Options& options,
                engine::TouchScript* script) {
    using Clock = std::chrono::steady_clock;
    engine::FixedSteps steps(kStepSeconds, kMaxCatchUpSteps);
    auto last = Clock::now();
    double elapsed = kStepSeconds;  // the first frame draws at once
    long long frames = 0;
    while (!director.isEnding() && !ShutdownSignals::requested()) {
        if (!engine::pumpEvents()) break;
        const int due = steps.advance(elapsed);
        const bool shown = renderer.isWindowShown();
        for (int i = 0; i < due && !director.isEnding(); ++i) {
            if (options.frames && frames >= *options.frames) return;
            director.setDrawEnabled(shown && i == due - 1);
            if (script) script->queueDue(static_cast<float>(static_cast<double>(frames) * kStepSeconds));
            stepGameFrame(kStep);
            ++frames;
        }
        // Vsync does not pace every video driver (and none while minimised): sleep to the next step.
        const double busy = std::chrono::duration<double>(Clock::now() - last).count();
        if (const double wait = steps.untilNextStep() - busy; wait > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        const auto now = Clock::now();
        elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
    }
}

// What the window reports of the app: going to the background keeps the world as it is; Escape
// closes the popup on top or asks whether to quit; F11 switches full screen.
void handleAppEvent(engine::AppEvent event, engine::Director& director, engine::Renderer& renderer) {
    switch (event) {
        case engine::AppEvent::Background: {
            GameStateLock lock;
            saveRunningField(director);
            break;
        }
        case engine::AppEvent::Foreground: break;
        case engine::AppEvent::BackKey: HostCallbacks::escapeKey(); break;
        case engine::AppEvent::ToggleFullscreen: renderer.toggleFullscreen(); break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseArguments(argc, argv, options)) {
        std::fputs("Try 'frostdig --help'.\n", stderr);
        return kBadUsage;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("frostdig %s\n", frostdigVersion());
        return 0;
    }

    std::optional<engine::TouchScript> script;
    if (!options.input.empty()) {
        std::string error;
        // Headless runs step by --dt, windowed ones by the fixed step.
        const double step = options.headless ? static_cast<double>(options.dt) : kStepSeconds;
        script = engine::TouchScript::load(options.input, error, static_cast<double>(kMaxFrames) * step);
        if (!script) {
            std::fprintf(stderr, "frostdig: %s\n", error.c_str());
            return kBadUsage;
        }
    }

    ShutdownSignals::install();
    // Headless runs need no display and no sound device.
    if (options.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (options.seed) engine::randomSeed(long(*options.seed));
    if (!options.lang.empty()) engine::setLanguageOverride(options.lang);
    if (!options.dataDir.empty()) engine::Store::setDataDir(options.dataDir);
    engine::FileUtils::getInstance()->setSearchPaths(engine::FileUtils::defaultSearchPaths(options.assets));
    if (options.mute || options.noDraw) engine::AudioEngine::getInstance()->setMuted(true);
    if (options.verbose) engine::setConsoleLogLevel(engine::LogLevel::Debug);
    if (options.logFile) {
        std::error_code ignored;
        std::filesystem::create_directories(engine::writablePath(), ignored);
        engine::setLogToFile((engine::writablePath() + "frostdig.log").c_str());
    }

    engine::Director& director = *engine::Director::getInstance();
    engine::Renderer::Options target;
    target.headless = options.headless;
    target.width = options.width;
    target.height = options.height;
    target.designSize = director.getWinSize();
    target.fullscreen = options.fullscreen;
    target.backend = options.backend;
    // A run without drawing needs no target at all: no picture, label or texture work.
    std::unique_ptr<engine::Renderer> renderer;
    if (!options.noDraw) renderer = engine::Renderer::create(target);
    if (!renderer && !options.noDraw) {
        std::fprintf(stderr, "frostdig: cannot open the %s\n", options.headless ? "off-screen target" : "window");
        return 1;
    }
    director.setRenderer(renderer.get());
    director.setDrawEnabled(!options.noDraw);
    if (!AppDelegate::applicationDidFinishLaunching(options.skipTitle)) {
        // Without its scene the program would only show an empty frame; the log names what is missing.
        std::fputs("frostdig: the first scene could not be built (are the assets there?)\n", stderr);
        director.setRenderer(nullptr);
        engine::AudioEngine::getInstance()->end();
        return 1;
    }
    // Headless runs are the desktop host too (device key, settings); only the window's focus and
    // minimising, which go to the background, are a windowed run's own.
    AppDelegate::startDesktopHost(!options.headless);

    engine::TouchScript* touches = script ? &*script : nullptr;
    if (options.headless) {
        runHeadless(director, options, touches);
    } else {
        engine::setAppEventListener(
            [&](engine::AppEvent event) { handleAppEvent(event, director, *renderer); });
        runDesktop(director, *renderer, options, touches);
        engine::setAppEventListener(nullptr);
    }

    int status = 0;
    if (!options.screenshot.empty() && !director.saveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "frostdig: cannot write the screenshot %s\n", options.screenshot.c_str());
        status = 1;
    }
    saveRunningField(director);
    director.reset();
    director.setRenderer(nullptr);
    engine::AudioEngine::getInstance()->endForExit();
    return status;
}
