#pragma once
// A save of a game in play, written straight into a new store file: day 5 by day, the story
// cleared, six soldiers of type 0 and 1,000 coins, so a headless run starts on a working field.
// `rows` adds the caller's own store rows, written as SQL value tuples.
#include <sqlite3.h>

#include <string>

inline void writePlayingSave(const std::string& path, const std::string& rows) {
    std::string sql =
        "CREATE TABLE store (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
        "INSERT INTO store VALUES ('saved', 0, 1), ('show_intro', 0, 1), ('PlayTimeDayCnt', 0, 5),"
        "('m_playTimeDayTime', 1, 400), ('m_dayType', 0, 0), ('m_heroCnt0', 0, 6), ('m_coin', 2, 1000), " +
        rows + ";";
    for (int i = 0; i <= 12; ++i) sql += "INSERT INTO store VALUES ('m_senarioState" + std::to_string(i) + "', 0, 5);";
    for (int i = 13; i <= 18; ++i) sql += "INSERT INTO store VALUES ('m_heroNeedTest" + std::to_string(i) + "', 0, 0);";
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
}
