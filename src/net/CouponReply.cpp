/*
 * Sorts a trimmed coupon reply by its first comma-separated field and reads amounts only for
 * status "1". An empty body keeps the default result.
 */
#include "net/CouponReply.h"

#include <string>
#include <vector>

#include "net/CrossPromotionFields.h"

CouponReply parseCouponReply(std::string_view body) {
    CouponReply reply;
    body = trimReplyBody(body);
    if (body.empty()) return reply;
    const std::vector<std::string> fields = splitFields(body, ',');
    if (fields[0] == "2") {
        reply.result = CouponReply::Result::AlreadyUsed;
    } else if (fields[0] == "3") {
        reply.result = CouponReply::Result::SameKind;
    } else if (fields[0] != "1") {
        reply.result = CouponReply::Result::Invalid;
    } else {
        // Set before the checks so that both early returns report it. Amounts are stored only once
        // all three parse: "1,2,500,10,x" leaves them all zero.
        reply.result = CouponReply::Result::Incomplete;
        if (fields.size() < 5) return reply;
        const auto coin = parseReplyAmount(fields[2]), choco = parseReplyAmount(fields[3]),
                   stone = parseReplyAmount(fields[4]);
        if (!coin || !choco || !stone) return reply;
        reply.result = CouponReply::Result::Paid;
        reply.coin = *coin;
        reply.choco = *choco;
        reply.stone = *stone;
    }
    return reply;
}
