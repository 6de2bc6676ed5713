#pragma once
// The chunk structure of PNG bytes, walked before any decoder sees them: every length within the
// data, every chunk whole with a matching CRC, IHDR first with sound fields, only the critical
// chunks a PNG decoder knows (IHDR, PLTE, IDAT, IEND) in their order, and an IEND at the end.
// A decoder handed bytes that passed cannot be sent reading past the data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Empty when the structure is sound, else what is wrong and where. `bytes` starts with the PNG
// signature.
std::string checkPngStructure(std::string_view bytes);

// The CRC-32 PNG chunks carry (ISO 3309), continued from `crc`.
uint32_t pngCrc(const unsigned char* data, size_t size, uint32_t crc = 0);

}  // namespace engine
