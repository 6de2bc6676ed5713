#include "Routes.h"

#include <httplib.h>

#include <fstream>
#include <iterator>
#include <map>

#include "FormBody.h"
#include "IconName.h"
#include "ServerDatabase.h"

namespace {

constexpr int kThreads = 32;
constexpr size_t kKeepAliveRequests = 100000;

using Form = std::map<std::string, std::string>;

void answer(httplib::Response& res, const std::string& body) { res.set_content(body, "text/plain"); }

// The named value, or "" when missing; false when a value is too long.
bool field(const Form& form, const char* name, std::string& out) {
    const auto it = form.find(name);
    out = it == form.end() ? std::string() : it->second;
    return out.size() <= kMaxValueBytes;
}

bool readForm(const httplib::Request& req, httplib::Response& res, Form& form) {
    if (req.body.size() > kMaxRequestBytes) {
        res.status = 413;
        return false;
    }
    form = parseForm(req.body);
    return true;
}

bool refuseLong(httplib::Response& res) {
    res.status = 400;
    answer(res, "0");
    return false;
}

// Query values: httplib decodes them; this copies them into one form.
Form queryForm(const httplib::Request& req) {
    Form form;
    for (const auto& [name, value] : req.params) form.emplace(name, value);
    return form;
}

std::string couponReply(const ServerDatabase::Redemption& r) {
    switch (r.result) {
    case ServerDatabase::Redeem::Paid:
        return "1," + r.coupon.kind + "," + std::to_string(r.coupon.coin) + "," + std::to_string(r.coupon.choco) + "," +
               std::to_string(r.coupon.stone);
    case ServerDatabase::Redeem::AlreadyUsed: return "2";
    case ServerDatabase::Redeem::SameKind: return "3";
    case ServerDatabase::Redeem::Unknown: break;
    }
    return "0";
}

// '|' and '&' separate records and fields and are never escaped: keep them out of stored texts.
std::string cleanField(std::string text) {
    for (char& c : text) {
        if (c == '|' || c == '&') c = ' ';
    }
    return text;
}

}  // namespace

void configureListener(httplib::Server& server) {
    server.set_payload_max_length(kMaxRequestBytes);
    server.set_tcp_nodelay(true);  // small replies on kept-alive connections must not wait for delayed acks
    server.set_read_timeout(5, 0);
    server.set_write_timeout(5, 0);
    server.set_keep_alive_max_count(kKeepAliveRequests);
    server.set_keep_alive_timeout(5);
    server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
}

void installPromotionRoutes(httplib::Server& server, ServerDatabase& db) {
    server.Post("/Client/GetList.aspx", [&db](const httplib::Request& req, httplib::Response& res) {
        Form form;
        std::string user, app;
        if (!readForm(req, res, form)) return;
        if (!field(form, "UserKey", user) || !field(form, "AppKey", app)) return void(refuseLong(res));
        if (app.empty()) return answer(res, "0");
        std::string body = "1";
        for (const ServerDatabase::App& a : db.listApps(app, kListLimit))
            body += "|" + cleanField(a.title) + "&" + cleanField(a.appKey) + "&" + cleanField(a.icon) + "&" +
                    cleanField(a.description);
        answer(res, body);
    });
    server.Post("/Client/Click.aspx", [&db](const httplib::Request& req, httplib::Response& res) {
        Form form;
        std::string user, app, dest;
        if (!readForm(req, res, form)) return;
        if (!field(form, "UserKey", user) || !field(form, "AppKey", app) || !field(form, "DestAppKey", dest))
            return void(refuseLong(res));
        const auto link = dest.empty() ? std::nullopt : db.recordClick(user, app, dest);
        answer(res, link ? "1|" + cleanField(*link) : "0");
    });
    server.Post("/Client/RewardCheck.aspx", [&db](const httplib::Request& req, httplib::Response& res) {
        Form form;
        std::string user, app, clear;
        if (!readForm(req, res, form)) return;
        if (!field(form, "UserKey", user) || !field(form, "AppKey", app) || !field(form, "RewardClear", clear))
            return void(refuseLong(res));
        if (user.empty() || app.empty()) return answer(res, "0");
        answer(res, "1|" + std::to_string(db.takeReward(user, app, clear == "1")));
    });
    server.Post("/Client/GameStart.aspx", [&db](const httplib::Request& req, httplib::Response& res) {
        Form form;
        std::string user, app;
        if (!readForm(req, res, form)) return;
        if (!field(form, "UserKey", user) || !field(form, "AppKey", app)) return void(refuseLong(res));
        if (app.empty()) return answer(res, "0");
        db.recordStart(user, app);
        answer(res, "1");
    });
}

void installWebRoutes(httplib::Server& server, ServerDatabase& db, const std::string& iconFolder) {
    server.Get("/frostdig_coupon.php", [&db](const httplib::Request& req, httplib::Response& res) {
        std::string code, user;
        const Form form = queryForm(req);
        if (!field(form, "id", code) || !field(form, "userid", user)) return void(refuseLong(res));
        if (code.empty() || user.empty()) return answer(res, "0");
        answer(res, couponReply(db.redeemCoupon(code, user)));
    });
    server.Get("/frostdig_healcoupon.php", [&db](const httplib::Request& req, httplib::Response& res) {
        std::string code;
        const Form form = queryForm(req);
        if (!field(form, "id", code)) return void(refuseLong(res));
        if (code.empty()) return answer(res, "0");
        answer(res, couponReply(db.redeemHealCoupon(code)));
    });
    server.Get(R"(/Icon/(.+))", [iconFolder](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1].str();  // the path arrives percent-decoded
        const auto path = iconPath(iconFolder, name);
        std::ifstream file;
        if (path) file.open(*path, std::ios::binary);
        if (!file.is_open()) {
            res.status = 404;
            return;
        }
        std::string bytes;
        bytes.resize(kMaxIconBytes + 1);
        file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<size_t>(file.gcount()));
        if (bytes.size() > kMaxIconBytes) {
            res.status = 404;
            return;
        }
        res.set_content(bytes, "application/octet-stream");
    });
}
