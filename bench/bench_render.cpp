// Off-screen rendering cost of 2,000 sprites: through the scene graph versus the same quads
// issued straight to SDL. Prints both per-frame times and their ratio (goal: at most 1.25).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "RatioReporter.h"

using namespace engine;

namespace {

constexpr int kSprites = 2000;
constexpr int kTextures = 4;

struct Quad {
    SDL_Texture* texture;
    SDL_FRect dst;
    double angle;
    SDL_RendererFlip flip;
    Uint8 alpha;
};

struct World {
    std::unique_ptr<Renderer> renderer;
    std::vector<Ptr<Texture>> textures;
    Ptr<Node> root;
    std::vector<Quad> quads;  // the same sprites, in drawing order

    World() {
        Renderer::Options o;
        o.headless = true;
        renderer = Renderer::create(o);
        for (int t = 0; t < kTextures; ++t) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(60 * t), 200, Uint8(255 - 60 * t), 220));
            textures.push_back(Texture::createWithSurface(s));
        }
        root = Node::create();
        std::multimap<int, Quad> byZ;  // equal z keeps insertion order, as the scene graph does
        const Size design = renderer->designSize();
        for (int i = 0; i < kSprites; ++i) {
            Texture* tex = textures[size_t(i % kTextures)].get();
            Ptr<Sprite> s = Sprite::createWithTexture(tex);
            const float x = float((i * 37) % 1150 + 16), y = float((i * 53) % 690 + 16);
            const float rotation = float((i * 29) % 360);
            const bool flip = i % 3 == 0;
            const uint8_t alpha = uint8_t(128 + (i * 7) % 128);
            const int z = (i * 13) % 7 - 3;
            s->setPosition(x, y);
            s->setRotation(rotation);
            s->setFlipX(flip);
            s->setOpacity(alpha);
            root->addChild(s, z);
            byZ.emplace(z, Quad{tex->sdlTexture(renderer->sdl()), {x - 16, design.height - y - 16, 32, 32}, rotation,
                                flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE, alpha});
        }
        for (auto& [z, q] : byZ) quads.push_back(q);
    }
};

World& world() {
    static World w;
    return w;
}

void BM_SceneGraph(benchmark::State& state) {
    World& w = world();
    Renderer& r = *w.renderer;
    for (auto _ : state) {
        r.beginFrame({0, 0, 0, 255});
        w.root->visit(r, Affine::identity(), 255);
        r.endFrame();
    }
}

void BM_HandWrittenSdl(benchmark::State& state) {
    World& w = world();
    SDL_Renderer* sdl = w.renderer->sdl();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Quad& q : w.quads) {
            SDL_SetTextureColorMod(q.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(q.texture, q.alpha);
            SDL_RenderCopyExF(sdl, q.texture, nullptr, &q.dst, q.angle, nullptr, q.flip);
        }
        SDL_RenderFlush(sdl);
    }
}

BENCHMARK(BM_SceneGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandWrittenSdl)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double graph = reporter.times["BM_SceneGraph"], direct = reporter.times["BM_HandWrittenSdl"];
    if (graph > 0 && direct > 0)
        std::printf("%d sprites per frame: scene graph %.2f ms, hand-written SDL %.2f ms, ratio %.2f (goal <= 1.25)\n",
                    kSprites, graph, direct, graph / direct);
    benchmark::Shutdown();
    return 0;
}
