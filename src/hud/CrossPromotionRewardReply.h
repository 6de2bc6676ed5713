#pragma once
// The reward reply of the cross-promotion network: "1|points".
#include <string>
#include <string_view>
#include <vector>

struct RewardReply {
    enum class Result { Refused, NoPoints, BadPoints, Points };
    std::vector<std::string> records;  // for the log
    Result result = Result::Refused;   // Refused: status not "1"; NoPoints: only the status
    double points = 0;                 // Points: whole, finite, 0 to 1e9
};

RewardReply parseRewardReply(std::string_view body);
// Choco for `points`: `perHundred` for every whole hundred.
double rewardChoco(double points, int perHundred);
