#pragma once
// Seams for time: local calendar time and the processor clock. The game reads time only here,
// so tests can fix it.
#include <ctime>

namespace engine {

struct LocalTime {
    int year = 2000;  // e.g. 2026
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0, minute = 0, second = 0;
    int weekday = 0;  // 0 = Sunday
    int yearDay = 0;  // 0..365
};

LocalTime localTime();           // the set time, or the system's local time
void setLocalTime(const LocalTime& t);
void clearLocalTime();           // back to the system clock

clock_t processorClock();        // the set value, or clock()
void setProcessorClock(clock_t c);
void clearProcessorClock();

}  // namespace engine
