#include "engine/render/Texture.h"

#include <SDL.h>

#include <unordered_set>

#include "engine/app/Log.h"

namespace engine {
namespace {

// Every live texture, so a dying renderer can take back what it made.
// Never destroyed: textures held by the static caches die after every other static.
std::unordered_set<Texture*>& liveTextures() {
    static auto* set = new std::unordered_set<Texture*>();
    return *set;
}

}  // namespace

Ptr<Texture> Texture::createWithSurface(SDL_Surface* surface, bool premultiplied) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) {
            log(LogLevel::Error, "texture: cannot convert surface: %s", SDL_GetError());
            return nullptr;
        }
    }
    Ptr<Texture> t = adopt(new Texture());
    t->m_surface = rgba;
    t->m_width = rgba->w;
    t->m_height = rgba->h;
    t->m_premultiplied = premultiplied;
    liveTextures().insert(t.get());
    return t;
}

Texture::~Texture() {
    liveTextures().erase(this);
    if (m_sdl) SDL_DestroyTexture(m_sdl);
    SDL_FreeSurface(m_surface);
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) {
    if (m_sdl && m_owner == renderer) return m_sdl;
    if (m_sdl) SDL_DestroyTexture(m_sdl);
    m_sdl = SDL_CreateTextureFromSurface(renderer, m_surface);
    m_owner = renderer;
    if (!m_sdl) log(LogLevel::Error, "texture: cannot create %dx%d texture: %s", m_width, m_height, SDL_GetError());
    else SDL_SetTextureBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
    return m_sdl;
}

void Texture::releaseAllFor(SDL_Renderer* renderer) {
    for (Texture* t : liveTextures()) {
        if (t->m_owner != renderer) continue;
        if (t->m_sdl) SDL_DestroyTexture(t->m_sdl);
        t->m_sdl = nullptr;
        t->m_owner = nullptr;
    }
}

}  // namespace engine
