#include "engine/render/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

#include "engine/render/PngChunks.h"

namespace engine {
namespace {

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint32_t bigEndian16(const unsigned char* p) { return (uint32_t(p[0]) << 8) | uint32_t(p[1]); }

// Width and height from the header, so oversized images are refused before any decoding.
bool pngSize(std::string_view b, uint32_t& w, uint32_t& h) {
    if (b.size() < 24) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    if (std::string_view(b.data() + 12, 4) != "IHDR") return false;
    w = bigEndian32(p + 16);
    h = bigEndian32(p + 20);
    return true;
}

bool jpegSize(std::string_view b, uint32_t& w, uint32_t& h) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    size_t i = 2;
    while (i + 9 < b.size()) {
        if (p[i] != 0xFF) return false;
        const unsigned char marker = p[i + 1];
        if (marker == 0xFF) { ++i; continue; }
        const uint32_t length = bigEndian16(p + i + 2);
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            h = bigEndian16(p + i + 5);
            w = bigEndian16(p + i + 7);
            return true;
        }
        if (length < 2) return false;
        i += 2 + length;
    }
    return false;
}

}  // namespace

ImageFormat detectImageFormat(std::string_view b) {
    if (b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return ImageFormat::Png;
    if (b.size() >= 3 && b.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3)) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

bool readImageHeader(std::string_view bytes, const ImageLimits& limits, ImageHeader& out, std::string& error) {
    if (bytes.size() > limits.maxBytes) {
        error = "image data too large (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    const ImageFormat format = detectImageFormat(bytes);
    if (format == ImageFormat::Unknown) {
        error = "not a PNG or JPEG image";
        return false;
    }
    uint32_t w = 0, h = 0;
    const bool sized = format == ImageFormat::Png ? pngSize(bytes, w, h) : jpegSize(bytes, w, h);
    if (!sized || w == 0 || h == 0) {
        error = "damaged image header";
        return false;
    }
    if (w > uint32_t(limits.maxSide) || h > uint32_t(limits.maxSide)) {
        error = "image too large (" + std::to_string(w) + "x" + std::to_string(h) + ")";
        return false;
    }
    out.format = format;
    out.width = int(w);
    out.height = int(h);
    return true;
}

SDL_Surface* decodeImage(std::string_view bytes, const ImageLimits& limits, std::string& error) {
    ImageHeader header;
    if (!readImageHeader(bytes, limits, header, error)) return nullptr;
    const ImageFormat format = header.format;
    const int w = header.width, h = header.height;
    // The system PNG decoder can spin for minutes on a chunk that claims more bytes than there
    // are: it sees only bytes whose chunk structure holds.
    if (format == ImageFormat::Png) {
        if (std::string why = checkPngStructure(bytes); !why.empty()) {
            error = "damaged PNG: " + why;
            return nullptr;
        }
    }
    // Only the detected format's decoder runs: SDL_image's own detection would try every format it
    // knows (SVG among them) on bytes whose header was only faked.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* decoded = format == ImageFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!decoded) {
        error = std::string("cannot decode image: ") + IMG_GetError();
        return nullptr;
    }
    // The header passed the limits: a picture of another size is not what it claimed to be.
    if (decoded->w != w || decoded->h != h) {
        error = "decoded image is " + std::to_string(decoded->w) + "x" + std::to_string(decoded->h) + ", its header said " +
                std::to_string(w) + "x" + std::to_string(h);
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) error = std::string("cannot convert image: ") + SDL_GetError();
    return rgba;
}

}  // namespace engine
