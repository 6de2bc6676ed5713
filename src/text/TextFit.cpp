#include "text/TextFit.h"

#include "engine/render/Label.h"

namespace {

float wrappedHeight(const std::string& text, const std::string& font, float size, float width) {
    auto label = engine::Label::create(text, font, size, {width, 0}, engine::TextHAlignment::Left);
    return label ? label->getContentSize().height : 0;
}

// The start of the UTF-8 character that holds byte `at`.
size_t characterStart(const std::string& text, size_t at) {
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

}  // namespace

std::string fitToLines(const std::string& text, const std::string& font, float size, float width, int lines) {
    const float oneLine = wrappedHeight("Ag", font, size, width);
    const float room = oneLine * static_cast<float>(lines) + oneLine / 2;
    if (text.empty() || oneLine <= 0 || wrappedHeight(text, font, size, width) <= room) return text;
    // The longest start of the text that fits with the mark after it.
    size_t fits = 0, tooLong = text.size();
    while (tooLong - fits > 1) {
        const size_t mid = characterStart(text, (fits + tooLong) / 2);
        if (mid <= fits) break;
        if (wrappedHeight(text.substr(0, mid) + "...", font, size, width) <= room) fits = mid;
        else tooLong = mid;
    }
    return text.substr(0, fits) + "...";
}
