// PNG bytes are walked chunk by chunk before the system decoder sees them: pictures built here
// with lengths past the end, cut-off chunks, bad CRCs and chunks out of place are refused with
// their reason, sound ones (as SDL_image writes them, or with extra chunks) decode.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ImageDecoder.h"
#include "engine/render/PngChunks.h"

namespace {

// The first chunk starts after these 8 bytes. IHDR takes 12 bytes of frame and 13 of data, so the
// second chunk starts at byte 33, the position several expected reasons name.
const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

// PNG stores its numbers with the highest byte first: 13 becomes 00 00 00 0D. The braces make a
// string of exactly four characters, zero bytes included.
std::string bigEndian(uint32_t v) {
    return {char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}

// When length or crc is empty, chunkBytes works it out from type and data, so a case that only
// changes the data still gets a matching CRC and fails for its content.
struct Chunk {
    std::string type, data;
    // Written as they are when set: lengths and CRCs that lie.
    std::optional<uint32_t> length, crc;
};

// The CRC covers type and data but not the length, so a false length leaves it correct.
std::string chunkBytes(const Chunk& c) {
    const std::string typed = c.type + c.data;
    const uint32_t crc = c.crc.value_or(engine::pngCrc(reinterpret_cast<const unsigned char*>(typed.data()), typed.size()));
    return bigEndian(c.length.value_or(uint32_t(c.data.size()))) + typed + bigEndian(crc);
}

std::string pngOf(const std::vector<Chunk>& chunks) {
    std::string out = kSignature;
    for (const Chunk& c : chunks) out += chunkBytes(c);
    return out;
}

// The chunks of a real 16 x 8 picture as SDL_image encodes it.
std::vector<Chunk> encodedChunks() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 120, 200, 255));
    // The buffer must be large enough for the whole file, as a memory stream cannot grow. Passing
    // 0 to the save call keeps the stream open, so that its position can tell how many bytes were
    // written.
    std::string bytes(8192, '\0');
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    EXPECT_EQ(IMG_SavePNG_RW(s, rw, 0), 0);
    bytes.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    std::vector<Chunk> chunks;
    // Each step is 12 bytes of length, type and CRC plus the data. The loop needs those 12 to be
    // present before it reads, and drops the stored CRC, which chunkBytes computes again.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const uint32_t length = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
        chunks.push_back({bytes.substr(at + 4, 4), bytes.substr(at + 8, length), {}, {}});
        at += 12 + length;
    }
    return chunks;
}

size_t indexOf(const std::vector<Chunk>& chunks, const std::string& type) {
    for (size_t i = 0; i < chunks.size(); ++i) {
        if (chunks[i].type == type) return i;
    }
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and the caller goes on with index 0.
    ADD_FAILURE() << "no " << type;
    return 0;
}

}  // namespace

TEST(PngChunks, TheCrcIsPngs) {
    // 0xCBF43926 is the well-known check value of CRC-32 for these nine digits; 0xAE426082 is the
    // CRC that ends PNG files, as IEND has no data.
    const std::string check = "123456789", end = "IEND";
    EXPECT_EQ(engine::pngCrc(reinterpret_cast<const unsigned char*>(check.data()), check.size()), 0xCBF43926u);
    EXPECT_EQ(engine::pngCrc(reinterpret_cast<const unsigned char*>(end.data()), end.size()), 0xAE426082u);
}

