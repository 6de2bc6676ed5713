// Plays a game for N days without drawing, answering every question through the touch router
// (and, as the spender, shopping and tapping the field), optionally writing the campaign's figures
// as CSV, and fails when the game freezes or the field stands still for a whole day.
//   frostdig_autoplay [--days N] [--seed N] [--strategy answers|spender] [--csv DIR]
//                     [--data-dir DIR] [--assets DIR] [--help]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Autoplayer.h"
#include "CampaignLog.h"
#include "engine/app/Clock.h"
#include "engine/app/Numbers.h"
#include "engine/app/Random.h"
#include "engine/app/Url.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "state/LevelManager.h"
#include "state/UserOptions.h"
#include "world/GameLayer.h"

namespace {

// The game is told this step however long a frame really took, so 3600 frames make one game minute
// on a slow or a fast machine alike.
constexpr float kDt = 1.0f / 60.0f;

constexpr const char* kUsage =
    "usage: frostdig_autoplay [--days N] [--seed N] [--strategy answers|spender] [--spend-until D]\n"
    "                         [--csv DIR] [--data-dir DIR] [--assets DIR] [--help]\n";

constexpr const char* kHelp =
    "Plays the game scene headless, without drawing or sound, at 60 frames a second of game time,\n"
    "and reports what it did. It fails when the game freezes (the day clock stands still for 900 s),\n"
    "asks to end, or the field stands still for a whole day.\n"
    "\n"
    "  --days N            play until the day count reaches N (1 to 100000, default 100)\n"
    "  --seed N            seed of the game's random draws (default 1); the same seed, strategy\n"
    "                      and data folder give the same run\n"
    "  --strategy S        answers (default): answer every popup and story page through its buttons,\n"
    "                      pay a day event when the choco is there, never open anything itself;\n"
    "                      spender: answer the same way and, while nothing is up, once a game minute\n"
    "                      (60 s of play) refuel the tower when it is dry and buy the cheapest\n"
    "                      affordable recruit, soldier upgrade, quest step, training or tower\n"
    "                      upgrade in each currency until nothing more is affordable, keeping 10\n"
    "                      choco (and one per hungry soldier) back; then tap the coin carts, the\n"
    "                      item boxes and the soldiers asking for chocolate. The spender's local\n"
    "                      clock runs along with the game, so timed items and rented soldiers run out\n"
    "  --spend-until D     (spender) from day count D on only answer, as a player who stopped\n"
    "                      spending; the clock runs on (what the army does without spending)\n"
    "  --csv DIR           write the campaign's figures to DIR/days.csv (a row per day) and\n"
    "                      DIR/waves.csv (a row per wave fought to its end); the folder is made when\n"
    "                      missing, and files already there are continued (rows are added), not\n"
    "                      restarted\n"
    "  --data-dir DIR      play on the saved game in DIR, made when missing:\n"
    "                      an existing data folder is continued, not restarted (the game goes on\n"
    "                      from its last save to day N); without this option a fresh game is\n"
    "                      played in a temporary folder, removed afterwards\n"
    "  --assets DIR        the asset folder (default: the usual search path)\n"
    "  --help              this text\n";

// Moves i onto the value, so the caller's loop steps past it. A missing or unreadable value
// returns false and leaves out as it was; range checks are left to the caller.
bool readNumber(int argc, char** argv, int& i, long long& out) {
    if (i + 1 >= argc) return false;
    const auto n = engine::parseInteger(argv[++i]);
    if (!n) return false;
    out = *n;
    return true;
}

// An unknown name leaves out unchanged and returns false, which main reports as a bad argument.
bool readStrategy(const std::string& name, Autoplayer::Strategy& out) {
    if (name == "answers") out = Autoplayer::Strategy::Answers;
    else if (name == "spender") out = Autoplayer::Strategy::Spender;
    else return false;
    return true;
}

// Reads the army as UserOptions holds it now, so it has to run after the play and before main
// closes the store. An entry such as 3:12 means twelve soldiers of type 3; types with none are
// skipped.
void printArmy(const CampaignLog& log) {
    std::printf("  army by type:");
    for (int type = 0; type < CampaignLog::kArmyTypes; ++type) {
        const int count = UserOptions::getInstance()->getHeroAllCnt(type);
        if (count > 0) std::printf(" %d:%d", type, count);
    }
    std::printf("\n  waves fought: %d, soldiers lost for good: %d\n", log.wavesFought(), log.lostForGood());
}

}  // namespace

