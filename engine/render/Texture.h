#pragma once
// A decoded image in pixels. The pixels stay in memory as an SDL_Surface so a texture can be made
// (again) for whichever renderer draws it: nodes may be built before any renderer exists.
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
    ~Texture() override;

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(float(m_width), float(m_height)); }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    const SDL_Surface* surface() const { return m_surface; }

    // The GPU side for `renderer`, made on first use; nullptr when it cannot be made.
    SDL_Texture* sdlTexture(SDL_Renderer* renderer);
    // Called when a renderer goes away: every texture made for it is destroyed first.
    static void releaseAllFor(SDL_Renderer* renderer);

private:
    Texture() = default;
    SDL_Surface* m_surface = nullptr;
    SDL_Texture* m_sdl = nullptr;
    SDL_Renderer* m_owner = nullptr;
    int m_width = 0, m_height = 0;
    bool m_premultiplied = false;
};

}  // namespace engine
