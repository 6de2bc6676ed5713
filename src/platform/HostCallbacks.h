#pragma once
// What the host's callbacks do to the game, whichever thread they arrive on and whether they
// come through JNI or from the desktop host. None of them touches a layer: they leave a pending
// purchase, a flag or a balance change in UserOptions for the frame loop, or save.
#include <string>

class HostCallbacks {
public:
    // Product indexes the host may report; anything else is refused with a log line.
    static constexpr int kFirstProduct = 0;
    static constexpr int kLastProduct = 11;

    // A purchase completed: left as the pending purchase for the frame loop.
    static void buyItem(int product);
    // A stone reward: added to the stone balance between frames, with the refresh flag raised.
    static void addChoco(int amount);
    // The device key, the player id of coupon and cross-promotion requests.
    static void androidId(const std::string& key);
    // The back key: the frame loop opens the exit question.
    static void exitGame();
    // Saves the player state at once, between frames.
    static void saveGame();
};
