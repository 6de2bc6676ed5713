/*
 * Blends rows of ARGB pixels over a target, in groups of four with SSE2 and one by one for what is
 * left of each row. Both paths use the same truncating arithmetic and the same special cases for
 * alpha 0 and 255, so a pixel's result does not depend on its column. Without SSE2 the blend
 * function is an empty stub, and hasBlendBlit() tells callers so.
 */
#include "engine/render/BlendBlit.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

#if defined(__SSE2__)

namespace {

uint32_t blendPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        const uint32_t weight = shift == 24 ? 255 : a;
        // Source 200 at alpha 128 over 100 gives (25600 >> 8) + (12700 >> 8) = 100 + 49 = 149. The
        // two weights of a colour channel add up to 255, so its sum stays at or below 254 and
        // cannot carry into the next channel.
        out |= (((sc * weight) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

// Two pixels widened to 16-bit channels, blended.
__m128i blendWide(__m128i s, __m128i d, __m128i alphaLanes, __m128i all255) {
    // Copies each pixel's alpha, lane 3 of its four, into all of its lanes.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    // Forces the source weight of the alpha lane to 255, while the colour lanes keep the pixel's
    // alpha.
    const __m128i weight = _mm_or_si128(a, alphaLanes);
    const __m128i rest = _mm_xor_si128(a, all255);
    // Products reach at most 255 * 255 = 65025, which fits an unsigned 16-bit lane; the shift must
    // therefore be the logical one.
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, weight), 8), _mm_srli_epi16(_mm_mullo_epi16(d, rest), 8));
}

}  // namespace

bool hasBlendBlit() { return true; }

void blendArgbRows(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int width, int height) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i all255 = _mm_set1_epi16(0xFF);
    const __m128i alphaLanes = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m128i opaque = _mm_set1_epi32(255);
    for (int y = 0; y < height; ++y, src += srcPitch, dst += dstPitch) {
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * x));
            const __m128i a = _mm_srli_epi32(s, 24);
            const __m128i clear = _mm_cmpeq_epi32(a, zero);
            if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
            const __m128i solid = _mm_cmpeq_epi32(a, opaque);
            __m128i* target = reinterpret_cast<__m128i*>(dst + 4 * x);
            if (_mm_movemask_epi8(solid) == 0xFFFF) {
                _mm_storeu_si128(target, s);
                continue;
            }
            const __m128i d = _mm_loadu_si128(target);
            const __m128i lo = blendWide(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), alphaLanes, all255);
            const __m128i hi = blendWide(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), alphaLanes, all255);
            const __m128i mixed = _mm_packus_epi16(lo, hi);
            const __m128i kept = _mm_or_si128(_mm_and_si128(solid, s), _mm_and_si128(clear, d));
            // Opaque pixels come from the source and clear ones from the target, because the
            // formula would darken them: 255 * 255 >> 8 is 254.
            _mm_storeu_si128(target, _mm_or_si128(kept, _mm_andnot_si128(_mm_or_si128(solid, clear), mixed)));
        }
        for (; x < width; ++x) {
            uint32_t s, d;
            std::memcpy(&s, src + 4 * x, 4);
            std::memcpy(&d, dst + 4 * x, 4);
            d = blendPixel(s, d);
            std::memcpy(dst + 4 * x, &d, 4);
        }
    }
}

#else

bool hasBlendBlit() { return false; }

void blendArgbRows(const uint8_t*, int, uint8_t*, int, int, int) {}

#endif

}  // namespace engine
