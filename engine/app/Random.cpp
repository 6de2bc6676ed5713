#include "engine/app/Random.h"

#include <cstdint>

namespace engine {
namespace {

// The 48-bit linear congruential generator of drand48/lrand48, so sequences match the C library's.
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;

// glibc starts from a zero state when srand48 was never called.
uint64_t g_state = 0;

}  // namespace

long randomNext() {
    g_state = (kMultiplier * g_state + kIncrement) & kMask;
    return static_cast<long>(g_state >> 17);
}

void randomSeed(long seed) {
    g_state = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | 0x330EULL;
}

}  // namespace engine
