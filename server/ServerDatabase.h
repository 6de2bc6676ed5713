#pragma once
// The server's records in one SQLite file: coupons and who redeemed them, promoted apps, clicks,
// installs with their reward points, game starts. Every value from a request is a bound
// parameter. Safe to call from several threads (one connection, one lock).
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

class ServerDatabase {
public:
    struct Coupon {
        std::string code, kind;
        long long coin = 0, choco = 0, stone = 0;
        bool heal = false;
        int uses = -1;  // how many redemptions in all; -1: no limit
    };
    struct App {
        std::string appKey, title, icon, description, link;
        long long points = 100;  // reward points one install earns
    };
    enum class Redeem { Paid, AlreadyUsed, SameKind, Unknown };
    struct Redemption {
        Redeem result = Redeem::Unknown;
        Coupon coupon;
    };

    // Opens or creates the file and its tables; nullptr with `error` set on failure.
    static std::unique_ptr<ServerDatabase> open(const std::string& path, std::string& error);
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    // ---- the operator's command line ------------------------------------------------------
    bool addCoupon(const Coupon& coupon, std::string& error);
    bool addApp(const App& app, std::string& error);
    // An install of `dest` promoted by `app` for the player; points default to the app's.
    bool recordInstall(const std::string& user, const std::string& app, const std::string& dest,
                       std::optional<long long> points, std::string& error);

    // ---- the protocols --------------------------------------------------------------------
    // A game coupon: once per player and code, once per player and kind, `uses` in all.
    Redemption redeemCoupon(const std::string& code, const std::string& user);
    // A heal coupon: no player id, `uses` in all.
    Redemption redeemHealCoupon(const std::string& code);
    // The promoted apps other than `requester`, in the order they were added, at most `limit`.
    std::vector<App> listApps(const std::string& requester, size_t limit);
    // Records the click; the store link of `dest`, or nothing for an unknown app.
    std::optional<std::string> recordClick(const std::string& user, const std::string& app, const std::string& dest);
    // Unpaid install points of the player through `app`; `clear` marks them paid.
    long long takeReward(const std::string& user, const std::string& app, bool clear);
    void recordStart(const std::string& user, const std::string& app);

private:
    ServerDatabase() = default;
    struct Statement;
    bool exec(const char* sql, std::string& error);

    sqlite3* m_db = nullptr;
    std::mutex m_mutex;
};
