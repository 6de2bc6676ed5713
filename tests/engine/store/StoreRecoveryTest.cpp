// What the store does when its file is missing, empty or without content beside a backup: the
// backup's values come back, stale companions are set aside first, and the backup itself is never
// replaced by a store that holds no content.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/Store.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::Store;
using engine::StoreCondition;

namespace {

int countNamed(const TempFolder& folder, const std::string& part) {
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        if (entry.path().filename().string().find(part) != std::string::npos) ++found;
    }
    return found;
}

// A save holding `coins` and its backup, as two starts of the game leave them.
void saveWithBackup(const std::string& path, int coins) {
    {
        auto store = Store::open(path);
        store->setIntegerForKey("saved", 1);
        store->setIntegerForKey("coins", coins);
        store->flush();
    }
    Store::open(path);
    ASSERT_TRUE(std::filesystem::exists(path + ".bak"));
}

// Leaves "-wal" and "-shm" beside `path` holding committed rows that never reached the file.
void leaveLog(const std::string& path, int coins) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const std::string sql = "PRAGMA journal_mode=WAL; UPDATE store SET value = " + std::to_string(coins) +
                            " WHERE key = 'coins'; INSERT INTO store VALUES ('filler', 4, zeroblob(20000));";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(db);
    ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
}

struct ContentKeyScope {
    explicit ContentKeyScope(const std::string& key) { Store::setContentKey(key); }
    ~ContentKeyScope() { Store::setContentKey(""); }
};

}  // namespace

TEST(StoreRecovery, AMissingFileBesideItsStaleLogBringsTheBackupBackIntact) {
    TempFolder folder;
    const std::string path = folder.file("frostdig.db");
    saveWithBackup(path, 100);
    leaveLog(path, 5);
    std::filesystem::remove(path);
    {
        LogCapture log;
        auto store = Store::open(path);
        EXPECT_EQ(store->condition(), StoreCondition::RestoredFromBackup);
        EXPECT_EQ(store->getIntegerForKey("coins", -1), 100);
        EXPECT_EQ(log.countContaining("moved the log to"), 1);
    }
    EXPECT_EQ(countNamed(folder, ".stale-"), 2);  // the log and its index, set aside
    auto next = Store::open(path);
    EXPECT_EQ(next->condition(), StoreCondition::Sound);
    EXPECT_EQ(next->getIntegerForKey("coins", -1), 100);
    EXPECT_EQ(Store::open(path + ".bak")->getIntegerForKey("coins", -1), 100);
    EXPECT_EQ(countNamed(folder, ".damaged-"), 0);
}

// A store without content: empty, or (with a content key) holding only values written before the
// application's data, such as settings.
TEST(StoreRecovery, AStoreWithoutContentBesideABackupGivesWayToIt) {
    for (const bool withContentKey : {false, true}) {
        ContentKeyScope scope(withContentKey ? "saved" : "");
        TempFolder folder;
        const std::string path = folder.file("frostdig.db");
        saveWithBackup(path, 100);
        std::filesystem::remove(path);
        {
            auto contentless = Store::open(folder.file("fresh.db"));
            if (withContentKey) contentless->setStringForKey("device_key", "abc");
        }
        std::filesystem::rename(folder.file("fresh.db"), path);
        std::filesystem::remove(path + ".bak.tmp");
        for (int start = 0; start < 2; ++start) {
            auto store = Store::open(path);
            EXPECT_EQ(store->condition(), start == 0 ? StoreCondition::RestoredFromBackup : StoreCondition::Sound)
                << withContentKey;
            EXPECT_EQ(store->getIntegerForKey("coins", -1), 100) << withContentKey;
        }
        EXPECT_EQ(Store::open(path + ".bak")->getIntegerForKey("coins", -1), 100) << withContentKey;
        EXPECT_EQ(countNamed(folder, ".damaged-"), 1) << withContentKey;  // set aside, not overwritten
    }
}

TEST(StoreRecovery, OnlyAStoreWithContentReplacesTheBackup) {
    ContentKeyScope scope("saved");
    TempFolder folder;
    const std::string path = folder.file("frostdig.db");
    saveWithBackup(path, 100);
    auto store = Store::open(path);
    store->setIntegerForKey("saved", 0);
    store->setIntegerForKey("coins", 1);
    EXPECT_FALSE(store->refreshBackup());
    EXPECT_EQ(Store::open(path + ".bak")->getIntegerForKey("coins", -1), 100);
    store->setIntegerForKey("saved", 1);
    EXPECT_TRUE(store->refreshBackup());
    EXPECT_EQ(Store::open(path + ".bak")->getIntegerForKey("coins", -1), 1);
}

TEST(StoreRecovery, AnEmptyFileWithoutABackupIsSetAsideAndTold) {
    TempFolder folder;
    const std::string path = folder.file("frostdig.db");
    std::ofstream(path, std::ios::binary);
    auto store = Store::open(path);
    EXPECT_EQ(store->condition(), StoreCondition::DamagedMovedAside);
    EXPECT_EQ(countNamed(folder, ".damaged-"), 1);
    store->setIntegerForKey("coins", 3);
    EXPECT_TRUE(store->flush());
}

TEST(StoreRecovery, ACheckpointPutsTheCommittedLogIntoTheFile) {
    TempFolder folder;
    const std::string path = folder.file("frostdig.db");
    auto store = Store::open(path);
    store->setIntegerForKey("coins", 42);
    ASSERT_TRUE(store->flush());
    ASSERT_TRUE(store->checkpoint());
    // The file alone, without its log, already holds the commit.
    std::filesystem::copy_file(path, folder.file("alone.db"));
    EXPECT_EQ(Store::open(folder.file("alone.db"))->getIntegerForKey("coins", -1), 42);
}

// A new file is made beside its place and renamed in: what an interrupted creation left is
// cleared, and the file never stands empty.
TEST(StoreRecovery, ANewStoreIsMadeWholeBesideItsPlace) {
    TempFolder folder;
    const std::string path = folder.file("frostdig.db");
    std::ofstream(path + ".new", std::ios::binary) << "";
    std::ofstream(path + ".new-journal", std::ios::binary) << std::string(600, 'j');
    auto store = Store::open(path);
    EXPECT_EQ(store->condition(), StoreCondition::Sound);
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
    EXPECT_FALSE(std::filesystem::exists(path + ".new-journal"));
    store->setIntegerForKey("coins", 9);
    EXPECT_TRUE(store->flush());
}
