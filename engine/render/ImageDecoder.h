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

// A new RGBA32 surface, or nullptr with the reason in `error`.
SDL_Surface* decodeImage(std::string_view bytes, const ImageLimits& limits, std::string& error);

}  // namespace engine
