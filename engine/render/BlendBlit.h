#pragma once
// Alpha blending of 32-bit ARGB pixels, four at a time where the processor has SSE2, with the
// arithmetic of SDL's own blitter for that case (x86): per channel (src * a >> 8) + (dst * (255 - a) >> 8),
// the alpha channel (src * 255 >> 8) + (dst * (255 - a) >> 8); a fully transparent source pixel
// leaves the target alone, a fully opaque one replaces it.
#include <cstdint>

namespace engine {

// Whether blendArgbRows exists on this build (elsewhere SDL's blitters do the work).
bool hasBlendBlit();

// Blends `width` x `height` source pixels over the target; pitches in bytes.
void blendArgbRows(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int width, int height);

}  // namespace engine
