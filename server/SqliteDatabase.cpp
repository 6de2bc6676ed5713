/*
 * Keeps the server's records in one SQLite file through a single connection. The public operations
 * take m_mutex for their whole length, because the transaction, the change count and the error
 * text belong to the connection and not to a statement. They run SQL from the schema header
 * through Statement, which remembers its first failure. The two redeem methods and addCounts()
 * wrap their steps in a transaction; the redeem methods share takeUse() and finish(), which expect
 * the lock to be held already.
 */
#include "SqliteDatabase.h"

#include <sqlite3.h>

#include "DatabaseSchema.h"

// A prepared statement whose parameters are bound in order; finalized when it goes.
struct SqliteDatabase::Statement {
    Statement(sqlite3* db, const char* sql) : m_db(db) {
        // m_ok turns false at the first failure and stays so: later binds and steps then do
        // nothing, and a whole chain can be checked once at its end.
        m_ok = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) == SQLITE_OK;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(const std::string& text) {
        // SQLite numbers parameters from 1, hence the increment first. SQLITE_TRANSIENT makes it
        // copy the text, so the caller's string need not live until the step.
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
        // The end of the rows leaves m_ok true, so after row() returns false, ok() tells "no more
        // rows" from an error.
        if (rc != SQLITE_DONE) m_ok = false;
        return false;
    }
    // Runs a statement that returns no rows; false on failure.
    bool run() {
        row();
        return m_ok;
    }
    // Rows the last run changed.
    int changes() const { return sqlite3_changes(m_db); }
    std::string text(int column) const {
        const unsigned char* p = sqlite3_column_text(m_stmt, column);
        // A NULL column reads as "". The byte count is asked for after the text, so it is the
        // length of that UTF-8 form and keeps embedded zero bytes.
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)))
                 : std::string();
    }
    long long integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    bool ok() const { return m_ok; }
    std::string error() const { return sqlite3_errmsg(m_db); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    int m_next = 0;
    bool m_ok = false;
};

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const std::string& path, std::string& error) {
    std::unique_ptr<SqliteDatabase> db(new SqliteDatabase());
    if (sqlite3_open_v2(path.c_str(), &db->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, so its message can be read;
        // the destructor then closes it. The handle is null when there was no memory for one.
        error = db->m_db ? sqlite3_errmsg(db->m_db) : "cannot open the database";
        return nullptr;
    }
    // Another process may be writing: wait for it rather than fail.
    sqlite3_busy_timeout(db->m_db, 10000);
    // WAL lets readers go on while another connection writes. The schema script runs at every
    // open, also on an existing file.
    if (!db->exec("PRAGMA journal_mode=WAL", error) || !db->exec(schema::kSqlite, error)) return nullptr;
    return db;
}

// Closing needs all statements finalized. They are locals of the methods, so none is left here,
// and a null handle is accepted.
SqliteDatabase::~SqliteDatabase() { sqlite3_close(m_db); }

bool SqliteDatabase::exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // SQLite allocated the message: it is copied first and then released with sqlite3_free.
    error = message ? message : sqlite3_errmsg(m_db);
    sqlite3_free(message);
    return false;
}

bool SqliteDatabase::exec(const char* sql) {
    std::string ignored;
    return exec(sql, ignored);
}

bool SqliteDatabase::addCoupon(const Coupon& coupon, std::string& error) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Statement insert(m_db, schema::kInsertCoupon);
    // Values are bound by position, so this order has to match the parameters in the schema's SQL;
    // the same holds for the other bind chains.
    insert.bind(coupon.code).bind(coupon.kind).bind(coupon.coin).bind(coupon.choco).bind(coupon.stone)
        .bind(coupon.heal ? 1LL : 0LL).bind(coupon.uses);
    if (insert.run()) return true;
    error = insert.error();
    return false;
}

bool SqliteDatabase::addApp(const App& app, std::string& error) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Statement insert(m_db, schema::kInsertApp);
    insert.bind(app.appKey).bind(app.title).bind(app.icon).bind(app.description).bind(app.link).bind(app.points);
    if (insert.run()) return true;
    error = insert.error();
    return false;
}

bool SqliteDatabase::recordInstall(const std::string& user, const std::string& app, const std::string& dest,
                                   std::optional<long long> points, std::string& error) {
    std::lock_guard<std::mutex> lock(m_mutex);
    long long worth = 0;
    // Given points are stored as they are, without looking up the app. Otherwise the points of
    // `dest` are used, and an app that is not found ends the call before anything is written.
    if (points) {
        worth = *points;
    } else {
        Statement find(m_db, schema::kAppPoints);
        find.bind(dest);
        if (!find.row()) {
            error = schema::unknownAppMessage(dest);
            return false;
        }
        worth = find.integer(0);
    }
    Statement insert(m_db, schema::kInsertInstall);
    insert.bind(user).bind(app).bind(dest).bind(worth);
    if (insert.run()) return true;
    error = insert.error();
    return false;
}

std::vector<ServerDatabase::ActivityCount> SqliteDatabase::counts(bool clicks) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<ActivityCount> out;
    Statement list(m_db, clicks ? schema::kClickCounts : schema::kStartCounts);
    while (list.row()) out.push_back({list.integer(0), list.text(1), list.text(2), list.integer(3)});
    return out;
}

