// Pictures from outside: any bytes end in a surface of the size the header claimed, within the
// limits, or in a refusal with its reason; PNG bytes whose chunks do not hold never reach the
// system decoder. libFuzzer's -timeout turns a decoder that spins into a failure.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/PngChunks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The bounds the game puts on downloaded icons.
    engine::ImageLimits limits;
    limits.maxBytes = 512 * 1024;
    limits.maxSide = 512;
    std::string error;
    SDL_Surface* surface = engine::decodeImage(bytes, limits, error);
    if (!surface) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    engine::ImageHeader header;
    std::string headerError;
    FUZZ_CHECK(engine::readImageHeader(bytes, limits, header, headerError));
    FUZZ_CHECK(surface->w == header.width && surface->h == header.height);
    FUZZ_CHECK(surface->format->format == SDL_PIXELFORMAT_RGBA32);
    if (header.format == engine::ImageFormat::Png) FUZZ_CHECK(engine::checkPngStructure(bytes).empty());
    SDL_FreeSurface(surface);
    return 0;
}
