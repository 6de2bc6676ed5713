/*
 * Builds the requests for the promotion and coupon servers and hands them to the engine's HTTP
 * client. The four /Client/ calls share post and the user and app fields; the icon and coupon
 * calls fill in their own request with everything in the URL. Each call reads the current
 * settings, so a changed host or port applies from the next request. Replies go to the caller's
 * callback, which can use logCompletion and bodyText before parsing.
 */
#include "net/CrossPromotionClient.h"

#include "engine/app/Log.h"
#include "platform/DesktopHost.h"
#include "state/UserOptions.h"

namespace CrossPromotionClient {
namespace {

std::string base(const std::string& host, int port) { return "http://" + host + ":" + std::to_string(port); }

// The callback and the keep-alive reference are moved on to the client, so this function holds
// neither after sending.
void post(const std::string& path, const std::string& body, const char* tag, engine::HttpCallback done,
          engine::Ptr<engine::Ref> keepAlive) {
    const DesktopSettings& settings = DesktopHost::settings();
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = base(settings.promotionHost, settings.promotionPort) + path;
    request.body = body;
    request.tag = tag;
    request.maxReplyBytes = kMaxReplyBytes;
    engine::HttpClient::getInstance()->send(request, std::move(done), std::move(keepAlive));
}

// The form the network expects, values as they are.
std::string userAndApp() {
    // Comes first in every form body; callers append further fields beginning with '&'.
    return "UserKey=" + UserOptions::getInstance()->getAndroidKey() + "&AppKey=" + DesktopHost::settings().appKey;
}

}  // namespace

void requestList(engine::HttpCallback done, engine::Ptr<engine::Ref> keepAlive) {
    post("/Client/GetList.aspx", userAndApp(), "GetList", std::move(done), std::move(keepAlive));
}

void requestClick(const std::string& destAppKey, engine::HttpCallback done, engine::Ptr<engine::Ref> keepAlive) {
    post("/Client/Click.aspx", userAndApp() + "&DestAppKey=" + destAppKey, "Click", std::move(done),
         std::move(keepAlive));
}

void requestReward(engine::HttpCallback done, engine::Ptr<engine::Ref> keepAlive) {
    post("/Client/RewardCheck.aspx", userAndApp() + "&RewardClear=1", "RewardCheck", std::move(done),
         std::move(keepAlive));
}

void requestGameStart(engine::HttpCallback done, engine::Ptr<engine::Ref> keepAlive) {
    post("/Client/GameStart.aspx", userAndApp(), "GameStart", std::move(done), std::move(keepAlive));
}

// Uses the promotion host with its separate icon port and the larger icon limit. The file name is
// encoded because it becomes part of the URL path.
void requestIcon(const std::string& iconFile, engine::HttpCallback done, engine::Ptr<engine::Ref> keepAlive) {
    const DesktopSettings& settings = DesktopHost::settings();
    engine::HttpRequest request;
    request.url = base(settings.promotionHost, settings.iconPort) + "/Icon/" + engine::HttpClient::urlEncode(iconFile);
    request.tag = "GetIcon";
    request.maxReplyBytes = kMaxIconBytes;
    engine::HttpClient::getInstance()->send(request, std::move(done), std::move(keepAlive));
}

// The heal form leaves the user key out; the ordinary one sends it as userid. Both values are
// encoded for the query string.
void requestCoupon(const std::string& code, bool heal, engine::HttpCallback done, engine::Ptr<engine::Ref> keepAlive) {
    const DesktopSettings& settings = DesktopHost::settings();
    engine::HttpRequest request;
    request.url = base(settings.couponHost, settings.couponPort);
    if (heal) {
        request.url += "/frostdig_healcoupon.php?id=" + engine::HttpClient::urlEncode(code);
    } else {
        request.url += "/frostdig_coupon.php?id=" + engine::HttpClient::urlEncode(code) +
                       "&userid=" + engine::HttpClient::urlEncode(UserOptions::getInstance()->getAndroidKey());
    }
    request.tag = "GetCoupon";
    request.maxReplyBytes = kMaxReplyBytes;
    engine::HttpClient::getInstance()->send(request, std::move(done), std::move(keepAlive));
}

// The four common lines are written for success and failure alike, so a failed request can still
// be told by its URL and tag.
bool logCompletion(const engine::HttpResponse& response) {
    engine::logDebug("http request completed");
    engine::logDebug("url         :%s", response.url.c_str());
    engine::logDebug("tag         :%s", response.tag.c_str());
    engine::logDebug("status code :%ld", response.statusCode);
    if (response.succeeded) return true;
    engine::logDebug("error buffer: %s", response.errorText.c_str());
    return false;
}

// Copies by the body's length, so zero bytes inside it are kept and no terminator is needed.
std::string bodyText(const engine::HttpResponse& response) {
    return std::string(response.body.begin(), response.body.end());
}

}  // namespace CrossPromotionClient
