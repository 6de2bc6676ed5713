#include "state/StoreKeys.h"

#include <cstdio>

namespace store_keys {
namespace {

// A store holds a game once "saved" is set; until then it holds at most settings and rewards
// taken on the title, and must not take the place of a backup that holds a game.
const bool kContentKeySet = (engine::Store::setContentKey("saved"), true);

}  // namespace

std::string indexed(const char* pattern, int index) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, index);
    return buffer;
}

}  // namespace store_keys
