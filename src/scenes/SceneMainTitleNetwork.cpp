// The title's talk with the cross-promotion network: the game-start report, then the reward,
// which pays 25 choco per 100 points here.
#include "engine/app/Log.h"
#include "net/CrossPromotionClient.h"
#include "net/CrossPromotionFields.h"
#include "net/CrossPromotionRewardReply.h"
#include "scenes/SceneMainTitle.h"

// First step of a chain: the reply to this report leads to checkReward, whose reply may pay. At
// each step the callback's reference keeps the scene alive until the answer is there.
void SceneMainTitle::sendGameStart() {
    engine::Ptr<SceneMainTitle> self(this);
    CrossPromotionClient::requestGameStart(
        [self](const engine::HttpResponse& response) { self->onHttpRequestCompleted(response); }, self);
}

void SceneMainTitle::onHttpRequestCompleted(const engine::HttpResponse& response) {
    // A failed report ends the chain, so no reward is asked for.
    if (!CrossPromotionClient::logCompletion(response)) return;
    const std::string body = CrossPromotionClient::bodyText(response);
    engine::logDebug("=== D %s", body.c_str());
    // The reply is split into records at '|' and fields at '&' for the log only. Nothing in it
    // decides whether the reward is requested.
    for (const std::string& record : splitFields(body, '|')) {
        engine::logDebug("DATA %s", record.c_str());
        int index = 0;
        for (const std::string& field : splitFields(record, '&')) engine::logDebug("DATA E %d %s", index++, field.c_str());
    }
    checkReward();
}

void SceneMainTitle::checkReward() {
    engine::Ptr<SceneMainTitle> self(this);
    CrossPromotionClient::requestReward(
        [self](const engine::HttpResponse& response) { self->onHttpRequestRewardCompleted(response); }, self);
}

void SceneMainTitle::onHttpRequestRewardCompleted(const engine::HttpResponse& response) {
    if (!CrossPromotionClient::logCompletion(response)) return;
    const RewardReply reply = parseRewardReply(CrossPromotionClient::bodyText(response));
    for (const std::string& record : reply.records) engine::logDebug("DATA %s", record.c_str());
    if (reply.result == RewardReply::Result::Refused) {
        engine::logDebug("EX");
        return;
    }
    // Results without points end here without paying; only unreadable points leave a warning. Both
    // that warning and the log line below read records[1], so the parser must deliver at least two
    // records with BadPoints and Points.
    if (reply.result != RewardReply::Result::Points) {
        if (reply.result == RewardReply::Result::BadPoints)
            engine::log(engine::LogLevel::Warn, "=== reward points \"%s\" refused", reply.records[1].c_str());
        return;
    }
    engine::logDebug("REWARD %s", reply.records[1].c_str());
    const double choco = rewardChoco(reply.points, kRewardChocoPerHundred);
    // Points that convert to no choco add no reward at all.
    if (choco > 0) addReward(0, choco, 0);
}