int main(int argc, char** argv) {
    long long days = 100, seed = 1, spendUntil = -1;
    std::string dataDir, assets, csvDir;
    Autoplayer::Strategy strategy = Autoplayer::Strategy::Answers;
    // An option that takes a value consumes it by moving i. When --csv comes last, its i + 1 test
    // fails and the chain falls through to the final else, so a missing value is refused just like
    // an unknown option. A repeated option overwrites the earlier one.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        bool ok = true;
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (arg == "--days") ok = readNumber(argc, argv, i, days) && days > 0 && days <= 100000;
        else if (arg == "--seed") ok = readNumber(argc, argv, i, seed);
        else if (arg == "--strategy" && i + 1 < argc) ok = readStrategy(argv[++i], strategy);
        else if (arg == "--spend-until") ok = readNumber(argc, argv, i, spendUntil) && spendUntil >= 0 && spendUntil <= 100000;
        else if (arg == "--csv" && i + 1 < argc) csvDir = argv[++i];
        else if (arg == "--data-dir" && i + 1 < argc) dataDir = argv[++i];
        else if (arg == "--assets" && i + 1 < argc) assets = argv[++i];
        else ok = false;
        if (!ok) {
            // The message names the option, not its value: "--days abc" and "--days 0" both report
            // '--days'. Exit code 2 keeps a wrong command line apart from a failed run, which
            // gives 1.
            std::fprintf(stderr, "frostdig_autoplay: bad argument '%s'\n%s(--help explains each)\n", arg.c_str(), kUsage);
            return 2;
        }
    }
    // The last argument 0 keeps a driver already set in the environment, so the caller can still
    // choose one. Both must be set before SDL starts its video and audio.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    // A fresh store unless told where; the same seed and local time give the same run.
    std::filesystem::path fresh;
    if (dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "frostdig-autoplay-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // holds the real folder name afterwards.
        if (!mkdtemp(pattern.data())) {
            std::perror("frostdig_autoplay: temp folder");
            return 1;
        }
        // Set for a temporary folder alone. It stays empty when --data-dir was given, and that is
        // what keeps a player's own save from being removed at the end.
        fresh = pattern;
        dataDir = pattern;
    }
    // The folder, the seed and the clock are set before loadData() and before the scene is built,
    // so that loading reads the right save and the first random draws already follow the seed.
    engine::Store::setDataDir(dataDir);
    engine::randomSeed(long(seed));
    engine::LocalTime noon;
    // A fixed noon takes the place of the machine's clock, so a run does not depend on the day it
    // is started.
    noon.year = 2026;
    noon.month = 3;
    noon.day = 10;
    noon.hour = 12;
    engine::setLocalTime(noon);
    // The Unix command "true" does nothing and succeeds, so a link opened by the game starts no
    // browser.
    engine::setUrlOpenerCommand("true");
    engine::FileUtils::getInstance()->setSearchPaths(engine::FileUtils::defaultSearchPaths(assets));
    engine::AudioEngine::getInstance()->setMuted(true);

    engine::Director& director = *engine::Director::getInstance();
    director.setDrawEnabled(false);
    UserOptions::getInstance()->setRunEnough(true);
    UserOptions::getInstance()->loadData();
    engine::Ptr<engine::Scene> scene = GameLayer::scene();
    if (!scene) {
        std::fputs("frostdig_autoplay: the game scene could not be built (are the assets there?)\n", stderr);
        return 1;
    }
    director.runWithScene(scene);
    // Gives up main's own reference; otherwise it would hold the scene until main returns, after
    // the store has been closed.
    scene.reset();

    CampaignLog log;
    // Files are opened just for --csv, but the log goes to the player either way, because the
    // closing report takes its army, wave and loss figures from it.
    if (!csvDir.empty()) {
        std::string error;
        if (!log.open(csvDir, error)) {
            std::fprintf(stderr, "frostdig_autoplay: %s\n", error.c_str());
            return 1;
        }
    }
    // Measures real time on a clock that does not jump when the system time is changed. Game time
    // is worked out from the frames instead: 7200 frames are 120 s, however soon they were done.
    const auto started = std::chrono::steady_clock::now();
    Autoplayer player(strategy);
    player.setLog(&log);
    player.setSpendUntil(int(spendUntil));
    const Autoplayer::Result result = player.play(int(days), kDt);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // The figures are read here because the state and the store behind them are still up; the
    // teardown comes after the last of these reads.
    const UserOptions* options = UserOptions::getInstance();
    std::printf("day count %d of %lld after %lld frames (%.0f s of game time) in %.1f s; %d taps; "
                "distance %.1f m of %.0f; army %d\n",
                result.days, days, result.frames, double(result.frames) * kDt, seconds, result.taps,
                options->getMovingSizeCur(), options->getMovingSizeMax(), log.army());
    for (const auto& [name, times] : result.answered) std::printf("  answered %-45s %d\n", name.c_str(), times);
    for (const auto& [name, times] : result.done) std::printf("  spender  %-45s %d\n", name.c_str(), times);
    printArmy(log);
    std::printf("  days the field stood still: %d\n", result.stillDays);

    // The scene goes first, while the audio engine and the store it may use still exist. The store
    // is closed before the folder below it is deleted.
    director.reset();
    engine::AudioEngine::getInstance()->end();
    engine::Store::closeInstance();
    if (!fresh.empty()) {
        std::error_code ignored;
        // With an error code passed in, a folder that cannot be deleted raises no exception and
        // does not change the outcome of the run.
        std::filesystem::remove_all(fresh, ignored);
    }
    if (!result.failure.empty()) std::printf("FAILED: %s\n", result.failure.c_str());
    // Reaching the day is not enough: a run that gets to day 100 with one still day prints FAILED
    // and exits with 1. A failure text, when there is one, is printed on its own line before this
    // verdict.
    const bool ok = result.reached && result.stillDays == 0;
    std::printf("%s\n", ok ? "OK" : "FAILED");
    return ok ? 0 : 1;
}
