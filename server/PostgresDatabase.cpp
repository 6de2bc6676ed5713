/*
 * Keeps the server's data in PostgreSQL through a pool of libpq connections. Each operation makes
 * a Session, which borrows a connection for its scope and may wait for one, and runs its SQL
 * through Result, which turns libpq's status into plain values and frees the result. Work of
 * several statements that belong together runs from BEGIN to COMMIT on the one borrowed
 * connection. The pool's state is shared between threads under m_mutex, while a borrowed
 * connection is used by its borrower alone. open() must succeed first, as it creates the tables.
 */
#include "PostgresDatabase.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "DatabaseSchema.h"

namespace {

// Serializes creating the tables when several processes start at once.
constexpr const char* kSchemaLock = "SELECT pg_advisory_lock(71570023)";
// The advisory lock belongs to the database session, not to a transaction, so it lasts until this
// unlock or the end of the connection. Both statements must use the same number.
constexpr const char* kSchemaUnlock = "SELECT pg_advisory_unlock(71570023)";

// Copies the message, as the next call on the connection overwrites it, and cuts the newline libpq
// puts at its end.
std::string lastError(PGconn* connection) {
    std::string text = PQerrorMessage(connection);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text.empty() ? "the database did not answer" : text;
}

// One statement's result; parameters go as text and PostgreSQL takes their types from the columns.
class Result {
public:
    // The pointers in values refer to the strings in params, which live until the constructor is
    // done; libpq needs them no longer than the call.
    Result(PGconn* connection, const char* sql, std::initializer_list<std::string> params) {
        std::vector<const char*> values;
        for (const std::string& p : params) values.push_back(p.c_str());
        // Without parameters the text may hold several statements (the tables).
        m_result = values.empty() ? PQexec(connection, sql)
                                  : PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr,
                                                 values.data(), nullptr, nullptr, 0);
        // libpq may return no result at all, for example when memory runs out. PQresultStatus()
        // reports that as a fatal error, so it ends up as not ok, and PQclear() accepts the null.
        const ExecStatusType status = PQresultStatus(m_result);
        m_ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        if (!m_ok) m_error = lastError(connection);
    }
    ~Result() { PQclear(m_result); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    bool ok() const { return m_ok; }
    const std::string& error() const { return m_error; }
    // A failed query also gives 0 rows; callers that must tell failure from no match ask ok() as
    // well.
    int rows() const { return m_ok ? PQntuples(m_result) : 0; }
    std::string text(int row, int column) const {
        return std::string(PQgetvalue(m_result, row, column), static_cast<size_t>(PQgetlength(m_result, row, column)));
    }
    // Like text(), needs a row below rows(); callers loop up to that count or test it first.
    long long integer(int row, int column) const { return std::atoll(PQgetvalue(m_result, row, column)); }
    // Rows the statement touched. PQcmdTuples() gives an empty text for statements that don't
    // count rows, which becomes 0.
    long long changed() const { return m_ok ? std::atoll(PQcmdTuples(m_result)) : 0; }
    // PostgreSQL answers a COMMIT of an aborted transaction with success but the tag "ROLLBACK",
    // so ok() alone would take lost work for saved.
    bool committed() const { return m_ok && std::strcmp(PQcmdStatus(m_result), "COMMIT") == 0; }

private:
    PGresult* m_result = nullptr;
    bool m_ok = false;
    std::string m_error;
};

}  // namespace

