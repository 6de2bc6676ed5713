#include "state/StoreKeys.h"

#include <cstdio>

namespace store_keys {

std::string indexed(const char* pattern, int index) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, index);
    return buffer;
}

void writeInt(const std::string& key, int value) {
    store()->setIntegerForKey(key, value);
    store()->flush();
}

void writeFloat(const std::string& key, float value) {
    store()->setFloatForKey(key, value);
    store()->flush();
}

void writeDouble(const std::string& key, double value) {
    store()->setDoubleForKey(key, value);
    store()->flush();
}

}  // namespace store_keys
