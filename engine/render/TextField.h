#pragma once
// A one-field text input. Shows a grey placeholder while empty. attachWithIME() takes the keyboard
// (SDL text input, so IME composition such as Hangul works); only one field has it at a time.
// The event pump hands it typed text, the composition in progress, backspace and return.
#include <functional>
#include <string>

#include "engine/render/Label.h"

namespace engine {

class TextField : public Node {
public:
    using ChangeCallback = std::function<void(TextField* field)>;

    static Ptr<TextField> create(const std::string& placeholder, const std::string& fontFile, float fontSize);
    static Ptr<TextField> create(const std::string& placeholder, const std::string& fontFile, float fontSize,
                                 Size box, TextHAlignment hAlign);
    ~TextField() override;

    // The field holding the keyboard, or nullptr.
    static TextField* active();
    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return active() == this; }

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    const std::string& getPlaceholder() const { return m_placeholder; }
    void setPlaceholder(const std::string& placeholder);
    // At most this many bytes of UTF-8 (0: no limit); a code point is never cut.
    void setMaxLength(size_t bytes) { m_maxLength = bytes; }
    void setTextColor(Color3B c);
    void setPlaceholderColor(Color3B c);
    // Called after every change of the text.
    void setOnChange(ChangeCallback cb) { m_onChange = std::move(cb); }

    // ---- from the event pump ----------------------------------------------------------------
    void insertText(const std::string& utf8);
    void setComposition(const std::string& utf8);  // text being composed; "" when none
    void deleteBackward();                         // one code point

    void onExit() override;

protected:
    TextField() = default;
    bool initField(const std::string& placeholder, const std::string& fontFile, float fontSize, Size box,
                   TextHAlignment hAlign);

private:
    void refresh();
    void changed();

    Ptr<Label> m_label;
    std::string m_text, m_placeholder, m_composition;
    size_t m_maxLength = 0;
    Size m_box;
    Color3B m_textColor{255, 255, 255};
    Color3B m_placeholderColor{160, 160, 160};
    ChangeCallback m_onChange;
};

}  // namespace engine
