#include "engine/text/LineBreak.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <map>
#include <memory>

namespace engine {
namespace {

bool isHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF);
}

// The middle dot (U+30FB) separates Katakana words: it is not part of the run.
bool isKatakana(char32_t c) {
    return (c >= 0x30A1 && c <= 0x30FF && c != 0x30FB) || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0xFF66 && c <= 0xFF9F);
}

bool isLatinLetterOrDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A Korean word is Hangul with the digits and letters written against it ("30개"); a Katakana
// word is a run of Katakana (with its "ー" and small letters).
bool sameWord(char32_t a, char32_t b) {
    const bool hangulWord = (isHangul(a) || isLatinLetterOrDigit(a)) && (isHangul(b) || isLatinLetterOrDigit(b)) &&
                            (isHangul(a) || isHangul(b));
    return hangulWord || (isKatakana(a) && isKatakana(b));
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length in bytes of the character starting at `at` (1 for a stray byte).
size_t charLength(std::string_view s, size_t at) {
    size_t n = 1;
    while (at + n < s.size() && isContinuation(static_cast<unsigned char>(s[at + n]))) ++n;
    return n;
}

char32_t decodeAt(std::string_view s, size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    const size_t n = charLength(s, at);
    if (n == 1) return lead;
    char32_t c = lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[at + k]) & 0x3F);
    return c;
}

// The start of the character whose last byte is at `at`.
size_t charStartBefore(std::string_view s, size_t at) {
    while (at > 0 && isContinuation(static_cast<unsigned char>(s[at]))) --at;
    return at;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string_view withoutLineFeed(std::string_view s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == '\v' || s.back() == '\f'))
        s.remove_suffix(1);
    return s;
}


// One line-break iterator per language, made once per thread (making one costs far more than
// using it). Japanese uses the strict rules: no line starts with a small Kana or "ー".
icu::BreakIterator* lineIterator(const std::string& languageCode) {
    thread_local std::map<std::string, std::unique_ptr<icu::BreakIterator>> iterators;
    auto it = iterators.find(languageCode);
    if (it == iterators.end()) {
        const std::string locale = languageCode == "ja" ? "ja@lb=strict" : languageCode;
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createLineInstance(icu::Locale::createFromName(locale.c_str()), status));
        if (U_FAILURE(status)) made.reset();
        it = iterators.emplace(languageCode, std::move(made)).first;
    }
    return it->second.get();
}

}  // namespace

std::vector<LineBreakKind> lineBreaks(std::string_view text, const std::string& languageCode) {
    if (text.empty()) return {};
    std::vector<LineBreakKind> kinds(text.size(), LineBreakKind::None);
    kinds.back() = LineBreakKind::Mandatory;
    icu::BreakIterator* iterator = lineIterator(languageCode);
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (!iterator || U_FAILURE(status)) {
        // Without the rules, lines end only at line feeds.
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') kinds[i] = LineBreakKind::Mandatory;
        utext_close(utext);
        return kinds;
    }
    iterator->setText(utext, status);
    // A boundary at byte p means a line may start there: the byte before it ends the line.
    for (int32_t p = iterator->following(0); p != icu::BreakIterator::DONE; p = iterator->next()) {
        const auto end = static_cast<size_t>(p) - 1;
        if (end >= text.size()) break;
        if (iterator->getRuleStatus() >= UBRK_LINE_HARD) kinds[end] = LineBreakKind::Mandatory;
        else if (!(end + 1 < text.size() && sameWord(decodeAt(text, charStartBefore(text, end)), decodeAt(text, end + 1))))
            kinds[end] = LineBreakKind::Allowed;
    }
    kinds.back() = LineBreakKind::Mandatory;
    // The iterator works on a shallow copy: it is not used again before the next text is set.
    utext_close(utext);
    return kinds;
}

std::vector<std::string> wrapLines(std::string_view text, const std::string& languageCode, int maxWidth,
                                   const TextWidth& width) {
    std::vector<std::string> lines;
    std::string line;
    auto fits = [&](std::string_view s) { return maxWidth <= 0 || width(trimRight(s)) <= maxWidth; };
    auto flush = [&] {
        lines.emplace_back(trimRight(line));
        line.clear();
    };
    auto place = [&](std::string_view piece) {
        if (fits(line + std::string(piece))) {
            line += piece;
            return;
        }
        if (!line.empty()) flush();
        if (fits(piece)) {
            line = piece;
            return;
        }
        // Wider than a line on its own: as many characters on each line as fit, at least one.
        for (size_t at = 0; at < piece.size();) {
            const std::string_view ch = piece.substr(at, charLength(piece, at));
            if (!line.empty() && !fits(line + std::string(ch))) flush();
            line += ch;
            at += ch.size();
        }
    };
    const std::vector<LineBreakKind> kinds = lineBreaks(text, languageCode);
    size_t start = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == LineBreakKind::None) continue;
        const std::string_view piece = text.substr(start, i + 1 - start);
        start = i + 1;
        if (kinds[i] == LineBreakKind::Allowed) {
            place(piece);
            continue;
        }
        place(withoutLineFeed(piece));
        flush();
    }
    return lines;
}

}  // namespace engine
