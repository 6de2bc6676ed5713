/*
 * Reads the status and points of a reward reply and converts points to choco. Points stay 0 unless
 * the result is Points.
 */
#include "net/CrossPromotionRewardReply.h"

#include <cmath>

#include "net/CrossPromotionFields.h"

RewardReply parseRewardReply(std::string_view body) {
    RewardReply reply;
    reply.records = splitFields(trimReplyBody(body), '|');
    if (reply.records[0] != "1") return reply;
    if (reply.records.size() < 2) {
        reply.result = RewardReply::Result::NoPoints;
        return reply;
    }
    const auto points = parseRewardPoints(reply.records[1]);
    reply.result = points ? RewardReply::Result::Points : RewardReply::Result::BadPoints;
    reply.points = points.value_or(0);
    return reply;
}

std::optional<double> parseRewardPoints(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double points = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        points = points * 10 + (c - '0');
        // Checked after each digit, so a very long number stops early instead of growing out of
        // range.
        if (points > kMaxRewardPoints) return std::nullopt;
    }
    return points;
}

// Leftover points earn nothing: 250 points at 3 per hundred give 6.
double rewardChoco(double points, int perHundred) { return std::floor(points / 100) * perHundred; }
