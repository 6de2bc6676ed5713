#pragma once
// Small numeric helpers shared by the whole game: distances, directions, a quadratic curve
// point, a box overlap test and digit counting.
#include "engine/core/Types.h"

class kEngineUtil {
public:
    static kEngineUtil* getInstance();

    int GetCiphers(int n) const;       // decimal digits; 1 for every value below 10
    int GetCiphers(double x) const;    // digits of the whole part; 1 below 10
    float GetLength(engine::Vec2 p, engine::Vec2 q) const;
    // Unit vector from `from` towards `to`; the zero vector when the points coincide.
    engine::Vec2 GetNormalDirect(engine::Vec2 from, engine::Vec2 to) const;
    engine::Vec2 GetBezier3(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, float t) const;
    // Boxes centred at a and b overlap; coordinates are truncated to integers, touching is not overlap.
    bool GetIsContainRect(engine::Vec2 a, engine::Vec2 b, engine::Size sizeA, engine::Size sizeB) const;

private:
    kEngineUtil() = default;
};
