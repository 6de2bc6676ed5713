#pragma once
// The SQLite engine: one file, one connection behind a lock; several processes may share the
// file (writers take turns through SQLite's own locking).
#include <mutex>

#include "ServerDatabase.h"

struct sqlite3;

class SqliteDatabase final : public ServerDatabase {
public:
    static std::unique_ptr<SqliteDatabase> open(const std::string& path, std::string& error);
    ~SqliteDatabase() override;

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
    SqliteDatabase() = default;
    struct Statement;
    bool exec(const char* sql, std::string& error);
    bool exec(const char* sql);
    // Takes one use of a capped coupon inside the open transaction.
    Redeem takeUse(const std::string& code);
    // Commits a paid redemption, rolls back anything else.
    void finish(Redemption& out);

    sqlite3* m_db = nullptr;
    std::mutex m_mutex;
};
