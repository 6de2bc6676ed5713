#pragma once
// Where a unit last placed its HP bar and how full it showed it, so the frames that change neither
// (a unit standing still at full health) leave the bar alone.
#include "engine/core/Types.h"

// How full a bar shows a unit's HP, in percent.
inline float hpFill(float hp, float hpMax) { return hpMax > 0 ? hp / hpMax * 100 : 0; }

struct BarPlacement {
    engine::Vec2 centre;
    float fill = -1;  // below 0: not placed yet
    bool same(engine::Vec2 at, float shown) const { return fill == shown && centre == at; }
    void forget() { fill = -1; }
};
