/*
 * Sorts a reward reply by its status and amount, and turns points into choco.
 */
#include "hud/CrossPromotionRewardReply.h"

#include <cmath>

#include "hud/CrossPromotionFields.h"

RewardReply parseRewardReply(std::string_view body) {
    RewardReply reply;
    reply.records = splitFields(trimReplyBody(body), '|');
    if (reply.records[0] != "1") return reply;
    if (reply.records.size() < 2) {
        reply.result = RewardReply::Result::NoPoints;
        return reply;
    }
    const auto points = parseReplyAmount(reply.records[1]);
    reply.result = points ? RewardReply::Result::Points : RewardReply::Result::BadPoints;
    reply.points = points.value_or(0);
    return reply;
}

// Floors before multiplying, so 250 points at 15 per hundred give 2 * 15 = 30, not 37.5.
double rewardChoco(double points, int perHundred) { return std::floor(points / 100) * perHundred; }
