#pragma once
// Answers the host operations on the desktop, where no Java host is attached: no game service,
// ads and offer walls are logged, purchases go to a store that is off unless the test store is
// chosen, sharing opens the game's page, exit ends the main loop.
#include <string>

#include "platform/DesktopSettings.h"

class DesktopHost {
public:
    // Read from the environment and the configuration file on first use.
    static const DesktopSettings& settings();
    static void setSettings(const DesktopSettings& settings);

    static bool isSignedIn() { return false; }
    static void loggedNoOp(const char* operation);
    static void buyItem(int product);
    static void shareGame();
    static void exitapp();
};
