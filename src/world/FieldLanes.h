#pragma once
// The ten lanes every unit on the field walks on.
#include <algorithm>

#include "engine/app/Random.h"

struct FieldLane {
    float y;
    int z;
};
// Lower lanes draw in front; the last lane is set apart from the others.
inline constexpr FieldLane kFieldLanes[10] = {{410, 31}, {432, 30}, {454, 29}, {476, 28}, {498, 27},
                                              {520, 26}, {542, 25}, {564, 24}, {586, 23}, {630, 22}};

inline const FieldLane& randomFieldLane() { return kFieldLanes[engine::randomBelow(10)]; }

using engine::randomBelow;
