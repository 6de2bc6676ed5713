#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/app/Url.h"
#include "engine/core/Director.h"
#include "platform/DesktopHost.h"
#include "platform/DesktopSettings.h"
#include "platform/HostEvents.h"
#include "platform/NativeUtils.h"
#include "state/UserOptions.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// With no Java host attached, NativeUtils goes to the desktop host.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserOptions::getInstance()->resetForTests();
        // -1 stands for "no purchase arrived"; the tests buy products 2 and 12, so a delivered one
        // shows.
        UserOptions::getInstance()->setBuyItem(-1);
    }
    void TearDown() override {
        DesktopHost::setSettings(DesktopSettings{});
        engine::setUrlOpenerCommand("");
        // Clears the ending state that exitapp leaves behind, which the test of the logged no-ops
        // expects to be unset.
        engine::Director::getInstance()->reset();
        UserOptions::getInstance()->resetForTests();
    }
    static DesktopSettings withTestStore(bool on) {
        DesktopSettings settings;
        settings.testStore = on;
        return settings;
    }
};

TEST_F(DesktopHostTest, TheStoreIsOffByDefaultAndGrantsNothing) {
    EXPECT_FALSE(DesktopSettings{}.testStore);
    DesktopHost::setSettings(withTestStore(false));
    LogCapture log;
    NativeUtils::buyItem(2);
    // Run although nothing should be waiting: a purchase queued by mistake would otherwise go
    // unnoticed by the next check.
    HostEvents::applyPending();
    EXPECT_EQ(UserOptions::getInstance()->getBuyItem(), -1);
    EXPECT_EQ(log.countContaining("desktop store is off: product 2"), 1);
    EXPECT_EQ(log.countContaining("nativeBuyItem"), 0);
}

TEST_F(DesktopHostTest, TheTestStoreCompletesAtOnceThroughThePurchaseCallback) {
    DesktopHost::setSettings(withTestStore(true));
    LogCapture log;
    NativeUtils::buyItem(2);
    // Checked before applyPending, so the callback must have been logged during buyItem itself.
    EXPECT_EQ(log.countContaining("=== nativeBuyItem 2"), 1);
    HostEvents::applyPending();
    EXPECT_EQ(UserOptions::getInstance()->getBuyItem(), 2);

    // Without this the 2 from the first purchase would still be there, and the final check could
    // not tell that product 12 was not granted.
    UserOptions::getInstance()->setBuyItem(-1);
    NativeUtils::buyItem(12);  // no such product
    HostEvents::applyPending();
    EXPECT_EQ(UserOptions::getInstance()->getBuyItem(), -1);
}

TEST_F(DesktopHostTest, GameServiceAdsAndOfferWallsAreLoggedNoOps) {
    LogCapture log;
    EXPECT_FALSE(NativeUtils::isSignedIn());
    NativeUtils::submitScore("board", 10);
    NativeUtils::unlockAchievement("ach");
    NativeUtils::showAchievements();
    NativeUtils::showLeaderboards();
    NativeUtils::showChartboost();
    NativeUtils::showOfferWall();
    NativeUtils::showOfferWall2();
    NativeUtils::checkNextAppsPoint();
    // The space after the first showOfferWall matters: without it the text would also match the
    // showOfferWall2 line and be counted twice instead of once.
    for (const char* operation : {"submitScore", "unlockAchievement", "showAchievements", "showLeaderboards",
                                  "showChartboost", "showOfferWall ", "showOfferWall2", "checkNextAppsPoint"})
        EXPECT_EQ(log.countContaining(std::string("desktop host: ") + operation), 1) << operation;
    EXPECT_FALSE(engine::Director::getInstance()->isEnding());
}

TEST_F(DesktopHostTest, ExitEndsTheMainLoop) {
    NativeUtils::exitapp();
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
}

TEST_F(DesktopHostTest, SharingOpensTheGamesPage) {
    TempFolder folder;
    const std::string opener = folder.file("opener.sh");
    const std::string opened = folder.file("opened.txt");
    // The script writes to a .part file and renames it, so the wait below, which looks only for
    // the final name, cannot read a half-written URL.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > " << opened << ".part && mv " << opened << ".part "
                          << opened << "\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    engine::setUrlOpenerCommand(opener);
    DesktopSettings settings;
    settings.shareUrl = "https://frostdig.example/share?from=desktop";
    DesktopHost::setSettings(settings);

    NativeUtils::shareGame();
    // The opener may finish after shareGame returns, so wait up to 200 x 10 ms, or 2 s. If the
    // file never appears, url stays empty and the comparison fails.
    for (int i = 0; i < 200 && !std::filesystem::exists(opened); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream file(opened);
    std::string url;
    std::getline(file, url);
    EXPECT_EQ(url, "https://frostdig.example/share?from=desktop");
}

TEST(DesktopSettings, TheEnvironmentWinsOverTheFileAndTheFileOverTheDefaults) {
    TempFolder config;
    std::filesystem::create_directories(config.file("frostdig"));
    // Covers a remark line, spaces around key and value, a remark after a value, and a line
    // without "=", which must not disturb the others.
    std::ofstream(config.file("frostdig/frostdig.conf"))
        << "# desktop host\n  store = test  \nshare_url = https://page.example/frostdig # the game's page\nnonsense\n";

    DesktopSettings fromFile = DesktopSettings::readFile(config.file("frostdig/frostdig.conf"));
    EXPECT_TRUE(fromFile.testStore);
    EXPECT_EQ(fromFile.shareUrl, "https://page.example/frostdig");

    DesktopSettings missing = DesktopSettings::readFile(config.file("nowhere.conf"));
    EXPECT_FALSE(missing.testStore);
    EXPECT_EQ(missing.shareUrl, "https://frostdig.example/");

    // The folder that holds frostdig/frostdig.conf, so read() finds the file written above. Only
    // the store is overridden by the environment; the share URL still comes from the file.
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    setenv("FROSTDIG_STORE", "off", 1);
    DesktopSettings read = DesktopSettings::read();
    EXPECT_FALSE(read.testStore);
    EXPECT_EQ(read.shareUrl, "https://page.example/frostdig");

    setenv("FROSTDIG_STORE", "sometimes", 1);  // unknown: the file's choice stands
    EXPECT_TRUE(DesktopSettings::read().testStore);
    // The environment belongs to the whole process, so later tests would read these values too.
    unsetenv("FROSTDIG_STORE");
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
