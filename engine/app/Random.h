#pragma once
// The one seam for the game's random draws: a 48-bit generator with lrand48's sequence.
namespace engine {

long randomNext();           // a non-negative 31-bit value, as lrand48()
void randomSeed(long seed);  // as srand48(seed)

}  // namespace engine
