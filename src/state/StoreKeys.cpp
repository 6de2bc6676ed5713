#include "state/StoreKeys.h"

#include <cstdio>
#include <string_view>

namespace store_keys {
namespace {

// A store holds a game once "saved" is set; until then it holds at most settings and rewards
// taken on the title, and must not take the place of a backup that holds a game.
const bool kContentKeySet = (engine::Store::setContentKey("saved"), true);

}  // namespace

std::string indexed(const char* pattern, int index) {
    // Keys are spelled for every store write: a pattern whose only '%' is the "%d" is filled in
    // without a format pass.
    const std::string_view text(pattern);
    const size_t mark = text.find('%');
    if (mark != std::string_view::npos && text.compare(mark, 2, "%d") == 0 &&
        text.find('%', mark + 1) == std::string_view::npos) {
        std::string key(text.substr(0, mark));
        key += std::to_string(index);
        key += text.substr(mark + 2);
        return key;
    }
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, index);
    return buffer;
}

}  // namespace store_keys
