#pragma once
// Settings of the desktop host, from the environment or the user's configuration file
// (~/.config/frostdig/frostdig.conf, lines "key = value", '#' starts a comment). The
// environment wins over the file, the file over the defaults.
#include <string>

struct DesktopSettings {
    // "off": purchases are logged and nothing is granted; "test": they complete at once.
    bool testStore = false;
    // The game's page, opened by sharing.
    std::string shareUrl = "https://frostdig.example/";

    // The cross-promotion network: one host, its /Client/ port and its icon port, and this
    // game's application key there.
    std::string promotionHost = "tradewind.frostdig.example";
    int promotionPort = 9696;
    int iconPort = 80;
    std::string appKey = "9hpzwdtmcxa";
    // The coupon server.
    std::string couponHost = "coupon.frostdig.example";
    int couponPort = 80;
    // The coupon code every installation may redeem once without the server.
    std::string commonCoupon = "wintrgate7";
    // The player id of coupon and cross-promotion requests; "" lets the game make one.
    std::string deviceKey;

    // FROSTDIG_STORE=test|off, FROSTDIG_SHARE_URL; "store" and "share_url" in the file, and
    // "promo_host", "promo_port", "icon_port", "app_key", "coupon_host", "coupon_port",
    // "common_coupon", "device_key" (file only).
    static DesktopSettings read();
    // The same from an explicit file; a missing file leaves the defaults.
    static DesktopSettings readFile(const std::string& path);
    // $XDG_CONFIG_HOME/frostdig/frostdig.conf, else ~/.config/frostdig/frostdig.conf; "" if neither is known.
    static std::string configFilePath();
};
