// Cost of one frame of the field with the largest army the balance tables allow (every soldier type
// at its maximum, the plus-pack soldiers included), drawing off, against the cost of an empty frame
// loop. Prints both per-frame times and their ratio; goal: the field's frame under 0.33 ms.
// The same field drawn off screen (the headless renderer at the design size, every frame drawn)
// is printed as real time against wall time; goal: at least 8x.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"
#include "state/LevelManager.h"
#include "state/UserOptions.h"
#include "world/GameLayerAccess.h"
#include "FieldBench.h"
#include "RatioReporter.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 600;

std::string benchFolder() {
    static std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "frostdig-bench-field-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()));
    }();
    return folder;
}

// A loaded store past the opening story with every type at its maximum and plus pack 2 running.
void largestArmy() {
    bench::openLargestArmy(benchFolder());
}

// Holds the clock in mid-day so every measured frame runs the whole field (no store write here).
void keepDaytime() { UserOptions::getInstance()->setPlayTimeDayTime(100); }

void BM_FieldFrame(benchmark::State& state) {
    largestArmy();
    auto* director = engine::Director::getInstance();
    director->reset();
    director->setDrawEnabled(false);
    engine::randomSeed(1234);
    director->runWithScene(GameLayer::scene());
    director->step(0);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        keepDaytime();
        director->step(kDt);
    }
    const double coinsBefore = UserOptions::getInstance()->getCoin();
    for (auto _ : state) {
        keepDaytime();
        director->step(kDt);
    }
    // Proof that the field worked during the measured frames: soldiers were paid.
    state.counters["coins"] = UserOptions::getInstance()->getCoin() - coinsBefore;
    GameLayer* field = nullptr;
    for (const auto& child : director->getRunningScene()->getChildren()) {
        if (auto* f = dynamic_cast<GameLayer*>(child.get())) field = f;
    }
    state.counters["soldiers"] = field ? static_cast<double>(GameLayerAccess(*field).getHeroes().size()) : 0;
    director->reset();
}

// The field as a player sees it, drawn off screen every frame.
void BM_FieldFrameDrawn(benchmark::State& state) {
    largestArmy();
    auto* director = engine::Director::getInstance();
    director->reset();
    engine::Renderer::Options target;
    target.headless = true;
    target.designSize = director->getWinSize();
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::create(target);
    if (!renderer) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    director->setRenderer(renderer.get());
    director->setDrawEnabled(true);
    engine::randomSeed(1234);
    director->runWithScene(GameLayer::scene());
    director->step(0);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        keepDaytime();
        director->step(kDt);
    }
    for (auto _ : state) {
        keepDaytime();
        director->step(kDt);
    }
    director->reset();
    director->setRenderer(nullptr);
}

void BM_EmptyFrameLoop(benchmark::State& state) { bench::stepEmptyScene(state); }

BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FieldFrameDrawn)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_EmptyFrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    bench::runWithBuildAssets(argc, argv, reporter);
    const double field = reporter.times["BM_FieldFrame"], empty = reporter.times["BM_EmptyFrameLoop"];
    if (field > 0 && empty > 0)
        std::printf("largest army, one frame without drawing: field %.1f us, empty frame loop %.2f us, ratio %.1f "
                    "(goal: field under 330 us, 2%% of a 60 Hz frame)\n",
                    field, empty, field / empty);
    std::vector<double> drawn = reporter.repetitions["BM_FieldFrameDrawn"];
    if (!drawn.empty()) {
        std::sort(drawn.begin(), drawn.end());  // longest frame last: the slowest ratio first below
        const double frameUs = 1e6 * kDt;
        std::printf("largest army, drawn off screen: %.0f us a frame; real time / wall time min %.1fx, median %.1fx, "
                    "max %.1fx (goal: at least 8x)\n",
                    drawn[drawn.size() / 2], frameUs / drawn.back(), frameUs / drawn[drawn.size() / 2], frameUs / drawn.front());
    }
    benchmark::Shutdown();
    engine::Store::closeInstance();
    std::filesystem::remove_all(benchFolder());
    return 0;
}
