/*
 * Builds typed values and converts them when they are read as another type. Each maker sets the
 * type and the one field that belongs to it, and the readers switch on the type to choose that
 * field. The caller's default is used when text does not parse, when NaN is read as an integer, or
 * when the type matches no case.
 */
#include "engine/store/StoreValue.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/app/Numbers.h"

namespace engine {
namespace {

// Casting a double outside int's range is undefined, so the bounds are tested before the cast:
// 1e12 gives INT_MAX, -2.9 gives -2. NaN compares false with both bounds and needs its own test
// first.
int clampToInt(double v, int def) {
    if (std::isnan(v)) return def;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

int clampToInt(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

StoreValue StoreValue::ofInteger(int64_t v) {
    StoreValue s;
    s.type = Type::Integer;
    s.integer = v;
    return s;
}

StoreValue StoreValue::ofFloat(float v) {
    StoreValue s;
    s.type = Type::Float;
    // Widening to double is exact, so toFloat gives the same float back.
    s.real = v;
    return s;
}

StoreValue StoreValue::ofDouble(double v) {
    StoreValue s;
    s.type = Type::Double;
    s.real = v;
    return s;
}

StoreValue StoreValue::ofBool(bool v) {
    StoreValue s;
    s.type = Type::Bool;
    s.integer = v ? 1 : 0;
    return s;
}

StoreValue StoreValue::ofString(std::string v) {
    StoreValue s;
    s.type = Type::String;
    s.text = std::move(v);
    return s;
}

int StoreValue::toInteger(int def) const {
    switch (type) {
        case Type::Integer:
        case Type::Bool: return clampToInt(integer);
        case Type::Float:
        case Type::Double: return clampToInt(real, def);
        case Type::String: {
            auto n = parseInteger(text);
            return n ? clampToInt(static_cast<int64_t>(*n)) : def;
        }
    }
    return def;
}

double StoreValue::toDouble(double def) const {
    switch (type) {
        case Type::Integer:
        case Type::Bool: return static_cast<double>(integer);
        case Type::Float:
        case Type::Double: return real;
        case Type::String: return parseDouble(text).value_or(def);
    }
    return def;
}

float StoreValue::toFloat(float def) const {
    if (type == Type::String && !parseDouble(text)) return def;
    return static_cast<float>(toDouble(def));
}

bool StoreValue::toBool(bool def) const {
    switch (type) {
        case Type::Integer:
        case Type::Bool: return integer != 0;
        case Type::Float:
        case Type::Double: return real != 0;
        case Type::String:
            // The words match in lower case only; other text is judged as a number, and what does
            // not parse gives the default.
            if (text == "true") return true;
            if (text == "false") return false;
            if (auto n = parseDouble(text)) return *n != 0;
            return def;
    }
    return def;
}

std::string StoreValue::toString(const std::string& def) const {
    char buffer[64];
    switch (type) {
        case Type::String: return text;
        case Type::Integer: std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(integer)); return buffer;
        case Type::Bool: return integer ? "true" : "false";
        // Nine significant digits are enough to read the same float back, and seventeen for a
        // double: 0.1f is written as "0.100000001".
        case Type::Float: std::snprintf(buffer, sizeof buffer, "%.9g", real); return buffer;
        case Type::Double: std::snprintf(buffer, sizeof buffer, "%.17g", real); return buffer;
    }
    return def;
}

}  // namespace engine
