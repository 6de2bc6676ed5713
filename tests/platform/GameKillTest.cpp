// The real game process (headless, no drawing) is killed during play and started again on the same
// data folder: at random moments, at each store commit around a nightfall and a daybreak, and with
// its write-ahead log lost. After every kill the store must be sound, its day count, day type and
// day clock must be those of one moment the game saved, and that moment at most one autosave
// interval (30 s of play) behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GameKillFixture.h"
#include "support/TempFolder.h"

using namespace game_kill;

namespace {

constexpr long long kFramesThroughNightAndDay = 60LL * 460;  // 20 s of day, the night, 140 s of the next day
constexpr double kAutosaveInterval = 30;
constexpr double kFrame = 1.0 / 60;

::testing::AssertionResult noDamagedFiles(const TempFolder& data) {
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos || name.find(".stale-") != std::string::npos) {
            return ::testing::AssertionFailure() << "set aside: " << name;
        }
    }
    return ::testing::AssertionSuccess();
}

std::string describe(const Day& day) {
    return "day " + std::to_string(day.count) + " type " + std::to_string(day.type) + " time " +
           std::to_string(day.time);
}

// The save each commit holds last, from an uninterrupted run: saves[n] is the day the store holds
// once commit n is in; also the commits that carry a change of day type.
struct Timeline {
    std::vector<Day> afterCommit;       // index: commit number; 0 is the save the run starts from
    std::vector<int> dayChangeCommits;  // nightfall first, then daybreak
};

Timeline timelineOf(const std::vector<Logged>& logged, const Day& start) {
    Timeline timeline;
    timeline.afterCommit.push_back(start);
    Day held = start;
    for (const Logged& entry : logged) {
        if (entry.kind == Logged::Kind::Commit) {
            timeline.afterCommit.push_back(held);
        } else if (entry.kind == Logged::Kind::Save) {
            // Logged right after the commit that carried it.
            if (entry.day.type != held.type) timeline.dayChangeCommits.push_back(int(timeline.afterCommit.size()) - 1);
            held = entry.day;
            timeline.afterCommit.back() = held;
        }
    }
    return timeline;
}

const Day kPlayingSaveDay{5, 0, 400};

}  // namespace

TEST(GameKill, EachCommitAroundNightfallAndDaybreakLeavesOneWholeDay) {
    ASSERT_TRUE(std::filesystem::exists(gameProgram())) << gameProgram();
    TempFolder reference;
    writePlayingSave(reference.file("frostdig.db"));
    GameRun run = startGame(reference.path(), kFramesThroughNightAndDay, 0);
    ASSERT_GT(run.pid, 0);
    ASSERT_EQ(WEXITSTATUS(finish(run)), 0);
    const Timeline timeline = timelineOf(parseLog(run.text), kPlayingSaveDay);
    ASSERT_EQ(timeline.dayChangeCommits.size(), 2u) << run.text.substr(0, 2000);
    const int lastCommit = int(timeline.afterCommit.size()) - 1;

    // The commit before each change, the one carrying it and the three after it.
    std::set<int> killAt;
    for (int change : timeline.dayChangeCommits) {
        for (int n = change - 1; n <= change + 3 && n < lastCommit; ++n) killAt.insert(n);
    }
    std::printf("nightfall in commit %d, daybreak in commit %d; %zu runs, each killed after one commit\n",
                timeline.dayChangeCommits[0], timeline.dayChangeCommits[1], killAt.size());
    for (int commit : killAt) {
        TempFolder data;
        writePlayingSave(data.file("frostdig.db"));
        GameRun killed = startGame(data.path(), kFramesThroughNightAndDay, commit);
        ASSERT_TRUE(killedBySigkill(finish(killed))) << "commit " << commit;
        const StoreLook look = lookAtStore(data.file("frostdig.db"));
        ASSERT_EQ(look.verdict, "ok") << "commit " << commit;
        const Day& expected = timeline.afterCommit[size_t(commit)];
        EXPECT_TRUE(look.day == expected) << "commit " << commit << ": store holds " << describe(look.day)
                                          << ", the game saved " << describe(expected);
        // The next save the game made after this commit bounds the moment of the kill.
        Day next = timeline.afterCommit.back();
        for (size_t n = size_t(commit) + 1; n < timeline.afterCommit.size(); ++n) {
            if (!(timeline.afterCommit[n] == expected)) {
                next = timeline.afterCommit[n];
                break;
            }
        }
        EXPECT_LE(playSeconds(next) - playSeconds(look.day), kAutosaveInterval + 2 * kFrame) << "commit " << commit;

        // The game starts again from it.
        GameRun again = startGame(data.path(), 60);
        EXPECT_EQ(WEXITSTATUS(finish(again)), 0) << again.text;
        const StoreLook restarted = lookAtStore(data.file("frostdig.db"));
        EXPECT_GE(playSeconds(restarted.day), playSeconds(look.day)) << "commit " << commit;
        EXPECT_TRUE(noDamagedFiles(data));
    }
}

