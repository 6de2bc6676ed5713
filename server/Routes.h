#pragma once
// What the two listeners of the server answer.
//  promotion port (9696): POST /Client/GetList.aspx, /Client/Click.aspx, /Client/RewardCheck.aspx,
//                         /Client/GameStart.aspx — plain-text records separated by '|'
//  web port (80):         GET /frostdig_coupon.php, /frostdig_healcoupon.php — comma-separated
//                         replies; GET /Icon/<file> — files of the icon folder
// Lists, clicks and starts are answered on the event loop from memory; coupons, rewards and
// icon files are handed to the worker pool.
#include <functional>
#include <string>

#include "HttpServer.h"

class ActivityCounts;
class AppCatalog;
class ServerDatabase;

// Requests larger than this (body, or all of a form) are refused with 413.
constexpr size_t kMaxRequestBytes = 4096;
// Any single value longer than this is refused as a bad request.
constexpr size_t kMaxValueBytes = 256;
// Apps in one list reply: the game shows seven rows.
constexpr size_t kListLimit = 7;
// Icon files larger than this are not served.
constexpr size_t kMaxIconBytes = 512 * 1024;

class ServerRoutes {
public:
    // Runs a piece of blocking work off the event loop.
    using Worker = std::function<void(std::function<void()>)>;

    ServerRoutes(ServerDatabase& db, AppCatalog& catalog, ActivityCounts& counts, std::string iconFolder, Worker worker)
        : m_db(db), m_catalog(catalog), m_counts(counts), m_iconFolder(std::move(iconFolder)), m_worker(std::move(worker)) {}

    void promotion(const HttpRequest& request, const HttpRespond& respond);
    void web(const HttpRequest& request, const HttpRespond& respond);

private:
    ServerDatabase& m_db;
    AppCatalog& m_catalog;
    ActivityCounts& m_counts;
    const std::string m_iconFolder;
    const Worker m_worker;
};
