/*
 * Runs the store against real files in temporary folders: typed values, what a flush writes,
 * recovery from damage, the choice of data folder, and failed writes. Values are set in memory,
 * reach the file at a flush, and are mostly read back through a newly opened store, so the result
 * does not rest on what the first one remembers. Tests that need a backup keep an order: flush and
 * close a store, open it again so that it takes the backup, then harm the file and open once more.
 * Helpers inspect the database through SQLite directly and gather the files set aside.
 */
#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::Store;

namespace {

// Gives "ok" for a sound database, otherwise the first problem found, SQLite's error text or
// "cannot open". The open mode lacks the create flag, so a missing file is reported instead of
// being made.
std::string quickCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        } else {
            // The message belongs to the connection, so it is copied before the statement is
            // finalized and the connection closed.
            verdict = sqlite3_errmsg(db);
        }
        sqlite3_finalize(check);
    }
    sqlite3_close_v2(db);
    return verdict;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Names with "-wal" or "-shm" are left out, so a damaged database counts once even if its log and
// index were set aside with it.
std::vector<std::string> damagedFiles(const TempFolder& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

// Compares the bytes because == holds 0.0 and -0.0 equal and would miss a lost sign.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The edges of the type: negative zero, the smallest subnormal (5e-324), the largest finite value
// and infinity. 4503599627370497 is 2^52 + 1, which a float cannot hold, so a detour through float
// would show.
const double kDoubles[] = {0.1, -0.0, 1.0 / 3.0, 5e-324, std::numeric_limits<double>::max(), -1e300,
                           std::numeric_limits<double>::infinity(), 4503599627370497.0, 123456789.0};
// 16777217 is 2^24 + 1, one more than a float can tell apart, so the literal itself is already
// 16777216. The test compares with the array element and not with the written number.
const float kFloats[] = {0.1f, -0.0f, 1e-45f, std::numeric_limits<float>::max(), 420.5f, 16777217.0f};
const int kInts[] = {0, -1, INT_MAX, INT_MIN, 400000};

}  // namespace

TEST(Store, ValuesKeepTypeAndFullPrecisionAcrossReopen) {
    TempFolder folder;
    const std::string path = folder.file("frostdig.db");
    {
        auto store = Store::open(path);
        for (size_t i = 0; i < std::size(kDoubles); ++i) store->setDoubleForKey("d" + std::to_string(i), kDoubles[i]);
        for (size_t i = 0; i < std::size(kFloats); ++i) store->setFloatForKey("f" + std::to_string(i), kFloats[i]);
        for (size_t i = 0; i < std::size(kInts); ++i) store->setIntegerForKey("i" + std::to_string(i), kInts[i]);
        // NaN stays out of the table because only its being NaN is checked after the reopen, not
        // its exact bits.
        store->setDoubleForKey("nan", std::nan(""));
        store->setBoolForKey("b", true);
        // UTF-8 bytes, both kinds of quote and an SQL statement must come back as plain text,
        // without being run or cut short.
        store->setStringForKey("s", "snow\xE2\x9D\x84 \"quoted\" ' ; DROP TABLE store");
        // Visible before any flush.
        EXPECT_TRUE(sameBits(store->getDoubleForKey("d0"), 0.1));
        EXPECT_EQ(store->getIntegerForKey("i2"), INT_MAX);
        ASSERT_TRUE(store->flush());
    }
    auto store = Store::open(path);
    for (size_t i = 0; i < std::size(kDoubles); ++i) {
        // The fallback 7 appears in none of the three tables, so a lost key cannot pass for a
        // match. With the default of 0, a missing "i0" would look right.
        EXPECT_TRUE(sameBits(store->getDoubleForKey("d" + std::to_string(i), 7), kDoubles[i])) << kDoubles[i];
    }
    for (size_t i = 0; i < std::size(kFloats); ++i) {
        EXPECT_TRUE(sameBits(store->getFloatForKey("f" + std::to_string(i), 7), kFloats[i])) << kFloats[i];
    }
    for (size_t i = 0; i < std::size(kInts); ++i) EXPECT_EQ(store->getIntegerForKey("i" + std::to_string(i), 7), kInts[i]);
    EXPECT_TRUE(std::isnan(store->getDoubleForKey("nan")));
    EXPECT_TRUE(store->getBoolForKey("b"));
    EXPECT_EQ(store->getStringForKey("s"), "snow\xE2\x9D\x84 \"quoted\" ' ; DROP TABLE store");
    EXPECT_EQ(quickCheck(path), "ok");
}

