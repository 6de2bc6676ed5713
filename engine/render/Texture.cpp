#include "engine/render/Texture.h"

#include <SDL.h>

#include <unordered_set>
#include <utility>

#include "engine/app/Log.h"
#include "engine/render/ImageDecoder.h"

namespace engine {
namespace {

// Every live texture, so a dying renderer can take back what it made.
// Never destroyed: textures held by the static caches die after every other static.
std::unordered_set<Texture*>& liveTextures() {
    static auto* set = new std::unordered_set<Texture*>();
    return *set;
}

bool everyPixelOpaque(const SDL_Surface* rgba) {
    const auto* row = static_cast<const unsigned char*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y, row += rgba->pitch) {
        for (int x = 0; x < rgba->w; ++x) {
            if (row[4 * x + 3] != 255) return false;
        }
    }
    return true;
}

// The pixel format a software renderer blits from without converting every pixel of every copy
// (its own, the first it lists); SDL_PIXELFORMAT_UNKNOWN for renderers that take RGBA as it is.
Uint32 nativeCopyFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) ||
        info.num_texture_formats == 0)
        return SDL_PIXELFORMAT_UNKNOWN;
    return info.texture_formats[0];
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
    t->adoptSurface(rgba);
    t->m_premultiplied = premultiplied;
    liveTextures().insert(t.get());
    return t;
}

Ptr<Texture> Texture::createDeferred(std::string encoded, int width, int height, const std::string& nameForLog) {
    Ptr<Texture> t = adopt(new Texture());
    t->m_encoded = std::move(encoded);
    t->m_name = nameForLog;
    t->m_width = width;
    t->m_height = height;
    liveTextures().insert(t.get());
    return t;
}

Texture::~Texture() {
    liveTextures().erase(this);
    if (m_sdl) SDL_DestroyTexture(m_sdl);
    SDL_FreeSurface(m_surface);
}

void Texture::adoptSurface(SDL_Surface* rgba) {
    m_surface = rgba;
    m_width = rgba->w;
    m_height = rgba->h;
    m_opaque = everyPixelOpaque(rgba);
}

bool Texture::decode() {
    if (m_surface) return true;
    if (m_decodeFailed || m_encoded.empty()) return false;
    std::string error;
    ImageLimits limits;
    limits.maxBytes = m_encoded.size();
    SDL_Surface* rgba = decodeImage(m_encoded, limits, error);
    std::string().swap(m_encoded);
    // The size was promised by the header when the texture was made; decodeImage holds it to that.
    if (!rgba) {
        m_decodeFailed = true;
        log(LogLevel::Warn, "image unusable: %s (%s)", m_name.c_str(), error.c_str());
        return false;
    }
    adoptSurface(rgba);
    return true;
}

bool Texture::isOpaque() { return decode() && m_opaque; }

const SDL_Surface* Texture::surface() { return decode() ? m_surface : nullptr; }

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) {
    if (m_sdl && m_owner == renderer) return m_sdl;
    if (m_sdl) SDL_DestroyTexture(m_sdl);
    m_sdl = nullptr;
    m_owner = renderer;
    if (!decode()) return nullptr;
    const Uint32 native = nativeCopyFormat(renderer);
    if (native != SDL_PIXELFORMAT_UNKNOWN && native != m_surface->format->format) {
        // Converted once here rather than in every copy; the picture kept for reading stays RGBA.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(m_surface, native, 0);
        if (converted) {
            m_sdl = SDL_CreateTextureFromSurface(renderer, converted);
            SDL_FreeSurface(converted);
        }
    }
    if (!m_sdl) m_sdl = SDL_CreateTextureFromSurface(renderer, m_surface);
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
