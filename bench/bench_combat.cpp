// Cost of one frame of the field in a full wave: the largest army the balance tables allow (every
// soldier type at its maximum, the plus-pack soldiers included), 40 intruders of every kind on the
// field with their throws, the soldiers' missiles and the tower firing, drawing off. Prints the
// frame against the budget of 2 % of a 60 Hz frame and against an empty frame loop of the same run.
// With --process it instead runs five processes made only of such frames (36,000 frames at 1/60 s,
// ten game minutes, set-up included) and prints game time against wall time, min / median / max,
// with the averaged counts per frame that show each run fought the same wave.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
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
#include "world/GameLayerAccess.h"
#include "FieldBench.h"
#include "RatioReporter.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 600;
constexpr size_t kIntrudersOnField = 40;
constexpr double kBudgetUs = 1e6 / 60 * 0.02;

// --process FRAMES RUNS shortens the runs for profiling; the figures are taken with the defaults.
long g_processFrames = 36000;
int g_processRuns = 5;

// Sums over the measured frames, to show the wave was full.
struct WaveCounts {
    double soldiers = 0, intruders = 0, intruderMissiles = 0, soldierMissiles = 0, towerBusy = 0, frames = 0;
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
    for (size_t n = GameLayerAccess(*field).getEnermyCount(); n < kIntrudersOnField; ++n) {
        Enermy* enermy = GameLayerAccess(*field).setMakeGameEnermy(static_cast<int>(engine::randomNext() % 6));
        // Spread over the field, as a wave under way is.
        if (enermy) enermy->setPositionX(static_cast<float>(300 + engine::randomNext() % 900));
    }
    if (frame % 60 == 0) field->setHeroHealingAll();
}

// The game scene with the largest army, its first frame stepped.
GameLayer* startField() {
    largestArmy();
    auto* director = engine::Director::getInstance();
    director->reset();
    director->setDrawEnabled(false);
    engine::randomSeed(1234);
    director->runWithScene(GameLayer::scene());
    director->step(0);
    return findField();
}

// One full-wave frame, counted.
void stepCounted(GameLayer* field, int frame, WaveCounts& counts) {
    keepWaveFull(field, frame);
    engine::Director::getInstance()->step(kDt);
    const GameLayerAccess access(*field);
    counts.soldiers += static_cast<double>(access.getHeroCount());
    counts.intruders += static_cast<double>(access.getEnermyCount());
    counts.intruderMissiles += static_cast<double>(access.getEnermyMissileCount());
    counts.soldierMissiles += static_cast<double>(access.getHeroMissileCount());
    counts.towerBusy += access.getTowerMode() >= 2 ? 1 : 0;
    counts.frames += 1;
}

void BM_CombatFrame(benchmark::State& state) {
    GameLayer* field = startField();
    auto* director = engine::Director::getInstance();
    int frame = 0;
    for (; frame < kWarmUpFrames; ++frame) {
        keepWaveFull(field, frame);
        director->step(kDt);
    }
    WaveCounts counts;
    for (auto _ : state) stepCounted(field, ++frame, counts);
    state.counters["soldiers"] = counts.soldiers / counts.frames;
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

// The child's whole life in --process mode: set up, run every frame, hand the sums to the parent.
[[noreturn]] void runProcess(int out) {
    GameLayer* field = startField();
    WaveCounts counts;
    for (int frame = 1; frame <= g_processFrames; ++frame) stepCounted(field, frame, counts);
    const bool sent = write(out, &counts, sizeof counts) == static_cast<ssize_t>(sizeof counts);
    _exit(sent ? 0 : 1);
}

// Seconds from fork to exit of one full-wave process, and the processor seconds it used (user and
// system: on a busy machine the wall clock also counts the time others had); negative when it failed.
double timeProcess(WaveCounts& counts, double& cpuSeconds) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        runProcess(fds[1]);
    }
    close(fds[1]);
    const bool received = pid > 0 && read(fds[0], &counts, sizeof counts) == static_cast<ssize_t>(sizeof counts);
    close(fds[0]);
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !received)
        return -1;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int reportProcesses() {
    const double gameSeconds = static_cast<double>(g_processFrames) * kDt;
    benchFolder();  // made once here, so every child uses (and the parent removes) the same folder
    std::vector<double> ratios, cpuRatios;
    for (int run = 0; run < g_processRuns; ++run) {
        WaveCounts counts;
        double cpu = 0;
        const double seconds = timeProcess(counts, cpu);
        if (seconds <= 0) {
            std::fprintf(stderr, "full-wave process %d failed\n", run + 1);
            return 1;
        }
        ratios.push_back(gameSeconds / seconds);
        cpuRatios.push_back(gameSeconds / cpu);
        std::printf("run %d: %.2f s wall (%.0fx real time), %.2f s processor (%.0fx); per frame soldiers %.2f, intruders %.2f, shots %.2f, "
                    "throws %.2f, tower busy %.3f\n",
                    run + 1, seconds, ratios.back(), cpu, cpuRatios.back(), counts.soldiers / counts.frames, counts.intruders / counts.frames,
                    counts.soldierMissiles / counts.frames, counts.intruderMissiles / counts.frames,
                    counts.towerBusy / counts.frames);
        std::fflush(stdout);
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(cpuRatios.begin(), cpuRatios.end());
    std::printf("full-wave process, %ld frames (%.0f game seconds): game time / wall time min %.0fx, median %.0fx, "
                "max %.0fx (goal: median >= 1200x); game time / processor time min %.0fx, median %.0fx, max %.0fx\n",
                g_processFrames, gameSeconds, ratios.front(), ratios[ratios.size() / 2], ratios.back(), cpuRatios.front(),
                cpuRatios[cpuRatios.size() / 2], cpuRatios.back());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--process") == 0) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (argc > 2) g_processFrames = std::max(1L, std::atol(argv[2]));
        if (argc > 3) g_processRuns = std::max(1, std::atoi(argv[3]));
        bench::useBuildAssets();
        const int rc = reportProcesses();
        engine::Store::closeInstance();
        std::filesystem::remove_all(benchFolder());
        return rc;
    }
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