TEST(GameKill, AKilledGameLosesAtMostTheLastThirtySecondsOfPlay) {
    ASSERT_TRUE(std::filesystem::exists(gameProgram())) << gameProgram();
    TempFolder data;
    const std::string store = data.file("frostdig.db");
    writePlayingSave(store);
    std::mt19937 random(20261223u);
    std::uniform_int_distribution<int> killAfterMs(0, 40);
    Logged lastAutosave{};
    lastAutosave.day = kPlayingSaveDay;
    int kills = 0;
    int autosaves = 0;
    for (int round = 0; round < 60; ++round) {
        GameRun run = startGame(data.path(), 1000000000);
        ASSERT_GT(run.pid, 0);
        // Play has begun once the first autosave is logged; the kill comes at a random moment after.
        readOutput(run, 20000, "=== autosave: coins ");
        readOutput(run, killAfterMs(random));
        kill(run.pid, SIGKILL);
        kills += killedBySigkill(finish(run)) ? 1 : 0;

        std::vector<Logged> logged;
        for (const Logged& entry : parseLog(run.text)) {
            if (entry.kind == Logged::Kind::Autosave) logged.push_back(entry);
        }
        // The restarted game begins where the last autosave of the run before left it.
        if (!logged.empty()) {
            EXPECT_GE(logged.front().coins, lastAutosave.coins) << "round " << round;
            EXPECT_GE(playSeconds(logged.front().day), playSeconds(lastAutosave.day)) << "round " << round;
            lastAutosave = logged.back();
        }
        autosaves += static_cast<int>(logged.size());
        const StoreLook look = lookAtStore(store);
        ASSERT_EQ(look.verdict, "ok") << "round " << round;
        ASSERT_GE(look.coins, lastAutosave.coins) << "round " << round;
        ASSERT_GE(playSeconds(look.day), playSeconds(lastAutosave.day)) << "round " << round;
    }
    std::printf("%d kills, %d autosaves logged, coins %.0f and %s at the end\n", kills, autosaves, lastAutosave.coins,
                describe(lastAutosave.day).c_str());
    EXPECT_GE(kills, 50);
    EXPECT_GE(autosaves, 60);
    EXPECT_GT(playSeconds(lastAutosave.day), playSeconds(kPlayingSaveDay));
    EXPECT_TRUE(noDamagedFiles(data));
}

TEST(GameKill, ALostLogCostsAtMostThePlaySinceTheLastAutosave) {
    ASSERT_TRUE(std::filesystem::exists(gameProgram())) << gameProgram();
    TempFolder reference;
    writePlayingSave(reference.file("frostdig.db"));
    GameRun run = startGame(reference.path(), kFramesThroughNightAndDay, 0);
    ASSERT_EQ(WEXITSTATUS(finish(run)), 0);
    const std::vector<Logged> logged = parseLog(run.text);
    // Killed just before the commit that follows the fifth autosave: everything after that
    // autosave is in the log alone.
    int autosaves = 0;
    int commits = 0;
    Day autosaved;
    int killAt = -1;
    for (const Logged& entry : logged) {
        if (entry.kind == Logged::Kind::Commit) ++commits;
        if (entry.kind == Logged::Kind::Autosave && ++autosaves == 5) {
            autosaved = entry.day;
            killAt = commits + 1;
        }
    }
    ASSERT_GT(killAt, 0);

    TempFolder data;
    const std::string store = data.file("frostdig.db");
    writePlayingSave(store);
    GameRun killed = startGame(data.path(), kFramesThroughNightAndDay, killAt);
    ASSERT_TRUE(killedBySigkill(finish(killed)));
    ASSERT_TRUE(std::filesystem::exists(store + "-wal"));
    std::filesystem::remove(store + "-wal");
    std::filesystem::remove(store + "-shm");
    const StoreLook look = lookAtStore(store);
    ASSERT_EQ(look.verdict, "ok");
    EXPECT_GE(playSeconds(look.day), playSeconds(autosaved)) << describe(look.day) << " vs " << describe(autosaved);

    GameRun again = startGame(data.path(), 60);
    EXPECT_EQ(WEXITSTATUS(finish(again)), 0) << again.text;
    EXPECT_GE(playSeconds(lookAtStore(store).day), playSeconds(autosaved));
}

TEST(GameKill, ShutdownSignalsSaveAndLeaveCleanly) {
    ASSERT_TRUE(std::filesystem::exists(gameProgram())) << gameProgram();
    TempFolder data;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        GameRun run = startGame(data.path(), 1000000000);
        ASSERT_GT(run.pid, 0);
        readOutput(run, 20000, "=== autosave: coins ");
        kill(run.pid, signal);
        const int status = finish(run);
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal << " ended the game by signal";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_NE(run.text.find("=== signal " + std::to_string(signal) + ": saving and leaving"), std::string::npos);
        double lastCoins = -1;
        for (const Logged& entry : parseLog(run.text)) {
            if (entry.kind == Logged::Kind::Autosave) lastCoins = entry.coins;
        }
        ASSERT_GE(lastCoins, 0);
        EXPECT_GE(lookAtStore(data.file("frostdig.db")).coins, lastCoins);
    }
}
