#pragma once
// A node that shows a rectangle of a texture: from a file, a sub-rectangle, a sprite frame or
// downloaded bytes. Every create returns nullptr (and logs one line) when the image is unusable.
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public Node {
public:
    static Ptr<Sprite> create();  // no texture yet
    static Ptr<Sprite> create(const std::string& file);
    static Ptr<Sprite> create(const std::string& file, const Rect& rect);
    static Ptr<Sprite> createWithTexture(Texture* texture);
    static Ptr<Sprite> createWithTexture(Texture* texture, const Rect& rect);
    static Ptr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static Ptr<Sprite> createWithSpriteFrameName(const std::string& name);
    // Bytes of a PNG or JPEG (format from the data); not cached.
    static Ptr<Sprite> createWithImageData(std::string_view bytes);

    Sprite();

    void setTexture(Texture* texture);  // shows the whole texture
    Texture* getTexture() const { return m_texture.get(); }
    // Texel rectangle (top-left origin); the content size becomes its size. Animated units set
    // their frame every frame; most frames it is the one already shown, so the test inlines.
    void setTextureRect(const Rect& rect) {
        if (rect == m_rect && m_frameOffset == Vec2() && getContentSize() == rect.size) return;
        m_rect = rect;
        m_frameOffset = Vec2();
        setContentSize(rect.size);
    }
    const Rect& getTextureRect() const { return m_rect; }
    void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // The frame shown now (texture, rect and trim), e.g. to restore it after an animation.
    Ptr<SpriteFrame> displayFrame() const;

    void setFlipX(bool flip) override { m_flipX = flip; }
    void setFlipY(bool flip) override { m_flipY = flip; }
    bool isFlipX() const override { return m_flipX; }
    bool isFlipY() const override { return m_flipY; }

    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

protected:
    bool initWithTexture(Texture* texture, const Rect& rect);

private:
    Ptr<Texture> m_texture;
    Rect m_rect;
    Vec2 m_frameOffset;  // trimmed frames: where the rect sits inside the content
    bool m_flipX = false, m_flipY = false;
    BlendFunc m_blend = BlendFunc::alphaNonPremultiplied();
};

}  // namespace engine
