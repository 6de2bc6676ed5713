/*
 * Walks a PNG from chunk to chunk and returns the first problem as text, or an empty string. Each
 * pass of the loop in checkPngStructure tests the frame, type letters, length and CRC against the
 * bytes left before it looks at what the chunk means. The colour type from the header and a few
 * flags carry the order rules from one chunk to the next. Image data is checksummed but not
 * decompressed.
 */
#include "engine/render/PngChunks.h"

#include <array>

namespace engine {
namespace {

constexpr size_t kSignatureBytes = 8;
// Length, type and CRC around a chunk's data.
constexpr size_t kChunkFrameBytes = 12;
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFFu;
constexpr uint32_t kHeaderLength = 13;

// Widening each byte before the shift matters: a plain byte promotes to int, and 0x80 or more
// shifted by 24 would not fit. Bytes 00 00 00 0D give 13.
uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Built once, on the first call. Entry n is byte n after eight steps of the bit-reflected
// polynomial: 128 shifts down to 1 in seven steps, and the eighth yields 0xEDB88320.
const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// The bit depths each colour type allows.
bool soundDepth(unsigned colourType, unsigned depth) {
    switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

std::string checkHeader(const unsigned char* data) {
    const unsigned depth = data[8], colourType = data[9];
    if (!soundDepth(colourType, depth))
        return "IHDR has bit depth " + std::to_string(depth) + " for colour type " + std::to_string(colourType);
    if (data[10] != 0 || data[11] != 0) return "IHDR names an unknown compression or filter method";
    if (data[12] > 1) return "IHDR names an unknown interlace method";
    return "";
}

}  // namespace

// The inversions on entry and exit cancel between calls, so passing one call's result as the next
// call's crc equals a single pass over both pieces.
uint32_t pngCrc(const unsigned char* data, size_t size, uint32_t crc) {
    const std::array<uint32_t, 256>& table = crcTable();
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string checkPngStructure(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < kSignatureBytes) return "no PNG signature";
    bool header = false, palette = false, imageData = false, imageDataEnded = false;
    unsigned colourType = 0;
    size_t at = kSignatureBytes;
    while (true) {
        const std::string where = " at byte " + std::to_string(at);
        if (size - at < kChunkFrameBytes) return at == size ? "no IEND chunk" : "truncated chunk" + where;
        const uint32_t length = bigEndian32(p + at);
        const unsigned char* type = p + at + 4;
        for (int i = 0; i < 4; ++i) {
            if (!isLetter(type[i])) return "bad chunk type" + where;
        }
        const std::string name(reinterpret_cast<const char*>(type), 4);
        // The frame test above keeps this subtraction from wrapping. With 20 bytes left, a chunk
        // may hold at most 8 bytes of data.
        if (length > kMaxChunkLength || length > size - at - kChunkFrameBytes)
            return "chunk " + name + where + " runs past the end of the data (length " + std::to_string(length) + ")";
        const unsigned char* data = type + 4;
        // The CRC covers the four type bytes as well as the data, so an empty chunk still has four
        // bytes to sum.
        if (bigEndian32(data + length) != pngCrc(type, size_t(length) + 4)) return "chunk " + name + where + " fails its CRC";
        // Stepping on here lets the branches below use continue freely; where keeps this chunk's
        // start for their messages.
        at += kChunkFrameBytes + length;

        if (!header) {
            if (name != "IHDR" || length != kHeaderLength) return "the first chunk is not a 13-byte IHDR";
            if (std::string why = checkHeader(data); !why.empty()) return why;
            colourType = data[9];
            header = true;
            continue;
        }
        // Any other chunk closes the run of image data, so IDAT, tEXt, IDAT fails at the second
        // IDAT.
        if (imageData && name != "IDAT") imageDataEnded = true;
        if (name == "IEND") {
            if (length != 0) return "IEND" + where + " holds data";
            if (!imageData) return "no IDAT chunk";
            return "";
        }
        if (name == "IDAT") {
            if (imageDataEnded) return "IDAT chunks are not consecutive";
            if (colourType == 3 && !palette) return "a palette image without PLTE before its IDAT";
            imageData = true;
        } else if (name == "PLTE") {
            if (palette || imageData || length == 0 || length % 3 != 0 || length > 3 * 256)
                return "misplaced or malformed PLTE" + where;
            palette = true;
        } else if (name == "IHDR") {
            return "a second IHDR" + where;
        } else if (!(type[0] & 0x20)) {
            // An upper-case first letter marks a chunk the decoder must understand.
            return "unknown critical chunk " + name + where;
        }
    }
}

}  // namespace engine
