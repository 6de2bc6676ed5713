// Coupon replies: never crash; a paid reply carries whole, finite amounts from 0 to 1e9.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "net/CouponReply.h"

namespace {

bool sane(double amount) { return std::isfinite(amount) && amount >= 0 && amount <= 1e9 && amount == std::floor(amount); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CouponReply reply = parseCouponReply(std::string_view(reinterpret_cast<const char*>(data), size));
    if (reply.result == CouponReply::Result::Paid) FUZZ_CHECK(sane(reply.coin) && sane(reply.choco) && sane(reply.stone));
    else FUZZ_CHECK(reply.coin == 0 && reply.choco == 0 && reply.stone == 0);
    return 0;
}
