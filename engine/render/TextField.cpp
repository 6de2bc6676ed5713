/*
 * Edits a UTF-8 string and mirrors it into a child label, with at most one field holding SDL text
 * input at a time. Committed text and the composition in progress are kept apart and joined for
 * display. Edits to the text go through changed(), which redraws before it calls the listener;
 * composition, colour and placeholder updates just redraw.
 */
#include "engine/render/TextField.h"

#include <SDL.h>

namespace engine {
namespace {

// Not an owning pointer: the destructor and detachWithIME() clear it, so it does not outlive its
// field.
TextField* g_active = nullptr;

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The longest prefix of `s` of at most `bytes` bytes that ends on a code point boundary.
size_t utf8Prefix(const std::string& s, size_t bytes) {
    // This also keeps s[bytes] below in range. With two 3-byte characters and a limit of 4, s[4]
    // is a continuation byte and s[3] is not, so the result is 3.
    if (bytes >= s.size()) return s.size();
    while (bytes > 0 && isContinuationByte(s[bytes])) --bytes;
    return bytes;
}

}  // namespace

Ptr<TextField> TextField::create(const std::string& placeholder, const std::string& fontFile, float fontSize) {
    return create(placeholder, fontFile, fontSize, Size(), TextHAlignment::Left);
}

Ptr<TextField> TextField::create(const std::string& placeholder, const std::string& fontFile, float fontSize,
                                 Size box, TextHAlignment hAlign) {
    Ptr<TextField> field = adopt(new TextField());
    if (!field->initField(placeholder, fontFile, fontSize, box, hAlign)) return nullptr;
    return field;
}

bool TextField::initField(const std::string& placeholder, const std::string& fontFile, float fontSize, Size box,
                          TextHAlignment hAlign) {
    m_label = Label::create(placeholder, fontFile, fontSize, box, hAlign, TextVAlignment::Center);
    if (!m_label) return false;
    m_placeholder = placeholder;
    m_box = box;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    addChild(m_label);
    refresh();
    return true;
}

TextField::~TextField() {
    if (g_active == this) {
        g_active = nullptr;
        SDL_StopTextInput();
    }
}

TextField* TextField::active() { return g_active; }

void TextField::attachWithIME() {
    if (g_active == this) return;
    g_active = this;
    SDL_StartTextInput();
}

void TextField::detachWithIME() {
    if (g_active != this) return;
    g_active = nullptr;
    // An unfinished composition is dropped, not added to the text.
    m_composition.clear();
    SDL_StopTextInput();
    refresh();
}

void TextField::onExit() {
    detachWithIME();
    Node::onExit();
}

void TextField::setString(const std::string& text) {
    const std::string limited = m_maxLength ? text.substr(0, utf8Prefix(text, m_maxLength)) : text;
    if (limited == m_text) return;
    m_text = limited;
    changed();
}

void TextField::setPlaceholder(const std::string& placeholder) {
    m_placeholder = placeholder;
    refresh();
}

void TextField::setTextColor(Color3B c) {
    m_textColor = c;
    refresh();
}

void TextField::setPlaceholderColor(Color3B c) {
    m_placeholderColor = c;
    refresh();
}

void TextField::insertText(const std::string& utf8) {
    m_composition.clear();
    std::string add = utf8;
    if (m_maxLength) {
        // The text can already exceed a limit lowered later, and the unsigned subtraction would
        // wrap: 10 bytes held against a limit of 8 gives room 0.
        const size_t room = m_text.size() < m_maxLength ? m_maxLength - m_text.size() : 0;
        add.resize(utf8Prefix(add, room));
    }
    if (add.empty()) {
        // The text is unchanged, but the composition just cleared must still leave the label.
        refresh();
        return;
    }
    m_text += add;
    changed();
}

void TextField::setComposition(const std::string& utf8) {
    m_composition = utf8;
    refresh();
}

void TextField::deleteBackward() {
    // While composing, the input method consumes backspace itself.
    if (m_text.empty() || !m_composition.empty()) return;
    // Steps back from the last byte to the start of its code point: for "a" plus a 3-byte
    // character, end goes 3, 2, 1 and "a" remains.
    size_t end = m_text.size() - 1;
    while (end > 0 && isContinuationByte(m_text[end])) --end;
    m_text.erase(end);
    changed();
}

void TextField::changed() {
    refresh();
    if (m_onChange) {
        // Holds a reference during the callback, which may drop the last one held elsewhere.
        Ptr<Node> keep(this);
        m_onChange(this);
    }
}

void TextField::refresh() {
    const bool empty = m_text.empty() && m_composition.empty();
    m_label->setString(empty ? m_placeholder : m_text + m_composition);
    m_label->setColor(empty ? m_placeholderColor : m_textColor);
    const Size size = m_label->getContentSize();
    setContentSize(size);
    m_label->setPosition(size.width / 2, size.height / 2);
}

}  // namespace engine