TEST(Store, MissingKeysGiveDefaultsAndOtherTypesConvert) {
    TempFolder folder;
    auto store = Store::open(folder.file("frostdig.db"));
    EXPECT_EQ(store->getIntegerForKey("none"), 0);
    EXPECT_EQ(store->getIntegerForKey("none", -1), -1);
    EXPECT_EQ(store->getFloatForKey("none", 2.5f), 2.5f);
    EXPECT_EQ(store->getDoubleForKey("none", 400000), 400000);
    EXPECT_EQ(store->getStringForKey("none", "x"), "x");

    store->setIntegerForKey("int", 7);
    store->setDoubleForKey("double", 1234.99);
    store->setFloatForKey("float", 0.1f);
    store->setDoubleForKey("huge", 1e20);
    store->setStringForKey("text", "abc");
    EXPECT_EQ(store->getDoubleForKey("int"), 7.0);
    EXPECT_EQ(store->getFloatForKey("int"), 7.0f);
    // Conversion to int drops the fraction instead of rounding: 1234.99 gives 1234.
    EXPECT_EQ(store->getIntegerForKey("double"), 1234);
    // Widening keeps the float's own value, which differs from the double 0.1, so the expected
    // side is cast from 0.1f.
    EXPECT_EQ(store->getDoubleForKey("float"), static_cast<double>(0.1f));
    // 1e20 is outside the range of int, and the result stops at the largest int instead of
    // wrapping.
    EXPECT_EQ(store->getIntegerForKey("huge"), INT_MAX);
    // Text that is no number counts as missing, so the caller's default comes back.
    EXPECT_EQ(store->getIntegerForKey("text", -3), -3);
    // A later set of another type replaces the type too.
    store->setDoubleForKey("int", 0.5);
    EXPECT_EQ(store->getDoubleForKey("int"), 0.5);
}

TEST(Store, OnlyFlushedValuesReachTheFile) {
    TempFolder folder;
    const std::string path = folder.file("frostdig.db");
    auto writer = Store::open(path);
    writer->setIntegerForKey("flushed", 1);
    ASSERT_TRUE(writer->flush());
    writer->setIntegerForKey("pending", 2);
    writer->setIntegerForKey("flushed", 3);
    {
        // A second store on the same path while the writer is still open sees the committed 1, not
        // the writer's pending 3, and does not know "pending" at all.
        auto reader = Store::open(path);
        EXPECT_EQ(reader->getIntegerForKey("flushed"), 1);
        EXPECT_EQ(reader->getIntegerForKey("pending", -1), -1);
    }
    ASSERT_TRUE(writer->flush());
    auto reader = Store::open(path);
    EXPECT_EQ(reader->getIntegerForKey("flushed"), 3);
    EXPECT_EQ(reader->getIntegerForKey("pending"), 2);
}

// A save sets every key; only those whose value (or type) changed reach the file.
TEST(Store, SettingTheHeldValueAgainWritesNothing) {
    TempFolder folder;
    const std::string path = folder.file("frostdig.db");
    auto store = Store::open(path);
    auto setAll = [&](float changing) {
        for (int i = 0; i < 200; ++i) store->setFloatForKey("key" + std::to_string(i), float(i));
        store->setFloatForKey("changing", changing);
        store->setStringForKey("name", "snow");
    };
    setAll(0);
    ASSERT_TRUE(store->flush());
    // A commit appends to the write-ahead log, so an equal size before and after a flush shows
    // that no row was written. The store must stay open meanwhile, since closing the last
    // connection normally removes the log.
    const auto walSize = [&] { return std::filesystem::file_size(path + "-wal"); };
    const auto before = walSize();
    setAll(0);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(walSize(), before);
    setAll(-0.0f);  // another bit pattern is another value
    store->setIntegerForKey("key7", 7);  // the same number as another type too
    ASSERT_TRUE(store->flush());
    EXPECT_GT(walSize(), before);
    store.reset();
    auto reader = Store::open(path);
    // The fallback 1 has no sign bit, so a missing key would fail here too.
    EXPECT_TRUE(std::signbit(reader->getFloatForKey("changing", 1)));
    EXPECT_EQ(reader->getIntegerForKey("key7"), 7);
    EXPECT_EQ(reader->getStringForKey("name"), "snow");
}