// A connection borrowed from the pool for one piece of work; a broken one is reset on return.
class PostgresDatabase::Session {
public:
    explicit Session(PostgresDatabase& db) : m_db(db), m_connection(db.take()) {}
    ~Session() { m_db.giveBack(m_connection); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool connected() const { return m_connection != nullptr; }
    PGconn* get() const { return m_connection; }
    // Gives false without a connection too, so callers that start with BEGIN need no separate
    // connected() test.
    bool exec(const char* sql) { return m_connection && Result(m_connection, sql, {}).ok(); }

private:
    PostgresDatabase& m_db;
    PGconn* m_connection;
};

// Opens the pool with one connection and creates the tables on it. A limit below 1 is raised to 1,
// since take() would otherwise wait forever. On failure it returns null with the error set.
std::unique_ptr<PostgresDatabase> PostgresDatabase::open(const std::string& url, int connections, std::string& error) {
    std::unique_ptr<PostgresDatabase> db(new PostgresDatabase(url, connections < 1 ? 1 : connections));
    PGconn* first = db->connect(error);
    if (!first) return nullptr;
    bool ok = Result(first, kSchemaLock, {}).ok();
    if (ok) {
        Result create(first, schema::kPostgres, {});
        // Unlocks whether or not the tables were made. Result has copied its error already, so
        // this statement can't overwrite the message reported below.
        Result(first, kSchemaUnlock, {});
        ok = create.ok();
        if (!ok) error = create.error();
    } else {
        error = lastError(first);
    }
    // This connection came from connect() and not from take(), so it is counted by hand before it
    // joins the pool.
    db->m_open = 1;
    db->giveBack(first);
    if (!ok) return nullptr;
    return db;
}

PostgresDatabase::~PostgresDatabase() {
    // Closes the idle connections only; a borrowed one is not in this list, so every Session must
    // have ended before.
    for (PGconn* c : m_idle) PQfinish(c);
}

// Makes a connection the caller owns, or returns null with the error set. PQconnectdb() hands out
// an object even when connecting fails, so that one is finished here, after its message has been
// copied.
PGconn* PostgresDatabase::connect(std::string& error) {
    PGconn* connection = PQconnectdb(m_url.c_str());
    if (PQstatus(connection) == CONNECTION_OK) {
        // Notices (such as "relation already exists, skipping") are not the server's business.
        PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
        return connection;
    }
    error = lastError(connection);
    PQfinish(connection);
    return nullptr;
}

PGconn* PostgresDatabase::take() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // With a limit of 4 and all 4 borrowed, a fifth caller sleeps here until giveBack() wakes it.
    m_returned.wait(lock, [&] { return !m_idle.empty() || m_open < m_limit; });
    if (!m_idle.empty()) {
        // The connection returned last is reused first.
        PGconn* c = m_idle.back();
        m_idle.pop_back();
        return c;
    }
    // The place is reserved under the lock and the connecting done outside it, so a slow connect
    // doesn't keep other threads from taking or returning connections, nor let them exceed the
    // limit.
    ++m_open;
    lock.unlock();
    std::string ignored;
    PGconn* c = connect(ignored);
    if (!c) {
        lock.lock();
        --m_open;
        m_returned.notify_one();
    }
    return c;
}

