/*
 * Stateless helpers for digit counts, distances, directions, curve points and box overlap, reached
 * through one shared instance created on first use.
 */
#include "widgets/kEngineUtil.h"

#include <cmath>
#include <cstdlib>

kEngineUtil* kEngineUtil::getInstance() {
    static kEngineUtil* instance = new kEngineUtil();
    return instance;
}

// 1234 is divided three times before it drops below 10, which gives 4.
int kEngineUtil::GetCiphers(int n) const {
    int digits = 1;
    for (; n >= 10; n /= 10) ++digits;
    return digits;
}

int kEngineUtil::GetCiphers(double x) const {
    if (!std::isfinite(x)) return 1;  // an infinite value would never get below 10
    int digits = 1;
    for (; x >= 10; x /= 10) ++digits;
    return digits;
}

float kEngineUtil::GetLength(engine::Vec2 p, engine::Vec2 q) const {
    double dx = static_cast<double>(q.x) - p.x;
    double dy = static_cast<double>(q.y) - p.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

engine::Vec2 kEngineUtil::GetNormalDirect(engine::Vec2 from, engine::Vec2 to) const {
    float length = GetLength(from, to);
    // Coinciding points have no direction, and dividing by their zero length would give NaN.
    if (length <= 0) return {0, 0};
    return {(to.x - from.x) / length, (to.y - from.y) / length};
}

// The three weights sum to 1: t = 0.5 gives 0.25, 0.5 and 0.25, while t = 0 lands on p0 and t = 1
// on p2.
engine::Vec2 kEngineUtil::GetBezier3(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, float t) const {
    double s = 1.0 - t;
    double a = s * s, b = 2.0 * s * t, c = static_cast<double>(t) * t;
    return {static_cast<float>(a * p0.x + b * p1.x + c * p2.x), static_cast<float>(a * p0.y + b * p1.y + c * p2.y)};
}

bool kEngineUtil::GetIsContainRect(engine::Vec2 a, engine::Vec2 b, engine::Size sizeA, engine::Size sizeB) const {
    // Truncating first can widen a gap: x of 10.9 and 20.1 count as 10 apart, so boxes 10 wide do
    // not overlap.
    int dx = std::abs(static_cast<int>(a.x) - static_cast<int>(b.x));
    int dy = std::abs(static_cast<int>(a.y) - static_cast<int>(b.y));
    return static_cast<float>(dx) < (sizeA.width + sizeB.width) / 2 &&
           static_cast<float>(dy) < (sizeA.height + sizeB.height) / 2;
}
