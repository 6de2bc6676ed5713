/*
 * Reads the status record, then turns each following record into an app, cutting its texts to
 * their byte limits.
 */
#include "net/CrossPromotionListReply.h"

#include "net/CrossPromotionFields.h"
#include "text/Utf8Cut.h"

namespace {

constexpr size_t kLabelBytes = 300;

}  // namespace

ListReply parseListReply(std::string_view body) {
    ListReply reply;
    const std::vector<std::string> records = splitFields(trimReplyBody(body), '|');
    for (size_t i = 0; i < records.size(); ++i) {
        // Index 0 is the status, so apps occupy 1 to 7 and index 8 stops the loop. A skipped short
        // record still uses up a place.
        if (i > ListReply::kMaxApps) {
            reply.overflow = true;
            return reply;
        }
        reply.records.push_back(records[i]);
        if (i == 0) {
            if (records[0] != "1") return reply;
            reply.ok = true;
            continue;
        }
        const std::vector<std::string> fields = splitFields(records[i], '&');
        if (fields.size() < 4) continue;
        reply.apps.push_back({utf8Prefix(fields[0], kLabelBytes), boundedField(fields[1]), boundedField(fields[2]),
                              utf8Prefix(fields[3], kLabelBytes)});
    }
    return reply;
}
