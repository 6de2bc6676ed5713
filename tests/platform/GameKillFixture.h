#pragma once
// Runs the real game program (headless, no drawing) on a data folder and reads what it saved.
// The game logs every save once it is committed ("=== saved: day D type T time S") and every
// autosave ("=== autosave: coins C day D type T time S"); with FROSTDIG_STORE_KILL_AFTER_COMMIT
// set, the store logs each commit ("store commit N") and kills the process after commit N.
#include <sqlite3.h>

#include <string>

#include "support/PlayingSave.h"
#include <vector>

namespace game_kill {

// The day as the store holds it: day count, day type (0 day, 1 night) and the clock in it.
struct Day {
    int count = 0;
    int type = 0;
    double time = 0;
    bool operator==(const Day& other) const {
        return count == other.count && type == other.type && time == other.time;
    }
};

// Seconds of play from the start of day 0: a day of 420 s, then a night of 300 s.
inline double playSeconds(const Day& day) { return day.count * 720.0 + (day.type == 1 ? 420.0 : 0.0) + day.time; }

struct GameRun {
    int pid = -1;
    int output = -1;  // the game's stdout and stderr
    std::string text;
};

// Starts the game on `dataDir` for `frames` frames with a fixed seed; killAfterCommit < 0 leaves
// the commit seam off, 0 only logs the commits.
GameRun startGame(const std::string& dataDir, long long frames, int killAfterCommit = -1);
// Reads the game's output until it closes it (toEnd) or the time runs out or `until` appears.
void readOutput(GameRun& run, int milliseconds, const char* until = nullptr);
// Waits for the game to end; its wait status.
int finish(GameRun& run);
bool killedBySigkill(int status);

// A save at day 5, 20 s before nightfall, with the story done, night work bought and nothing
// left that would stop the clock, so that play runs through a nightfall and a daybreak.
void writePlayingSave(const std::string& path);

struct StoreLook {
    std::string verdict = "cannot open";
    double coins = 0;
    Day day;
};
StoreLook lookAtStore(const std::string& path);

// What the game logged, in order.
struct Logged {
    enum class Kind { Commit, Save, Autosave };
    Kind kind;
    int commit = 0;  // Commit
    double coins = 0;  // Autosave
    Day day;           // Save, Autosave
};
std::vector<Logged> parseLog(const std::string& text);

std::string gameProgram();

}  // namespace game_kill
