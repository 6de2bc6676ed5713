/*
 * Crops a bar's image to its filled part and shifts the sprite so the left edge stays put.
 * initProgress must run before setCur or moveTo, since both work from the width it records.
 */
#include "widgets/Progress.h"

#include "engine/render/TextureCache.h"

using engine::Ptr;

Ptr<Progress> Progress::create(const std::string& file) {
    engine::Texture* texture = engine::TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    auto bar = engine::adopt(new Progress());
    const engine::Size size = texture->getContentSize();
    if (!bar->initWithTexture(texture, engine::Rect(0, 0, size.width, size.height))) return nullptr;
    return bar;
}

void Progress::initProgress(double max) {
    m_max = max;
    m_fullWidth = getContentSize().width;
    m_imageHeight = getContentSize().height;
    m_start = getPosition();
}

// The bar itself does not move until the next setCur.
void Progress::setStartPos(engine::Vec2 point) { m_start = point; }

void Progress::moveTo(engine::Vec2 point) {
    m_start = point;
    setPosition(m_start.x - (m_fullWidth - getTextureRect().size.width) / 2, m_start.y);
}

// With a full width of 200 and a maximum of 100, value 25 shows 50 points and puts the centre 75
// left of the start.
void Progress::setCur(double value) {
    m_cur = value < 0 ? 0 : value;
    // A bar without a maximum shows empty rather than dividing by zero.
    const float shown = m_max > 0 ? float(m_fullWidth * m_cur / m_max) : 0.0f;
    setPosition(m_start.x - (m_fullWidth - shown) / 2, m_start.y);
    setTextureRect(engine::Rect(0, 0, shown, m_imageHeight));
}
