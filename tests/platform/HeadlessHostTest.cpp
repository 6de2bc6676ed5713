// A headless run is the desktop host as a windowed one is: its requests carry the device key of
// the "device_key" setting, or the key made once for the installation. Checked against
// frostdig-server: an install recorded for that key is paid by the title's reward check.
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

// The first text value a query of one row gives, or "" when there is none.
std::string queryText(const std::string& db, const std::string& sql, const std::string& parameter) {
    std::string value;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(handle, 1000);
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, parameter.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(query) == SQLITE_ROW && sqlite3_column_text(query, 0))
                value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(handle);
    return value;
}

const char* const kGameAppKey = "9hpzwdtmcxa";  // the desktop host's default app key

}  // namespace

TEST(HeadlessHostTest, RequestsCarryTheDeviceKeyOfTheSettingOrOfTheInstallation) {
    TempFolder server, config, data;
    const std::string db = server.file("server.db");
    std::filesystem::create_directories(server.file("icons"));
    const std::vector<std::string> dbArgs{"--db", db};
    auto command = [&](std::vector<std::string> words) {
        words.insert(words.begin(), dbArgs.begin(), dbArgs.end());
        std::string output;
        EXPECT_EQ(ServerProcess::run(FROSTDIG_SERVER_PATH, words, &output), 0) << output;
    };
    command({"add-app", "snowpeer", "Snow Peer", "peer.png", "https://example.org/peer"});
    ServerProcess process(FROSTDIG_SERVER_PATH, {"--db", db, "--icons", server.file("icons")});
    ASSERT_TRUE(process.running());
    std::filesystem::create_directories(config.file("frostdig"));

    auto paid = [&](const std::string& user) {
        return queryText(db, "SELECT paid FROM installs WHERE \"user\" = ?1 ORDER BY id DESC", user) == "1";
    };
    // Each run shows the title, which asks for the player's reward, and is stopped once the
    // install recorded for `user` has been paid, or after ten seconds.
    auto runUntilPaid = [&](const std::string& deviceKey, const std::string& user) {
        if (!user.empty()) command({"install", user, kGameAppKey, "snowpeer"});
        std::ofstream conf(config.file("frostdig/frostdig.conf"));
        conf << "promo_host = 127.0.0.1\npromo_port = " << process.promotionPort() << "\nicon_port = " << process.webPort()
             << "\ncoupon_host = 127.0.0.1\ncoupon_port = " << process.webPort() << "\n";
        if (!deviceKey.empty()) conf << "device_key = " << deviceKey << "\n";
        conf.close();
        GameProgram game({"--headless", "--no-draw", "--frames", "1000000000", "--data-dir", data.path(), "--assets",
                          FROSTDIG_ASSET_DIR},
                         {{"XDG_CONFIG_HOME", config.path()}, {"DISPLAY", ""}});
        bool done = false;
        for (int i = 0; i < 1000 && !done; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            done = user.empty() ? !queryText(data.file("frostdig.db"), "SELECT value FROM store WHERE key = ?1",
                                             "desktop_device_key")
                                       .empty()
                                : paid(user);
        }
        std::string output;
        EXPECT_EQ(game.stop(&output), 0) << output;
        return done;
    };

    EXPECT_TRUE(runUntilPaid("headless-player-7", "headless-player-7"));
    // Without the setting, a key made for this installation, sent on the next start.
    ASSERT_TRUE(runUntilPaid("", ""));
    const std::string made =
        queryText(data.file("frostdig.db"), "SELECT value FROM store WHERE key = ?1", "desktop_device_key");
    EXPECT_EQ(made.size(), 16u) << made;
    EXPECT_EQ(made.find_first_not_of("0123456789abcdef"), std::string::npos) << made;
    EXPECT_TRUE(runUntilPaid("", made));
}
