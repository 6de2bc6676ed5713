#include "text/Utf8Cut.h"

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string utf8Prefix(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t end = maxBytes;
    // A cut before a continuation byte would leave half a character behind.
    while (end > 0 && isContinuationByte(text[end])) --end;
    return text.substr(0, end);
}
