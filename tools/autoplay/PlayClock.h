#pragma once
// The local clock of a player who plays in one sitting: from the time it starts at, it moves on
// with the game's own frame time, so the wall-clock timers (shop items, rented soldiers, plus
// packs) run out as they would for that player, and a reseed from the local time differs each time.
#include "engine/app/Clock.h"

class PlayClock {
public:
    explicit PlayClock(const engine::LocalTime& start);
    // Moves the clock on by `dt` seconds of play and sets the local time to it (whole seconds).
    void advance(double dt);
    // `seconds` after `start`, across days, months and years (the Gregorian calendar).
    static engine::LocalTime after(const engine::LocalTime& start, long long seconds);

private:
    engine::LocalTime m_start;
    double m_elapsed = 0;
    long long m_shown = -1;  // the whole second last set
};