TEST(Store, DamagedFileIsMovedAsideAndTheBackupRestored) {
    TempFolder folder;
    const std::string path = folder.file("frostdig.db");
    {
        auto store = Store::open(path);
        store->setIntegerForKey("coins", 100);
        store->flush();
    }
    {
        // This open takes the backup holding coins = 100; the newer value is lost with the damage.
        auto store = Store::open(path);
        store->setIntegerForKey("coins", 200);
        store->flush();
    }
    const std::string garbage(8192, '\x5A');
    writeFile(path, garbage);
    // Removing a file that is not there is no error, so this works whether or not closing the
    // store already took the log away.
    std::filesystem::remove(path + "-wal");

    LogCapture log;
    auto store = Store::open(path);
    EXPECT_EQ(store->getIntegerForKey("coins"), 100);
    auto damaged = damagedFiles(folder);
    ASSERT_EQ(damaged.size(), 1u);
    // The damaged file must be kept byte for byte, as it may be all that is left of the newer
    // value.
    EXPECT_EQ(readFile(damaged[0]), garbage);
    EXPECT_EQ(log.countContaining(damaged[0]), 1);
    EXPECT_EQ(log.countContaining("restored the last good copy"), 1);
    EXPECT_EQ(store->condition(), engine::StoreCondition::RestoredFromBackup);
    EXPECT_EQ(log.countContaining("condition restored from the backup"), 1);

    store->setIntegerForKey("coins", 300);
    ASSERT_TRUE(store->flush());
    // Closes the store so that the checks below see what reached the disk, not values held in
    // memory.
    store.reset();
    EXPECT_EQ(quickCheck(path), "ok");
    EXPECT_EQ(Store::open(path)->getIntegerForKey("coins"), 300);
}

TEST(Store, ABackupThatCouldNotBeRestoredIsNotReplaced) {
    TempFolder folder;
    const std::string path = folder.file("frostdig.db");
    {
        auto store = Store::open(path);
        store->setIntegerForKey("coins", 100);
        store->flush();
    }
    Store::open(path);  // takes the backup holding coins = 100
    writeFile(path, std::string(8192, '\x5A'));
    std::filesystem::remove(path + "-wal");
    // The restore copies through "<path>.tmp"; a folder there makes the copy fail.
    std::filesystem::create_directory(path + ".tmp");
    {
        LogCapture log;
        auto store = Store::open(path);
        EXPECT_EQ(store->getIntegerForKey("coins", -1), -1);
        EXPECT_EQ(log.countContaining("is kept"), 1);
    }
    // With the folder gone the copy can succeed. Had the empty store of the failed restore
    // replaced the backup, the open below would give -1 instead of 100.
    std::filesystem::remove(path + ".tmp");
    writeFile(path, std::string(8192, '\x5A'));
    std::filesystem::remove(path + "-wal");
    EXPECT_EQ(Store::open(path)->getIntegerForKey("coins", -1), 100);
}

TEST(Store, DamageWithoutBackupStartsEmptyAndNeverOverwritesEarlierDamage) {
    TempFolder folder;
    const std::string path = folder.file("frostdig.db");
    for (int round = 0; round < 3; ++round) {
        writeFile(path, "not a database, round " + std::to_string(round) + std::string(600, '!'));
        // Without a backup there is nothing to restore, so each round has to start empty.
        std::filesystem::remove(path + ".bak");
        LogCapture log;
        auto store = Store::open(path);
        EXPECT_EQ(store->getIntegerForKey("coins", -1), -1);
        EXPECT_EQ(log.countContaining("started empty"), 1);
        EXPECT_EQ(store->condition(), engine::StoreCondition::DamagedMovedAside);
        store->setIntegerForKey("coins", round);
        EXPECT_TRUE(store->flush());
    }
    // Three damages within the same second or two: three distinct files, each with its own bytes.
    auto damaged = damagedFiles(folder);
    ASSERT_EQ(damaged.size(), 3u);
    std::set<std::string> contents;
    // The set merges equal contents. Each round wrote a different digit, so three entries prove
    // that no set-aside file was overwritten by a later one.
    for (const auto& file : damaged) contents.insert(readFile(file));
    EXPECT_EQ(contents.size(), 3u);
}

