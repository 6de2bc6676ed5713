#pragma once
// The coupon server's reply: "1,kind,coin,choco,stone" paid, "2" already used, "3" a coupon of
// the same kind was used; anything else is not a valid code.
#include <string_view>

struct CouponReply {
    enum class Result { Failed, Paid, AlreadyUsed, SameKind, Incomplete, Invalid };
    Result result = Result::Failed;  // Failed: an empty body
    // Paid: whole amounts from 0 to 1e9. A "1" with fewer than five fields, or with an amount that
    // is not such a number (NaN, infinite, negative, too large), is Incomplete.
    double coin = 0, choco = 0, stone = 0;
};

CouponReply parseCouponReply(std::string_view body);
