#pragma once
// The reward reply of the cross-promotion network: "1|points".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RewardReply {
    enum class Result { Refused, NoPoints, BadPoints, Points };
    std::vector<std::string> records;  // for the log
    Result result = Result::Refused;   // Refused: status not "1"; NoPoints: only the status
    double points = 0;                 // Points: 0 to kMaxRewardPoints
};

// No install campaign pays more than this in one reply; a larger figure is not believed.
constexpr double kMaxRewardPoints = 1000000;

RewardReply parseRewardReply(std::string_view body);
// Points as the network writes them: decimal digits only (no sign, exponent, fraction or
// spaces), at most kMaxRewardPoints; otherwise nothing.
std::optional<double> parseRewardPoints(std::string_view text);
// Choco for `points`: `perHundred` for every whole hundred.
double rewardChoco(double points, int perHundred);
