#pragma once
// Shared set-up for the rendering tests: a temporary asset folder with generated images, the
// off-screen renderer, and the log lines written meanwhile.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace rendertest {

inline std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

inline void captureLog(engine::LogLevel, const char* line) { logLines().push_back(line); }

struct Rgba {
    uint8_t r, g, b, a;
};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("frostdig_render_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        engine::FileUtils::getInstance()->setSearchPaths({dir.string()});
        engine::TextureCache::getInstance()->removeAllTextures();
        logLines().clear();
        engine::setLogSink(&captureLog);
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        renderer.reset();
        engine::TextureCache::getInstance()->removeAllTextures();
        std::filesystem::remove_all(dir);
    }

    engine::Renderer& headless() {
        if (!renderer) {
            engine::Renderer::Options o;
            o.headless = true;
            renderer = engine::Renderer::create(o);
        }
        return *renderer;
    }

    // Writes a w x h image whose pixel (x, y) (top-left origin) is colour(x, y).
    template <class F>
    std::string writeImage(const std::string& name, int w, int h, F colour, bool jpeg = false) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba c = colour(x, y);
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
            }
        const std::string path = (dir / name).string();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (jpeg) IMG_SaveJPG(s, path.c_str(), 95);
        else IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return path;
    }
    std::string writeSolid(const std::string& name, int w, int h, Rgba c) {
        return writeImage(name, w, h, [c](int, int) { return c; });
    }

    // Draws `root` off screen and returns the PNG read back (caller frees).
    SDL_Surface* renderToSurface(engine::Node& root) {
        const std::string png = (dir / "frame.png").string();
        engine::Renderer& r = headless();
        EXPECT_TRUE(r.renderToPng([&] { root.visit(r, engine::Affine::identity(), 255); }, png));
        return loadRgba(png);
    }

    // A PNG read back as RGBA32 (caller frees).
    static SDL_Surface* loadRgba(const std::string& png) {
        SDL_Surface* loaded = IMG_Load(png.c_str());
        SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(loaded);
        return rgba;
    }

    // The pixel at design point (x, y): origin bottom left, y up.
    static Rgba pixelAt(SDL_Surface* s, int x, int designY) {
        const int y = s->h - 1 - designY;
        const Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        Rgba c{};
        SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace rendertest
