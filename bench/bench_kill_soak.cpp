// Kills the real game (headless, no drawing) at random moments, many times over, on one data
// folder that starts from a save in full play, and reports what the kills did to the save:
//   damaged stores   the store failed its check, or a file was set aside (damaged or stale);
//   lost backups     a backup, once taken, went missing, failed its check or held no game;
//   inconsistent days  the stored day count, day type and clock are not those of one moment the
//                    game committed;
//   progress lost    play from the store's day back to the last commit the game logged before
//                    the kill (the worst over all kills; the goal is at most one autosave, 30 s).
// Not part of the test suite: a thousand kills take a few minutes.
// Usage: bench_kill_soak [kills] [seed] [fresh]   (defaults: 1000, 1; "fresh" starts from an
// empty folder, as a new install, instead of the save in full play)
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/support/PlayingSave.h"

namespace {

struct Day {
    int count = 0;
    int type = 0;
    double time = 0;
    bool operator==(const Day& o) const { return count == o.count && type == o.type && time == o.time; }
};

double playSeconds(const Day& d) { return d.count * 720.0 + (d.type == 1 ? 420.0 : 0.0) + d.time; }

std::filesystem::path buildFolder() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path();
}

void writePlayingSave(const std::string& path) {
    ::writePlayingSave(path, "('m_shopContinueTime10', 1, 1e9), ('m_nextEventCnt', 0, 1000000), "
                           "('m_cntFaceBookDayCnt', 0, -1), ('m_cntReviewDayCnt', 0, -1)");
}

struct Look {
    bool sound = false;
    bool game = false;  // "saved" above 0
    Day day;
};

Look look(const std::string& path) {
    Look found;
    if (!std::filesystem::exists(path)) return found;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            found.sound = std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok") == 0;
        }
        sqlite3_finalize(s);
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM store WHERE key IN ('saved', 'PlayTimeDayCnt', "
                                   "'m_dayType', 'm_playTimeDayTime')",
                               -1, &s, nullptr) == SQLITE_OK) {
            while (sqlite3_step(s) == SQLITE_ROW) {
                const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                if (key == "saved") found.game = sqlite3_column_int(s, 1) > 0;
                if (key == "PlayTimeDayCnt") found.day.count = sqlite3_column_int(s, 1);
                if (key == "m_dayType") found.day.type = sqlite3_column_int(s, 1);
                if (key == "m_playTimeDayTime") found.day.time = static_cast<float>(sqlite3_column_double(s, 1));
            }
        }
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(db);
    return found;
}

// Runs the game on `data` and kills it after `delay`; its output.
std::string runAndKill(const std::string& data, std::chrono::microseconds delay) {
    int fds[2];
    if (pipe(fds) != 0) return "";
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        const std::string program = (buildFolder() / "frostdig").string();
        const std::string assets = (buildFolder() / "assets").string();
        execl(program.c_str(), program.c_str(), "--headless", "--no-draw", "--skip-title", "--verbose", "--frames",
              "1000000000", "--data-dir", data.c_str(), "--assets", assets.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + delay;
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd pfd{fds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&pfd, 1, static_cast<int>(left.count())) <= 0) break;
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    kill(pid, SIGKILL);
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return text;
}

// Every day the game logged as committed ("=== committed: ..."), in order.
std::vector<Day> committedDays(const std::string& text) {
    std::vector<Day> days;
    const char* const marker = "=== committed: ";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos) break;  // cut by the kill
        Day d;
        if (std::sscanf(text.c_str() + at, "=== committed: day %d type %d time %lf", &d.count, &d.type, &d.time) == 3) {
            d.time = static_cast<float>(d.time);
            days.push_back(d);
        }
    }
    return days;
}

int setAside(const std::string& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos || name.find(".stale-") != std::string::npos) ++count;
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u);
    // From before the store is opened to well into play.
    std::uniform_int_distribution<int> delayMicros(0, 60000);
    std::string pattern = (std::filesystem::temp_directory_path() / "frostdig-soak-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::string data = pattern;
    const std::string store = data + "/frostdig.db";
    const bool fresh = argc > 3 && std::strcmp(argv[3], "fresh") == 0;
    if (!fresh) writePlayingSave(store);

    int damaged = 0, lostBackups = 0, inconsistent = 0, backupsSeen = 0;
    double worstLost = 0;
    bool backupTaken = false;
    bool storeMade = false;
    Day held = look(store).day;
    const auto started = std::chrono::steady_clock::now();
    for (int round = 0; round < kills; ++round) {
        const std::string text = runAndKill(data, std::chrono::microseconds(delayMicros(random)));
        const Look now = look(store);
        // Before a new install's first store there is nothing to damage; once made, it must stay.
        storeMade = storeMade || std::filesystem::exists(store);
        if ((storeMade && !now.sound) || setAside(data) > 0) {
            ++damaged;
            std::printf("round %d: damaged store (check %s, %d set aside)\n", round, now.sound ? "ok" : "failed",
                        setAside(data));
        }
        const Look backup = look(store + ".bak");
        if (std::filesystem::exists(store + ".bak")) {
            backupTaken = true;
            ++backupsSeen;
        }
        if (backupTaken && (!backup.sound || !backup.game)) {
            ++lostBackups;
            std::printf("round %d: backup lost\n", round);
        }
        // The store holds the day it held before or one the game committed since; the commit of
        // the kill's moment may have gone in before its log line.
        const std::vector<Day> days = committedDays(text);
        const bool known = now.day == held || std::find(days.begin(), days.end(), now.day) != days.end();
        const Day lastLogged = days.empty() ? held : days.back();
        const bool justAfter = playSeconds(now.day) >= playSeconds(lastLogged) &&
                               playSeconds(now.day) - playSeconds(lastLogged) <= 30 + 1.0 / 30;
        if (!known && !justAfter) {
            ++inconsistent;
            std::printf("round %d: inconsistent day %d type %d time %g\n", round, now.day.count, now.day.type,
                        now.day.time);
        }
        worstLost = std::max(worstLost, playSeconds(lastLogged) - playSeconds(now.day));
        held = now.day;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d kills in %.0f s, play reached day %d: damaged stores %d, lost backups %d, inconsistent days %d, "
                "worst progress lost %.1f s of play (goal 0, 0, 0, at most 30 s); a backup stood after %d kills\n",
                kills, seconds, held.count, damaged, lostBackups, inconsistent, worstLost, backupsSeen);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return damaged + lostBackups + inconsistent == 0 && worstLost <= 30 ? 0 : 1;
}
