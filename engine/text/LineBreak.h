#pragma once
// Line breaking for wrapped text: where a line may end follows the Unicode line-breaking rules
// (ICU, strict for Japanese), so no line starts with "！", "。", "、" or "ー" and Latin words stay
// whole. On top of them a run of Hangul (with the digits and letters against it) or of Katakana
// counts as one word (Korean is written with spaces between words; a Katakana run is one loan
// word): it is broken only when it alone is wider than the line.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LineBreakKind { None, Allowed, Mandatory };

// One entry per byte of `text`: whether a line may (or must) end after that byte. A byte inside a
// character is None; the last byte is always Mandatory. `languageCode` is "ko", "ja", "en", ...
std::vector<LineBreakKind> lineBreaks(std::string_view text, const std::string& languageCode);

// Width in pixels of a piece of text, as the font would draw it.
using TextWidth = std::function<int(std::string_view)>;

// The lines of `text` when each may be at most `maxWidth` wide: greedy at the allowed breaks,
// always at line feeds; spaces at the end of a line are dropped. A piece wider than a whole line
// is cut between characters. maxWidth <= 0 breaks only at line feeds.
std::vector<std::string> wrapLines(std::string_view text, const std::string& languageCode, int maxWidth,
                                   const TextWidth& width);

}  // namespace engine
