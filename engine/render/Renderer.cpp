#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <tuple>
#include <utility>

#include "engine/app/Log.h"
#include "engine/render/BlendBlit.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

Renderer* g_current = nullptr;

constexpr int kCaptureSlots = 2;

// GL_RENDERER of a throw-away context on a hidden window; "" when there is no OpenGL.
std::string probeGlRenderer() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return "";
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
            if (const unsigned char* text = getString(kGlRenderer)) name = reinterpret_cast<const char*>(text);
        }
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
}

// Whether the system has a graphics device OpenGL could draw on. Without one (a virtual display, a
// container) the only OpenGL is a software rasteriser, and asking it costs a context: a tenth of a
// second and tens of MiB kept resident.
bool hasRenderDevice() {
#ifdef __linux__
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", error) || std::filesystem::exists("/dev/nvidiactl", error);
#else
    return true;
#endif
}

bool isSoftwareRasteriser(const std::string& glRenderer) {
    for (const char* known : {"llvmpipe", "softpipe", "swrast"}) {
        if (glRenderer.find(known) != std::string::npos) return true;
    }
    return false;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, Renderer::Backend backend, bool vsync) {
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    bool software = backend == Renderer::Backend::Software;
    if (backend == Renderer::Backend::Auto && !hasRenderDevice()) {
        software = true;
        log(LogLevel::Info, "renderer: no graphics device: software renderer");
    } else if (backend == Renderer::Backend::Auto) {
        const std::string gl = probeGlRenderer();
        software = isSoftwareRasteriser(gl);
        if (gl.empty()) log(LogLevel::Info, "renderer: no OpenGL found: accelerated renderer if there is one");
        else log(LogLevel::Info, "renderer: OpenGL is \"%s\": %s renderer", gl.c_str(), software ? "software" : "accelerated");
    }
    SDL_Renderer* renderer = nullptr;
    if (!software) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | sync);
    if (!renderer) {
        // SDL would otherwise present the software renderer's window surface through an OpenGL
        // texture, paying for the GL pipeline after all; the system's own blit is cheaper.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | sync);
    }
    return renderer;
}

}  // namespace

