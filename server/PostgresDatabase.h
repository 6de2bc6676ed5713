/*
 * Declares a ServerDatabase engine that is created through open(), since the constructor is
 * private and just stores the address and the limit. The pool's changing state is the idle list
 * and the open count, with a mutex and a condition variable beside them.
 */
#pragma once
// The PostgreSQL engine, through libpq: a pool of connections, one per request running at once.
// Any number of server processes may share one database.
#include <condition_variable>
#include <mutex>

#include "ServerDatabase.h"

// Declared here rather than included: pointers need no more, so users of this header do not pull
// in libpq's own.
struct pg_conn;

class PostgresDatabase final : public ServerDatabase {
public:
    static std::unique_ptr<PostgresDatabase> open(const std::string& url, int connections, std::string& error);
    ~PostgresDatabase() override;

    bool addCoupon(const Coupon& coupon, std::string& error) override;
    bool addApp(const App& app, std::string& error) override;
    bool recordInstall(const std::string& user, const std::string& app, const std::string& dest,
                       std::optional<long long> points, std::string& error) override;
    std::vector<ActivityCount> counts(bool clicks) override;
    Redemption redeemCoupon(const std::string& code, const std::string& user) override;
    Redemption redeemHealCoupon(const std::string& code) override;
    std::optional<std::vector<App>> apps() override;
    std::optional<long long> takeReward(const std::string& user, const std::string& app, bool clear) override;
    bool addCounts(const std::vector<ActivityCount>& counts) override;

private:
    class Session;
    explicit PostgresDatabase(std::string url, int connections) : m_url(std::move(url)), m_limit(connections) {}
    pg_conn* connect(std::string& error);
    pg_conn* take();
    void giveBack(pg_conn* connection);

    // The address and the limit are const, set once at construction, so reading them needs no
    // lock.
    const std::string m_url;
    const size_t m_limit;
    std::mutex m_mutex;
    std::condition_variable m_returned;
    std::vector<pg_conn*> m_idle;
    size_t m_open = 0;
};
