/*
 * Collects counts in a map under a mutex and writes them to the database in batches. The lock is
 * held only to count, swap or merge, so counting does not wait for the database.
 */
#include "ActivityCounts.h"

#include <ctime>

void ActivityCounts::add(long long day, const std::string& app, const std::string& dest) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_pending[{day, app, dest}];
}

void ActivityCounts::flush(ServerDatabase& db) {
    decltype(m_pending) taken;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        taken.swap(m_pending);
    }
    if (taken.empty()) return;
    std::vector<ServerDatabase::ActivityCount> counts;
    for (const auto& [key, count] : taken) counts.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), count});
    if (db.addCounts(counts)) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Added, not assigned: the same key may have been counted meanwhile, so 3 taken and 2 new make
    // 5.
    for (const auto& [key, count] : taken) m_pending[key] += count;
}

long long ActivityCounts::today() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return (utc.tm_year + 1900LL) * 10000 + (utc.tm_mon + 1) * 100 + utc.tm_mday;
}
