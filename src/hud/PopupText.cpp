/*
 * Turns numbers into popup text: fillNumber() copies a text and replaces its first %f or %d,
 * clockText() formats a time.
 */
#include "hud/PopupText.h"

#include <cctype>
#include <cstdio>

namespace {

constexpr int kMaxPrecision = 6;

}  // namespace

// A value of 9.6 in "%0.0f seconds left" gives "10 seconds left".
std::string fillNumber(const std::string& text, double value) {
    std::string out;
    bool filled = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // %[digits][.digits](f|d): the precision is the only part that shapes the number.
        size_t j = i + 1;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        int precision = 6;
        if (j < text.size() && text[j] == '.') {
            precision = 0;
            ++j;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
                // Stops growing once past the limit, so a long run of digits cannot overflow:
                // ".123" stops at 12 and is then cut to 6.
                if (precision <= kMaxPrecision) precision = precision * 10 + (text[j] - '0');
                ++j;
            }
        }
        // Only the percent sign is copied here; the characters after it pass through the loop as
        // plain text.
        if (filled || j >= text.size() || (text[j] != 'f' && text[j] != 'd')) {
            out += text[i];
            continue;
        }
        if (text[j] == 'd') precision = 0;
        if (precision > kMaxPrecision) precision = kMaxPrecision;
        char number[64];
        std::snprintf(number, sizeof number, "%.*f", precision, value);
        out += number;
        filled = true;
        i = j;
    }
    return out;
}

std::string clockText(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    // 3725 gives 01:02:05; hours do not wrap at 24.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}
