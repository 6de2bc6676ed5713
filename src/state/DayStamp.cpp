/*
 * Turns the local date and time into a day number and a second of the day, and measures how far a
 * countdown has moved between two such stamps.
 */
#include "state/DayStamp.h"

#include "engine/app/Clock.h"

namespace {

constexpr int kSecondsPerDay = 86400;

// Days from 1970-01-01 to the given proleptic Gregorian date.
int daysSinceEpoch(int year, int month, int day) {
    // Years are counted from March, which puts the leap day at the year's end; January and
    // February belong to the year before.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int monthFromMarch = month > 2 ? month - 3 : month + 9;
    const int dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Shifts the count to start at 1970-01-01: that date gives 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

DayStamp currentDayStamp() {
    const engine::LocalTime t = engine::localTime();
    DayStamp stamp;
    stamp.dayKey = daysSinceEpoch(t.year, t.month, t.day);
    stamp.secondOfDay = t.hour * 3600 + t.minute * 60 + t.second;
    return stamp;
}

float dayStampElapsed(const DayStamp& stored, const DayStamp& now) {
    // Stored at 86000 and read at second 100 of a later day, this gives 500.
    if (now.dayKey > stored.dayKey) return static_cast<float>(kSecondsPerDay - stored.secondOfDay + now.secondOfDay);
    if (now.dayKey < stored.dayKey) return 0;
    const int grown = now.secondOfDay - stored.secondOfDay;
    return grown > 0 ? static_cast<float>(grown) : 0.0f;
}

bool dayStampMoves(const DayStamp& stored, const DayStamp& now) {
    return now.dayKey < stored.dayKey || dayStampElapsed(stored, now) > 0;
}