struct Renderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // the off-screen target
    Uint32 subsystem = 0;
    Size design;
    int designW = 0, designH = 0;
    bool headless = false;
    bool software = false;  // SDL's software renderer: copies land on whole pixels, texel for pixel
    bool inFrame = false;
    SDL_Texture* captures[kCaptureSlots] = {nullptr, nullptr};
    SDL_Texture* shot = nullptr;
    SDL_Texture* targetBeforeCapture = nullptr;

    SDL_Texture* designTarget(SDL_Texture*& slot) {
        if (!slot) {
            slot = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, designW, designH);
            if (!slot) log(LogLevel::Error, "renderer: cannot create render target: %s", SDL_GetError());
            else SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
        }
        return slot;
    }

    // Reads the current target into a new surface of its full pixel size. The read goes through a
    // full-size rectangle: SDL clips it to the (possibly rounded) viewport and the bars stay black.
    SDL_Surface* readTarget() {
        int w = 0, h = 0;
        if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
        else SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!out) return nullptr;
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 255));
        const SDL_Rect all{0, 0, w, h};
        if (SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
            log(LogLevel::Error, "renderer: cannot read pixels: %s", SDL_GetError());
            SDL_FreeSurface(out);
            return nullptr;
        }
        return out;
    }

    // Draws into the design-size shot target and reads it back; nullptr when that cannot be done.
    SDL_Surface* drawIntoShot(const std::function<void()>& drawScene) {
        SDL_Texture* target = designTarget(shot);
        if (!target) return nullptr;
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        drawScene();
        SDL_Surface* pixels = readTarget();
        SDL_SetRenderTarget(renderer, previous);
        return pixels;
    }

    // An unscaled, unrotated copy on the software renderer, drawn as only the part of `src` that
    // holds visible pixels (blending a fully transparent pixel changes nothing), without blending
    // where that part is fully opaque. Each texel lands on the same pixel as in the whole copy: the
    // renderer truncates the scaled rectangle to whole pixels, and the trimmed one must truncate to
    // the whole one's pixels moved by the trim. False when it does not apply (nothing drawn then).
    bool copyVisibleOnly(Texture& tex, SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, SDL_BlendMode mode,
                         Color4B tint) {
        if (!software || tex.hasPremultipliedAlpha() || (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_ADD))
            return false;
        float scaleX = 1, scaleY = 1;
        SDL_RenderGetScale(renderer, &scaleX, &scaleY);
        const SDL_Rect whole = landing(dst, scaleX, scaleY);
        if (whole.w != src.w || whole.h != src.h) return false;
        const Texture::VisibleArea visible = tex.visibleArea(src.x, src.y, src.w, src.h);
        if (visible.w == 0) return true;
        const int left = visible.x - src.x, top = visible.y - src.y;
        const SDL_FRect trimmed{float(whole.x + left) / scaleX, float(whole.y + top) / scaleY, float(visible.w) / scaleX,
                                float(visible.h) / scaleY};
        const SDL_Rect lands = landing(trimmed, scaleX, scaleY);
        if (lands.x != whole.x + left || lands.y != whole.y + top || lands.w != visible.w || lands.h != visible.h)
            return false;
        const SDL_Rect part{visible.x, visible.y, visible.w, visible.h};
        SDL_BlendMode partMode = mode;
        if (mode == SDL_BLENDMODE_BLEND && tint.a == 255 && visible.opaque) partMode = SDL_BLENDMODE_NONE;
        const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
        if (partMode == SDL_BLENDMODE_BLEND && untinted && blendOntoSurface(t, part, lands)) return true;
        if (SDL_SetTextureBlendMode(t, partMode) != 0) return false;
        SDL_RenderCopyF(renderer, t, &part, &trimmed);
        return true;
    }

    // An untinted blended copy of `src` onto the off-screen surface at `at` (same size), done here
    // rather than by SDL where this build blends several pixels at once. False when it does not apply.
    bool blendOntoSurface(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& at) {
        if (!hasBlendBlit() || !surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 ||
            SDL_GetRenderTarget(renderer) != nullptr || surface->w != designW || surface->h != designH)
            return false;
        Uint32 format = 0;
        if (SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) != 0 || format != SDL_PIXELFORMAT_ARGB8888) return false;
        SDL_Rect clipped{};
        const SDL_Rect bounds{0, 0, surface->w, surface->h};
        if (!SDL_IntersectRect(&at, &bounds, &clipped)) return true;
        void* pixels = nullptr;
        int pitch = 0;
        // What is queued lands first; then the pixels are ours until the next command.
        if (SDL_RenderFlush(renderer) != 0 || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
        const auto* from = static_cast<const uint8_t*>(pixels) + ptrdiff_t(src.y + clipped.y - at.y) * pitch +
                           ptrdiff_t(src.x + clipped.x - at.x) * 4;
        auto* to = static_cast<uint8_t*>(surface->pixels) + ptrdiff_t(clipped.y) * surface->pitch + ptrdiff_t(clipped.x) * 4;
        blendArgbRows(from, pitch, to, surface->pitch, clipped.w, clipped.h);
        SDL_UnlockTexture(t);
        return true;
    }

    // The whole pixels the software renderer copies a rectangle onto.
    static SDL_Rect landing(const SDL_FRect& r, float scaleX, float scaleY) {
        return {int(r.x * scaleX), int(r.y * scaleY), int(r.w * scaleX), int(r.h * scaleY)};
    }

    // Design point (origin bottom left, y up) to target coordinates (y down).
    SDL_FPoint toTarget(const Affine& m, float x, float y) const {
        const Vec2 p = m.apply({x, y});
        return {p.x, design.height - p.y};
    }
};

Renderer::Renderer() : m_impl(std::make_unique<Impl>()) {}

