#pragma once
// Store key spelling and the write-and-flush helpers the player state uses.
#include <string>

#include "engine/store/Store.h"

namespace store_keys {

// A key pattern with one "%d" filled with the index in plain decimal.
std::string indexed(const char* pattern, int index);

inline engine::Store* store() { return engine::Store::getInstance(); }

void writeInt(const std::string& key, int value);
void writeFloat(const std::string& key, float value);
void writeDouble(const std::string& key, double value);

}  // namespace store_keys
