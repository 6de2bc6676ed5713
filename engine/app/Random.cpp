#include "engine/app/Random.h"

#include <algorithm>
#include <cstdint>

#include "engine/app/Clock.h"

namespace engine {
namespace {

// The 48-bit linear congruential generator of drand48/lrand48, so sequences match the C library's.
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;
// Sets the effect stream apart from the game's while both follow one seed.
constexpr uint64_t kEffectSalt = 0x9E3779B97F4AULL;

// glibc starts from a zero state when srand48 was never called.
uint64_t g_state = 0;
uint64_t g_effectState = kEffectSalt;

long next(uint64_t& state) {
    state = (kMultiplier * state + kIncrement) & kMask;
    return static_cast<long>(state >> 17);
}

}  // namespace

long randomNext() { return next(g_state); }

long effectRandomNext() { return next(g_effectState); }

long randomBelow(long n) { return randomNext() % std::max(1L, n < 0 ? -n : n); }

void randomSeed(long seed) {
    g_state = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | 0x330EULL;
    g_effectState = (g_state ^ kEffectSalt) & kMask;
}

void randomSeedFromLocalTime() {
    const LocalTime t = localTime();
    const long long days = static_cast<long long>(t.year) * 366 + t.yearDay;
    randomSeed(static_cast<long>(days * 86400 + t.hour * 3600 + t.minute * 60 + t.second));
}

}  // namespace engine