TEST(Store, TruncatedFileIsTreatedAsDamaged) {
    TempFolder folder;
    const std::string path = folder.file("frostdig.db");
    {
        auto store = Store::open(path);
        for (int i = 0; i < 400; ++i) store->setStringForKey("key" + std::to_string(i), std::string(100, 'x'));
        store->flush();
    }
    std::filesystem::remove(path + ".bak");
    // Keeps 4196 bytes. The 400 values alone need 40,000, so the database header at the start is
    // intact while most of the rows are gone.
    std::filesystem::resize_file(path, 4096 + 100);
    auto store = Store::open(path);
    store->setIntegerForKey("after", 1);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(damagedFiles(folder).size(), 1u);
    EXPECT_EQ(quickCheck(path), "ok");
}

TEST(Store, ADatabaseWithAForeignStoreTableIsTreatedAsDamaged) {
    TempFolder folder;
    const std::string path = folder.file("frostdig.db");
    // The first table lacks the key column. The second has columns named key, type and value but
    // declares no types and no primary key, so matching names are not enough.
    for (const char* schema : {"CREATE TABLE store (x)", "CREATE TABLE store (key, type, value)"}) {
        std::filesystem::remove(path);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        auto store = Store::open(path);
        store->setIntegerForKey("coins", 9);
        EXPECT_TRUE(store->flush()) << schema;
        store.reset();
        EXPECT_EQ(Store::open(path)->getIntegerForKey("coins"), 9) << schema;
    }
    // One file for each schema: removing the path at the start of a round leaves those already set
    // aside alone.
    EXPECT_EQ(damagedFiles(folder).size(), 2u);
}

TEST(Store, DataFolderPrecedence) {
    TempFolder folder;
    setenv("FROSTDIG_DATA_DIR", (folder.path() + "/fromenv").c_str(), 1);
    Store::setDataDir("");
    EXPECT_EQ(Store::dataDir(), folder.path() + "/fromenv/");
    Store::setDataDir(folder.path() + "/fromflag");
    // The folder set in code wins over FROSTDIG_DATA_DIR, which is still set here. XDG_DATA_HOME,
    // tried last, gets "frostdig/" appended, while the other two are used as given with a closing
    // slash.
    EXPECT_EQ(Store::dataDir(), folder.path() + "/fromflag/");

    // An instance opened earlier would keep its old path, so it is closed before getInstance is
    // asked for one in the new folder.
    Store::closeInstance();
    Store* store = Store::getInstance();
    EXPECT_EQ(store->path(), folder.path() + "/fromflag/frostdig.db");
    store->setIntegerForKey("saved", 1);
    Store::closeInstance();  // flushes
    EXPECT_EQ(Store::getInstance()->getIntegerForKey("saved"), 1);
    Store::closeInstance();

    // The data folder and the environment are shared by the whole process, so leftovers would
    // reach later tests.
    Store::setDataDir("");
    unsetenv("FROSTDIG_DATA_DIR");
    setenv("XDG_DATA_HOME", (folder.path() + "/xdg").c_str(), 1);
    EXPECT_EQ(Store::dataDir(), folder.path() + "/xdg/frostdig/");
    unsetenv("XDG_DATA_HOME");
}

TEST(Store, UnopenableLocationKeepsValuesInMemoryAndReportsFailedFlushes) {
    TempFolder folder;
    writeFile(folder.file("occupied"), "a file where a folder should be");
    LogCapture log;
    auto store = Store::open(folder.file("occupied/frostdig.db"));
    EXPECT_GE(log.size(), 1u);
    store->setIntegerForKey("coins", 5);
    EXPECT_EQ(store->getIntegerForKey("coins"), 5);
    // The value just read back exists in memory only, and the flush has to say so by failing.
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(store->condition(), engine::StoreCondition::MemoryOnly);
    EXPECT_GE(log.countContaining("condition memory only"), 1);
    EXPECT_EQ(readFile(folder.file("occupied")), "a file where a folder should be");
}