TEST(PngChunks, MalformedPicturesAreRefusedBeforeTheDecoderSeesThem) {
    const std::vector<Chunk> good = encodedChunks();
    ASSERT_GE(good.size(), 3u);
    const size_t idat = indexOf(good, "IDAT"), iend = indexOf(good, "IEND");
    // The length is given because the text holds a zero byte: 7 + 1 + 5 = 13.
    const Chunk text{"tEXt", std::string("Comment\0hello", 13), {}, {}};
    // Works on a fresh copy, so no case sees another's damage.
    auto with = [&good](const std::function<void(std::vector<Chunk>&)>& change) {
        std::vector<Chunk> chunks = good;
        change(chunks);
        return pngOf(chunks);
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;  // the start of checkPngStructure's answer
    };
    const std::string whole = pngOf(good);
    // Where the position depends on the encoder, the reason stops before the number. Cutting 20
    // bytes removes the 12-byte IEND and 8 bytes of IDAT, its CRC and 4 of data; cutting 3 leaves
    // only 9 bytes of IEND, too few for a chunk frame. In IHDR, data[8] is the bit depth and
    // data[12] the interlace method.
    const std::vector<Case> cases = {
        // A text chunk claiming 2 GB: the system decoder spins on it for minutes.
        {"a text chunk running past the end",
         kSignature + chunkBytes(good[0]) + chunkBytes({"tEXt", std::string(120, 'a'), 0x7FFFFFFFu, 0u}).substr(0, 132),
         "chunk tEXt at byte 33 runs past the end of the data"},
        {"IDAT running past the end", with([&](auto& c) { c[idat].length = 0x00100000u; }), "chunk IDAT at byte"},
        {"a length over 2^31", with([&](auto& c) { c[idat].length = 0x80000010u; }), "chunk IDAT at byte"},
        {"cut inside IDAT", whole.substr(0, whole.size() - 20), "chunk IDAT at byte"},
        {"cut inside the last chunk's frame", whole.substr(0, whole.size() - 3), "truncated chunk at byte"},
        {"no IEND", with([&](auto& c) { c.erase(c.begin() + long(iend)); }), "no IEND chunk"},
        {"a bad CRC on IDAT", with([&](auto& c) { c[idat].crc = 0x12345678u; }), "chunk IDAT at byte"},
        {"a bad CRC on an ancillary chunk", with([&](auto& c) { c.insert(c.begin() + 1, Chunk{text.type, text.data, {}, 1u}); }),
         "chunk tEXt at byte 33 fails its CRC"},
        {"a bad CRC on IHDR", with([&](auto& c) { c[0].crc = 0u; }), "chunk IHDR at byte 8 fails its CRC"},
        {"IHDR not first", with([&](auto& c) { std::swap(c[0], c[idat]); }), "the first chunk is not a 13-byte IHDR"},
        {"a short IHDR", with([&](auto& c) { c[0].data.resize(12); }), "the first chunk is not a 13-byte IHDR"},
        {"a bad bit depth", with([&](auto& c) { c[0].data[8] = 3; }), "IHDR has bit depth 3 for colour type 6"},
        {"an unknown interlace", with([&](auto& c) { c[0].data[12] = 2; }), "IHDR names an unknown interlace method"},
        {"an unknown critical chunk", with([&](auto& c) { c.insert(c.begin() + 1, Chunk{"ABCD", "x", {}, {}}); }),
         "unknown critical chunk ABCD"},
        {"a chunk type that is no letters", with([&](auto& c) { c.insert(c.begin() + 1, Chunk{"a1b2", "", {}, {}}); }),
         "bad chunk type at byte 33"},
        {"IDATs apart", with([&](auto& c) {
             // Both go in behind the first IDAT, so c[idat] still names it when it is copied.
             c.insert(c.begin() + long(idat) + 1, text);
             c.insert(c.begin() + long(idat) + 2, c[idat]);
         }),
         "IDAT chunks are not consecutive"},
        {"no IDAT", with([&](auto& c) { c.erase(c.begin() + long(idat)); }), "no IDAT chunk"},
        {"IEND with data", with([&](auto& c) { c.back().data = "x"; }), "IEND at byte"},
        {"a palette after IDAT", with([&](auto& c) { c.insert(c.end() - 1, Chunk{"PLTE", "abc", {}, {}}); }), "misplaced or malformed PLTE"},
        {"a second IHDR", with([&](auto& c) { c.insert(c.begin() + 1, c[0]); }), "a second IHDR at byte 33"},
        {"only the signature", kSignature, "no IEND chunk"},
    };
    for (const Case& c : cases) {
        // rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(engine::checkPngStructure(c.bytes).rfind(c.reason, 0), 0u)
            << c.what << ": " << engine::checkPngStructure(c.bytes);
        std::string error;
        SDL_Surface* decoded = engine::decodeImage(c.bytes, {}, error);
        EXPECT_EQ(decoded, nullptr) << c.what;
        SDL_FreeSurface(decoded);
        // The header check comes first; whatever passes it is stopped by the chunk walk.
        if (error.rfind("damaged image header", 0) != 0) {
            EXPECT_EQ(error.rfind("damaged PNG: ", 0), 0u) << c.what << ": " << error;
        }
    }
}

TEST(PngChunks, SoundPicturesPassAndDecode) {
    const std::vector<Chunk> good = encodedChunks();
    const size_t idat = indexOf(good, "IDAT");
    std::vector<Chunk> split = good;  // the image data in two consecutive IDATs, and a text chunk
    const std::string data = split[idat].data;
    split[idat].data = data.substr(0, data.size() / 2);
    split.insert(split.begin() + long(idat) + 1, Chunk{"IDAT", data.substr(data.size() / 2), {}, {}});
    // The text chunk goes in last: inserted at 1 any earlier, it would shift idat by one and the
    // wrong chunk would be split.
    split.insert(split.begin() + 1, Chunk{"tEXt", std::string("Comment\0hello", 13), {}, {}});
    // The walk must end at IEND, so bytes after it do no harm.
    for (const std::string& bytes : {pngOf(good), pngOf(split), pngOf(good) + "trailing bytes after IEND"}) {
        EXPECT_EQ(engine::checkPngStructure(bytes), "");
        std::string error;
        SDL_Surface* decoded = engine::decodeImage(bytes, {}, error);
        ASSERT_NE(decoded, nullptr) << error;
        EXPECT_EQ(decoded->w, 16);
        EXPECT_EQ(decoded->h, 8);
        SDL_FreeSurface(decoded);
    }
}
