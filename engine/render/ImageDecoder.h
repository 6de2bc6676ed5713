#pragma once
// Turns PNG or JPEG bytes into pixels. The format comes from the data itself (magic bytes), never
// from a file name; anything else, and anything over the limits, is refused before decoding.
#include <cstddef>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

struct ImageLimits {
    size_t maxBytes = 8u << 20;
    int maxSide = 4096;
};

enum class ImageFormat { Unknown, Png, Jpeg };

ImageFormat detectImageFormat(std::string_view bytes);

// What the header says, checked against the limits (no decoding).
struct ImageHeader {
    ImageFormat format = ImageFormat::Unknown;
    int width = 0, height = 0;
};
bool readImageHeader(std::string_view bytes, const ImageLimits& limits, ImageHeader& out, std::string& error);

// A new RGBA32 surface, or nullptr with the reason in `error`. Only the decoder of the detected
// format runs, PNG bytes only once their chunk structure holds (PngChunks.h), and the decoded
// size must be the header's.
SDL_Surface* decodeImage(std::string_view bytes, const ImageLimits& limits, std::string& error);

}  // namespace engine
