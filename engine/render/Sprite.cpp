/*
 * Draws a rectangle of a texture as a node, either a plain picture or a sprite frame whose borders
 * were trimmed. The factories end in initWithTexture or setDisplayFrame, which set the texture,
 * rectangle and frame offset that draw later hands to the renderer. A missing texture or frame
 * makes a factory return null rather than an empty sprite.
 */
#include "engine/render/Sprite.h"

#include "engine/app/Log.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Ptr<Sprite> Sprite::create() { return adopt(new Sprite()); }

Ptr<Sprite> Sprite::create(const std::string& file) { return createWithTexture(TextureCache::getInstance()->addImage(file)); }

Ptr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance()->addImage(file), rect);
}

Ptr<Sprite> Sprite::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
}

Ptr<Sprite> Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    if (!texture) return nullptr;
    Ptr<Sprite> s = create();
    s->initWithTexture(texture, rect);
    return s;
}

Ptr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    Ptr<Sprite> s = create();
    s->setDisplayFrame(frame);
    return s;
}

// An unknown name is only logged here; the null frame then passes on and comes back as a null
// sprite.
Ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) log(LogLevel::Warn, "sprite frame not found: %s", name.c_str());
    return createWithSpriteFrame(frame);
}

Ptr<Sprite> Sprite::createWithImageData(std::string_view bytes) {
    std::string error;
    Ptr<Texture> tex = Texture::createWithSurface(decodeImage(bytes, TextureCache::kDataLimits, error));
    if (!tex) {
        log(LogLevel::Warn, "image data unusable (%zu bytes): %s", bytes.size(), error.c_str());
        return nullptr;
    }
    // The sprite takes its own reference to the texture before the local one is released.
    return createWithTexture(tex.get());
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    m_texture = Ptr<Texture>(texture);
    // Clears the offset a trimmed frame may have left, which would otherwise shift the new
    // picture.
    m_frameOffset = Vec2();
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    if (!texture) {
        // Only the texture goes: rectangle, offset and content size stay, and draw does nothing
        // until a texture is set again.
        m_texture.reset();
        return;
    }
    initWithTexture(texture, Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    m_texture = Ptr<Texture>(frame->getTexture());
    m_rect = frame->getRect();
    const Size original = frame->getOriginalSize();
    // Turns the frame's offset, measured between centres, into the distance from the content's
    // lower left corner. A 60 wide rectangle from a 100 wide original with offset 5 starts at 20 +
    // 5 = 25.
    m_frameOffset = {(original.width - m_rect.size.width) / 2 + frame->getOffset().x,
                     (original.height - m_rect.size.height) / 2 + frame->getOffset().y};
    setContentSize(original);
}

// Compares texture and rectangle only, so frames that differ just in offset or original size count
// as the same.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_texture.get() && frame->getRect() == m_rect;
}

// Reverses the sum in setDisplayFrame: a start of 25 in a content width of 100 with a 60 wide
// rectangle gives back offset 5.
Ptr<SpriteFrame> Sprite::displayFrame() const {
    const Size size = getContentSize();
    const Vec2 offset{m_frameOffset.x - (size.width - m_rect.size.width) / 2,
                      m_frameOffset.y - (size.height - m_rect.size.height) / 2};
    return SpriteFrame::create(m_texture.get(), m_rect, offset, size);
}

void Sprite::draw(Renderer& renderer, const Affine& nodeToWorld) {
    if (!m_texture) return;
    const Color3B c = getColor();
    const Color4B tint{c.r, c.g, c.b, getDisplayedOpacity()};
    if (m_frameOffset == Vec2()) {
        renderer.drawTexture(*m_texture, m_rect, m_rect.size, nodeToWorld, tint, m_flipX, m_flipY, m_blend);
        return;
    }
    // A trimmed frame: flipping mirrors its place inside the content as well.
    const Size size = getContentSize();
    // The left margin becomes the right one: with width 100, rectangle 60 and offset 25, the
    // flipped picture starts at 15. The flip flags still go to drawTexture, which mirrors the
    // texels inside the rectangle.
    const float x = m_flipX ? size.width - m_rect.size.width - m_frameOffset.x : m_frameOffset.x;
    const float y = m_flipY ? size.height - m_rect.size.height - m_frameOffset.y : m_frameOffset.y;
    const Affine shifted = nodeToWorld * Affine{1, 0, 0, 1, x, y};
    renderer.drawTexture(*m_texture, m_rect, m_rect.size, shifted, tint, m_flipX, m_flipY, m_blend);
}

}  // namespace engine
