#pragma once
// The two listeners of the server and what they answer.
//  promotion port (9696): POST /Client/GetList.aspx, /Client/Click.aspx, /Client/RewardCheck.aspx,
//                         /Client/GameStart.aspx — plain-text records separated by '|'
//  web port (80):         GET /frostdig_coupon.php, /frostdig_healcoupon.php — comma-separated
//                         replies; GET /Icon/<file> — files of the icon folder
#include <string>

namespace httplib {
class Server;
}
class ServerDatabase;

// Requests larger than this (body, or all of a form) are refused with 413.
constexpr size_t kMaxRequestBytes = 4096;
// Any single value longer than this is refused as a bad request.
constexpr size_t kMaxValueBytes = 256;
// Apps in one list reply: the game shows seven rows.
constexpr size_t kListLimit = 7;
// Icon files larger than this are not served.
constexpr size_t kMaxIconBytes = 512 * 1024;

void installPromotionRoutes(httplib::Server& server, ServerDatabase& db);
void installWebRoutes(httplib::Server& server, ServerDatabase& db, const std::string& iconFolder);
// Settings both listeners share: size caps, time-outs, keep-alive, thread pool.
void configureListener(httplib::Server& server);
