#pragma once
// A named piece of a texture: the texel rectangle plus, for trimmed art, where it sits inside the
// untrimmed original.
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // Nullptr without a texture.
    static Ptr<SpriteFrame> create(Texture* texture, const Rect& rect);
    static Ptr<SpriteFrame> create(Texture* texture, const Rect& rect, Vec2 offset, Size originalSize);
    // From an image file (the whole image, or `rect` of it); nullptr when it cannot be loaded.
    static Ptr<SpriteFrame> create(const std::string& file, const Rect& rect);

    Texture* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }
    // Centre of the trimmed rectangle relative to the centre of the original, in points (y up).
    Vec2 getOffset() const { return m_offset; }
    Size getOriginalSize() const { return m_originalSize; }

private:
    SpriteFrame() = default;
    Ptr<Texture> m_texture;
    Rect m_rect;
    Vec2 m_offset;
    Size m_originalSize;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    void addSpriteFrame(const Ptr<SpriteFrame>& frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();  // purge
    void removeUnusedSpriteFrames();

private:
    SpriteFrameCache() = default;
    std::map<std::string, Ptr<SpriteFrame>> m_frames;
};

}  // namespace engine
