// The real game process (headless, no drawing) is killed with SIGKILL at random moments during
// play and started again on the same data folder. The game logs each autosave with its coins
// once the save has been committed; after every kill the store must be sound and hold at least
// the coins of the last autosave logged before it, and the next run must start from there.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

const char* const kAutosave = "=== autosave: coins ";

// The game program is built beside the tests folder.
std::string gameProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path().parent_path() / "frostdig").string();
}

struct GameRun {
    pid_t pid = -1;
    int output = -1;  // the game's stdout and stderr
    std::string text;
};

GameRun startGame(const std::string& dataDir) {
    int fds[2];
    GameRun run;
    if (pipe(fds) != 0) return run;
    run.pid = fork();
    if (run.pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        const std::string program = gameProgram();
        execl(program.c_str(), program.c_str(), "--headless", "--no-draw", "--skip-title", "--verbose", "--frames", "1000000000", "--data-dir",
              dataDir.c_str(), "--assets", FROSTDIG_ASSET_DIR, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    run.output = fds[0];
    return run;
}

// Reads what the game wrote until `deadline` (or until it closed its output, with no deadline),
// or until `until` appears in it.
void readOutput(GameRun& run, std::chrono::steady_clock::time_point deadline, bool toEnd, const char* until = nullptr) {
    char buffer[4096];
    while (!until || run.text.find(until) == std::string::npos) {
        int timeout = -1;
        if (!toEnd) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            timeout = static_cast<int>(left.count());
        }
        pollfd pfd{run.output, POLLIN, 0};
        if (poll(&pfd, 1, timeout) <= 0) return;
        const ssize_t got = read(run.output, buffer, sizeof buffer);
        if (got <= 0) return;
        run.text.append(buffer, static_cast<size_t>(got));
    }
}

int finish(GameRun& run) {
    readOutput(run, {}, true);
    close(run.output);
    int status = 0;
    waitpid(run.pid, &status, 0);
    return status;
}

std::vector<double> autosavedCoins(const std::string& text) {
    std::vector<double> coins;
    for (size_t at = text.find(kAutosave); at != std::string::npos; at = text.find(kAutosave, at + 1)) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos) break;  // a line cut by the kill was never complete
        coins.push_back(std::strtod(text.c_str() + at + std::char_traits<char>::length(kAutosave), nullptr));
    }
    return coins;
}

struct StoreLook {
    std::string verdict = "cannot open";
    double coins = 0;  // as the game reads a missing key
};

StoreLook lookAtStore(const std::string& path) {
    StoreLook look;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            look.verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        if (sqlite3_prepare_v2(db, "SELECT value FROM store WHERE key = 'm_coin'", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            look.coins = sqlite3_column_double(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return look;
}

TEST(GameKill, AKilledGameLosesAtMostTheLastThirtySecondsOfPlay) {
    ASSERT_TRUE(std::filesystem::exists(gameProgram())) << gameProgram();
    TempFolder data;
    const std::string store = data.file("frostdig.db");
    std::mt19937 random(20261223u);
    std::uniform_int_distribution<int> killAfterMs(0, 150);
    double lastAutosave = 0;
    int kills = 0;
    int autosaves = 0;
    for (int round = 0; round < 60; ++round) {
        GameRun run = startGame(data.path());
        ASSERT_GT(run.pid, 0);
        // Play has begun once the first autosave is logged; the kill comes at a random moment after.
        readOutput(run, std::chrono::steady_clock::now() + std::chrono::seconds(20), false, kAutosave);
        readOutput(run, std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs(random)), false);
        kill(run.pid, SIGKILL);
        const int status = finish(run);
        kills += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 1 : 0;

        const std::vector<double> coins = autosavedCoins(run.text);
        // The restarted game begins where the last autosave of the run before left it.
        if (!coins.empty()) {
            EXPECT_GE(coins.front(), lastAutosave) << "round " << round;
            lastAutosave = coins.back();
        }
        autosaves += static_cast<int>(coins.size());
        // Killed before the store was first created: nothing may have been autosaved yet.
        if (!std::filesystem::exists(store)) {
            ASSERT_EQ(lastAutosave, 0) << "round " << round;
            continue;
        }
        const StoreLook look = lookAtStore(store);
        ASSERT_EQ(look.verdict, "ok") << "round " << round;
        ASSERT_GE(look.coins, lastAutosave) << "round " << round;
    }
    std::printf("%d kills, %d autosaves logged, coins %.0f at the end\n", kills, autosaves, lastAutosave);
    EXPECT_GE(kills, 50);
    EXPECT_GE(autosaves, 60);
    EXPECT_GT(lastAutosave, 0);
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos);
    }
}

TEST(GameKill, ShutdownSignalsSaveAndLeaveCleanly) {
    ASSERT_TRUE(std::filesystem::exists(gameProgram())) << gameProgram();
    TempFolder data;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        GameRun run = startGame(data.path());
        ASSERT_GT(run.pid, 0);
        readOutput(run, std::chrono::steady_clock::now() + std::chrono::seconds(20), false, kAutosave);
        kill(run.pid, signal);
        const int status = finish(run);
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal << " ended the game by signal";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_NE(run.text.find("=== signal " + std::to_string(signal) + ": saving and leaving"), std::string::npos);
        const std::vector<double> coins = autosavedCoins(run.text);
        ASSERT_FALSE(coins.empty());
        EXPECT_GE(lookAtStore(data.file("frostdig.db")).coins, coins.back());
    }
}

}  // namespace
