#include "ServerDatabase.h"

#include <sqlite3.h>

#include <ctime>

namespace {

const char* const kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA busy_timeout=5000;"
    "CREATE TABLE IF NOT EXISTS coupons(code TEXT PRIMARY KEY, kind TEXT NOT NULL, coin INTEGER NOT NULL,"
    " choco INTEGER NOT NULL, stone INTEGER NOT NULL, heal INTEGER NOT NULL, uses_left INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS redemptions(code TEXT NOT NULL, user TEXT NOT NULL, kind TEXT NOT NULL,"
    " at INTEGER NOT NULL, PRIMARY KEY(code, user));"
    "CREATE TABLE IF NOT EXISTS apps(position INTEGER PRIMARY KEY AUTOINCREMENT, app_key TEXT UNIQUE NOT NULL,"
    " title TEXT NOT NULL, icon TEXT NOT NULL, description TEXT NOT NULL, link TEXT NOT NULL, points INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS clicks(id INTEGER PRIMARY KEY, user TEXT NOT NULL, app TEXT NOT NULL,"
    " dest TEXT NOT NULL, at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS installs(id INTEGER PRIMARY KEY, user TEXT NOT NULL, app TEXT NOT NULL,"
    " dest TEXT NOT NULL, points INTEGER NOT NULL, paid INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS installs_by_user ON installs(user, app, paid);"
    "CREATE TABLE IF NOT EXISTS starts(id INTEGER PRIMARY KEY, user TEXT NOT NULL, app TEXT NOT NULL,"
    " at INTEGER NOT NULL);";

long long now() { return static_cast<long long>(std::time(nullptr)); }

}  // namespace

// A prepared statement whose parameters are bound in order; finalized when it goes.
struct ServerDatabase::Statement {
    Statement(sqlite3* db, const char* sql) { m_ok = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(const std::string& text) {
        if (m_ok) m_ok = sqlite3_bind_text(m_stmt, ++m_next, text.data(), static_cast<int>(text.size()),
                                           SQLITE_TRANSIENT) == SQLITE_OK;
        return *this;
    }
    Statement& bind(long long value) {
        if (m_ok) m_ok = sqlite3_bind_int64(m_stmt, ++m_next, value) == SQLITE_OK;
        return *this;
    }
    // True while a row is there.
    bool row() {
        if (!m_ok) return false;
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) m_ok = false;
        return false;
    }
    // Runs a statement that returns no rows; false on failure.
    bool run() {
        row();
        return m_ok;
    }
    std::string text(int column) const {
        const unsigned char* p = sqlite3_column_text(m_stmt, column);
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)))
                 : std::string();
    }
    long long integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    bool ok() const { return m_ok; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_next = 0;
    bool m_ok = false;
};

std::unique_ptr<ServerDatabase> ServerDatabase::open(const std::string& path, std::string& error) {
    std::unique_ptr<ServerDatabase> db(new ServerDatabase());
    if (sqlite3_open_v2(path.c_str(), &db->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = db->m_db ? sqlite3_errmsg(db->m_db) : "cannot open the database";
        return nullptr;
    }
    if (!db->exec(kSchema, error)) return nullptr;
    return db;
}

ServerDatabase::~ServerDatabase() { sqlite3_close(m_db); }

bool ServerDatabase::exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(m_db);
    sqlite3_free(message);
    return false;
}

bool ServerDatabase::addCoupon(const Coupon& coupon, std::string& error) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Statement insert(m_db, "INSERT INTO coupons(code, kind, coin, choco, stone, heal, uses_left) VALUES(?,?,?,?,?,?,?)");
    insert.bind(coupon.code).bind(coupon.kind).bind(coupon.coin).bind(coupon.choco).bind(coupon.stone)
        .bind(coupon.heal ? 1LL : 0LL).bind(static_cast<long long>(coupon.uses));
    if (insert.run()) return true;
    error = sqlite3_errmsg(m_db);
    return false;
}

bool ServerDatabase::addApp(const App& app, std::string& error) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Statement insert(m_db, "INSERT INTO apps(app_key, title, icon, description, link, points) VALUES(?,?,?,?,?,?)");
    insert.bind(app.appKey).bind(app.title).bind(app.icon).bind(app.description).bind(app.link).bind(app.points);
    if (insert.run()) return true;
    error = sqlite3_errmsg(m_db);
    return false;
}

bool ServerDatabase::recordInstall(const std::string& user, const std::string& app, const std::string& dest,
                                   std::optional<long long> points, std::string& error) {
    std::lock_guard<std::mutex> lock(m_mutex);
    long long worth = 0;
    if (points) {
        worth = *points;
    } else {
        Statement find(m_db, "SELECT points FROM apps WHERE app_key = ?");
        find.bind(dest);
        if (!find.row()) {
            error = "no app with the key " + dest + " (give --points or add the app first)";
            return false;
        }
        worth = find.integer(0);
    }
    Statement insert(m_db, "INSERT INTO installs(user, app, dest, points) VALUES(?,?,?,?)");
    insert.bind(user).bind(app).bind(dest).bind(worth);
    if (insert.run()) return true;
    error = sqlite3_errmsg(m_db);
    return false;
}

