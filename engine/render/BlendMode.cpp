/*
 * Picks an SDL blend mode by testing factor pairs in order: a destination factor of ONE means
 * additive whatever the source factor is, and pairs that match no test fall back to plain alpha
 * blending.
 */
#include "engine/render/BlendMode.h"

namespace engine {
namespace {

constexpr uint32_t kZero = 0, kOne = 1, kOneMinusSrcAlpha = 0x303, kDstColor = 0x306;

}  // namespace

SDL_BlendMode sdlBlendMode(BlendFunc blend, bool premultiplied) {
    if (blend.dst == kOne) return SDL_BLENDMODE_ADD;
    if (blend.src == kOne && blend.dst == kZero) return SDL_BLENDMODE_NONE;
    if (blend.src == kDstColor && blend.dst == kZero) return SDL_BLENDMODE_MOD;
    if (premultiplied && blend.src == kOne && blend.dst == kOneMinusSrcAlpha) {
        // The colours already carry their alpha, so the source factor is ONE; SDL_BLENDMODE_BLEND
        // would multiply by alpha a second time.
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                          SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace engine
