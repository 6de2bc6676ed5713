/*
 * Builds property list values and reads them back leniently. Each make function sets m_type
 * together with the member that belongs to it, and the accessors go by m_type, so a value of
 * another type gives the caller's default or a shared empty object instead of an error.
 */
#include <cmath>

#include "engine/app/Numbers.h"
#include "engine/data/PropertyList.h"

namespace engine {
namespace {

// These are returned by reference, so they have to outlive every call; a local empty object would
// dangle.
const std::string kEmptyString;
const PlistValue::Dict kEmptyDict;
const PlistValue::Array kEmptyArray;
const PlistValue kNone;

}  // namespace

PlistValue PlistValue::makeDict(Dict d) {
    PlistValue v;
    v.m_type = Type::Dict;
    v.m_dict = std::make_shared<Dict>(std::move(d));
    return v;
}

PlistValue PlistValue::makeArray(Array a) {
    PlistValue v;
    v.m_type = Type::Array;
    v.m_array = std::make_shared<Array>(std::move(a));
    return v;
}

PlistValue PlistValue::makeString(std::string s) {
    PlistValue v;
    v.m_type = Type::String;
    v.m_string = std::move(s);
    return v;
}

PlistValue PlistValue::makeInteger(long long value) {
    PlistValue v;
    v.m_type = Type::Integer;
    v.m_int = value;
    return v;
}

PlistValue PlistValue::makeReal(double value) {
    PlistValue v;
    v.m_type = Type::Real;
    v.m_real = value;
    return v;
}

PlistValue PlistValue::makeBool(bool value) {
    PlistValue v;
    v.m_type = Type::Bool;
    v.m_bool = value;
    return v;
}

const std::string& PlistValue::asString() const { return m_type == Type::String ? m_string : kEmptyString; }

double PlistValue::asDouble(double def) const {
    switch (m_type) {
        case Type::Integer: return static_cast<double>(m_int);
        case Type::Real: return m_real;
        case Type::String: return parseDouble(m_string).value_or(def);
        // A Bool does not count as a number and gives the default, as do containers.
        default: return def;
    }
}

long long PlistValue::asInt(long long def) const {
    switch (m_type) {
        case Type::Integer: return m_int;
        // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2. The bound lies just under
        // 2^63, beyond which the conversion is undefined.
        case Type::Real:
            // Out-of-range reals have no integer value.
            if (std::isfinite(m_real) && std::fabs(m_real) < 9.2e18) return static_cast<long long>(m_real);
            return def;
        case Type::String: {
            // Tried as an integer first, because a double would round long values:
            // 9007199254740993 would become 9007199254740992. Text such as 2.5 falls through and
            // gives 2.
            if (auto n = parseInteger(m_string)) return *n;
            auto d = parseDouble(m_string);
            return d && std::fabs(*d) < 9.2e18 ? static_cast<long long>(*d) : def;
        }
        default: return def;
    }
}

bool PlistValue::asBool(bool def) const {
    switch (m_type) {
        case Type::Bool: return m_bool;
        case Type::Integer: return m_int != 0;
        case Type::Real: return m_real != 0;
        case Type::String:
            // The words match in this exact case only. Other text is tried as a number, so 0.5 is
            // true and 0 is false.
            if (m_string == "true" || m_string == "YES") return true;
            if (m_string == "false" || m_string == "NO") return false;
            if (auto d = parseDouble(m_string)) return *d != 0;
            return def;
        default: return def;
    }
}

const PlistValue::Dict& PlistValue::asDict() const { return m_type == Type::Dict ? *m_dict : kEmptyDict; }

const PlistValue::Array& PlistValue::asArray() const { return m_type == Type::Array ? *m_array : kEmptyArray; }

const PlistValue& PlistValue::operator[](const std::string& key) const {
    // A missing key or a value that is no dictionary gives kNone, so lookups such as v["a"]["b"]
    // can be chained without checks.
    if (m_type != Type::Dict) return kNone;
    auto it = m_dict->find(key);
    return it == m_dict->end() ? kNone : it->second;
}

bool PlistValue::has(const std::string& key) const { return m_type == Type::Dict && m_dict->count(key) > 0; }

}  // namespace engine
