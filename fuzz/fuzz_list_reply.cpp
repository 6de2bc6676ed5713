// List replies: at most seven apps, app keys and icon names within 99 bytes, nothing after a
// refused status.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "net/CrossPromotionListReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ListReply reply = parseListReply(std::string_view(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(reply.apps.size() <= ListReply::kMaxApps);
    FUZZ_CHECK(reply.records.size() <= ListReply::kMaxApps + 1);
    if (!reply.ok) FUZZ_CHECK(reply.apps.empty());
    for (const PromotedApp& app : reply.apps) {
        FUZZ_CHECK(app.appKey.size() <= 99 && app.icon.size() <= 99);
        FUZZ_CHECK(app.title.size() <= 300 && app.description.size() <= 300);
    }
    return 0;
}
