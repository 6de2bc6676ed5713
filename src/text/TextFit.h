#pragma once
// Texts from outside (the cross-promotion list) fitted to the lines their place holds: cut on a
// character boundary with "..." when they would wrap to more lines.
#include <string>

// `text` as drawn in `font` at `size` wrapped at `width`, cut so it takes at most `lines` lines.
std::string fitToLines(const std::string& text, const std::string& font, float size, float width, int lines);
