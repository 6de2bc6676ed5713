#include "engine/app/Clock.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace engine {
namespace {

std::mutex g_mutex;
std::optional<LocalTime> g_fixedTime;
std::atomic<bool> g_clockFixed{false};
std::atomic<clock_t> g_fixedClock{0};
// The system's local time for the second last asked about.
std::optional<time_t> g_shownSecond;
LocalTime g_shownTime;

}  // namespace

LocalTime localTime() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_fixedTime) return *g_fixedTime;
    const time_t now = time(nullptr);
    // Asked for many times a frame: the fields are worked out once for each second.
    if (g_shownSecond == now) return g_shownTime;
    struct tm fields {};
    localtime_r(&now, &fields);
    LocalTime t;
    t.year = fields.tm_year + 1900;
    t.month = fields.tm_mon + 1;
    t.day = fields.tm_mday;
    t.hour = fields.tm_hour;
    t.minute = fields.tm_min;
    t.second = fields.tm_sec;
    t.weekday = fields.tm_wday;
    t.yearDay = fields.tm_yday;
    g_shownSecond = now;
    g_shownTime = t;
    return t;
}

void setLocalTime(const LocalTime& t) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_fixedTime = t;
}

void clearLocalTime() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_fixedTime.reset();
}

clock_t processorClock() {
    return g_clockFixed.load() ? g_fixedClock.load() : clock();
}

void setProcessorClock(clock_t c) {
    g_fixedClock = c;
    g_clockFixed = true;
}

void clearProcessorClock() { g_clockFixed = false; }

}  // namespace engine
