/*
 * Feeds encoded bytes to decodeImage() and checks both outcomes: a surface of the right size and
 * pixel format, or no surface plus an error text. The good images are encoded in memory, so no
 * files are needed; the bad inputs are oversized, cut short or disguised as another format.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ImageDecoder.h"

namespace {

// A w x h image encoded in memory as PNG or JPEG.
std::string encoded(int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 10, 255));
    // Room for the raw pixels plus 4096 bytes, because the memory stream has a fixed size and
    // cannot grow. For 16 x 16 that is 1024 + 4096 = 5120 bytes.
    std::string out(size_t(w) * size_t(h) * 4 + 4096, '\0');
    SDL_RWops* rw = SDL_RWFromMem(out.data(), int(out.size()));
    // The 0 keeps the stream open after saving, because its position is then read as the encoded
    // length.
    const int rc = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 90) : IMG_SavePNG_RW(s, rw, 0);
    out.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    EXPECT_EQ(rc, 0);
    return out;
}

// JPEG signature, a frame header claiming 257x257 (no zero byte, so the text search that detects
// SVG reads on), then an SVG document 20000 pixels wide: bytes that SDL_image's own format
// detection takes for SVG and rasterises to 20000x20000.
std::string svgInJpeg() {
    std::string b("\xFF\xD8\xFF\xC0\x01\x01\x08\x01\x01\x01\x01\x03\x01\x11\x01\x02\x11\x01\x03\x11\x01", 21);
    b += "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000\" height=\"20000\">"
         "<rect width=\"20000\" height=\"20000\" fill=\"red\"/></svg>";
    b.resize(4096, ' ');
    return b;
}

// Owns the surface, so a failed ASSERT that leaves the test early still frees it; SDL_FreeSurface
// accepts a null surface.
struct Decoded {
    SDL_Surface* surface;
    std::string error;
    ~Decoded() { SDL_FreeSurface(surface); }
};

Decoded decode(const std::string& bytes, const engine::ImageLimits& limits = {}) {
    std::string error;
    SDL_Surface* s = engine::decodeImage(bytes, limits, error);
    return {s, error};
}

TEST(ImageDecoder, DecodesPngAndJpegFromTheirBytes) {
    for (bool jpeg : {false, true}) {
        const std::string bytes = encoded(40, 24, jpeg);
        EXPECT_EQ(engine::detectImageFormat(bytes), jpeg ? engine::ImageFormat::Jpeg : engine::ImageFormat::Png);
        const Decoded d = decode(bytes);
        ASSERT_NE(d.surface, nullptr) << d.error;
        EXPECT_EQ(d.surface->w, 40);
        EXPECT_EQ(d.surface->h, 24);
        // JPEG stores no alpha, yet both formats must end in the same four-channel layout.
        EXPECT_EQ(d.surface->format->format, Uint32(SDL_PIXELFORMAT_RGBA32));
    }
}

TEST(ImageDecoder, RefusesWhatIsNotASoundImageWithinTheLimits) {
    engine::ImageLimits small;
    small.maxSide = 32;
    std::string truncatedPng = encoded(16, 16, false);
    // The 8-byte signature and the 25-byte IHDR chunk survive, so the size still reads as 16 x 16
    // and the failure lies further on.
    truncatedPng.resize(60);
    struct Case {
        const char* what;
        std::string bytes;
        engine::ImageLimits limits;
    };
    const Case cases[] = {
        {"neither PNG nor JPEG", "GIF89a..................", {}},
        {"a side over the limit (PNG)", encoded(40, 8, false), small},
        {"a side over the limit (JPEG)", encoded(8, 40, true), small},
        {"more bytes than allowed", encoded(16, 16, false), {16, 4096}},
        {"a damaged PNG body", truncatedPng, {}},
        {"SVG behind a JPEG signature", svgInJpeg(), {}},
    };
    for (const Case& c : cases) {
        const Decoded d = decode(c.bytes, c.limits);
        EXPECT_EQ(d.surface, nullptr) << c.what;
        EXPECT_FALSE(d.error.empty()) << c.what;
    }
}

}  // namespace