ServerDatabase::Redemption ServerDatabase::redeemCoupon(const std::string& code, const std::string& user) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Redemption out;
    std::string ignored;
    if (!exec("BEGIN IMMEDIATE", ignored)) return out;
    Statement find(m_db, "SELECT kind, coin, choco, stone, uses_left FROM coupons WHERE code = ? AND heal = 0");
    find.bind(code);
    if (find.row()) {
        out.coupon = {code, find.text(0), find.integer(1), find.integer(2), find.integer(3), false,
                      static_cast<int>(find.integer(4))};
        Statement mine(m_db, "SELECT 1 FROM redemptions WHERE code = ? AND user = ?");
        mine.bind(code).bind(user);
        Statement sameKind(m_db, "SELECT 1 FROM redemptions WHERE user = ? AND kind = ?");
        sameKind.bind(user).bind(out.coupon.kind);
        if (mine.row() || out.coupon.uses == 0) {
            out.result = Redeem::AlreadyUsed;
        } else if (sameKind.row()) {
            out.result = Redeem::SameKind;
        } else {
            Statement record(m_db, "INSERT INTO redemptions(code, user, kind, at) VALUES(?,?,?,?)");
            record.bind(code).bind(user).bind(out.coupon.kind).bind(now());
            Statement use(m_db, "UPDATE coupons SET uses_left = uses_left - 1 WHERE code = ? AND uses_left > 0");
            use.bind(code);
            out.result = record.run() && use.run() ? Redeem::Paid : Redeem::Unknown;
        }
    }
    exec(out.result == Redeem::Paid ? "COMMIT" : "ROLLBACK", ignored);
    return out;
}

ServerDatabase::Redemption ServerDatabase::redeemHealCoupon(const std::string& code) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Redemption out;
    std::string ignored;
    if (!exec("BEGIN IMMEDIATE", ignored)) return out;
    Statement find(m_db, "SELECT kind, coin, choco, stone, uses_left FROM coupons WHERE code = ? AND heal = 1");
    find.bind(code);
    if (find.row()) {
        out.coupon = {code, find.text(0), find.integer(1), find.integer(2), find.integer(3), true,
                      static_cast<int>(find.integer(4))};
        if (out.coupon.uses == 0) {
            out.result = Redeem::AlreadyUsed;
        } else {
            Statement use(m_db, "UPDATE coupons SET uses_left = uses_left - 1 WHERE code = ? AND uses_left > 0");
            use.bind(code);
            out.result = use.run() ? Redeem::Paid : Redeem::Unknown;
        }
    }
    exec(out.result == Redeem::Paid ? "COMMIT" : "ROLLBACK", ignored);
    return out;
}

std::vector<ServerDatabase::App> ServerDatabase::listApps(const std::string& requester, size_t limit) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<App> apps;
    Statement list(m_db,
                   "SELECT app_key, title, icon, description, link, points FROM apps WHERE app_key <> ?"
                   " ORDER BY position LIMIT ?");
    list.bind(requester).bind(static_cast<long long>(limit));
    while (list.row())
        apps.push_back({list.text(0), list.text(1), list.text(2), list.text(3), list.text(4), list.integer(5)});
    return apps;
}

std::optional<std::string> ServerDatabase::recordClick(const std::string& user, const std::string& app,
                                                       const std::string& dest) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Statement find(m_db, "SELECT link FROM apps WHERE app_key = ?");
    find.bind(dest);
    if (!find.row()) return std::nullopt;
    std::string link = find.text(0);
    Statement record(m_db, "INSERT INTO clicks(user, app, dest, at) VALUES(?,?,?,?)");
    record.bind(user).bind(app).bind(dest).bind(now());
    if (!record.run()) return std::nullopt;
    return link;
}

long long ServerDatabase::takeReward(const std::string& user, const std::string& app, bool clear) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string ignored;
    if (!exec("BEGIN IMMEDIATE", ignored)) return 0;
    Statement sum(m_db, "SELECT COALESCE(SUM(points), 0) FROM installs WHERE user = ? AND app = ? AND paid = 0");
    sum.bind(user).bind(app);
    const long long points = sum.row() ? sum.integer(0) : 0;
    bool ok = sum.ok();
    if (ok && clear && points > 0) {
        Statement pay(m_db, "UPDATE installs SET paid = 1 WHERE user = ? AND app = ? AND paid = 0");
        pay.bind(user).bind(app);
        ok = pay.run();
    }
    exec(ok ? "COMMIT" : "ROLLBACK", ignored);
    return ok ? points : 0;
}

void ServerDatabase::recordStart(const std::string& user, const std::string& app) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Statement record(m_db, "INSERT INTO starts(user, app, at) VALUES(?,?,?)");
    record.bind(user).bind(app).bind(now());
    record.run();
}
