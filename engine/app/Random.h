#pragma once
// The one seam for every random draw: a 48-bit generator with lrand48's sequence for the game, and
// a second stream of the same kind for visual effects (particles), so that effects never shift the
// game's sequence. One seed fixes both; nothing else keeps random state.
namespace engine {

long randomNext();           // a non-negative 31-bit value, as lrand48()
void randomSeed(long seed);  // as srand48(seed); also restarts the effect stream from the seed

long effectRandomNext();  // a non-negative 31-bit value from the effect stream

}  // namespace engine
