#pragma once
// OpenGL-style blend factors (as sprites and particle files name them) to SDL blend modes.
#include <SDL_blendmode.h>

#include "engine/core/Types.h"

namespace engine {

// Textures hold straight (non-premultiplied) alpha unless `premultiplied`; the usual "ONE,
// ONE_MINUS_SRC_ALPHA" of premultiplied art then means plain alpha blending.
SDL_BlendMode sdlBlendMode(BlendFunc blend, bool premultiplied);

}  // namespace engine
