#pragma once
// What the host's callbacks do to the game, whichever thread they arrive on and whether they
// come through JNI or from the desktop host. None of them touches a layer or the player state
// directly: after checking what the host sent, they post an event (HostEvents) that the game
// applies between frames. Only the save request waits: it returns once the save is done.
#include <string>

class HostCallbacks {
public:
    // Product indexes the host may report (the in-app table); anything else is refused with a log line.
    static constexpr int kFirstProduct = 0;
    static constexpr int kLastProduct = 11;

    // A purchase completed: the frame loop hands it to the menu, every purchase on its own.
    static void buyItem(int product);
    // A stone reward: added to the stone balance with the refresh flag raised. A non-finite or
    // negative amount is refused with a log line.
    static void addChoco(double amount);
    // The device key, the player id of coupon and cross-promotion requests.
    static void androidId(const std::string& key);
    // The back key: the frame loop opens the exit question.
    static void exitGame();
    // The desktop's Escape: closes the popup on top, else asks whether to quit.
    static void escapeKey();
    // Saves the player state, with every event posted before it applied, and returns when the
    // save has completed (waiting for a running frame to end).
    static void saveGame();
};
