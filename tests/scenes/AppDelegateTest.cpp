/*
 * Tests the application's start, its pause in the background, the device key it keeps, and the
 * reading of network settings from a config file. The AppDelegate tests use the scene fixture's
 * temporary store and move the game on by stepping frames of 1/60 second, so no real waiting is
 * involved. The settings test stands apart and needs just a temp folder.
 */
#include <fstream>

#include "platform/DesktopSettings.h"
#include "scenes/AppDelegate.h"
#include "scenes/NetworkSceneFixture.h"
#include "scenes/SceneFanPage.h"

class AppDelegateTest : public NetworkSceneFixture {};

TEST_F(AppDelegateTest, StartsAtTheSplashAndPausesInTheBackground) {
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(AppDelegate::preloadedEffects().size(), 33u);
    ASSERT_TRUE(AppDelegate::applicationDidFinishLaunching());
    stepFrames(1);
    EXPECT_NE(runningLayer<SceneFanPage>(), nullptr);
    EXPECT_EQ(director->getWinSize().width, 1184);
    EXPECT_EQ(director->getWinSize().height, 720);

    AppDelegate::applicationDidEnterBackground();
    EXPECT_TRUE(director->isPaused());
    // These 120 frames are two seconds of game time, more than the 70 frames that are enough to
    // leave the splash below, so a pause that did not hold would show here.
    stepFrames(120);  // the splash waits while in the background
    EXPECT_NE(runningLayer<SceneFanPage>(), nullptr);
    AppDelegate::applicationWillEnterForeground();
    EXPECT_FALSE(director->isPaused());
    stepFrames(70);
    EXPECT_EQ(runningLayer<SceneFanPage>(), nullptr);

    // Coming back lifts only a pause of its own.
    director->pause();
    AppDelegate::applicationWillEnterForeground();
    EXPECT_TRUE(director->isPaused());
    director->resume();
}

TEST_F(AppDelegateTest, TheDesktopDeviceKeyIsMadeOnceAndKept) {
    const std::string key = AppDelegate::desktopDeviceKey();
    EXPECT_EQ(key.size(), 16u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Closing the store makes the next access open it again, so an equal key must have come from
    // the data folder.
    engine::Store::closeInstance();
    EXPECT_EQ(AppDelegate::desktopDeviceKey(), key);
    DesktopSettings settings;
    settings.deviceKey = "chosen-key";
    // A key from the settings takes precedence over the one already stored. The fixture's TearDown
    // puts default settings back for later tests.
    DesktopHost::setSettings(settings);
    EXPECT_EQ(AppDelegate::desktopDeviceKey(), "chosen-key");
}

TEST(NetworkSettings, ReadFromTheConfigFileWithDefaults) {
    const DesktopSettings defaults;
    EXPECT_EQ(defaults.promotionPort, 9696);
    EXPECT_EQ(defaults.iconPort, 80);
    EXPECT_EQ(defaults.appKey, "9hpzwdtmcxa");
    EXPECT_EQ(defaults.commonCoupon, "wintrgate7");

    TempFolder folder;
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // readFile opens it. The lines mix spacing around the equals sign and carry a trailing #
    // remark, which must not become part of app_key.
    std::ofstream(folder.file("frostdig.conf")) << "promo_host = 127.0.0.1\npromo_port = 19696\nicon_port = 0\n"
                                                   "coupon_port = 70000\ncoupon_host=coupons.example\n"
                                                   "app_key = abcdefghijk # ours\ncommon_coupon = \n";
    const DesktopSettings read = DesktopSettings::readFile(folder.file("frostdig.conf"));
    EXPECT_EQ(read.promotionHost, "127.0.0.1");
    EXPECT_EQ(read.promotionPort, 19696);
    EXPECT_EQ(read.iconPort, 80);      // 0 is no port
    EXPECT_EQ(read.couponPort, 80);    // nor is 70000
    EXPECT_EQ(read.couponHost, "coupons.example");
    EXPECT_EQ(read.appKey, "abcdefghijk");
    EXPECT_EQ(read.commonCoupon, "wintrgate7");  // an empty code is ignored
}
