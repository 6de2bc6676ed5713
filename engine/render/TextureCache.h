#pragma once
// Textures by key (the resolved file path, or a caller's key for bytes), so each image is decoded once.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();

    // Loads an asset (relative paths through FileUtils): the picture's version in the device
    // language ("lang/ko/<path>", ...) when there is one, else the picture itself. Nullptr and one log line naming the file
    // when it is missing or its header is not a usable image's; the pixels are decoded when first
    // drawn (a body damaged behind a sound header logs then and draws nothing).
    // Names are taken as views: callers pass literals many times a frame.
    Texture* addImage(std::string_view path);
    // Decodes bytes (e.g. a download) whose format is detected from the data; cached under `key`.
    Texture* addImageData(std::string_view bytes, const std::string& key);
    Texture* getTextureForKey(const std::string& key) const;

    // Drops textures nothing else uses.
    void removeUnusedTextures();
    // Forgets every texture; those still shown by nodes live on until the nodes let go.
    void removeAllTextures();
    size_t size() const { return m_textures.size(); }

    // Limits for bytes from outside (downloads); asset files get a larger byte budget.
    static constexpr ImageLimits kDataLimits{8u << 20, 4096};
    static constexpr ImageLimits kFileLimits{32u << 20, 4096};

private:
    TextureCache() = default;
    Texture* loadImage(const std::string& path);
    std::map<std::string, Ptr<Texture>> m_textures;
    // Hashes a name given as a view, so a lookup copies no string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    // Asset names already found, so effects made every frame do not search the disk again; valid
    // for one search path and one device language.
    std::unordered_map<std::string, Texture*, NameHash, std::equal_to<>> m_byName;
    unsigned m_byNameVersion = 0;
    // No override count matches this one: the first lookup reads the language.
    unsigned m_byNameLanguageVersion = ~0u;
    std::string m_byNameLanguage;
};

}  // namespace engine
