// The whole program as a simulation: `frostdig --headless --no-draw --frames 36000` (ten game
// minutes at 1/60 s) timed from start to exit, with the starting squad (a fresh data folder) and
// with the largest army the balance tables allow (a store this program writes first). Prints the
// ratio of game time to wall time, median and worst of five runs; goals: at least 5,000x with
// the starting squad, at least 1,000x with the largest army.
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/store/Store.h"
#include "state/LevelManager.h"
#include "state/UserOptions.h"
#include "FieldBench.h"

namespace fs = std::filesystem;

namespace {

constexpr long kFrames = 36000;
constexpr double kGameSeconds = kFrames / 60.0;
constexpr int kRuns = 5;

fs::path programPath() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "frostdig"; }

// Past the opening story, every soldier type at its maximum and plus pack 2 running.
void writeLargestArmy(const fs::path& folder) {
    bench::openLargestArmy(folder.string());
    UserOptions::getInstance()->saveData();
    engine::Store::closeInstance();
}

// Seconds from starting the program to its exit; negative when it failed.
double timeOneRun(const fs::path& dataDir) {
    const std::string program = programPath().string(), frames = std::to_string(kFrames), dir = dataDir.string();
    std::fflush(nullptr);  // the child must not write out this program's buffered lines
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
        execl(program.c_str(), program.c_str(), "--headless", "--no-draw", "--skip-title", "--frames", frames.c_str(), "--data-dir",
              dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each run starts from a copy of `prepared` (empty for a fresh game). False when a run failed.
bool report(const char* what, const fs::path& prepared, const fs::path& scratch, double goal) {
    std::vector<double> ratios;
    for (int i = 0; i < kRuns; ++i) {
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        fs::copy(prepared, scratch, fs::copy_options::recursive);
        const double seconds = timeOneRun(scratch);
        if (seconds <= 0) {
            std::fprintf(stderr, "%s: the program failed (%s)\n", what, programPath().c_str());
            return false;
        }
        ratios.push_back(kGameSeconds / seconds);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("%s: %ld frames (%.0f game seconds), game time / wall time median %.0fx, worst %.0fx (goal >= %.0fx)\n",
                what, kFrames, kGameSeconds, ratios[kRuns / 2], ratios.front(), goal);
    return true;
}

}  // namespace

int main() {
    std::string pattern = (fs::temp_directory_path() / "frostdig-bench-headless-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path root = pattern;
    fs::create_directories(root / "fresh");
    writeLargestArmy(root / "largest");
    // A first run warms the page cache, as the player's second start would be.
    timeOneRun(root / "fresh");
    fs::remove_all(root / "fresh");
    fs::create_directories(root / "fresh");
    const bool ok = report("starting squad", root / "fresh", root / "run", 5000) &&
                    report("largest army", root / "largest", root / "run", 1000);
    fs::remove_all(root);
    return ok ? 0 : 1;
}
