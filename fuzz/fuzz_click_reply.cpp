// Click replies: a link handed on is always http or https.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "net/CrossPromotionClickReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ClickReply reply = parseClickReply(std::string_view(reinterpret_cast<const char*>(data), size));
    if (reply.result == ClickReply::Result::Link)
        FUZZ_CHECK(reply.link.rfind("http://", 0) == 0 || reply.link.rfind("https://", 0) == 0);
    else FUZZ_CHECK(reply.link.empty());
    return 0;
}
