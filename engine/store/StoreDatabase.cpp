/*
 * Keeps typed key-value rows in one SQLite table and loads them all into a map at opening. A first
 * open creates the file, then the path runs through the connection settings, the integrity check,
 * the table and the row read to the prepared statements that later writes reuse. Every failure is
 * sorted into damage or plain failure by its SQLite code, so the caller can tell a broken file
 * from one that is locked or unwritable. Writing and checking need an open connection, and a
 * failed open ends with it closed.
 */
#include "engine/store/StoreDatabase.h"

#include <sqlite3.h>

#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/app/Log.h"
#include "engine/store/StoreFiles.h"

namespace engine {
namespace {

// The low byte of an extended SQLite code is its primary code: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xFF gives 11, SQLITE_CORRUPT. Without the mask the extended codes that open() turns on
// would not be recognised as damage.
bool isDamageCode(int code) {
    int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Expects the columns in the order key, type, value. The type column holds the number of the
// StoreValue::Type enumerator, so renumbering that enum would make existing files read wrongly. A
// number outside the enum matches no case and is read as an integer.
StoreValue rowValue(sqlite3_stmt* row) {
    auto type = static_cast<StoreValue::Type>(sqlite3_column_int(row, 1));
    bool isNull = sqlite3_column_type(row, 2) == SQLITE_NULL;
    switch (type) {
        case StoreValue::Type::Float:
        case StoreValue::Type::Double: {
            // SQLite keeps a NaN as NULL.
            double v = isNull ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(row, 2);
            return type == StoreValue::Type::Float ? StoreValue::ofFloat(static_cast<float>(v)) : StoreValue::ofDouble(v);
        }
        case StoreValue::Type::Bool: return StoreValue::ofBool(sqlite3_column_int64(row, 2) != 0);
        case StoreValue::Type::String: {
            // The text call must come before the byte count, since it may convert the value and so
            // change its size. Taking the size explicitly keeps any zero bytes inside the string.
            const unsigned char* text = sqlite3_column_text(row, 2);
            int size = sqlite3_column_bytes(row, 2);
            if (!text) return StoreValue::ofString(std::string());
            return StoreValue::ofString(std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)));
        }
        case StoreValue::Type::Integer: break;
    }
    return StoreValue::ofInteger(sqlite3_column_int64(row, 2));
}

// Fills parameters 2 and 3 of the upsert; write() binds the key as parameter 1. The type number
// stored here is what rowValue later uses to choose how to read the value.
void bindValue(sqlite3_stmt* statement, const StoreValue& value) {
    sqlite3_bind_int(statement, 2, static_cast<int>(value.type));
    switch (value.type) {
        case StoreValue::Type::Integer:
        case StoreValue::Type::Bool: sqlite3_bind_int64(statement, 3, value.integer); break;
        case StoreValue::Type::Float:
        case StoreValue::Type::Double: sqlite3_bind_double(statement, 3, value.real); break;
        case StoreValue::Type::String:
            sqlite3_bind_text(statement, 3, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
            break;
    }
}

// Fault injection for crash tests: with FROSTDIG_STORE_KILL_AFTER_COMMIT=N every commit of the
// process is logged with its number, and the process kills itself right after commit N (0: never).
void afterCommit() {
    static const char* const setting = std::getenv("FROSTDIG_STORE_KILL_AFTER_COMMIT");
    if (!setting) return;
    static const long killAt = std::strtol(setting, nullptr, 10);
    static long commits = 0;
    ++commits;
    log(LogLevel::Info, "store commit %ld", commits);
    // SIGKILL cannot be caught, so no destructor runs and the database is left just as the commit
    // left it. The count starts at 1, which is why 0 never matches.
    if (commits == killAt) raise(SIGKILL);
}

// A path as an SQLite URI path: the characters a URI gives a meaning are percent-encoded.
std::string uriPath(const std::string& path) {
    static const char* const hex = "0123456789ABCDEF";
    std::string uri;
    for (unsigned char c : path) {
        // Each such byte becomes a percent sign and two hex digits: '?' is 0x3F, so it turns into
        // "%3F" and no longer starts the query part. Slashes stay as they are and still separate
        // folders.
        if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7F) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xF];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// A new database is made beside its place and renamed in once it has its header and table, so a
// process killed while creating it never leaves an empty file that would read as a lost save.
void createInPlace(const std::string& path) {
    const std::string fresh = path + ".new";
    // Leftovers of an interrupted attempt go first, since SQLite would replay an old journal or
    // log onto the new file.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::remove((fresh + suffix).c_str());
    sqlite3* db = nullptr;
    bool made = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK;
    // The close stands before "&& made" so that it runs even after a failed step; SQLite usually
    // hands out a handle even when opening fails.
    made = sqlite3_close(db) == SQLITE_OK && made;
    // Closing the last connection normally folds the log into the file and deletes it. If a log is
    // still there, the table may exist only in it, and renaming the main file alone would lose it.
    // When this way fails, open() still creates the database directly at its path.
    if (made && !fileExists(fresh + "-wal") && std::rename(fresh.c_str(), path.c_str()) == 0) return;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::remove((fresh + suffix).c_str());
}

void finalize(sqlite3_stmt*& statement) {
    if (statement) sqlite3_finalize(statement);
    statement = nullptr;
}

}  // namespace

StoreDatabase::~StoreDatabase() { close(); }

// Statements are finalized before the connection, because sqlite3_close_v2 keeps a connection
// alive while statements remain. Every pointer ends up null, so calling this twice does no harm.
void StoreDatabase::close() {
    finalize(m_upsert);
    finalize(m_begin);
    finalize(m_commit);
    finalize(m_rollback);
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

// The message is copied before close(), as its text belongs to the connection. Without a
// connection, only the general text for the code is available.
StoreDatabase::Result StoreDatabase::fail(int code, std::string& error) {
    error = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
    close();
    return isDamageCode(code) ? Result::Damaged : Result::Failed;
}

// For statements that name the table's columns. If "store" exists without a "value" column,
// preparing fails with SQLITE_ERROR, which fail() alone would report as Failed; here it becomes
// Damaged.
StoreDatabase::Result StoreDatabase::failSchema(int code, std::string& error) {
    // A sound database whose "store" table is not ours cannot be used: treat it as damaged.
    Result result = fail(code, error);
    return (code & 0xFF) == SQLITE_ERROR ? Result::Damaged : result;
}

bool StoreDatabase::exec(const char* sql, int& code) {
    code = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK;
}

StoreDatabase::Result StoreDatabase::open(const std::string& path, std::map<std::string, StoreValue>& values,
                                          std::string& error) {
    close();
    if (!fileExists(path)) createInPlace(path);
    int code = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return fail(code, error);
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 2000);
    // Opening does not yet read the file, so this is where one that is not a database first shows
    // up, as SQLITE_NOTADB and thus Damaged.
    if (!exec("PRAGMA journal_mode=WAL", code) ||
        !exec(m_syncEachCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", code)) {
        return fail(code, error);
    }

    // check() leaves the connection open on failure, unlike fail(), so it is closed here. Checking
    // comes before the table is created, so no table is added to a file that fails the check.
    if (Result checked = check(error); checked != Result::Ok) {
        close();
        return checked;
    }

    if (!exec(kCreateTable, code)) {
        return fail(code, error);
    }
    // Rows wait here until every statement is prepared, so a failed open leaves the caller's map
    // untouched.
    std::map<std::string, StoreValue> loaded;
    if (Result read = readRows(loaded, error); read != Result::Ok) return read;

    code = sqlite3_prepare_v3(m_db,
                              "INSERT INTO store (key, type, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                              -1, SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr);
    // The conflict clause needs a unique "key" column. A foreign table without one passes the row
    // read but fails here, and counts as damaged.
    if (code != SQLITE_OK) return failSchema(code, error);
    // IMMEDIATE takes the write lock at the start, so waiting for another writer, up to the busy
    // timeout, happens before any row is written.
    const std::pair<const char*, sqlite3_stmt**> transaction[] = {
        {"BEGIN IMMEDIATE", &m_begin}, {"COMMIT", &m_commit}, {"ROLLBACK", &m_rollback}};
    for (const auto& [sql, statement] : transaction) {
        code = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (code != SQLITE_OK) return fail(code, error);
    }
    values.swap(loaded);
    return Result::Ok;
}

StoreDatabase::Result StoreDatabase::readRows(std::map<std::string, StoreValue>& values, std::string& error) {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM store", -1, &select, nullptr);
    if (code != SQLITE_OK) return failSchema(code, error);
    std::map<std::string, StoreValue> loaded;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(select, 0);
        int size = sqlite3_column_bytes(select, 0);
        // A key column that yields no text is skipped, since a string cannot be built from a null
        // pointer.
        if (key) loaded[std::string(reinterpret_cast<const char*>(key), static_cast<size_t>(size))] = rowValue(select);
    }
    sqlite3_finalize(select);
    // The loop also ends on an error, so only SQLITE_DONE proves that all rows were read; a
    // partial map is dropped.
    if (code != SQLITE_DONE) return fail(code, error);
    values.swap(loaded);
    return Result::Ok;
}

// For statements that return no rows. The reset makes the statement ready for its next use, and
// SQLITE_DONE is turned into SQLITE_OK so callers test a single success code.
bool StoreDatabase::run(sqlite3_stmt* statement, int& code) {
    code = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (code == SQLITE_DONE) code = SQLITE_OK;
    return code == SQLITE_OK;
}

bool StoreDatabase::checkpoint(std::string& error) {
    if (!m_db) {
        error = "store is not open";
        return false;
    }
    // A passive checkpoint can succeed with part of the log still unmoved because of a reader, so
    // true does not mean the log is empty.
    const int code = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    error = sqlite3_errmsg(m_db);
    return false;
}

StoreDatabase::Result StoreDatabase::readOnly(const std::string& path, std::map<std::string, StoreValue>& values,
                                              std::string& error) {
    // A private copy replays the write-ahead log as the file's own folder would.
    std::string pattern = (std::filesystem::temp_directory_path() / "frostdig-store-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so afterwards the pattern holds the real folder
    // name.
    if (fileExists(path) && mkdtemp(pattern.data())) {
        const std::string copy = pattern + "/copy.db";
        // The log's copy must be named after the database copy plus "-wal", or SQLite would not
        // find it. An existing log that cannot be copied fails the attempt, since the file alone
        // may lack recent commits.
        const bool copied = copyFileSafely(path, copy) &&
                            (!fileExists(path + "-wal") || copyFileSafely(path + "-wal", copy + "-wal"));
        Result result = Result::Failed;
        if (copied) {
            // The inner scope closes this connection before the folder is removed. open() may
            // write, but only to the copy.
            StoreDatabase database;
            result = database.open(copy, values, error);
        }
        std::error_code ignored;
        std::filesystem::remove_all(pattern, ignored);
        // Damaged is a final answer too; only Failed goes on to the file alone.
        if (result != Result::Failed) return result;
    }
    // No room for a copy (a full disk, a file-size limit): the file alone, its log left unread.
    StoreDatabase database;
    // With immutable=1 SQLite takes no locks and ignores the log, so nothing is created beside the
    // file.
    const std::string uri = "file:" + uriPath(path) + "?immutable=1";
    int code = sqlite3_open_v2(uri.c_str(), &database.m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (code != SQLITE_OK) return database.fail(code, error);
    sqlite3_extended_result_codes(database.m_db, 1);
    if (Result checked = database.check(error); checked != Result::Ok) return checked;
    return database.readRows(values, error);
}

StoreDatabase::Result StoreDatabase::write(const std::vector<std::pair<const std::string*, const StoreValue*>>& rows,
                                           std::string& error) {
    if (!m_db) {
        error = "store is not open";
        return Result::Failed;
    }
    int code = SQLITE_OK;
    // No transaction has begun if this fails, so there is nothing to roll back.
    if (!run(m_begin, code)) {
        error = sqlite3_errmsg(m_db);
        return isDamageCode(code) ? Result::Damaged : Result::Failed;
    }
    for (const auto& [key, value] : rows) {
        // SQLITE_STATIC makes SQLite use the caller's bytes without a copy, so the key must live
        // until the bindings are cleared below.
        sqlite3_bind_text(m_upsert, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        bindValue(m_upsert, *value);
        code = sqlite3_step(m_upsert);
        sqlite3_reset(m_upsert);
        sqlite3_clear_bindings(m_upsert);
        // Leaving here keeps the error code, which skips the commit and leads to the rollback, so
        // the rows are stored all together or not at all.
        if (code != SQLITE_DONE) break;
        code = SQLITE_OK;
    }
    if (code == SQLITE_OK && run(m_commit, code)) {
        afterCommit();
        return Result::Ok;
    }
    // Read before the rollback, which would replace the connection's message.
    error = sqlite3_errmsg(m_db);
    int rollbackCode = SQLITE_OK;
    // After some errors, such as a full disk, SQLite may already have rolled back by itself.
    // Autocommit is then on again and a ROLLBACK would fail.
    if (!sqlite3_get_autocommit(m_db)) run(m_rollback, rollbackCode);
    return isDamageCode(code) ? Result::Damaged : Result::Failed;
}

// Reports without closing the connection, so a check of a store in use leaves it usable. Only the
// first row is read: it is either "ok" or the first problem found.
StoreDatabase::Result StoreDatabase::check(std::string& error) {
    if (!m_db) {
        error = "store is not open";
        return Result::Failed;
    }
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        error = sqlite3_errmsg(m_db);
        return isDamageCode(code) ? Result::Damaged : Result::Failed;
    }
    code = sqlite3_step(statement);
    const unsigned char* text = code == SQLITE_ROW ? sqlite3_column_text(statement, 0) : nullptr;
    std::string verdict = text ? reinterpret_cast<const char*>(text) : "";
    sqlite3_finalize(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        error = sqlite3_errstr(code);
        return isDamageCode(code) ? Result::Damaged : Result::Failed;
    }
    // A row without text means memory ran out, which says nothing about the file, so it must not
    // count as damage.
    if (code == SQLITE_ROW && !text) {
        error = sqlite3_errstr(SQLITE_NOMEM);
        return Result::Failed;
    }
    if (verdict != "ok") {
        error = "integrity check failed: " + verdict.substr(0, 200);
        return Result::Damaged;
    }
    return Result::Ok;
}

bool StoreDatabase::backupTo(const std::string& target, std::string& error) {
    if (!m_db) return false;
    std::string temporary = target + ".tmp";
    std::remove(temporary.c_str());
    sqlite3* copy = nullptr;
    int code = sqlite3_open_v2(temporary.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", m_db, "main");
        if (backup) {
            // A step of -1 copies all pages in one call. They are read through the open
            // connection, so commits still in the log are included.
            code = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (code == SQLITE_DONE) code = SQLITE_OK;
        } else {
            code = sqlite3_errcode(copy);
        }
    }
    // The backup calls record their errors on the destination connection, so the message comes
    // from the copy and must be read before it closes.
    if (code != SQLITE_OK) error = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(code);
    sqlite3_close_v2(copy);
    if (code != SQLITE_OK) {
        std::remove(temporary.c_str());
        return false;
    }
    // The old backup stays in place until this rename replaces it, so a failure at any earlier
    // step leaves it intact.
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = "cannot rename the backup into place";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
