#pragma once
// What the field benchmarks share: the build tree's asset pack, a store in a folder of their own
// holding the largest army the balance tables allow, the empty frame loop as a baseline, and the
// run itself without a display or sound device.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "state/LevelManager.h"
#include "state/UserOptions.h"

namespace bench {

// The generated asset pack of this build tree, unless FROSTDIG_ASSETS names another.
inline void useBuildAssets() {
    std::vector<std::string> paths = engine::FileUtils::defaultSearchPaths("");
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    paths.push_back((exe.parent_path().parent_path() / "assets").string());
    engine::FileUtils::getInstance()->setSearchPaths(paths);
}

// A loaded store, emptied first, in `folder`: past the opening story, every soldier type at its
// maximum, plus pack 2 running, by day.
inline void openLargestArmy(const std::string& folder) {
    engine::Store::closeInstance();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Store::setDataDir(folder);
    auto* options = UserOptions::getInstance();
    options->resetForTests();
    options->loadData();
    options->setScenarioState(0, 5);
    for (int type = 0; type < UserOptions::kHeroTypes - 1; ++type) {
        options->setHeroLv(type, 1);
        options->setHeroCnt(type, LevelManager::getInstance()->getHeroMax(type));
    }
    options->setPlusPack2(100000, true);
    options->setDayType(0);
}

// One frame of a scene with nothing in it: what the frame loop itself costs.
inline void stepEmptyScene(benchmark::State& state) {
    auto* director = engine::Director::getInstance();
    director->reset();
    director->setDrawEnabled(false);
    director->runWithScene(engine::Scene::create());
    director->step(0);
    for (auto _ : state) director->step(1.0f / 60.0f);
    director->reset();
}

// Runs the benchmarks named on the command line (all by default) on this build's assets, with no
// display or sound device; `reporter` keeps each one's time.
inline void runWithBuildAssets(int& argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    useBuildAssets();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

}  // namespace bench
