// The field saves on its own every 30 seconds of play and refreshes the store's backup every ten
// minutes of play; a save for another reason starts the 30 seconds again.
#include <sqlite3.h>

#include "engine/store/Store.h"
#include "support/LogCapture.h"
#include "WorldFixture.h"

namespace {

// The coins committed to a database file, as a restarted game would read them; -1 without any.
double coinsIn(const std::string& path) {
    double coins = -1;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM store WHERE key = 'm_coin'", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            coins = sqlite3_column_double(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return coins;
}

class AutosaveTest : public WorldFixture {
protected:
    static double committedCoins() { return coinsIn(engine::Store::getInstance()->path()); }
    static double backedUpCoins() { return coinsIn(engine::Store::getInstance()->path() + ".bak"); }
};

TEST_F(AutosaveTest, TheWorldSavesEveryThirtySecondsOfPlay) {
    startScene();
    LogCapture log;
    options()->setCoin(1234);
    stepFrames(30 * 60 - 2);
    EXPECT_NE(committedCoins(), options()->getCoin());
    EXPECT_EQ(log.countContaining("=== autosave: coins"), 0);
    stepFrames(2);
    EXPECT_EQ(committedCoins(), options()->getCoin());
    EXPECT_EQ(log.countContaining("=== autosave: coins"), 1);

    // Another save (here the nightly one the day clock asks for) puts the next autosave 30 s away.
    stepFrames(10 * 60);
    options()->setStartSave(true);
    stepFrames(1);
    stepFrames(29 * 60);
    EXPECT_EQ(log.countContaining("=== autosave: coins"), 1);
    stepFrames(60);
    EXPECT_EQ(log.countContaining("=== autosave: coins"), 2);
}

TEST_F(AutosaveTest, TheBackupFollowsEveryTenMinutesOfPlay) {
    startScene();
    options()->setCoin(50);
    stepFrames(30 * 60);
    const double early = backedUpCoins();  // none: a fresh store holds nothing to back up
    options()->setCoin(777);
    stepFrames(10 * 60 * 60 - 30 * 60 - 60);
    EXPECT_EQ(backedUpCoins(), early);
    stepFrames(60);
    EXPECT_EQ(backedUpCoins(), options()->getCoin());
}

}  // namespace