TEST(Store, AMissingOrEmptyFileBesideABackupBringsTheBackupBack) {
    for (const bool leaveEmptyFile : {false, true}) {
        TempFolder folder;
        const std::string path = folder.file("frostdig.db");
        {
            auto store = Store::open(path);
            store->setIntegerForKey("coins", 100);
            store->flush();
        }
        Store::open(path);  // takes the backup holding coins = 100
        const std::string backup = readFile(path + ".bak");
        std::filesystem::remove(path);
        std::filesystem::remove(path + "-wal");
        std::filesystem::remove(path + "-shm");
        if (leaveEmptyFile) writeFile(path, "");
        // The first open restores the backup. The second must find a sound store with the same
        // value, which shows that the restored copy is really in place.
        for (int open = 0; open < 2; ++open) {
            LogCapture log;
            auto store = Store::open(path);
            EXPECT_EQ(store->getIntegerForKey("coins", -1), 100) << leaveEmptyFile;
            if (open == 0) {
                EXPECT_EQ(store->condition(), engine::StoreCondition::RestoredFromBackup);
                EXPECT_EQ(log.countContaining(leaveEmptyFile ? "was empty" : "was missing"), 1);
            } else {
                EXPECT_EQ(store->condition(), engine::StoreCondition::Sound);
            }
        }
        EXPECT_EQ(quickCheck(path + ".bak"), "ok");
        EXPECT_EQ(Store::open(path + ".bak")->getIntegerForKey("coins", -1), 100);
        // An empty file is set aside like a damaged one, while a missing file leaves nothing to
        // move.
        EXPECT_EQ(damagedFiles(folder).size(), leaveEmptyFile ? 1u : 0u);
    }
}

TEST(Store, AnEmptyStoreNeverBecomesTheBackup) {
    TempFolder folder;
    const std::string path = folder.file("frostdig.db");
    // The returned store is dropped at once, which closes it. The open below then meets an
    // existing store without values, the case in which a backup might wrongly be taken.
    Store::open(path);
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
    auto store = Store::open(path);
    EXPECT_FALSE(store->refreshBackup());
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
}

TEST(Store, RefreshingTheBackupDuringPlayCopiesTheCheckedStore) {
    TempFolder folder;
    const std::string path = folder.file("frostdig.db");
    auto store = Store::open(path);
    store->setIntegerForKey("coins", 1);
    ASSERT_TRUE(store->refreshBackup());
    store->setIntegerForKey("coins", 2);  // refreshBackup flushes first
    ASSERT_TRUE(store->refreshBackup());
    EXPECT_EQ(quickCheck(path + ".bak"), "ok");
    EXPECT_EQ(Store::open(path + ".bak")->getIntegerForKey("coins"), 2);
    EXPECT_EQ(store->condition(), engine::StoreCondition::Sound);
}

// Past RLIMIT_FSIZE the flush fails instead of the process dying of SIGXFSZ; the values stay in
// memory and a later flush, with room again, writes them.
TEST(Store, AFileSizeLimitMakesTheFlushFailAndALaterFlushRetries) {
    TempFolder folder;
    const std::string path = folder.file("frostdig.db");
    // The size limit holds for a whole process, so it is set in a child and the test runner keeps
    // its own. Failed expectations in the child would not reach the parent, so each step has its
    // own exit code, 10 to 17.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = Store::open(path);
        store->setIntegerForKey("small", 1);
        if (!store->flush()) _exit(10);
        struct rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t hard = limit.rlim_max;
        // Only the soft limit drops, to 64 KiB. The hard limit stays, which lets the child raise
        // the soft one again without privileges.
        limit.rlim_cur = 64 * 1024;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(11);
        // 256 KiB cannot fit under the 64 KiB limit, so the flush has to fail. "small" changes in
        // the same flush to show that its new value is not lost either.
        store->setStringForKey("big", std::string(256 * 1024, 'b'));
        store->setIntegerForKey("small", 2);
        if (store->flush()) _exit(12);
        if (store->condition() != engine::StoreCondition::MemoryOnly) _exit(13);
        if (store->getIntegerForKey("small") != 2) _exit(14);
        limit.rlim_cur = hard;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(15);
        if (!store->flush()) _exit(16);
        if (store->condition() != engine::StoreCondition::Sound) _exit(17);
        // _exit skips the store's destructor, so what the parent reads was written by the last
        // flush and not by closing the store.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells a child killed by a signal such as SIGXFSZ apart from one that stopped at a numbered
    // step.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(quickCheck(path), "ok");
    auto store = Store::open(path);
    EXPECT_EQ(store->getIntegerForKey("small"), 2);
    EXPECT_EQ(store->getStringForKey("big").size(), 256u * 1024u);
}
