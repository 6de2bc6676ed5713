// Cost of one flush of one changed key: with 15 and with 1,500 keys in the store (the ratio should
// stay near 1), against the floor of what SQLite itself needs for it (a prepared BEGIN IMMEDIATE,
// one upsert and COMMIT in WAL mode on the same table), and against rewriting the whole store as
// one file (temporary file and rename), at equal durability: neither side syncing per write (the
// game's store, as a plain key-value file store does not sync either), and both syncing
// (synchronous=FULL against a rewrite with fsync).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/store/Store.h"
#include "RatioReporter.h"

namespace {

// The folder is made on the first call, and each later call returns the same path, so all
// databases and files of one run sit together and main can remove them in one go. mkdtemp
// overwrites the X characters in place, which is why it gets the mutable buffer of pattern.
std::string benchFolder() {
    static std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "frostdig-bench-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()));
    }();
    return folder;
}

// Starts from a newly created database at each call, with keys m_key_0 up to keys - 1 and values
// of 1.5 times the index, so m_key_7 begins at 10.5. The flush at the end writes the filling
// before any caller starts timing, so a measured flush has just its own key to write.
std::unique_ptr<engine::Store> filledStore(int keys, engine::Store::Durability durability) {
    std::string path = benchFolder() + "/store" + std::to_string(keys) + ".db";
    std::filesystem::remove(path);
    auto store = engine::Store::open(path, durability);
    for (int i = 0; i < keys; ++i) store->setDoubleForKey("m_key_" + std::to_string(i), i * 1.5);
    store->flush();
    return store;
}

// The benchmark library may call this several times while it looks for an iteration count; the
// store is refilled each time, outside the timed loop. Key 7 exists with 15 keys as well as with
// 1,500, so both sizes measure an update of an existing row and not an insert.
void flushOneChangedKey(benchmark::State& state, engine::Store::Durability durability) {
    const int keys = static_cast<int>(state.range(0));
    auto store = filledStore(keys, durability);
    double value = 0;
    for (auto _ : state) {
        // The value grows on every pass, so each flush has a really changed number to write.
        // Setting the key is part of the measured time.
        store->setDoubleForKey("m_key_7", value += 1);
        benchmark::DoNotOptimize(store->flush());
    }
}

void BM_FlushOneChangedKey(benchmark::State& state) { flushOneChangedKey(state, engine::Store::Durability::Normal); }
BENCHMARK(BM_FlushOneChangedKey)->Arg(15)->Arg(1500)->MinTime(1.0);

void BM_FlushOneChangedKeySynced(benchmark::State& state) {
    flushOneChangedKey(state, engine::Store::Durability::SyncEachFlush);
}
// Only the 1,500-key size runs here, because main compares it with the synced whole-file rewrite
// of the same size.
BENCHMARK(BM_FlushOneChangedKeySynced)->Arg(1500)->MinTime(1.0);

