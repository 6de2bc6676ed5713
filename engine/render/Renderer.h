#pragma once
// One renderer, two targets: a real SDL2 window, or an off-screen surface (no display needed).
// Everything is drawn in design space (1184 x 720, origin bottom left), letter-boxed to the target.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Types.h"

struct SDL_Renderer;

namespace engine {

class Texture;

class Renderer {
public:
    // Auto: SDL's software renderer when the only OpenGL is a software rasteriser (it would spend
    // more on a full-window GL pipeline than on plain blits), else the accelerated one.
    enum class Backend { Auto, Software, Gl };
    struct Options {
        bool headless = false;          // true: off-screen surface, no window
        int width = 1184, height = 720; // window or surface size in pixels
        Size designSize{1184, 720};
        std::string title = "Frostdig";
        bool fullscreen = false;
        bool vsync = true;
        Backend backend = Backend::Auto;  // a window's renderer; off screen is always software
    };
    // Nullptr (and a log line) when the target cannot be made.
    static std::unique_ptr<Renderer> create(const Options& options);
    ~Renderer();

    // ---- the frame (called by the director) ------------------------------------------------
    void beginFrame(Color4B clear);
    void endFrame();  // presents on a window; keeps the pixels on the off-screen surface
    // Saves what the last frame drew (before present) as PNG at the target's pixel size.
    bool saveFrame(const std::string& pngPath);

    // Off-screen captures for cross-fades: draw into slot 0 or 1, then blend them onto the frame.
    void beginCapture(int slot);
    void endCapture();
    void drawCapture(int slot, uint8_t alpha);

    // Renders one scene draw into a design-size image and writes it as PNG (render-to-texture).
    bool renderToPng(const std::function<void()>& drawScene, const std::string& pngPath);
    // The same draw kept in memory: RGBA bytes, top row first, design size.
    struct Image {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    bool renderToImage(const std::function<void()>& drawScene, Image& out);

    // ---- drawing primitives (called by nodes' draw) ----------------------------------------
    // Draws `src` (texel rectangle, top-left origin) of `tex` over the node's content rectangle
    // (0,0)-(contentSize) mapped by nodeToWorld.
    void drawTexture(Texture& tex, const Rect& src, Size contentSize, const Affine& nodeToWorld,
                     Color4B tint, bool flipX, bool flipY, BlendFunc blend);
    void fillRect(Size contentSize, const Affine& nodeToWorld, Color4B color);

    SDL_Renderer* sdl() const;
    Size designSize() const;
    bool isHeadless() const;

    // ---- the window ------------------------------------------------------------------------
    // False while the window is minimised or hidden: nothing of it can be seen, nothing is drawn.
    bool isWindowShown() const;
    void toggleFullscreen();

    // The renderer the engine draws with (the latest one made and still alive); nullptr if none.
    static Renderer* current();

private:
    Renderer();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
