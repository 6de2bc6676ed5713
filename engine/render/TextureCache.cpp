/*
 * Finds textures in two steps: an asset name leads to a texture through m_byName, and on a miss
 * the resolved path is looked up in m_textures before the file is read. m_textures owns the
 * textures; m_byName holds plain pointers into it, so names are cleared whenever textures are
 * dropped. Byte data skips the name step and is decoded at once.
 */
#include "engine/render/TextureCache.h"

#include <utility>

#include "engine/app/Language.h"
#include "engine/app/Log.h"
#include "engine/core/FileUtils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture* TextureCache::addImage(std::string_view path) {
    // Pictures are looked up many times a frame: the language is read again only when the search
    // paths or the language override moved.
    const unsigned version = FileUtils::getInstance()->getSearchPathsVersion();
    const unsigned languageVersion = languageOverrideVersion();
    if (version != m_byNameVersion || languageVersion != m_byNameLanguageVersion) {
        std::string language = languageCode(currentLanguage());
        // A moved override count may still yield the same language, and then the known names stay
        // valid.
        if (version != m_byNameVersion || language != m_byNameLanguage) m_byName.clear();
        m_byNameVersion = version;
        m_byNameLanguageVersion = languageVersion;
        m_byNameLanguage = std::move(language);
    }
    if (const auto known = m_byName.find(path); known != m_byName.end()) return known->second;
    std::string name(path);
    Texture* tex = loadImage(name);
    // Failures are not remembered, so a later call searches again and can find a file that has
    // since appeared.
    if (tex) m_byName.emplace(std::move(name), tex);
    return tex;
}

Texture* TextureCache::loadImage(const std::string& path) {
    const std::string full = FileUtils::getInstance()->fullPathForLanguage(path, m_byNameLanguage);
    if (full.empty()) {
        log(LogLevel::Warn, "image not found: %s", path.c_str());
        return nullptr;
    }
    // Different names can resolve to one file and then share its texture.
    if (Texture* cached = getTextureForKey(full)) return cached;
    const auto bytes = FileUtils::getInstance()->readAll(full, kFileLimits.maxBytes + 1);
    if (!bytes) {
        log(LogLevel::Warn, "image unreadable: %s", path.c_str());
        return nullptr;
    }
    // The header is checked now; the pixels are decoded when the picture is first drawn.
    std::string error;
    ImageHeader header;
    if (!readImageHeader(*bytes, kFileLimits, header, error)) {
        log(LogLevel::Warn, "image unusable: %s (%s)", path.c_str(), error.c_str());
        return nullptr;
    }
    Ptr<Texture> tex = Texture::createDeferred(std::move(*bytes), header.width, header.height, path);
    m_textures[full] = tex;
    return tex.get();
}

Texture* TextureCache::addImageData(std::string_view bytes, const std::string& key) {
    // A key already present wins, and the new bytes are not looked at.
    if (Texture* cached = getTextureForKey(key)) return cached;
    std::string error;
    // A failed decode gives a null surface, which createWithSurface turns into a null texture.
    Ptr<Texture> tex = Texture::createWithSurface(decodeImage(bytes, kDataLimits, error));
    if (!tex) {
        log(LogLevel::Warn, "image data unusable: %s (%s)", key.c_str(), error.c_str());
        return nullptr;
    }
    m_textures[key] = tex;
    return tex.get();
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    const auto it = m_textures.find(key);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
    // Goes first because these plain pointers would dangle once their textures are erased; names
    // still in use are found again on their next lookup.
    m_byName.clear();
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 means that just this map holds the texture.
        if (it->second->referenceCount() == 1) it = m_textures.erase(it);
        else ++it;
    }
}

void TextureCache::removeAllTextures() {
    m_byName.clear();
    m_textures.clear();
}

}  // namespace engine
