#pragma once
// One rung of the promotion-test ladder: the cells it joins, as (line, column) points in order.
#include "engine/core/Types.h"

class RectLinkData {
public:
    void setConnect(engine::Vec2 a, engine::Vec2 b) {
        first = a;
        second = b;
    }
    // Only the same two cells in the same order.
    bool getIsConnect(engine::Vec2 a, engine::Vec2 b) const { return a == first && b == second; }

    engine::Vec2 first, second;
};
