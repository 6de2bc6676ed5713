// Cost of one frame of the field in a full wave: the largest army the balance tables allow (every
// soldier type at its maximum, the plus-pack soldiers included), 40 intruders of every kind on the
// field with their throws, the soldiers' missiles and the tower firing, drawing off. Prints the
// frame against the budget of 2 % of a 60 Hz frame and against an empty frame loop of the same run.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "state/LevelManager.h"
#include "state/UserOptions.h"
#include "units/Enermy.h"
#include "world/GameLayer.h"
#include "FieldBench.h"
#include "RatioReporter.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 600;
constexpr size_t kIntrudersOnField = 40;
constexpr double kBudgetUs = 1e6 / 60 * 0.02;

// Averages per measured frame, to show the wave was full.
struct WaveCounts {
    double intruders = 0, intruderMissiles = 0, soldierMissiles = 0, towerBusy = 0, frames = 0;
};
std::string benchFolder() {
    static std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "frostdig-bench-combat-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()));
    }();
    return folder;
}

// A loaded store past the opening story with every type at its maximum, plus pack 2 running and
// the first weapon on the tower.
void largestArmy() {
    bench::openLargestArmy(benchFolder());
    UserOptions::getInstance()->setSelectTower(0);
}

GameLayer* findField() {
    for (const auto& child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
        if (auto* f = dynamic_cast<GameLayer*>(child.get())) return f;
    }
    return nullptr;
}

// Keeps the wave full: mid-day, 40 intruders of mixed kinds, nobody lost for good.
void keepWaveFull(GameLayer* field, int frame) {
    UserOptions::getInstance()->setPlayTimeDayTime(100);
    for (size_t n = field->getEnermies().size(); n < kIntrudersOnField; ++n) {
        Enermy* enermy = field->setMakeGameEnermy(static_cast<int>(engine::randomNext() % 6));
        // Spread over the field, as a wave under way is.
        if (enermy) enermy->setPositionX(static_cast<float>(300 + engine::randomNext() % 900));
    }
    if (frame % 60 == 0) field->setHeroHealingAll();
}

void BM_CombatFrame(benchmark::State& state) {
    largestArmy();
    auto* director = engine::Director::getInstance();
    director->reset();
    director->setDrawEnabled(false);
    engine::randomSeed(1234);
    director->runWithScene(GameLayer::scene());
    director->step(0);
    GameLayer* field = findField();
    int frame = 0;
    for (; frame < kWarmUpFrames; ++frame) {
        keepWaveFull(field, frame);
        director->step(kDt);
    }
    WaveCounts counts;
    for (auto _ : state) {
        keepWaveFull(field, ++frame);
        director->step(kDt);
        counts.intruders += static_cast<double>(field->getEnermies().size());
        counts.intruderMissiles += static_cast<double>(field->getEnermyMissiles().size());
        counts.soldierMissiles += static_cast<double>(field->getHeroMissiles().size());
        counts.towerBusy += field->getTowerMode() >= 2 ? 1 : 0;
        counts.frames += 1;
    }
    state.counters["soldiers"] = static_cast<double>(field->getHeroes().size());
    state.counters["intruders"] = counts.intruders / counts.frames;
    state.counters["throws"] = counts.intruderMissiles / counts.frames;
    state.counters["shots"] = counts.soldierMissiles / counts.frames;
    // Share of frames the tower spent firing or reloading.
    state.counters["tower"] = counts.towerBusy / counts.frames;
    director->reset();
}

void BM_EmptyFrameLoop(benchmark::State& state) { bench::stepEmptyScene(state); }

BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    bench::runWithBuildAssets(argc, argv, reporter);
    const double combat = reporter.times["BM_CombatFrame"], empty = reporter.times["BM_EmptyFrameLoop"];
    if (combat > 0 && empty > 0) {
        std::printf("full wave, largest army, one frame without drawing: %.1f us = %.3f of the %.0f us budget "
                    "(2%% of a 60 Hz frame); empty frame loop %.2f us, ratio %.1f\n",
                    combat, combat / kBudgetUs, kBudgetUs, empty, combat / empty);
    }
    benchmark::Shutdown();
    engine::Store::closeInstance();
    std::filesystem::remove_all(benchFolder());
    return 0;
}
