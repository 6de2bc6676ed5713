/*
 * Runs the game as a child process whose output comes back through a pipe, then reads its traces
 * in two ways: from the store file and from the logged lines. A GameRun passes from startGame
 * through any number of readOutput calls, which add to its text, to a single finish, which closes
 * the pipe and collects the process. Day clocks from the store and from the log are both narrowed
 * to float, so that the two can be compared exactly.
 */
#include "GameKillFixture.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace game_kill {

// Goes up from the test binary: /build/tests/x gives /build/frostdig, whatever the working
// directory is.
std::string gameProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path().parent_path() / "frostdig").string();
}

// When the pipe cannot be made, the returned run keeps pid -1, which callers can test for.
GameRun startGame(const std::string& dataDir, long long frames, int killAfterCommit) {
    int fds[2];
    GameRun run;
    if (pipe(fds) != 0) return run;
    run.pid = fork();
    if (run.pid == 0) {
        // Has the kernel kill the game if the test dies first, so no run of a billion frames is
        // left behind.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        // Set in the child after the fork, so the test's own environment and later runs stay
        // unchanged.
        if (killAfterCommit >= 0) setenv("FROSTDIG_STORE_KILL_AFTER_COMMIT", std::to_string(killAfterCommit).c_str(), 1);
        const std::string program = gameProgram();
        const std::string frameCount = std::to_string(frames);
        execl(program.c_str(), program.c_str(), "--headless", "--no-draw", "--skip-title", "--verbose", "--seed", "7",
              "--frames", frameCount.c_str(), "--data-dir", dataDir.c_str(), "--assets", FROSTDIG_ASSET_DIR,
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves out the exit handlers and buffered output
        // copied from the test process.
        _exit(127);
    }
    // While the parent held this write end, the pipe would never report its end and finish would
    // wait forever.
    close(fds[1]);
    run.output = fds[0];
    return run;
}

void readOutput(GameRun& run, int milliseconds, const char* until) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    char buffer[4096];
    // Searches all the text so far, so a marker split over two reads is found, and one that is
    // already there returns at once.
    while (!until || run.text.find(until) == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // A negative time means no limit; its deadline has already passed, so it must not be
        // tested here.
        if (milliseconds >= 0 && left.count() <= 0) return;
        pollfd pfd{run.output, POLLIN, 0};
        if (poll(&pfd, 1, milliseconds >= 0 ? static_cast<int>(left.count()) : -1) <= 0) return;
        const ssize_t got = read(run.output, buffer, sizeof buffer);
        if (got <= 0) return;
        run.text.append(buffer, static_cast<size_t>(got));
    }
}

// Drains the pipe before waiting, because a game blocked on a full pipe would never exit. Returns
// the raw wait status, to be decoded with the WIF macros.
int finish(GameRun& run) {
    readOutput(run, -1);
    close(run.output);
    int status = 0;
    waitpid(run.pid, &status, 0);
    return status;
}

bool killedBySigkill(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

void writePlayingSave(const std::string& path) {
    ::writePlayingSave(path, "('m_shopContinueTime10', 1, 10000000), ('m_nextEventCnt', 0, 100)");
}

StoreLook lookAtStore(const std::string& path) {
    StoreLook look;
    sqlite3* db = nullptr;
    // Opened for writing because SQLite may have to recover the write-ahead log of a killed game.
    // Without the create flag a missing file is an error, and the verdict stays "cannot open".
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            look.verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // A failed prepare leaves a null statement, which finalize accepts.
        sqlite3_finalize(statement);
        const std::pair<const char*, double*> wanted[] = {{"m_coin", &look.coins}, {"m_playTimeDayTime", &look.day.time}};
        for (const auto& [key, into] : wanted) {
            const std::string query = std::string("SELECT value FROM store WHERE key = '") + key + "'";
            if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW) {
                *into = sqlite3_column_double(statement, 0);
            }
            sqlite3_finalize(statement);
        }
        const std::pair<const char*, int*> counts[] = {{"PlayTimeDayCnt", &look.day.count}, {"m_dayType", &look.day.type}};
        for (const auto& [key, into] : counts) {
            const std::string query = std::string("SELECT value FROM store WHERE key = '") + key + "'";
            if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW) {
                *into = sqlite3_column_int(statement, 0);
            }
            sqlite3_finalize(statement);
        }
    }
    sqlite3_close_v2(db);
    // The clock is a float in the game: compare it as one.
    look.day.time = static_cast<float>(look.day.time);
    return look;
}

// Takes only lines ended by a newline, so a last line cut short by a kill is dropped. "store
// commit 7" gives a Commit with number 7 and an empty day.
std::vector<Logged> parseLog(const std::string& text) {
    std::vector<Logged> found;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        Logged entry{};
        double time = 0;
        const char* at = nullptr;
        // The record may stand anywhere in the line, after a log prefix for instance, but every
        // field must be read or the line is skipped.
        if ((at = std::strstr(line.c_str(), "store commit ")) && std::sscanf(at, "store commit %d", &entry.commit) == 1) {
            entry.kind = Logged::Kind::Commit;
        } else if ((at = std::strstr(line.c_str(), "=== saved: ")) &&
                   std::sscanf(at, "=== saved: day %d type %d time %lf", &entry.day.count, &entry.day.type, &time) == 3) {
            entry.kind = Logged::Kind::Save;
        } else if ((at = std::strstr(line.c_str(), "=== autosave: coins ")) &&
                   std::sscanf(at, "=== autosave: coins %lf day %d type %d time %lf", &entry.coins, &entry.day.count,
                               &entry.day.type, &time) == 4) {
            entry.kind = Logged::Kind::Autosave;
        } else {
            continue;
        }
        entry.day.time = static_cast<float>(time);
        found.push_back(entry);
    }
    return found;
}

}  // namespace game_kill
