// A headless run is the desktop host as a windowed one is: its requests carry the device key of
// the "device_key" setting, or the key made once for the installation. Checked against
// frostdig-server, whose database records the key of every game-start report.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "GameProgram.h"
#include "ServerProcess.h"
#include "support/TempFolder.h"

namespace {

// The users of the start reports the server has recorded, oldest first.
std::vector<std::string> startedUsers(const std::string& db) {
    std::vector<std::string> users;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(handle, 1000);
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT user FROM starts ORDER BY id", -1, &query, nullptr) == SQLITE_OK) {
            while (sqlite3_step(query) == SQLITE_ROW)
                users.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(handle);
    return users;
}

}  // namespace

TEST(HeadlessHostTest, RequestsCarryTheDeviceKeyOfTheSettingOrOfTheInstallation) {
    TempFolder server, config, data;
    const std::string db = server.file("server.db");
    std::filesystem::create_directories(server.file("icons"));
    ServerProcess process(FROSTDIG_SERVER_PATH, {"--db", db, "--icons", server.file("icons")});
    ASSERT_TRUE(process.running());
    std::filesystem::create_directories(config.file("frostdig"));

    // Each run shows the title, which reports the start, and is stopped once the server has it.
    auto runUntilReported = [&](const std::string& deviceKey) {
        std::ofstream conf(config.file("frostdig/frostdig.conf"));
        conf << "promo_host = 127.0.0.1\npromo_port = " << process.promotionPort() << "\nicon_port = " << process.webPort()
             << "\ncoupon_host = 127.0.0.1\ncoupon_port = " << process.webPort() << "\n";
        if (!deviceKey.empty()) conf << "device_key = " << deviceKey << "\n";
        conf.close();
        const size_t before = startedUsers(db).size();
        GameProgram game({"--headless", "--no-draw", "--frames", "1000000000", "--data-dir", data.path(), "--assets",
                          FROSTDIG_ASSET_DIR},
                         {{"XDG_CONFIG_HOME", config.path()}, {"DISPLAY", ""}});
        std::vector<std::string> users;
        for (int i = 0; i < 1000 && users.size() <= before; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            users = startedUsers(db);
        }
        std::string output;
        EXPECT_EQ(game.stop(&output), 0) << output;
        return users.size() > before ? users.back() : std::string("<no start reported>");
    };

    EXPECT_EQ(runUntilReported("headless-player-7"), "headless-player-7");
    // Without the setting, a key made for this installation, the same on the next start.
    const std::string made = runUntilReported("");
    EXPECT_EQ(made.size(), 16u) << made;
    EXPECT_EQ(made.find_first_not_of("0123456789abcdef"), std::string::npos) << made;
    EXPECT_EQ(runUntilReported(""), made);
}
