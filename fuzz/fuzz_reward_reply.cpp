// Reward replies: points are whole and from 0 to a million; the choco they pay follows.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "net/CrossPromotionRewardReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const RewardReply reply = parseRewardReply(std::string_view(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(reply.points >= 0 && reply.points <= kMaxRewardPoints && reply.points == std::floor(reply.points));
    if (reply.result != RewardReply::Result::Points) FUZZ_CHECK(reply.points == 0);
    const double choco = rewardChoco(reply.points, 15);
    FUZZ_CHECK(choco >= 0 && choco <= 15 * kMaxRewardPoints / 100);
    return 0;
}
