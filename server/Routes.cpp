/*
 * Turns requests into replies for two listeners. promotion() and web() check method and path, pull
 * the wanted values out of the form or query, and refuse overlong ones. Lists, clicks and starts
 * are answered at once from the catalogue snapshot and the counters; database and icon work is
 * wrapped in a lambda for m_worker, which calls respond when it is done. Every path through either
 * method leads to one respond call, direct or in the worker.
 */
#include "Routes.h"

#include <fstream>
#include <map>

#include "ActivityCounts.h"
#include "AppCatalog.h"
#include "FormBody.h"
#include "IconName.h"
#include "ServerDatabase.h"

namespace {

using Form = std::map<std::string, std::string>;

HttpReply text(std::string body) { return {200, std::move(body), "text/plain"}; }
HttpReply status(int code) { return {code, code == 400 ? "0" : "", "text/plain"}; }

// The named values, "" when missing; false when one is too long.
bool fields(const Form& form, std::initializer_list<std::pair<const char*, std::string*>> wanted) {
    for (const auto& [name, out] : wanted) {
        const auto it = form.find(name);
        *out = it == form.end() ? std::string() : it->second;
        // A value of 256 bytes passes, one of 257 fails. The loop stops there, leaving the later
        // outputs untouched.
        if (out->size() > kMaxValueBytes) return false;
    }
    return true;
}

// A database that cannot answer is a server error (the game then says the server could not be
// reached), never an answer about the coupon.
HttpReply couponReply(const ServerDatabase::Redemption& r) {
    switch (r.result) {
    case ServerDatabase::Redeem::Paid:
        // Kind "A" with 100 coin, 5 choco and 0 stone gives "1,A,100,5,0".
        return text("1," + r.coupon.kind + "," + std::to_string(r.coupon.coin) + "," + std::to_string(r.coupon.choco) +
                    "," + std::to_string(r.coupon.stone));
    case ServerDatabase::Redeem::AlreadyUsed: return text("2");
    case ServerDatabase::Redeem::SameKind: return text("3");
    case ServerDatabase::Redeem::Unknown: return text("0");
    case ServerDatabase::Redeem::Failed: break;
    }
    return status(503);
}

// '|' and '&' separate records and fields and are never escaped: keep them out of stored texts.
std::string cleanField(std::string value) {
    for (char& c : value) {
        // A space takes the place of the separator, so "a|b&c" is sent as "a b c" and the reader's
        // field count stays right.
        if (c == '|' || c == '&') c = ' ';
    }
    return value;
}

HttpReply iconReply(const std::string& folder, const std::string& name) {
    const auto path = iconPath(folder, name);
    std::ifstream file;
    // Without a path from iconPath() the file is never opened and the reply is the same 404 as for
    // a missing file.
    if (path) file.open(*path, std::ios::binary);
    if (!file.is_open()) return status(404);
    std::string bytes;
    // Asks for one byte more than allowed: a file of exactly 524288 bytes is served, and a larger
    // one shows itself by filling the extra byte, without being read whole.
    bytes.resize(kMaxIconBytes + 1);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(file.gcount()));
    if (bytes.size() > kMaxIconBytes) return status(404);
    return {200, std::move(bytes), "application/octet-stream"};
}

}  // namespace

void ServerRoutes::promotion(const HttpRequest& req, const HttpRespond& respond) {
    const std::string& path = req.path;
    if (req.method != "POST" || path.rfind("/Client/", 0) != 0) return respond(status(404));
    const Form form = parseForm(req.body);
    std::string user, app, dest, clear;
    if (!fields(form, {{"UserKey", &user}, {"AppKey", &app}, {"DestAppKey", &dest}, {"RewardClear", &clear}}))
        return respond(status(400));
    // One snapshot serves all lookups of this request as well as the list.
    const auto apps = m_catalog.snapshot();
    // Starts and clicks of apps the network does not know are counted together, under "".
    const std::string countedApp = AppCatalog::find(*apps, app) ? app : std::string();
    if (path == "/Client/GetList.aspx") {
        if (app.empty()) return respond(text("0"));
        // Records are appended to the "1", as in "1|title&key&icon&description"; with no other app
        // to show, the reply is just "1".
        std::string body = "1";
        size_t listed = 0;
        for (const ServerDatabase::App& a : *apps) {
            if (listed == kListLimit) break;
            // The asking app is skipped without using up a row: with eight apps, itself included,
            // the other seven are all listed.
            if (a.appKey == app) continue;
            body += "|" + cleanField(a.title) + "&" + cleanField(a.appKey) + "&" + cleanField(a.icon) + "&" +
                    cleanField(a.description);
            ++listed;
        }
        return respond(text(std::move(body)));
    }
    if (path == "/Client/Click.aspx") {
        // A missing or unknown destination answers "0" and is not counted, unlike an unknown
        // asking app, whose click is still recorded under "".
        const ServerDatabase::App* target = dest.empty() ? nullptr : AppCatalog::find(*apps, dest);
        if (!target) return respond(text("0"));
        m_counts.addClick(ActivityCounts::today(), countedApp, dest);
        return respond(text("1|" + cleanField(target->link)));
    }
    if (path == "/Client/RewardCheck.aspx") {
        if (user.empty() || app.empty()) return respond(text("0"));
        // The values are captured by copy because the work may run after this method has returned
        // and its locals are gone. `this` is a plain pointer, so the routes object must outlive
        // queued work.
        return m_worker([this, user, app, clear, respond] {
            // Just the exact value "1" marks the points paid; anything else only reads them. A
            // player with none gets "1|0", which differs from the 503 of a failed database.
            const auto points = m_db.takeReward(user, app, clear == "1");
            respond(points ? text("1|" + std::to_string(*points)) : status(503));
        });
    }
    if (path == "/Client/GameStart.aspx") {
        if (app.empty()) return respond(text("0"));
        m_counts.addStart(ActivityCounts::today(), countedApp);
        return respond(text("1"));
    }
    respond(status(404));
}

void ServerRoutes::web(const HttpRequest& req, const HttpRespond& respond) {
    if (req.method != "GET") return respond(status(404));
    const std::string& path = req.path;
    if (path == "/frostdig_coupon.php" || path == "/frostdig_healcoupon.php") {
        std::string code, user;
        if (!fields(parseForm(req.query), {{"id", &code}, {"userid", &user}})) return respond(status(400));
        if (path == "/frostdig_coupon.php") {
            // Answered like an unknown coupon, without taking up a worker.
            if (code.empty() || user.empty()) return respond(text("0"));
            return m_worker([this, code, user, respond] { respond(couponReply(m_db.redeemCoupon(code, user))); });
        }
        if (code.empty()) return respond(text("0"));
        return m_worker([this, code, respond] { respond(couponReply(m_db.redeemHealCoupon(code))); });
    }
    const std::string iconPrefix = "/Icon/";
    // The size test turns away a bare "/Icon/" with no file name after it.
    if (path.rfind(iconPrefix, 0) == 0 && path.size() > iconPrefix.size()) {
        const std::string name = path.substr(iconPrefix.size());
        return m_worker([this, name, respond] { respond(iconReply(m_iconFolder, name)); });
    }
    respond(status(404));
}
