// Plays a fresh game for N days without drawing, answering every question through the touch
// router, and fails when the game freezes or the field stands still for a whole day.
//   frostdig_autoplay [--days N] [--seed N] [--data-dir DIR] [--assets DIR]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Autoplayer.h"
#include "engine/app/Clock.h"
#include "engine/app/Numbers.h"
#include "engine/app/Random.h"
#include "engine/app/Url.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "state/UserOptions.h"
#include "world/GameLayer.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

bool readNumber(int argc, char** argv, int& i, long long& out) {
    if (i + 1 >= argc) return false;
    const auto n = engine::parseInteger(argv[++i]);
    if (!n) return false;
    out = *n;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long long days = 100, seed = 1;
    std::string dataDir, assets;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        bool ok = true;
        if (arg == "--days") ok = readNumber(argc, argv, i, days) && days > 0 && days <= 100000;
        else if (arg == "--seed") ok = readNumber(argc, argv, i, seed);
        else if (arg == "--data-dir" && i + 1 < argc) dataDir = argv[++i];
        else if (arg == "--assets" && i + 1 < argc) assets = argv[++i];
        else ok = false;
        if (!ok) {
            std::fprintf(stderr, "usage: frostdig_autoplay [--days N] [--seed N] [--data-dir DIR] [--assets DIR]\n");
            return 2;
        }
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    // A fresh store unless told where; the same seed and local time give the same run.
    std::filesystem::path fresh;
    if (dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "frostdig-autoplay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("frostdig_autoplay: temp folder");
            return 1;
        }
        fresh = pattern;
        dataDir = pattern;
    }
    engine::Store::setDataDir(dataDir);
    engine::randomSeed(long(seed));
    engine::LocalTime noon;
    noon.year = 2026;
    noon.month = 3;
    noon.day = 10;
    noon.hour = 12;
    engine::setLocalTime(noon);
    engine::setUrlOpenerCommand("true");
    engine::FileUtils::getInstance()->setSearchPaths(engine::FileUtils::defaultSearchPaths(assets));
    engine::AudioEngine::getInstance()->setMuted(true);

    engine::Director& director = *engine::Director::getInstance();
    director.setDrawEnabled(false);
    UserOptions::getInstance()->setRunEnough(true);
    UserOptions::getInstance()->loadData();
    engine::Ptr<engine::Scene> scene = GameLayer::scene();
    if (!scene) {
        std::fputs("frostdig_autoplay: the game scene could not be built (are the assets there?)\n", stderr);
        return 1;
    }
    director.runWithScene(scene);
    scene.reset();

    const auto started = std::chrono::steady_clock::now();
    Autoplayer player;
    const Autoplayer::Result result = player.play(int(days), kDt);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf("day count %d of %lld after %lld frames (%.0f s of game time) in %.1f s; %d taps\n", result.days, days,
                result.frames, double(result.frames) * kDt, seconds, result.taps);
    for (const auto& [name, times] : result.answered) std::printf("  answered %-45s %d\n", name.c_str(), times);
    std::printf("  days the field stood still: %d\n", result.stillDays);

    director.reset();
    engine::AudioEngine::getInstance()->end();
    engine::Store::closeInstance();
    if (!fresh.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(fresh, ignored);
    }
    if (!result.failure.empty()) std::printf("FAILED: %s\n", result.failure.c_str());
    const bool ok = result.reached && result.stillDays == 0;
    std::printf("%s\n", ok ? "OK" : "FAILED");
    return ok ? 0 : 1;
}
