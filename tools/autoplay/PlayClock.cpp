/*
 * Keeps a calendar clock that runs on game time. advance() adds up frame time and hands the engine
 * a new local time once a whole second has passed, and after() works out that time from the fixed
 * start and the elapsed seconds, going through a day number so that months, years and leap days
 * carry over.
 */
#include "PlayClock.h"

#include <cmath>

namespace {

constexpr long long kDaySeconds = 86400;

// Days since 1970-01-01 of a calendar date, and back (Howard Hinnant's civil-date algorithms).
long long daysFromCivil(long long y, int m, int d) {
    // Years are counted from March, which puts the leap day last. For 1970-01-01 this gives year
    // 1969 and day 306, and the sum comes to 719468 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, int& year, int& month, int& day) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

PlayClock::PlayClock(const engine::LocalTime& start) : m_start(start) {}

void PlayClock::advance(double dt) {
    m_elapsed += dt;
    const auto whole = static_cast<long long>(std::floor(m_elapsed));
    if (whole == m_shown) return;
    m_shown = whole;
    engine::setLocalTime(after(m_start, whole));
}

engine::LocalTime PlayClock::after(const engine::LocalTime& start, long long seconds) {
    const long long startDay = daysFromCivil(start.year, start.month, start.day);
    const long long total = startDay * kDaySeconds + start.hour * 3600LL + start.minute * 60LL + start.second + seconds;
    // Rounds down for negative totals too: -1 gives day -1 and second 86399, which is 23:59:59.
    const long long days = total >= 0 ? total / kDaySeconds : (total - kDaySeconds + 1) / kDaySeconds;
    const long long inDay = total - days * kDaySeconds;
    engine::LocalTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(inDay / 3600);
    t.minute = static_cast<int>(inDay / 60 % 60);
    t.second = static_cast<int>(inDay % 60);
    // Adding 11 keeps the sum positive for days before 1970. Day 0 gives 4, with Sunday as 0.
    t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    t.yearDay = static_cast<int>(days - daysFromCivil(t.year, 1, 1));
    return t;
}
