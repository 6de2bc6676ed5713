/*
 * Draws a string as a texture that is rendered only when needed. Setters store the new value and
 * call changed(), which marks the texture stale and either takes the size from the box or leaves
 * it to be measured. measureContentSize() avoids rendering where the font's metrics are enough.
 * Otherwise render() breaks the text into lines, rasterises them and, if the box has a width,
 * places them in a surface of the box's size. draw() renders first if the texture is still stale,
 * so several changes between two draws can cost a single render.
 */
#include "engine/render/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Language.h"
#include "engine/app/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/text/LineBreak.h"

namespace engine {
namespace {

// The returned constants also serve as the mode of alignOffset(): left is 0, centre 1 and right 2.
int wrappedAlign(TextHAlignment a) {
    switch (a) {
        case TextHAlignment::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case TextHAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextHAlignment::Left: break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// The text with a line feed at every place a line of at most `maxWidth` pixels ends.
std::string brokenIntoLines(TTF_Font* f, const std::string& text, int maxWidth) {
    const TextWidth width = [f](std::string_view piece) {
        int w = 0, h = 0;
        // TTF_SizeUTF8 needs a terminated string, which a string_view does not promise, hence the
        // copy. A piece that cannot be measured counts as 0 wide.
        const std::string s(piece);
        return TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0 ? w : 0;
    };
    std::string out;
    bool first = true;
    for (const std::string& line : wrapLines(text, languageCode(currentLanguage()), maxWidth, width)) {
        if (!first) out += '\n';
        out += line;
        first = false;
    }
    return out;
}

// Where a run of `inner` pixels starts inside `outer`.
int alignOffset(int outer, int inner, int mode) {
    // A run of 120 in 200 starts at 40 when centred and at 80 for mode 2. If the run is longer
    // than the space the offset is negative: 240 in 200 gives -20 centred, which cuts both ends.
    if (mode == 1) return (outer - inner) / 2;
    if (mode == 2) return outer - inner;
    return 0;
}

}  // namespace

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

Ptr<Label> Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
    return create(text, fontFile, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

Ptr<Label> Label::create(const std::string& text, const std::string& fontFile, float fontSize, Size box,
                         TextHAlignment hAlign, TextVAlignment vAlign) {
    Ptr<Label> label = adopt(new Label());
    if (!label->initLabel(text, fontFile, fontSize, box, hAlign, vAlign)) return nullptr;
    return label;
}

bool Label::initLabel(const std::string& text, const std::string& fontFile, float fontSize, Size box,
                      TextHAlignment hAlign, TextVAlignment vAlign) {
    m_text = text;
    m_fontFile = fontFile;
    m_fontSize = fontSize;
    m_box = box;
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    // The fields are set first because pointSize() reads m_fontSize. A false result makes create()
    // return nullptr.
    if (!FontCache::getInstance()->canOpen(m_fontFile, pointSize())) return false;
    changed();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    changed();
}

void Label::setFontName(const std::string& fontFile) {
    if (fontFile == m_fontFile) return;
    m_fontFile = fontFile;
    changed();
}

void Label::setFontSize(float size) {
    if (size == m_fontSize) return;
    m_fontSize = size;
    changed();
}

void Label::setDimensions(Size box) {
    if (box == m_box) return;
    m_box = box;
    changed();
}

void Label::setHorizontalAlignment(TextHAlignment a) {
    if (a == m_hAlign) return;
    m_hAlign = a;
    changed();
}

void Label::setVerticalAlignment(TextVAlignment a) {
    if (a == m_vAlign) return;
    m_vAlign = a;
    changed();
}

// With both box sides set the size is known at once and rendering can wait for draw(). Otherwise
// it depends on the text, so it is only marked for measuring.
void Label::changed() {
    m_stale = true;
    if (m_box.width > 0 && m_box.height > 0) setContentSize(m_box);
    else setContentSizeStale();
}

// SDL_ttf takes whole sizes: 12.5 becomes 13, and 0.2 rounds to 0 but is raised to 1.
int Label::pointSize() const { return std::max(1, int(std::lround(m_fontSize))); }

TTF_Font* Label::font() const { return FontCache::getInstance()->font(m_fontFile, pointSize()); }

Size Label::measureContentSize() {
    if (m_box.width > 0 && m_box.height > 0) return m_box;
    TTF_Font* f = font();
    if (!f) return Size();
    // Empty text without a box width still takes up one line's height, with no width.
    if (m_text.empty() && m_box.width <= 0) return Size(0, float(TTF_FontHeight(f)));
    // One line without a box measures without rendering; wrapped or broken lines render.
    int w = 0, h = 0;
    if (m_box.width <= 0 && m_text.find_first_of("\r\n") == std::string::npos &&
        TTF_SizeUTF8(f, m_text.c_str(), &w, &h) == 0)
        return Size(float(w), float(h));
    // The texture made here is kept and the stale mark cleared, so the next draw() need not render
    // again.
    return render();
}

Size Label::render() {
    // Cleared before the font is looked up, so a label whose font is missing does not try again at
    // every draw, only after its next change.
    m_stale = false;
    m_texture.reset();
    TTF_Font* f = font();
    if (!f) return getContentSize();
    ++m_renders;
    const int boxW = int(std::lround(m_box.width)), boxH = int(std::lround(m_box.height));
    SDL_Surface* text = nullptr;
    if (!m_text.empty()) {
        // White text, tinted when drawn. The lines are broken here (SDL_ttf would cut words and
        // start lines with closing marks); wrap length 0 makes it break only at those line feeds.
        TTF_SetFontWrappedAlign(f, wrappedAlign(m_hAlign));
        const std::string lines = brokenIntoLines(f, m_text, boxW);
        text = TTF_RenderUTF8_Blended_Wrapped(f, lines.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        if (!text) log(LogLevel::Warn, "label: cannot render \"%s\": %s", m_text.c_str(), TTF_GetError());
    }
    // Without a box width the texture is just as large as the text, and a box height given alone
    // has no effect.
    if (boxW <= 0) {
        const Size size = text ? Size(float(text->w), float(text->h)) : Size(0, float(TTF_FontHeight(f)));
        m_texture = Texture::createWithSurface(text);
        return size;
    }
    // A box with only a width grows with its text: the height is that of the rendered lines, or
    // one line's height when there are none.
    const int height = boxH > 0 ? boxH : (text ? text->h : TTF_FontHeight(f));
    const Size size{float(boxW), float(height)};
    if (!text) return size;
    // Place the rendered lines inside the box; what overflows is cut off.
    SDL_Surface* boxed = SDL_CreateRGBSurfaceWithFormat(0, boxW, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (boxed) {
        SDL_FillRect(boxed, nullptr, SDL_MapRGBA(boxed->format, 255, 255, 255, 0));
        // Copies the text's colour and alpha as they are instead of blending them with the
        // transparent fill.
        SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_NONE);
        // Here the lines move as one block; their alignment to each other was already set through
        // TTF_SetFontWrappedAlign.
        SDL_Rect at{alignOffset(boxW, text->w, wrappedAlign(m_hAlign)),
                    alignOffset(height, text->h, m_vAlign == TextVAlignment::Top ? 0 : m_vAlign == TextVAlignment::Center ? 1 : 2),
                    text->w, text->h};
        SDL_BlitSurface(text, nullptr, boxed, &at);
    }
    SDL_FreeSurface(text);
    m_texture = Texture::createWithSurface(boxed);
    return size;
}

void Label::draw(Renderer& renderer, const Affine& nodeToWorld) {
    // The size is set again because render() may give another one than was measured or set before.
    if (m_stale) setContentSize(render());
    if (!m_texture) return;
    const Color3B c = getColor();
    const Size size = m_texture->getContentSize();
    renderer.drawTexture(*m_texture, Rect(0, 0, size.width, size.height), getContentSize(), nodeToWorld,
                         {c.r, c.g, c.b, getDisplayedOpacity()}, false, false, BlendFunc::alphaNonPremultiplied());
}

}  // namespace engine
