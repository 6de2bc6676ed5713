// A writer process is killed with SIGKILL at random moments; every flush it acknowledged must
// survive and the database must stay sound.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/store/Store.h"
#include "support/TempFolder.h"

using engine::Store;

namespace {

constexpr int kSlots = 16;

// Keys repeat every kSlots counts: 16 gives slot0 and 17 gives slot1, so the latest 16 counts sit
// under different keys.
std::string slotKey(int64_t i) { return "slot" + std::to_string(i % kSlots); }

// Runs in the forked child and leaves through _exit, so the test state and stdio buffers copied
// from the parent are not run down a second time.
[[noreturn]] void runWriter(const std::string& path, int reportFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    auto store = Store::open(path);
    // Counting resumes from what survived the previous round, so counts keep rising over all
    // rounds.
    int64_t last = store->getIntegerForKey("counter");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int64_t i = last + 1; std::chrono::steady_clock::now() < deadline; ++i) {
        store->setIntegerForKey("counter", static_cast<int>(i));
        store->setDoubleForKey(slotKey(i), static_cast<double>(i) + 0.25);
        if (i % 7 == 0) store->setStringForKey("note", std::string(static_cast<size_t>(i % 300), 'n'));
        if (!store->flush()) _exit(3);
        // A count is reported only after its flush succeeded, so whatever the parent reads from
        // the pipe must be on disk.
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(0);
}

bool databaseIsSound(const std::string& path) {
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
             sqlite3_step(check) == SQLITE_ROW &&
             std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
    }
    sqlite3_close_v2(db);
    return ok;
}

}  // namespace

TEST(StoreCrash, EveryAcknowledgedFlushSurvivesSigkill) {
    TempFolder folder;
    const std::string path = folder.file("frostdig.db");
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> delayMicros(500, 30000);
    int64_t acknowledged = 0;
    int kills = 0;
    for (int round = 0; round < 60; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            runWriter(path, fds[1]);
        }
        // With its own write end still open, the parent would never see end-of-file and the read
        // loop below would hang.
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        kills += WIFSIGNALED(status) ? 1 : 0;
        int64_t value = 0;
        while (read(fds[0], &value, sizeof value) == sizeof value) acknowledged = std::max(acknowledged, value);
        close(fds[0]);

        // Killed before the file was made: nothing can have been acknowledged.
        if (!std::filesystem::exists(path)) {
            ASSERT_EQ(acknowledged, 0) << "round " << round;
            continue;
        }
        // This check comes before Store::open, which may set a damaged file aside and so hide the
        // damage.
        ASSERT_TRUE(databaseIsSound(path)) << "round " << round;
        auto store = Store::open(path);
        int64_t counter = store->getIntegerForKey("counter");
        // The child may have committed one flush it could not report.
        ASSERT_GE(counter, acknowledged) << "round " << round;
        ASSERT_LE(counter, acknowledged + 1);
        // With counter at 20 this checks 5 to 20: slot5 holds 5.25 and slot4, rewritten last,
        // holds 20.25. Older values were overwritten, and counts start at 1. A fraction of 0.25 is
        // exact in a double at these sizes, so plain equality works.
        for (int64_t j = std::max<int64_t>(1, counter - kSlots + 1); j <= counter; ++j) {
            ASSERT_EQ(store->getDoubleForKey(slotKey(j)), static_cast<double>(j) + 0.25) << "value " << j;
        }
        // A commit that went unreported is now known to be on disk, so the next round may not fall
        // below it.
        acknowledged = counter;
    }
    EXPECT_GE(kills, 50);
    EXPECT_GT(acknowledged, 0);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos);
    }
}
