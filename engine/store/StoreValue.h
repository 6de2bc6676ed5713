#pragma once
// One stored value with the type it was set as; reads of another type convert sensibly
// (an integer read as double gives the number, a double read as integer is truncated).
#include <cstdint>
#include <string>

namespace engine {

struct StoreValue {
    // Numbers as they appear in the database's type column; never renumber.
    enum class Type : int { Integer = 0, Float = 1, Double = 2, Bool = 3, String = 4 };

    Type type = Type::Integer;
    int64_t integer = 0;  // Integer and Bool
    double real = 0;      // Float and Double
    std::string text;     // String

    static StoreValue ofInteger(int64_t v);
    static StoreValue ofFloat(float v);
    static StoreValue ofDouble(double v);
    static StoreValue ofBool(bool v);
    static StoreValue ofString(std::string v);

    int toInteger(int def) const;
    float toFloat(float def) const;
    double toDouble(double def) const;
    bool toBool(bool def) const;
    std::string toString(const std::string& def) const;
};

}  // namespace engine
