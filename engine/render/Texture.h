#pragma once
// A decoded image in pixels. The pixels stay in memory as an SDL_Surface so a texture can be made
// (again) for whichever renderer draws it: nodes may be built before any renderer exists. An asset
// file's picture is decoded when first drawn (its size comes from the header), so runs that never
// draw never decode.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture : public Ref {
public:
    // Takes ownership of the surface (any format; converted to RGBA32). Nullptr for a null surface.
    static Ptr<Texture> createWithSurface(SDL_Surface* surface, bool premultiplied = false);
    // PNG or JPEG bytes whose header passed the checks and gave the size; decoded on first use,
    // after which the bytes are dropped. A picture that then fails to decode draws nothing.
    static Ptr<Texture> createDeferred(std::string encoded, int width, int height, const std::string& nameForLog);
    ~Texture() override;

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(float(m_width), float(m_height)); }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    // Every pixel fully opaque: such a picture needs no blending.
    bool isOpaque();
    // The part of a texel rectangle that holds any pixel not fully transparent: drawing blended,
    // the rest changes nothing. Worked out once per rectangle (a sheet's frames each have theirs).
    struct VisibleArea {
        int x = 0, y = 0, w = 0, h = 0;  // empty (w == 0) when every pixel is fully transparent
        bool opaque = false;            // every pixel inside is fully opaque
    };
    VisibleArea visibleArea(int x, int y, int w, int h);
    // The pixels (decoding them first if needed); nullptr when they cannot be had.
    const SDL_Surface* surface();

    // The GPU side for `renderer`, made on first use; nullptr when it cannot be made.
    SDL_Texture* sdlTexture(SDL_Renderer* renderer);
    // Called when a renderer goes away: every texture made for it is destroyed first.
    static void releaseAllFor(SDL_Renderer* renderer);

private:
    Texture() = default;
    void adoptSurface(SDL_Surface* rgba);
    bool decode();

    SDL_Surface* m_surface = nullptr;
    std::string m_encoded;  // until decoded
    std::string m_name;     // for the log line when decoding fails
    bool m_decodeFailed = false;
    SDL_Texture* m_sdl = nullptr;
    SDL_Renderer* m_owner = nullptr;
    int m_width = 0, m_height = 0;
    bool m_premultiplied = false;
    bool m_opaque = false;
    std::unordered_map<uint64_t, VisibleArea> m_visibleAreas;
};

}  // namespace engine
