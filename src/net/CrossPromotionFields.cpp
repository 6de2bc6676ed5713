/*
 * Gives the reply parsers their common text handling: trim the body, split it, then bound or
 * convert single fields. splitFields returns at least one piece, so callers may read index 0
 * unchecked.
 */
#include "net/CrossPromotionFields.h"

#include <cmath>

#include "engine/app/Numbers.h"
#include "text/Utf8Cut.h"

std::vector<std::string> splitFields(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // Empty pieces are kept so positions hold: "1,,5" gives "1", "" and "5".
    for (size_t found = text.find(separator); found != std::string_view::npos; found = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, found - start));
        start = found + 1;
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string boundedField(const std::string& text) { return utf8Prefix(text, kReplyFieldBytes); }

std::optional<double> parseReplyAmount(std::string_view text) {
    const std::optional<double> value = engine::parseDouble(text);
    // NaN passes both range comparisons, so the finite test is needed to refuse it.
    if (!value || !std::isfinite(*value) || *value < 0 || *value > kMaxReplyAmount) return std::nullopt;
    return std::floor(*value);
}

std::string_view trimReplyBody(std::string_view body) {
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r' || body.back() == ' ' || body.back() == '\t'))
        body.remove_suffix(1);
    return body;
}
