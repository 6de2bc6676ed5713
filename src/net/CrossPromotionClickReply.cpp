/*
 * Splits the trimmed reply at '|', keeps every record for the log, and passes on a link only after
 * isWebLink accepts it.
 */
#include "net/CrossPromotionClickReply.h"

#include "net/CrossPromotionFields.h"

namespace {

bool isWebLink(const std::string& link) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = scheme;
        if (link.size() > prefix.size() && link.compare(0, prefix.size(), prefix) == 0) {
            const char first = link[prefix.size()];
            return first != '/' && first != '?' && first != '#';
        }
    }
    return false;
}

}  // namespace

ClickReply parseClickReply(std::string_view body) {
    ClickReply reply;
    reply.records = splitFields(trimReplyBody(body), '|');
    if (reply.records[0] != "1") return reply;
    if (reply.records.size() < 2) {
        reply.result = ClickReply::Result::NoLink;
        return reply;
    }
    reply.result = isWebLink(reply.records[1]) ? ClickReply::Result::Link : ClickReply::Result::NotWeb;
    if (reply.result == ClickReply::Result::Link) reply.link = reply.records[1];
    return reply;
}
