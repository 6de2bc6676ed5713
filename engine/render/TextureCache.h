#pragma once
// Textures by key (the resolved file path, or a caller's key for bytes), so each image is decoded once.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();

    // Loads an asset (relative paths through FileUtils). Nullptr and one log line naming the file
    // when it is missing or not a usable image.
    Texture* addImage(const std::string& path);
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
    std::map<std::string, Ptr<Texture>> m_textures;
};

}  // namespace engine