std::unique_ptr<Renderer> Renderer::create(const Options& options) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    std::unique_ptr<Renderer> self(new Renderer());
    Impl& d = *self->m_impl;
    d.headless = options.headless;
    d.design = options.designSize;
    d.designW = int(std::lround(options.designSize.width));
    d.designH = int(std::lround(options.designSize.height));
    d.subsystem = options.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO;
    if (SDL_InitSubSystem(d.subsystem) != 0) {
        log(LogLevel::Error, "renderer: SDL init failed: %s", SDL_GetError());
        d.subsystem = 0;
        return nullptr;
    }
    if (options.headless) {
        d.surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
        d.renderer = d.surface ? SDL_CreateSoftwareRenderer(d.surface) : nullptr;
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        d.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
        if (d.window) d.renderer = createWindowRenderer(d.window, options.backend, options.vsync);
    }
    if (!d.renderer) {
        log(LogLevel::Error, "renderer: cannot create the %s target: %s", options.headless ? "off-screen" : "window",
            SDL_GetError());
        return nullptr;
    }
    // Show-all: the whole design area at any window size, bars where the aspect differs.
    SDL_RenderSetLogicalSize(d.renderer, d.designW, d.designH);
    SDL_RendererInfo info;
    d.software = SDL_GetRendererInfo(d.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
    g_current = self.get();
    return self;
}

Renderer::~Renderer() {
    Impl& d = *m_impl;
    if (g_current == this) g_current = nullptr;
    if (d.renderer) {
        Texture::releaseAllFor(d.renderer);
        for (SDL_Texture* t : d.captures)
            if (t) SDL_DestroyTexture(t);
        if (d.shot) SDL_DestroyTexture(d.shot);
        SDL_DestroyRenderer(d.renderer);
    }
    if (d.surface) SDL_FreeSurface(d.surface);
    if (d.window) SDL_DestroyWindow(d.window);
    if (d.subsystem) SDL_QuitSubSystem(d.subsystem);
}

Renderer* Renderer::current() { return g_current; }
SDL_Renderer* Renderer::sdl() const { return m_impl->renderer; }
Size Renderer::designSize() const { return m_impl->design; }
bool Renderer::isHeadless() const { return m_impl->headless; }

