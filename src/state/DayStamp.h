#pragma once
// A wall-clock stamp for timers that run while the game is closed: a day key that grows on every
// later calendar day, and the second of that day.
struct DayStamp {
    int dayKey = 0;
    int secondOfDay = 0;
};

// The local time now as a stamp (the day key counts days since 1970-01-01 of the local date).
DayStamp currentDayStamp();

// Seconds to take off a countdown stamped at `stored` when the time is now `now`: on the same day
// the growth of the second-of-day (never negative), on any later day
// (86400 - stored second) + current second, however many days passed.
float dayStampElapsed(const DayStamp& stored, const DayStamp& now);

// Whether a countdown stamped at `stored` takes `now` as its new stamp: when time was counted, and
// when the clock was set to an earlier day. Then the count goes on from now: the jump back costs
// the player nothing, and cannot hold a countdown still until the clock reaches the old day again.
bool dayStampMoves(const DayStamp& stored, const DayStamp& now);
