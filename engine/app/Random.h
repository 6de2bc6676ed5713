#pragma once
// The one seam for every random draw: a 48-bit generator with lrand48's sequence for the game, and
// a second stream of the same kind for visual effects (particles), so that effects never shift the
// game's sequence. One seed fixes both; nothing else keeps random state.
namespace engine {

long randomNext();           // a non-negative 31-bit value, as lrand48()
void randomSeed(long seed);  // as srand48(seed); also restarts the effect stream from the seed

long effectRandomNext();  // a non-negative 31-bit value from the effect stream

// The one way to draw from a range: "randomNext() % n", from 0 to |n| - 1 (the C remainder of a
// negative n), and 0 for an empty range. A range from a to b is a + randomBelow(b - a + 1).
long randomBelow(long n);

// Seeds the game's stream from the local time, to the second: for draws that must differ from one
// opening to the next (the item box, the promotion test's board).
void randomSeedFromLocalTime();

}  // namespace engine
