#pragma once
// The ten lanes every unit on the field walks on, and the game's "random % n" draw.
#include <algorithm>

#include "engine/app/Random.h"

struct FieldLane {
    float y;
    int z;
};
// Lower lanes draw in front; the last lane is set apart from the others.
inline constexpr FieldLane kFieldLanes[10] = {{410, 31}, {432, 30}, {454, 29}, {476, 28}, {498, 27},
                                              {520, 26}, {542, 25}, {564, 24}, {586, 23}, {630, 22}};

inline const FieldLane& randomFieldLane() { return kFieldLanes[engine::randomNext() % 10]; }

// "random % n" as the generator's C remainder gives it: below |n| for a negative n; 0 for an empty span.
inline long randomBelow(long n) { return engine::randomNext() % std::max(1L, n < 0 ? -n : n); }