bool Renderer::isWindowShown() const {
    if (!m_impl->window) return true;
    return (SDL_GetWindowFlags(m_impl->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void Renderer::toggleFullscreen() {
    SDL_Window* window = m_impl->window;
    if (!window) return;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log(LogLevel::Warn, "renderer: cannot change full screen: %s", SDL_GetError());
}

void Renderer::beginFrame(Color4B clear) {
    Impl& d = *m_impl;
    d.inFrame = true;
    SDL_SetRenderTarget(d.renderer, nullptr);
    // Clearing covers the whole target, bars included: keep the bars black.
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    if (clear.r || clear.g || clear.b) {
        SDL_SetRenderDrawColor(d.renderer, clear.r, clear.g, clear.b, 255);
        const SDL_FRect all{0, 0, d.design.width, d.design.height};
        SDL_RenderFillRectF(d.renderer, &all);
    }
}

void Renderer::endFrame() {
    Impl& d = *m_impl;
    d.inFrame = false;
    if (d.window) SDL_RenderPresent(d.renderer);
    else SDL_RenderFlush(d.renderer);
}

bool Renderer::saveFrame(const std::string& pngPath) {
    Impl& d = *m_impl;
    // A window's back buffer is undefined after present; the off-screen surface keeps its pixels.
    if (d.window && !d.inFrame) {
        log(LogLevel::Error, "renderer: saveFrame on a window must come before endFrame: %s", pngPath.c_str());
        return false;
    }
    SDL_Surface* pixels = d.readTarget();
    const bool ok = pixels && IMG_SavePNG(pixels, pngPath.c_str()) == 0;
    if (!ok) log(LogLevel::Error, "renderer: cannot save %s: %s", pngPath.c_str(), SDL_GetError());
    SDL_FreeSurface(pixels);
    return ok;
}

void Renderer::beginCapture(int slot) {
    Impl& d = *m_impl;
    if (slot < 0 || slot >= kCaptureSlots) return;
    SDL_Texture* target = d.designTarget(d.captures[slot]);
    if (!target) return;
    d.targetBeforeCapture = SDL_GetRenderTarget(d.renderer);
    SDL_SetRenderTarget(d.renderer, target);
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
}

void Renderer::endCapture() {
    Impl& d = *m_impl;
    SDL_SetRenderTarget(d.renderer, d.targetBeforeCapture);
    d.targetBeforeCapture = nullptr;
}

void Renderer::drawCapture(int slot, uint8_t alpha) {
    Impl& d = *m_impl;
    if (slot < 0 || slot >= kCaptureSlots || !d.captures[slot]) return;
    SDL_SetTextureAlphaMod(d.captures[slot], alpha);
    const SDL_FRect all{0, 0, d.design.width, d.design.height};
    SDL_RenderCopyF(d.renderer, d.captures[slot], nullptr, &all);
}

bool Renderer::renderToPng(const std::function<void()>& drawScene, const std::string& pngPath) {
    SDL_Surface* pixels = m_impl->drawIntoShot(drawScene);
    const bool ok = pixels && IMG_SavePNG(pixels, pngPath.c_str()) == 0;
    if (!ok) log(LogLevel::Error, "renderer: cannot write %s: %s", pngPath.c_str(), SDL_GetError());
    SDL_FreeSurface(pixels);
    return ok;
}

bool Renderer::renderToImage(const std::function<void()>& drawScene, Image& out) {
    SDL_Surface* pixels = m_impl->drawIntoShot(drawScene);
    if (!pixels) return false;
    out.width = pixels->w;
    out.height = pixels->h;
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        const auto* row = static_cast<const uint8_t*>(pixels->pixels) + size_t(y) * size_t(pixels->pitch);
        std::copy(row, row + size_t(out.width) * 4, out.rgba.begin() + std::ptrdiff_t(size_t(y) * size_t(out.width) * 4));
    }
    SDL_FreeSurface(pixels);
    return true;
}

void Renderer::drawTexture(Texture& tex, const Rect& src, Size contentSize, const Affine& m, Color4B tint,
                           bool flipX, bool flipY, BlendFunc blend) {
    Impl& d = *m_impl;
    if (tint.a == 0 || contentSize.width <= 0 || contentSize.height <= 0 || src.size.width <= 0 ||
        src.size.height <= 0)
        return;
    SDL_Texture* t = tex.sdlTexture(d.renderer);
    if (!t) return;

    // Only the part of `src` inside the texture is drawn, over the matching part of the content.
    const float texW = float(tex.getPixelsWide()), texH = float(tex.getPixelsHigh());
    const float sx0 = std::max(src.minX(), 0.0f), sx1 = std::min(src.maxX(), texW);
    const float sy0 = std::max(src.minY(), 0.0f), sy1 = std::min(src.maxY(), texH);
    if (sx1 <= sx0 || sy1 <= sy0) return;
    const float kx = contentSize.width / src.size.width, ky = contentSize.height / src.size.height;
    // Content coordinates measured from the top-left corner, v downwards (as texels run).
    float u0 = (sx0 - src.minX()) * kx, u1 = (sx1 - src.minX()) * kx;
    float v0 = (sy0 - src.minY()) * ky, v1 = (sy1 - src.minY()) * ky;
    if (flipX) std::tie(u0, u1) = std::pair(contentSize.width - u1, contentSize.width - u0);
    if (flipY) std::tie(v0, v1) = std::pair(contentSize.height - v1, contentSize.height - v0);
    const float qw = u1 - u0, qh = v1 - v0;

    // Target-space image of the quad's top-left corner and of its two edge directions.
    const SDL_FPoint o = d.toTarget(m, u0, contentSize.height - v0);
    const SDL_FPoint du{m.a, -m.b};
    const SDL_FPoint dv{-m.c, m.d};

    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_BlendMode mode = sdlBlendMode(blend, tex.hasPremultipliedAlpha());
    // A fully opaque picture drawn at full opacity looks the same copied as blended, and copying
    // costs far less (the software renderer then does a plain blit).
    if (mode == SDL_BLENDMODE_BLEND && tint.a == 255 && tex.isOpaque()) mode = SDL_BLENDMODE_NONE;
    const auto useMode = [t](SDL_BlendMode chosen) {
        // Custom modes are not on every renderer (the software one has none): fall back to alpha.
        if (SDL_SetTextureBlendMode(t, chosen) != 0) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    };

    const float lenU = std::hypot(du.x, du.y), lenV = std::hypot(dv.x, dv.y);
    const float dot = du.x * dv.x + du.y * dv.y;
    if (lenU > 0 && lenV > 0 && std::fabs(dot) <= 1e-4f * lenU * lenV) {
        // No skew: one rotated, scaled, flipped copy.
        const float angle = std::atan2(du.y, du.x);
        const float cs = std::cos(angle), sn = std::sin(angle);
        float scaleV = -dv.x * sn + dv.y * cs;  // the v edge measured along the rotated y axis
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_FPoint corner = o;
        if (scaleV < 0) {
            // A mirrored transform: draw from the opposite corner with the texture flipped.
            corner = {o.x + dv.x * qh, o.y + dv.y * qh};
            scaleV = -scaleV;
            flip ^= SDL_FLIP_VERTICAL;
        }
        const float w = lenU * qw, h = scaleV * qh;
        // SDL rotates about the rectangle's centre: place it where the rotated corner lands.
        const SDL_FPoint centre{corner.x + (w / 2) * cs - (h / 2) * sn, corner.y + (w / 2) * sn + (h / 2) * cs};
        const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
        const SDL_Rect srcRect{int(std::lround(sx0)), int(std::lround(sy0)), int(std::lround(sx1 - sx0)),
                               int(std::lround(sy1 - sy0))};
        if (angle == 0 && flip == 0 && d.copyVisibleOnly(tex, t, srcRect, dst, mode, tint)) return;
        useMode(mode);
        SDL_RenderCopyExF(d.renderer, t, &srcRect, &dst, angle * 180.0 / M_PI, nullptr, SDL_RendererFlip(flip));
        return;
    }

    // Skewed (or degenerate) transforms: two textured triangles.
    float tu0 = sx0 / texW, tu1 = sx1 / texW, tv0 = sy0 / texH, tv1 = sy1 / texH;
    if (flipX) std::swap(tu0, tu1);
    if (flipY) std::swap(tv0, tv1);
    const SDL_Color c{tint.r, tint.g, tint.b, tint.a};
    const SDL_Vertex v[4] = {
        {o, c, {tu0, tv0}},
        {{o.x + du.x * qw, o.y + du.y * qw}, c, {tu1, tv0}},
        {{o.x + du.x * qw + dv.x * qh, o.y + du.y * qw + dv.y * qh}, c, {tu1, tv1}},
        {{o.x + dv.x * qh, o.y + dv.y * qh}, c, {tu0, tv1}},
    };
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    useMode(mode);
    SDL_RenderGeometry(d.renderer, t, v, 4, indices, 6);
}

void Renderer::fillRect(Size contentSize, const Affine& m, Color4B color) {
    Impl& d = *m_impl;
    if (color.a == 0) return;
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
    const SDL_FPoint p0 = d.toTarget(m, 0, 0), p2 = d.toTarget(m, contentSize.width, contentSize.height);
    if (m.b == 0 && m.c == 0) {
        SDL_SetRenderDrawColor(d.renderer, color.r, color.g, color.b, color.a);
        const SDL_FRect r{std::min(p0.x, p2.x), std::min(p0.y, p2.y), std::fabs(p2.x - p0.x), std::fabs(p2.y - p0.y)};
        SDL_RenderFillRectF(d.renderer, &r);
        return;
    }
    const SDL_Color c{color.r, color.g, color.b, color.a};
    const SDL_Vertex v[4] = {
        {p0, c, {0, 0}},
        {d.toTarget(m, contentSize.width, 0), c, {0, 0}},
        {p2, c, {0, 0}},
        {d.toTarget(m, 0, contentSize.height), c, {0, 0}},
    };
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(d.renderer, nullptr, v, 4, indices, 6);
}

}  // namespace engine
