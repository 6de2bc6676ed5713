/*
 * Builds frames from a texture and a rectangle, and keeps them by name in one shared map. The
 * shorter create overloads end in the four-argument one, which turns a null texture into a null
 * result. Lookups return raw pointers, so a caller that keeps a frame past its removal needs its
 * own reference.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace engine {

Ptr<SpriteFrame> SpriteFrame::create(Texture* texture, const Rect& rect) {
    return create(texture, rect, Vec2(), rect.size);
}

Ptr<SpriteFrame> SpriteFrame::create(Texture* texture, const Rect& rect, Vec2 offset, Size originalSize) {
    if (!texture) return nullptr;
    Ptr<SpriteFrame> f = adopt(new SpriteFrame());
    f->m_texture = Ptr<Texture>(texture);
    f->m_rect = rect;
    f->m_offset = offset;
    f->m_originalSize = originalSize;
    return f;
}

Ptr<SpriteFrame> SpriteFrame::create(const std::string& file, const Rect& rect) {
    return create(TextureCache::getInstance()->addImage(file), rect);
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

void SpriteFrameCache::addSpriteFrame(const Ptr<SpriteFrame>& frame, const std::string& name) {
    // Adding under a name already in use replaces the earlier frame.
    if (frame) m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { m_frames.erase(name); }

void SpriteFrameCache::removeSpriteFrames() { m_frames.clear(); }

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of 1 is the map's own reference; erase returns the next entry, so the walk stays
        // valid.
        if (it->second->referenceCount() == 1) it = m_frames.erase(it);
        else ++it;
    }
}

}  // namespace engine
