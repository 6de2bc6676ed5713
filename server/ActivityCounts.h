#pragma once
// Game starts and clicks counted in memory per app and day, and added to the database's totals
// about once a second: the database grows with apps and days, not with requests, and the hot
// rows of a busy day are written once a second per server instead of once per request.
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "ServerDatabase.h"

class ActivityCounts {
public:
    void addStart(long long day, const std::string& app) { add(day, app, ""); }
    void addClick(long long day, const std::string& app, const std::string& dest) { add(day, app, dest); }
    // Moves what was counted since the last call into the database; kept for the next call when
    // the database refuses it.
    void flush(ServerDatabase& db);

    // Today as yyyymmdd in UTC.
    static long long today();

private:
    void add(long long day, const std::string& app, const std::string& dest);

    std::mutex m_mutex;
    std::map<std::tuple<long long, std::string, std::string>, long long> m_pending;
};