void PostgresDatabase::giveBack(PGconn* connection) {
    // Reconnects with the same settings. It can block, so it runs before the lock is taken. Only
    // the link is checked here: a transaction left open would pass to the next borrower, so
    // callers must end theirs first.
    if (connection && PQstatus(connection) != CONNECTION_OK) PQreset(connection);
    if (connection && PQstatus(connection) != CONNECTION_OK) {
        PQfinish(connection);
        connection = nullptr;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (connection) {
        m_idle.push_back(connection);
    } else if (m_open > 0) {
        --m_open;
    }
    m_returned.notify_one();
}

bool PostgresDatabase::addCoupon(const Coupon& c, std::string& error) {
    Session s(*this);
    if (!s.connected()) return error = "cannot reach the database", false;
    // The values must stand in the order of the statement's placeholders; numbers and the heal
    // flag are sent as text.
    Result insert(s.get(), schema::kInsertCoupon,
                  {c.code, c.kind, std::to_string(c.coin), std::to_string(c.choco), std::to_string(c.stone),
                   c.heal ? "1" : "0", std::to_string(c.uses)});
    if (!insert.ok()) error = insert.error();
    return insert.ok();
}

bool PostgresDatabase::addApp(const App& a, std::string& error) {
    Session s(*this);
    if (!s.connected()) return error = "cannot reach the database", false;
    Result insert(s.get(), schema::kInsertApp,
                  {a.appKey, a.title, a.icon, a.description, a.link, std::to_string(a.points)});
    if (!insert.ok()) error = insert.error();
    return insert.ok();
}

// Records an install with the points given, or, when none are given, with those of the app in
// dest.
bool PostgresDatabase::recordInstall(const std::string& user, const std::string& app, const std::string& dest,
                                     std::optional<long long> points, std::string& error) {
    Session s(*this);
    if (!s.connected()) return error = "cannot reach the database", false;
    long long worth = 0;
    if (points) {
        worth = *points;
    } else {
        Result find(s.get(), schema::kAppPoints, {dest});
        if (find.rows() == 0) {
            // No row from a query that worked means the app is unknown; otherwise the database's
            // own error is passed on.
            error = find.ok() ? schema::unknownAppMessage(dest) : find.error();
            return false;
        }
        worth = find.integer(0, 0);
    }
    Result insert(s.get(), schema::kInsertInstall, {user, app, dest, std::to_string(worth)});
    if (!insert.ok()) error = insert.error();
    return insert.ok();
}

// An empty list can mean that nothing was counted, that the database was out of reach or that the
// query failed; the caller can't tell which.
std::vector<ServerDatabase::ActivityCount> PostgresDatabase::counts(bool clicks) {
    Session s(*this);
    std::vector<ActivityCount> out;
    if (!s.connected()) return out;
    Result list(s.get(), clicks ? schema::kClickCounts : schema::kStartCounts, {});
    for (int r = 0; r < list.rows(); ++r)
        out.push_back({list.integer(r, 0), list.text(r, 1), list.text(r, 2), list.integer(r, 3)});
    return out;
}

namespace {

// Takes one use of a capped coupon inside the open transaction. The row lock of the update makes
// racing players take the last uses in turn.
ServerDatabase::Redeem takeUse(PGconn* connection, const std::string& code) {
    Result use(connection, schema::kUseCoupon, {code});
    if (!use.ok()) return ServerDatabase::Redeem::Failed;
    // No changed row means the last use went to someone else after the coupon was read. With one
    // use left and two players, the second update waits for the first, changes nothing and gives
    // AlreadyUsed.
    return use.changed() == 1 ? ServerDatabase::Redeem::Paid : ServerDatabase::Redeem::AlreadyUsed;
}

// Commits a paid redemption, rolls back anything else.
void finish(PGconn* connection, ServerDatabase::Redemption& out) {
    // The rollback also removes a redemption record inserted before takeUse() found no use left,
    // so that player isn't marked as having redeemed.
    if (out.result != ServerDatabase::Redeem::Paid) {
        Result(connection, "ROLLBACK", {});
    } else if (!Result(connection, "COMMIT", {}).committed()) {
        // A payment counts only once the commit is confirmed; without that the caller must not
        // hand out the reward.
        out.result = ServerDatabase::Redeem::Failed;
    }
}

}  // namespace

// Redeems a coupon for a player in one transaction: reads the coupon, records the redemption, then
// takes a use if the coupon is capped. The result starts as Failed and changes only when a
// statement has worked, so a database error on the way ends in a rollback.
ServerDatabase::Redemption PostgresDatabase::redeemCoupon(const std::string& code, const std::string& user) {
    Redemption out;
    out.result = Redeem::Failed;
    Session s(*this);
    if (!s.exec("BEGIN")) return out;
    // The "0" asks for ordinary coupons; redeemHealCoupon() passes "1" for healing ones.
    Result find(s.get(), schema::kFindCoupon, {code, "0"});
    if (find.rows() == 1) {
        out.coupon = {code, find.text(0, 0), find.integer(0, 1), find.integer(0, 2), find.integer(0, 3), false,
                      find.integer(0, 4)};
        if (out.coupon.uses == 0) {
            out.result = Redeem::AlreadyUsed;
        } else {
            // A racing redemption of the same player waits here for the other's end, then finds it.
            Result record(s.get(), schema::kInsertRedemption, {code, user, out.coupon.kind, std::to_string(schema::now())});
            // The insert worked but added nothing, so an earlier record stands in the way. If this
            // player has one for this very code the answer is AlreadyUsed; otherwise it came from
            // another coupon of the kind, hence SameKind.
            if (record.ok() && record.changed() == 0) {
                Result mine(s.get(), schema::kMyRedemption, {code, user});
                if (mine.ok()) out.result = mine.rows() > 0 ? Redeem::AlreadyUsed : Redeem::SameKind;
            } else if (record.ok()) {
                // An uncapped coupon (-1) has no use to take and no row to lock.
                out.result = out.coupon.uses < 0 ? Redeem::Paid : takeUse(s.get(), code);
            }
        }
    } else if (find.ok()) {
        // The query worked and found no such coupon; a failed query keeps Failed.
        out.result = Redeem::Unknown;
    }
    finish(s.get(), out);
    return out;
}

// Takes no player and writes no redemption record, so only the number of uses limits a healing
// coupon.
ServerDatabase::Redemption PostgresDatabase::redeemHealCoupon(const std::string& code) {
    Redemption out;
    out.result = Redeem::Failed;
    Session s(*this);
    if (!s.exec("BEGIN")) return out;
    Result find(s.get(), schema::kFindCoupon, {code, "1"});
    if (find.rows() == 1) {
        out.coupon = {code, find.text(0, 0), find.integer(0, 1), find.integer(0, 2), find.integer(0, 3), true,
                      find.integer(0, 4)};
        // Uses of 0 give AlreadyUsed, -1 is uncapped and paid at once, and 3 goes through
        // takeUse(), which may still find them gone.
        out.result = out.coupon.uses == 0 ? Redeem::AlreadyUsed
                     : out.coupon.uses < 0 ? Redeem::Paid
                                           : takeUse(s.get(), code);
    } else if (find.ok()) {
        out.result = Redeem::Unknown;
    }
    finish(s.get(), out);
    return out;
}

// Nothing means the database failed; an empty list means there are no apps.
std::optional<std::vector<ServerDatabase::App>> PostgresDatabase::apps() {
    Session s(*this);
    if (!s.connected()) return std::nullopt;
    Result list(s.get(), schema::kApps, {});
    if (!list.ok()) return std::nullopt;
    std::vector<App> apps;
    for (int r = 0; r < list.rows(); ++r)
        apps.push_back({list.text(r, 0), list.text(r, 1), list.text(r, 2), list.text(r, 3), list.text(r, 4),
                        list.integer(r, 5)});
    return apps;
}

// Sums the points of a player's rewards for an app. With clear, the statement that pays them also
// returns their points, so no second query is needed. No rewards give 0, and nothing is returned
// on failure.
std::optional<long long> PostgresDatabase::takeReward(const std::string& user, const std::string& app, bool clear) {
    Session s(*this);
    if (!s.connected()) return std::nullopt;
    Result points(s.get(), clear ? schema::kPayReward : schema::kUnpaidReward, {user, app});
    if (!points.ok()) return std::nullopt;
    long long sum = 0;
    for (int r = 0; r < points.rows(); ++r) sum += points.integer(r, 0);
    return sum;
}

// Adds all the counts in one transaction, so a failure in one of them leaves none applied.
bool PostgresDatabase::addCounts(const std::vector<ActivityCount>& counts) {
    Session s(*this);
    if (!s.exec("BEGIN")) return false;
    bool ok = true;
    for (const ActivityCount& c : counts) {
        // An empty dest marks a count of starts of the app; otherwise it counts clicks from app to
        // dest.
        if (c.dest.empty()) {
            // "&& ok" stands last so that one failure is remembered through the later successes.
            ok = Result(s.get(), schema::kAddStarts, {std::to_string(c.day), c.app, std::to_string(c.count)}).ok() && ok;
        } else {
            ok = Result(s.get(), schema::kAddClicks,
                        {std::to_string(c.day), c.app, c.dest, std::to_string(c.count)}).ok() && ok;
        }
    }
    if (ok && Result(s.get(), "COMMIT", {}).committed()) return true;
    // Ends the transaction before the Session returns the connection to the pool. If the COMMIT
    // has already ended it, this does no harm, as PostgreSQL only warns.
    s.exec("ROLLBACK");
    return false;
}