// The floor: the same table in WAL mode (synchronous=NORMAL, as the store), one changed key written
// with prepared statements and nothing else.
class SqliteFloor {
public:
    explicit SqliteFloor(int keys) {
        const std::string path = benchFolder() + "/floor" + std::to_string(keys) + ".db";
        std::filesystem::remove(path);
        sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(m_db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE store (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(m_db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &m_begin, nullptr);
        sqlite3_prepare_v3(m_db,
                           "INSERT INTO store (key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr);
        sqlite3_prepare_v3(m_db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &m_commit, nullptr);
        // One transaction around the whole filling spares a commit for each key.
        step(m_begin);
        for (int i = 0; i < keys; ++i) put("m_key_" + std::to_string(i), i * 1.5);
        step(m_commit);
    }
    // Statements are finalized before the connection they belong to is closed.
    ~SqliteFloor() {
        sqlite3_finalize(m_begin);
        sqlite3_finalize(m_upsert);
        sqlite3_finalize(m_commit);
        sqlite3_close_v2(m_db);
    }
    // The object owns raw SQLite handles, so a copy would finalize and close them a second time.
    SqliteFloor(const SqliteFloor&) = delete;
    SqliteFloor& operator=(const SqliteFloor&) = delete;

    // Returns the result of COMMIT, which the callers pass to DoNotOptimize.
    int writeOne(double value) {
        step(m_begin);
        put(m_key, value);
        return step(m_commit);
    }

private:
    // The code is kept before the reset, which makes the statement ready to run again. Without the
    // reset a finished BEGIN or COMMIT would stay active, and the upsert could not take new
    // bindings.
    static int step(sqlite3_stmt* statement) {
        const int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        return code;
    }
    void put(const std::string& key, double value) {
        // SQLITE_STATIC tells SQLite not to copy the text, so key must stay alive until the
        // statement has run. It does: step runs the upsert before put returns, even for the
        // temporary string passed by the constructor.
        sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(m_upsert, 2, 2);
        sqlite3_bind_double(m_upsert, 3, value);
        step(m_upsert);
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    // Kept as a member so that writeOne does not build a string for each write.
    const std::string m_key = "m_key_7";
};

void BM_SqliteFloor(benchmark::State& state) {
    SqliteFloor floor(static_cast<int>(state.range(0)));
    double value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(floor.writeOne(value += 1));
}
BENCHMARK(BM_SqliteFloor)->Arg(1500)->MinTime(1.0);

// The baseline: the whole store written out as an XML file and renamed into place; the second
// argument 1 syncs the file before the rename.
void BM_RewriteWholeFile(benchmark::State& state) {
    // Arguments are the number of keys and the sync switch: {1500, 0} rewrites without fsync,
    // {1500, 1} with it.
    const int keys = static_cast<int>(state.range(0));
    const bool sync = state.range(1) != 0;
    std::map<std::string, double> values;
    for (int i = 0; i < keys; ++i) values["m_key_" + std::to_string(i)] = i * 1.5;
    const std::string path = benchFolder() + "/whole" + std::to_string(keys) + ".xml";
    const std::string temporary = path + ".tmp";
    double value = 0;
    char line[160];
    for (auto _ : state) {
        // The map already holds all values, so a pass does not read the old file back. Building
        // the text is timed too, as it is part of what a rewrite costs for one changed key.
        values["m_key_7"] = value += 1;
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot>\n";
        for (const auto& [key, v] : values) {
            // 17 significant digits are enough to read the same double back. A line with a key
            // such as m_key_1499 stays well below the 160 bytes of the buffer.
            std::snprintf(line, sizeof line, "    <%s>%.17g</%s>\n", key.c_str(), v, key.c_str());
            text += line;
        }
        text += "</userDefaultRoot>\n";
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The tests run from left to right: no write without an open file, and fsync only after a
        // complete write and only when sync is set. A short write counts as a failure as well.
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            (sync && ::fsync(fd) != 0)) {
            // SkipWithError does not leave the loop by itself, hence the break after closing the
            // file.
            state.SkipWithError("cannot write the file");
            if (fd >= 0) ::close(fd);
            break;
        }
        ::close(fd);
        std::rename(temporary.c_str(), path.c_str());
    }
}
BENCHMARK(BM_RewriteWholeFile)->Args({1500, 0})->Args({1500, 1})->MinTime(1.0);

// Store flush against the floor in alternating batches, so that a busy machine slows both alike:
// the median ratio over the rounds, with the lowest and highest.
void printInterleavedFloorRatio() {
    // An odd number of rounds gives a true middle value: after sorting, index 21 / 2 = 10 has ten
    // ratios on each side.
    constexpr int kRounds = 21;
    constexpr int kBatch = 400;
    auto store = filledStore(1500, engine::Store::Durability::Normal);
    SqliteFloor floor(1500);
    double value = 0;
    // Both batches raise the same value, so neither side ever writes a number twice.
    const auto storeBatch = [&] {
        for (int i = 0; i < kBatch; ++i) {
            store->setDoubleForKey("m_key_7", value += 1);
            benchmark::DoNotOptimize(store->flush());
        }
    };
    const auto floorBatch = [&] {
        for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(floor.writeOne(value += 1));
    };
    const auto seconds = [](const auto& batch) {
        const auto start = std::chrono::steady_clock::now();
        batch();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        double storeTime = 0, floorTime = 0;
        // The side that goes first changes every round, so an effect of the order does not always
        // fall on the same one.
        if (round % 2 == 0) {
            storeTime = seconds(storeBatch);
            floorTime = seconds(floorBatch);
        } else {
            floorTime = seconds(floorBatch);
            storeTime = seconds(storeBatch);
        }
        ratios.push_back(storeTime / floorTime);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("store flush vs SQLite floor (prepared BEGIN IMMEDIATE, one upsert, COMMIT; WAL), 1500 keys, "
                "alternating batches: median ratio %.2f (rounds %.2f to %.2f) (goal <= 1.3)\n",
                ratios[ratios.size() / 2], ratios.front(), ratios.back());
}

}  // namespace

// Runs the registered benchmarks first, then derives the ratios from the times the reporter
// gathered, and measures the interleaved comparison last. The folder is removed only after that,
// since the last comparison still creates databases in it.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    // These strings must equal the names the library builds from function, arguments and minimum
    // time. After a change to an Arg or MinTime above, the lookup finds nothing and the ratio line
    // is left out.
    const char* small = "BM_FlushOneChangedKey/15/min_time:1.000";
    const char* large = "BM_FlushOneChangedKey/1500/min_time:1.000";
    const char* synced = "BM_FlushOneChangedKeySynced/1500/min_time:1.000";
    const char* floor = "BM_SqliteFloor/1500/min_time:1.000";
    const char* whole = "BM_RewriteWholeFile/1500/0/min_time:1.000";
    const char* wholeSynced = "BM_RewriteWholeFile/1500/1/min_time:1.000";
    // A run with a benchmark filter may lack some of the times, so each ratio is printed only when
    // all its parts are there.
    if (t.count(small) && t.count(large)) {
        std::printf("flush of one key, 1500 keys vs 15 keys: ratio %.2f (goal <= 1.5)\n", t[large] / t[small]);
    }
    if (t.count(large) && t.count(floor)) {
        std::printf("store flush vs SQLite floor (prepared BEGIN IMMEDIATE, one upsert, COMMIT; WAL), 1500 keys: "
                    "ratio %.2f (goal <= 1.3)\n",
                    t[large] / t[floor]);
    }
    if (t.count(large) && t.count(whole) && t.count(synced) && t.count(wholeSynced)) {
        // Here the store is the divisor, so a larger ratio favours it, unlike in the two ratios
        // above.
        std::printf("whole-file rewrite vs store flush, 1500 keys, neither syncing: ratio %.1f (goal >= 10); "
                    "both syncing: ratio %.1f\n",
                    t[whole] / t[large], t[wholeSynced] / t[synced]);
    }
    printInterleavedFloorRatio();
    // With an error code passed in, a failed removal does not throw and the run still ends
    // normally.
    std::error_code ignored;
    std::filesystem::remove_all(benchFolder(), ignored);
    benchmark::Shutdown();
    return 0;
}
