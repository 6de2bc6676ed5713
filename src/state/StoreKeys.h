#pragma once
// Store key spelling and the store the player state writes to.
#include <string>

#include "engine/store/Store.h"

namespace store_keys {

// A key pattern with one "%d" filled with the index in plain decimal.
std::string indexed(const char* pattern, int index);

inline engine::Store* store() { return engine::Store::getInstance(); }

}  // namespace store_keys
