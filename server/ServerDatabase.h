#pragma once
// The server's records behind one interface with two engines: an SQLite file (the default) and a
// PostgreSQL database ("postgresql://..."), with the same tables and the same answers. Coupons and
// who redeemed them, promoted apps, installs with their reward points, and starts and clicks
// counted per app and day. Every value from a request is a bound parameter. Safe to call from
// several threads and, on one database, from several processes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ServerDatabase {
public:
    struct Coupon {
        std::string code, kind;
        long long coin = 0, choco = 0, stone = 0;
        bool heal = false;
        long long uses = -1;  // how many redemptions in all; -1: no limit
    };
    struct App {
        std::string appKey, title, icon, description, link;
        long long points = 100;  // reward points one install earns
    };
    // Failed: the database could not answer (nothing was changed).
    enum class Redeem { Paid, AlreadyUsed, SameKind, Unknown, Failed };
    struct Redemption {
        Redeem result = Redeem::Unknown;
        Coupon coupon;
    };
    // Starts (dest empty) or clicks of `app` on `dest` counted on one day (yyyymmdd, UTC).
    struct ActivityCount {
        long long day = 0;
        std::string app, dest;
        long long count = 0;
    };

    // A location starting with "postgresql://" or "postgres://" opens that PostgreSQL database;
    // anything else is an SQLite file, created when missing. `connections` is how many requests
    // may run at once (PostgreSQL keeps one connection each). nullptr with `error` set on failure.
    static std::unique_ptr<ServerDatabase> open(const std::string& location, int connections, std::string& error);
    static bool isPostgresLocation(const std::string& location);
    virtual ~ServerDatabase() = default;

    // ---- the operator's command line ------------------------------------------------------
    virtual bool addCoupon(const Coupon& coupon, std::string& error) = 0;
    virtual bool addApp(const App& app, std::string& error) = 0;
    // An install of `dest` promoted by `app` for the player; points default to the app's.
    virtual bool recordInstall(const std::string& user, const std::string& app, const std::string& dest,
                               std::optional<long long> points, std::string& error) = 0;
    // Every day's counts, starts first, by day and app.
    virtual std::vector<ActivityCount> counts(bool clicks) = 0;

    // ---- the protocols --------------------------------------------------------------------
    // A game coupon, in one transaction: once per player and code, once per player and kind,
    // `uses` in all.
    virtual Redemption redeemCoupon(const std::string& code, const std::string& user) = 0;
    // A heal coupon: no player id, `uses` in all.
    virtual Redemption redeemHealCoupon(const std::string& code) = 0;
    // Every promoted app in the order they were added; nothing when the database cannot answer.
    virtual std::optional<std::vector<App>> apps() = 0;
    // Unpaid install points of the player through `app`; `clear` marks them paid (each install is
    // paid once however many ask at the same time). Nothing when the database cannot answer.
    virtual std::optional<long long> takeReward(const std::string& user, const std::string& app, bool clear) = 0;
    // Adds counted starts (dest empty) and clicks to the day's totals, in one transaction.
    virtual bool addCounts(const std::vector<ActivityCount>& counts) = 0;

protected:
    ServerDatabase() = default;
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;
};
