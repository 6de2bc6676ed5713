#pragma once
// Requests to the cross-promotion network (list, click, reward, game start on its /Client/ port,
// icons on its icon port) and to the coupon server, on the engine's HTTP client. Hosts, ports
// and the app key come from the settings. The requester passed as keep-alive outlives its reply.
#include <string>

#include "engine/net/HttpClient.h"

namespace CrossPromotionClient {

// Icon files larger than this are refused.
constexpr size_t kMaxIconBytes = 512 * 1024;
// Text replies larger than this are refused.
constexpr size_t kMaxReplyBytes = 64 * 1024;

void requestList(engine::HttpCallback done, engine::Ptr<engine::Ref> keepAlive);
void requestClick(const std::string& destAppKey, engine::HttpCallback done, engine::Ptr<engine::Ref> keepAlive);
void requestReward(engine::HttpCallback done, engine::Ptr<engine::Ref> keepAlive);
void requestGameStart(engine::HttpCallback done, engine::Ptr<engine::Ref> keepAlive);
void requestIcon(const std::string& iconFile, engine::HttpCallback done, engine::Ptr<engine::Ref> keepAlive);
// The coupon GET: "/frostdig_coupon.php?id=..&userid=.." or, for heal coupons, "?id=.." only.
void requestCoupon(const std::string& code, bool heal, engine::HttpCallback done, engine::Ptr<engine::Ref> keepAlive);

// The lines every completion starts with; false (after "error buffer: ...") when it failed.
bool logCompletion(const engine::HttpResponse& response);
// The body as text.
std::string bodyText(const engine::HttpResponse& response);

}  // namespace CrossPromotionClient
