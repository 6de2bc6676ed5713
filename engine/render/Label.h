#pragma once
// A text label (UTF-8: Hangul, Kana, Latin), rendered into a texture and drawn like a sprite.
// With a box it wraps at spaces and line breaks and aligns inside the box; without one it is as
// large as its text. Changes are only stored: the text is rendered when the label is next drawn,
// and only if text, font, size, box or alignment changed since; colour and opacity are applied at
// draw time. Its size is measured when asked for (a full box needs no measuring), so labels that
// are never drawn cost no font work.
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    // Nullptr and one log line when the font cannot be opened.
    static Ptr<Label> create(const std::string& text, const std::string& fontFile, float fontSize);
    static Ptr<Label> create(const std::string& text, const std::string& fontFile, float fontSize, Size box,
                             TextHAlignment hAlign, TextVAlignment vAlign = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return m_fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    // (0, 0): no box. A width alone wraps at that width and takes the text's height.
    void setDimensions(Size box);
    Size getDimensions() const { return m_box; }
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }

    // How many times the text was rendered (a render costs tens of microseconds).
    int getRenderCount() const { return m_renders; }
    // The picture as last rendered; nullptr before the first draw.
    Texture* getTexture() const { return m_texture.get(); }

    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

protected:
    Label();
    bool initLabel(const std::string& text, const std::string& fontFile, float fontSize, Size box,
                   TextHAlignment hAlign, TextVAlignment vAlign);
    Size measureContentSize() override;

private:
    void changed();
    int pointSize() const;
    TTF_Font* font() const;
    Size render();  // makes the texture; returns the label's size


    std::string m_text, m_fontFile;
    float m_fontSize = 12;
    Size m_box;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    Ptr<Texture> m_texture;
    bool m_stale = true;  // the texture does not show the current text yet
    int m_renders = 0;
};

}  // namespace engine
