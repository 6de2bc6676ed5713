#include "engine/app/Numbers.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace engine {
namespace {

locale_t cLocale() {
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

bool isNumberStart(char c) {
    return c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9');
}

}  // namespace

std::optional<long long> parseInteger(std::string_view text) {
    // from_chars takes no leading '+'; accept one as outside text often carries it.
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() == '-') return std::nullopt;
    }
    long long value = 0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    if (ec != std::errc() || ptr != end || digits.empty()) return std::nullopt;
    return value;
}

std::optional<double> parseDouble(std::string_view text) {
    // strtod also takes leading spaces, "inf", "nan" and hex; insist on a plain decimal start.
    if (text.empty() || !isNumberStart(text.front())) return std::nullopt;
    for (char c : text) {
        if (c == 'x' || c == 'X' || c == 'n' || c == 'N' || c == 'i' || c == 'I') return std::nullopt;
    }
    std::string copy(text);
    char* end = nullptr;
    errno = 0;
    double value = strtod_l(copy.c_str(), &end, cLocale());
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    if (errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace engine
