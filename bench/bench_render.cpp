// Off-screen drawing cost of a game-like frame: 600 sprites of mixed sizes (8 to 360 points, most
// small), most unrotated, some flipped or faded, every one moving every frame. The same frame is drawn through
// the scene graph and as hand-written SDL calls (each side also pays for moving its sprites); the
// two sides alternate frame by frame so both see the same machine. Prints the ratio of five
// rounds, median and worst; goal: at most 1.25.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

constexpr int kSprites = 600;
constexpr int kRounds = 5;
constexpr int kFramesPerRound = 200;
// Picture sizes in points, most of them small as units and effects are; the last, large one is a
// snow panel's, which only one sprite in 75 has.
constexpr int kSides[] = {8, 12, 16, 24, 32, 32, 48, 48, 64, 96, 128, 360};
constexpr size_t kSmallSides = std::size(kSides) - 1;
constexpr int kPanelEvery = 75;

struct Mover {
    Vec2 start;
    Vec2 velocity;  // points per frame
    Vec2 at(int frame) const {
        // Wraps inside the design area, so every sprite keeps moving and stays on screen.
        const float x = std::fmod(start.x + velocity.x * float(frame), 1184.0f);
        const float y = std::fmod(start.y + velocity.y * float(frame), 720.0f);
        return {x < 0 ? x + 1184 : x, y < 0 ? y + 720 : y};
    }
};

struct Quad {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    float w, h;
    double angle;
    SDL_RendererFlip flip;
    Uint8 alpha;
    size_t mover;
};

struct World {
    std::unique_ptr<Renderer> renderer;
    std::vector<Ptr<Texture>> textures;  // per side: an opaque one, then one with see-through edges
    Ptr<Node> root;
    std::vector<Ptr<Sprite>> sprites;
    std::vector<Mover> movers;
    std::vector<Quad> quads;  // the same sprites, in drawing order

    World() {
        Renderer::Options o;
        o.headless = true;
        renderer = Renderer::create(o);
        for (int side : kSides) {
            for (int soft = 0; soft < 2; ++soft) {
                SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
                SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(side % 256), 180, Uint8(255 - side % 256), 255));
                if (soft) {
                    const SDL_Rect inner{side / 4, side / 4, side / 2, side / 2};
                    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 90, 200, 90, 0));
                    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 90, 200, 90, 255));
                }
                textures.push_back(Texture::createWithSurface(s));
            }
        }
        SDL_Renderer* sdl = renderer->sdl();
        root = Node::create();
        std::multimap<int, Quad> byZ;  // equal z keeps insertion order, as the scene graph does
        for (int i = 0; i < kSprites; ++i) {
            const size_t side = i % kPanelEvery == 0 ? kSmallSides : size_t(i * 7) % kSmallSides;
            const size_t t = 2 * side + size_t(i % 3 == 0);
            Texture* tex = textures[t].get();
            Ptr<Sprite> s = Sprite::createWithTexture(tex);
            const bool rotated = i % 20 == 0;
            const float rotation = rotated ? float((i * 29) % 360) : 0;
            const bool flip = i % 8 == 1;
            const uint8_t alpha = i % 5 == 0 ? uint8_t(128 + (i * 7) % 127) : 255;
            const int z = (i * 13) % 7 - 3;
            movers.push_back({{float((i * 37) % 1184), float((i * 53) % 720)},
                              {float((i % 9) - 4) * 0.75f, float((i % 7) - 3) * 0.5f}});
            s->setRotation(rotation);
            s->setFlipX(flip);
            s->setOpacity(alpha);
            root->addChild(s, z);
            sprites.push_back(s);
            SDL_Texture* sdlTex = tex->sdlTexture(sdl);
            // A careful hand-written loop also copies opaque pictures drawn whole instead of blending them.
            const SDL_BlendMode blend = tex->isOpaque() && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            byZ.emplace(z, Quad{sdlTex, blend, float(tex->getPixelsWide()), float(tex->getPixelsHigh()), rotation,
                                flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE, alpha, size_t(i)});
        }
        for (auto& [z, q] : byZ) quads.push_back(q);
    }

    void sceneGraphFrame(int frame) {
        for (size_t i = 0; i < sprites.size(); ++i) sprites[i]->setPosition(movers[i].at(frame));
        Renderer& r = *renderer;
        r.beginFrame({0, 0, 0, 255});
        root->visit(r, Affine::identity(), 255);
        r.endFrame();
    }

    void handWrittenFrame(int frame) {
        SDL_Renderer* sdl = renderer->sdl();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Quad& q : quads) {
            const Vec2 p = movers[q.mover].at(frame);
            const SDL_FRect dst{p.x - q.w / 2, 720 - p.y - q.h / 2, q.w, q.h};
            SDL_SetTextureColorMod(q.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(q.texture, q.alpha);
            SDL_SetTextureBlendMode(q.texture, q.blend);
            if (q.angle == 0 && q.flip == SDL_FLIP_NONE) SDL_RenderCopyF(sdl, q.texture, nullptr, &dst);
            else SDL_RenderCopyExF(sdl, q.texture, nullptr, &dst, q.angle, nullptr, q.flip);
        }
        SDL_RenderFlush(sdl);
    }
};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main() {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    World w;
    using Clock = std::chrono::steady_clock;
    for (int frame = 0; frame < 20; ++frame) {  // warm caches and textures on both sides
        w.sceneGraphFrame(frame);
        w.handWrittenFrame(frame);
    }
    std::vector<double> ratios;
    double graphTotal = 0, directTotal = 0;
    int frame = 20;
    for (int round = 0; round < kRounds; ++round) {
        Clock::duration graph{}, direct{};
        for (int i = 0; i < kFramesPerRound; ++i, ++frame) {
            // Who goes first alternates too, so neither side always finds the other's leftovers.
            const bool graphFirst = i % 2 == 0;
            for (int side = 0; side < 2; ++side) {
                const bool drawGraph = (side == 0) == graphFirst;
                const auto t0 = Clock::now();
                if (drawGraph) w.sceneGraphFrame(frame);
                else w.handWrittenFrame(frame);
                (drawGraph ? graph : direct) += Clock::now() - t0;
            }
        }
        ratios.push_back(seconds(graph) / seconds(direct));
        graphTotal += seconds(graph);
        directTotal += seconds(direct);
        std::printf("round %d: scene graph %.3f ms, hand-written SDL %.3f ms per frame, ratio %.3f\n", round + 1,
                    1e3 * seconds(graph) / kFramesPerRound, 1e3 * seconds(direct) / kFramesPerRound, ratios.back());
    }
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%d moving sprites of 8 to 360 points: scene graph %.3f ms, hand-written SDL %.3f ms per frame; "
                "ratio median %.3f, max %.3f of %d rounds (goal <= 1.25)\n",
                kSprites, 1e3 * graphTotal / (kRounds * kFramesPerRound), 1e3 * directTotal / (kRounds * kFramesPerRound),
                sorted[kRounds / 2], sorted.back(), kRounds);
    return 0;
}