ServerDatabase::Redemption SqliteDatabase::redeemCoupon(const std::string& code, const std::string& user) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Redemption out;
    // Failed is the starting value, so any SQL error below that sets no other result is reported
    // as such.
    out.result = Redeem::Failed;
    // IMMEDIATE takes the write lock before the coupon is read, so no other process can use it up
    // between the read and the update. Waiting for that lock falls under the busy timeout set in
    // open().
    if (!exec("BEGIN IMMEDIATE")) return out;
    Statement find(m_db, schema::kFindCoupon);
    find.bind(code).bind(0LL);
    if (find.row()) {
        out.coupon = {code, find.text(0), find.integer(1), find.integer(2), find.integer(3), false, find.integer(4)};
        // Nothing left: answered before a redemption is written.
        if (out.coupon.uses == 0) {
            out.result = Redeem::AlreadyUsed;
        } else {
            Statement record(m_db, schema::kInsertRedemption);
            record.bind(code).bind(user).bind(out.coupon.kind).bind(schema::now());
            // An insert that succeeds but changes no row met an earlier redemption. The lookup by
            // code and user tells which: a player who used code A of kind K gets AlreadyUsed for A
            // again, but SameKind for code B of kind K.
            if (record.run() && record.changes() == 0) {
                Statement mine(m_db, schema::kMyRedemption);
                mine.bind(code).bind(user);
                const bool used = mine.row();
                if (mine.ok()) out.result = used ? Redeem::AlreadyUsed : Redeem::SameKind;
            } else if (record.ok()) {
                // Uses of -1 pay at once; otherwise one is taken. If takeUse() finds none,
                // finish() rolls back the redemption just inserted, so the player is not marked as
                // having used the code.
                out.result = out.coupon.uses < 0 ? Redeem::Paid : takeUse(code);
            }
        }
    } else if (find.ok()) {
        out.result = Redeem::Unknown;
    }
    finish(out);
    return out;
}

ServerDatabase::Redemption SqliteDatabase::redeemHealCoupon(const std::string& code) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Redemption out;
    out.result = Redeem::Failed;
    if (!exec("BEGIN IMMEDIATE")) return out;
    Statement find(m_db, schema::kFindCoupon);
    find.bind(code).bind(1LL);
    if (find.row()) {
        out.coupon = {code, find.text(0), find.integer(1), find.integer(2), find.integer(3), true, find.integer(4)};
        // Uses of 0 give AlreadyUsed, -1 gives Paid without an update, and 3 goes through
        // takeUse(). No player is recorded for a heal coupon.
        out.result = out.coupon.uses == 0 ? Redeem::AlreadyUsed : out.coupon.uses < 0 ? Redeem::Paid : takeUse(code);
    } else if (find.ok()) {
        out.result = Redeem::Unknown;
    }
    finish(out);
    return out;
}

// Called with m_mutex held and the transaction open. It must not lock again, as std::mutex is not
// recursive.
ServerDatabase::Redeem SqliteDatabase::takeUse(const std::string& code) {
    Statement use(m_db, schema::kUseCoupon);
    use.bind(code);
    if (!use.run()) return Redeem::Failed;
    // The change count decides: one changed row means a use was taken, none means the coupon had
    // run out.
    return use.changes() == 1 ? Redeem::Paid : Redeem::AlreadyUsed;
}

void SqliteDatabase::finish(Redemption& out) {
    // Anything but Paid undoes the whole transaction. Paid is reported only once COMMIT has
    // succeeded, so a reward is never announced for a redemption that was not stored.
    if (out.result != Redeem::Paid) {
        exec("ROLLBACK");
    } else if (!exec("COMMIT")) {
        exec("ROLLBACK");
        out.result = Redeem::Failed;
    }
}

std::optional<std::vector<ServerDatabase::App>> SqliteDatabase::apps() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<App> apps;
    Statement list(m_db, schema::kApps);
    while (list.row())
        apps.push_back({list.text(0), list.text(1), list.text(2), list.text(3), list.text(4), list.integer(5)});
    // An error midway drops the rows read so far, so a partial list is not taken for the full one.
    if (!list.ok()) return std::nullopt;
    return apps;
}

std::optional<long long> SqliteDatabase::takeReward(const std::string& user, const std::string& app, bool clear) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Statement points(m_db, clear ? schema::kPayReward : schema::kUnpaidReward);
    points.bind(user).bind(app);
    // Adds up the returned rows: 100 and 50 give 150. No rows give 0, which is a valid answer,
    // unlike the empty optional of a failure.
    long long sum = 0;
    while (points.row()) sum += points.integer(0);
    if (!points.ok()) return std::nullopt;
    return sum;
}

bool SqliteDatabase::addCounts(const std::vector<ActivityCount>& counts) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!exec("BEGIN IMMEDIATE")) return false;
    bool ok = true;
    for (const ActivityCount& c : counts) {
        if (c.dest.empty()) {
            Statement add(m_db, schema::kAddStarts);
            // run() stands before `ok`, so the remaining entries are still tried after a failure;
            // the rollback below then discards them all together.
            ok = add.bind(c.day).bind(c.app).bind(c.count).run() && ok;
        } else {
            Statement add(m_db, schema::kAddClicks);
            ok = add.bind(c.day).bind(c.app).bind(c.dest).bind(c.count).run() && ok;
        }
    }
    if (ok && exec("COMMIT")) return true;
    // Also needed after a failed COMMIT, which can leave the transaction open and make the next
    // BEGIN fail.
    exec("ROLLBACK");
    return false;
}
