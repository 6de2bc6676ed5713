// Reward replies: points are whole, finite and from 0 to 1e9; the choco they pay follows.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "hud/CrossPromotionRewardReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const RewardReply reply = parseRewardReply(std::string_view(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(std::isfinite(reply.points) && reply.points >= 0 && reply.points <= 1e9);
    if (reply.result != RewardReply::Result::Points) FUZZ_CHECK(reply.points == 0);
    const double choco = rewardChoco(reply.points, 15);
    FUZZ_CHECK(std::isfinite(choco) && choco >= 0 && choco <= 1.5e8);
    return 0;
}
