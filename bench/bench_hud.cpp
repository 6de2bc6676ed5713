// Cost of one frame of the whole game scene, drawing off, at the largest army the balance tables
// allow, with the HUD and the management menu live: every counter refreshed each frame, the
// soldier tab's 23 cards open with their timers, and, in the second case, a finger dragging the
// card strip through the HUD's touch router. The ratio printed is the real-time factor: how many
// 60 Hz frames' worth of game time one second of processor time simulates (goal: 1000 or more).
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
#include "hud/GameUILayerAccess.h"
#include "menu/GameMakeArmorLayer.h"
#include "state/LevelManager.h"
#include "state/UserOptions.h"
#include "world/GameLayer.h"
#include "FieldBench.h"
#include "RatioReporter.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr double kFrameBudgetUs = 1e6 / 60.0;
constexpr int kWarmUpFrames = 600;

std::string benchFolder() {
    static std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "frostdig-bench-hud-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()));
    }();
    return folder;
}

// A loaded store past the opening story with every type at its maximum and plus pack 2 running.
void largestArmy() {
    bench::openLargestArmy(benchFolder());
}

GameUILayer* findHud() {
    for (const auto& child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
        if (auto* hud = dynamic_cast<GameUILayer*>(child.get())) return hud;
    }
    return nullptr;
}

// Every counter of the HUD, as the field and the menu refresh them when their values change.
void refreshEveryCounter(GameUILayer* hud) {
    GameUILayerAccess(*hud).refreshCoin();
    GameUILayerAccess(*hud).refreshChoco();
    GameUILayerAccess(*hud).refreshStone();
    GameUILayerAccess(*hud).refreshDayCnt();
    GameUILayerAccess(*hud).refreshHamerCnt();
    GameUILayerAccess(*hud).refreshMovingSize();
    GameUILayerAccess(*hud).refreshCriminal();
    GameUILayerAccess(*hud).refreshHospital();
}

// Holds the clock in mid-day so every measured frame runs the whole field (no store write here).
void keepDaytime() { UserOptions::getInstance()->setPlayTimeDayTime(100); }

GameUILayer* startScene() {
    largestArmy();
    auto* director = engine::Director::getInstance();
    director->reset();
    director->setDrawEnabled(false);
    engine::randomSeed(1234);
    director->runWithScene(GameLayer::scene());
    director->step(0);
    GameUILayer* hud = findHud();
    for (int i = 0; i < kWarmUpFrames; ++i) {
        keepDaytime();
        director->step(kDt);
    }
    return hud;
}

void BM_GameFrameHudLive(benchmark::State& state) {
    GameUILayer* hud = startScene();
    auto* director = engine::Director::getInstance();
    const double coinsBefore = UserOptions::getInstance()->getCoin();
    for (auto _ : state) {
        keepDaytime();
        refreshEveryCounter(hud);
        director->step(kDt);
    }
    state.counters["coins"] = UserOptions::getInstance()->getCoin() - coinsBefore;
    director->reset();
}

void BM_GameFrameDraggingTheStrip(benchmark::State& state) {
    GameUILayer* hud = startScene();
    auto* director = engine::Director::getInstance();
    director->queueTouch(engine::TouchPhase::Began, 1, {600, 200});
    float x = 600, step = -7;
    for (auto _ : state) {
        keepDaytime();
        refreshEveryCounter(hud);
        // Back and forth across the strip: the list moves, then stops at its bounds.
        x += step;
        if (x < 100 || x > 1100) step = -step;
        director->queueTouch(engine::TouchPhase::Moved, 1, {x, 200});
        director->step(kDt);
    }
    state.counters["dragging"] = GameUILayerAccess(*hud).getRouter().isDragging() ? 1 : 0;
    director->reset();
}

BENCHMARK(BM_GameFrameHudLive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameDraggingTheStrip)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    bench::runWithBuildAssets(argc, argv, reporter);
    for (const char* name : {"BM_GameFrameHudLive", "BM_GameFrameDraggingTheStrip"}) {
        const double frame = reporter.times[name];
        if (frame > 0)
            std::printf("%s: one frame %.1f us, a 60 Hz frame %.0f us, real-time factor %.0fx (goal: 1000x)\n", name,
                        frame, kFrameBudgetUs, kFrameBudgetUs / frame);
    }
    benchmark::Shutdown();
    engine::Store::closeInstance();
    std::filesystem::remove_all(benchFolder());
    return 0;
}
