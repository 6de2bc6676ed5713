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

    // FROSTDIG_STORE=test|off, FROSTDIG_SHARE_URL; "store" and "share_url" in the file.
    static DesktopSettings read();
    // The same from an explicit file; a missing file leaves the defaults.
    static DesktopSettings readFile(const std::string& path);
    // $XDG_CONFIG_HOME/frostdig/frostdig.conf, else ~/.config/frostdig/frostdig.conf; "" if neither is known.
    static std::string configFilePath();
};
