/*
 * Draws a string as a row of equal cells cut from one grid image. Loading derives the grid's
 * columns and rows from the image's pixel size. Later text changes touch only the string and the
 * node's size, and draw() turns the bytes that fall inside the grid into quads.
 */
#include "engine/render/LabelAtlas.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

LabelAtlas::LabelAtlas() { setAnchorPoint({0, 0}); }

Ptr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                   int itemHeight, int startChar) {
    Ptr<LabelAtlas> label = adopt(new LabelAtlas());
    if (!label->initWithString(text, charMapFile, itemWidth, itemHeight, startChar)) return nullptr;
    return label;
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                int itemHeight, int startChar) {
    Texture* tex = TextureCache::getInstance()->addImage(charMapFile);
    // A cell size of zero would divide by zero in the column and row counts below.
    if (!tex || itemWidth <= 0 || itemHeight <= 0) return false;
    m_texture = Ptr<Texture>(tex);
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_startChar = startChar;
    // Whole division drops a partial cell at the edge: an image 100 wide with cells of 12 has 8
    // columns.
    m_columns = tex->getPixelsWide() / itemWidth;
    m_rows = tex->getPixelsHigh() / itemHeight;
    m_text = text;
    setContentSize(Size(float(m_text.size() * size_t(m_itemWidth)), float(m_itemHeight)));
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    setContentSize(Size(float(m_text.size() * size_t(m_itemWidth)), float(m_itemHeight)));
}

void LabelAtlas::draw(Renderer& renderer, const Affine& nodeToWorld) {
    if (!m_texture || m_columns <= 0) return;
    const Color3B c = getColor();
    const Color4B tint{c.r, c.g, c.b, getDisplayedOpacity()};
    const Size cell{float(m_itemWidth), float(m_itemHeight)};
    for (size_t i = 0; i < m_text.size(); ++i) {
        // Read unsigned so bytes above 127 stay positive. With start 48, '7' (55) is index 7; in a
        // 5-column grid that is column 2, row 1.
        const int index = int(static_cast<unsigned char>(m_text[i])) - m_startChar;
        if (index < 0 || index >= m_columns * m_rows) continue;
        const Rect src(float((index % m_columns) * m_itemWidth), float((index / m_columns) * m_itemHeight), cell.width,
                       cell.height);
        const Affine at = nodeToWorld * Affine{1, 0, 0, 1, float(i) * cell.width, 0};
        renderer.drawTexture(*m_texture, src, cell, at, tint, false, false, BlendFunc::alphaNonPremultiplied());
    }
}

}  // namespace engine
