#pragma once
// The SQLite side of the store: one table of (key, type, value) rows in a WAL database.
#include <map>
#include <string>
#include <vector>

#include "engine/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoreDatabase {
public:
    enum class Result { Ok, Damaged, Failed };

    StoreDatabase() = default;
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;
    ~StoreDatabase();

    // Off (the default): a commit reaches the disk at the next checkpoint, which survives a killed
    // process but not a power cut; on: every commit is synced (SQLite's synchronous=FULL).
    // Applies from the next open.
    void setSyncEachCommit(bool on) { m_syncEachCommit = on; }

    // Opens or creates the file, checks it and reads every row into `values`.
    // Damaged: the file is not a sound database; Failed: it could not be opened at all.
    Result open(const std::string& path, std::map<std::string, StoreValue>& values, std::string& error);
    void close();
    bool isOpen() const { return m_db != nullptr; }

    // Writes the given rows in one transaction.
    Result write(const std::vector<std::pair<const std::string*, const StoreValue*>>& rows, std::string& error);

    // Copies the whole database to `target` (through a temporary file and a rename).
    bool backupTo(const std::string& target, std::string& error);

    // SQLite's quick check of the open database: Ok, Damaged (with the verdict in `error`) or Failed.
    Result check(std::string& error);

    // Moves what the write-ahead log holds into the database file as far as no reader stands in
    // the way, without waiting; a lost log then costs only what was written since.
    bool checkpoint(std::string& error);

    // Reads every row of the database at `path` without changing it or anything beside it: from a
    // private copy of the file and its log, or, when no copy can be made, from the file alone.
    static Result readOnly(const std::string& path, std::map<std::string, StoreValue>& values, std::string& error);

private:
    Result fail(int code, std::string& error);
    Result failSchema(int code, std::string& error);
    bool exec(const char* sql, int& code);
    Result readRows(std::map<std::string, StoreValue>& values, std::string& error);
    bool run(sqlite3_stmt* statement, int& code);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_rollback = nullptr;
    bool m_syncEachCommit = false;
};

}  // namespace engine
