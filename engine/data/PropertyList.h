#pragma once
// A value from an XML property list: dictionary, array, string, number (integer or real), bool.
// Loading never throws: a missing, truncated or malformed file yields an empty dictionary and
// one log line naming the file.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type { None, Dict, Array, String, Integer, Real, Bool };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    static PlistValue makeDict(Dict d);
    static PlistValue makeArray(Array a);
    static PlistValue makeString(std::string s);
    static PlistValue makeInteger(long long v);
    static PlistValue makeReal(double v);
    static PlistValue makeBool(bool v);

    Type type() const { return m_type; }
    bool isDict() const { return m_type == Type::Dict; }
    bool isArray() const { return m_type == Type::Array; }
    bool isNone() const { return m_type == Type::None; }

    // Lenient readers: a string holding a number reads as that number; wrong types give `def`.
    const std::string& asString() const;  // "" unless a string
    double asDouble(double def = 0) const;
    long long asInt(long long def = 0) const;
    bool asBool(bool def = false) const;
    const Dict& asDict() const;    // empty unless a dictionary
    const Array& asArray() const;  // empty unless an array

    // Dictionary lookup; a None value when absent or not a dictionary.
    const PlistValue& operator[](const std::string& key) const;
    bool has(const std::string& key) const;

private:
    Type m_type = Type::None;
    std::string m_string;
    double m_real = 0;
    long long m_int = 0;
    bool m_bool = false;
    std::shared_ptr<Dict> m_dict;
    std::shared_ptr<Array> m_array;
};

// Parses XML text (the root is usually a <dict>). Empty dictionary + log line on failure.
PlistValue parsePlist(const std::string& xml, const std::string& nameForLog);
// Loads an asset by relative path through FileUtils, or an absolute path.
PlistValue loadPlistFile(const std::string& path);

}  // namespace engine
