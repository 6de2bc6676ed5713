// Cost of one flush of one changed key: with 15 and with 1,500 keys in the store (the ratio should
// stay near 1), and against rewriting the whole store as one file (temporary file and rename), at
// equal durability: neither side syncing per write (the game's store, as a plain key-value file
// store does not sync either), and both syncing (synchronous=FULL against a rewrite with fsync).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/app/Log.h"
#include "engine/store/Store.h"
#include "RatioReporter.h"

namespace {

std::string benchFolder() {
    static std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "frostdig-bench-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()));
    }();
    return folder;
}

std::unique_ptr<engine::Store> filledStore(int keys, engine::Store::Durability durability) {
    std::string path = benchFolder() + "/store" + std::to_string(keys) + ".db";
    std::filesystem::remove(path);
    auto store = engine::Store::open(path, durability);
    for (int i = 0; i < keys; ++i) store->setDoubleForKey("m_key_" + std::to_string(i), i * 1.5);
    store->flush();
    return store;
}

void flushOneChangedKey(benchmark::State& state, engine::Store::Durability durability) {
    const int keys = static_cast<int>(state.range(0));
    auto store = filledStore(keys, durability);
    double value = 0;
    for (auto _ : state) {
        store->setDoubleForKey("m_key_7", value += 1);
        benchmark::DoNotOptimize(store->flush());
    }
}

void BM_FlushOneChangedKey(benchmark::State& state) { flushOneChangedKey(state, engine::Store::Durability::Normal); }
BENCHMARK(BM_FlushOneChangedKey)->Arg(15)->Arg(1500)->MinTime(1.0);

void BM_FlushOneChangedKeySynced(benchmark::State& state) {
    flushOneChangedKey(state, engine::Store::Durability::SyncEachFlush);
}
BENCHMARK(BM_FlushOneChangedKeySynced)->Arg(1500)->MinTime(1.0);

// The baseline: the whole store written out as an XML file and renamed into place; the second
// argument 1 syncs the file before the rename.
void BM_RewriteWholeFile(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const bool sync = state.range(1) != 0;
    std::map<std::string, double> values;
    for (int i = 0; i < keys; ++i) values["m_key_" + std::to_string(i)] = i * 1.5;
    const std::string path = benchFolder() + "/whole" + std::to_string(keys) + ".xml";
    const std::string temporary = path + ".tmp";
    double value = 0;
    char line[160];
    for (auto _ : state) {
        values["m_key_7"] = value += 1;
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot>\n";
        for (const auto& [key, v] : values) {
            std::snprintf(line, sizeof line, "    <%s>%.17g</%s>\n", key.c_str(), v, key.c_str());
            text += line;
        }
        text += "</userDefaultRoot>\n";
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            (sync && ::fsync(fd) != 0)) {
            state.SkipWithError("cannot write the file");
            if (fd >= 0) ::close(fd);
            break;
        }
        ::close(fd);
        std::rename(temporary.c_str(), path.c_str());
    }
}
BENCHMARK(BM_RewriteWholeFile)->Args({1500, 0})->Args({1500, 1})->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    const char* small = "BM_FlushOneChangedKey/15/min_time:1.000";
    const char* large = "BM_FlushOneChangedKey/1500/min_time:1.000";
    const char* synced = "BM_FlushOneChangedKeySynced/1500/min_time:1.000";
    const char* whole = "BM_RewriteWholeFile/1500/0/min_time:1.000";
    const char* wholeSynced = "BM_RewriteWholeFile/1500/1/min_time:1.000";
    if (t.count(small) && t.count(large)) {
        std::printf("flush of one key, 1500 keys vs 15 keys: ratio %.2f (goal <= 1.5)\n", t[large] / t[small]);
    }
    if (t.count(large) && t.count(whole) && t.count(synced) && t.count(wholeSynced)) {
        std::printf("whole-file rewrite vs store flush, 1500 keys, neither syncing: ratio %.1f (goal >= 10); "
                    "both syncing: ratio %.1f\n",
                    t[whole] / t[large], t[wholeSynced] / t[synced]);
    }
    std::error_code ignored;
    std::filesystem::remove_all(benchFolder(), ignored);
    benchmark::Shutdown();
    return 0;
}
