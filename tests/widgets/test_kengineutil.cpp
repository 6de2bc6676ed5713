// Geometry and digit helpers shared across the game.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "widgets/kEngineUtil.h"

namespace {

using engine::Size;
using engine::Vec2;

kEngineUtil* util() { return kEngineUtil::getInstance(); }

// Negative numbers count as one digit whatever their size. The largest int is included because a
// count that grows a power of ten past n would overflow there.
TEST(kEngineUtilTest, CiphersOfIntegers) {
    struct Case {
        int n, digits;
    } cases[] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {-5, 1}, {-12345, 1}, {2147483647, 10}};
    for (const Case& c : cases) EXPECT_EQ(util()->GetCiphers(c.n), c.digits) << c.n;
}

// The fraction is cut, so 9.99 has one digit, and 1e15 lies beyond int range. Infinity and NaN
// give 1; repeated division by ten would never bring infinity down.
TEST(kEngineUtilTest, CiphersOfTheWholePartOfADouble) {
    struct Case {
        double x;
        int digits;
    } cases[] = {{0.0, 1},  {9.99, 1}, {10.0, 2}, {99.9, 2},   {100.0, 3}, {-50.0, 1},
                 {1e15, 16}, {std::numeric_limits<double>::infinity(), 1}, {std::nan(""), 1}};
    for (const Case& c : cases) EXPECT_EQ(util()->GetCiphers(c.x), c.digits) << c.x;
}

// The points differ by 3 and 4, so the length is 5 and the direction 3/5 and 4/5. Equal points
// have length 0 and must not be divided by it.
TEST(kEngineUtilTest, LengthAndDirection) {
    EXPECT_EQ(util()->GetLength({1, 2}, {4, 6}), 5);
    Vec2 direction = util()->GetNormalDirect({1, 2}, {4, 6});
    EXPECT_FLOAT_EQ(direction.x, 0.6f);
    EXPECT_FLOAT_EQ(direction.y, 0.8f);
    EXPECT_EQ(util()->GetNormalDirect({3, 3}, {3, 3}), Vec2(0, 0)) << "no direction between equal points";
}

// The weights are (1-t)^2, 2t(1-t) and t^2. At t = 2 they are 1, -4 and 4, which gives x = -200 +
// 400 = 200 and y = -400.
TEST(kEngineUtilTest, QuadraticCurvePoint) {
    Vec2 p0(0, 0), p1(50, 100), p2(100, 0);
    EXPECT_EQ(util()->GetBezier3(p0, p1, p2, 0), p0);
    EXPECT_EQ(util()->GetBezier3(p0, p1, p2, 1), p2);
    EXPECT_EQ(util()->GetBezier3(p0, p1, p2, 0.5f), Vec2(50, 50));
    EXPECT_EQ(util()->GetBezier3(p0, p1, p2, 2), Vec2(200, -400)) << "t is not limited to 0..1";
}

// Positions are box centres: boxes overlap when the distance on both axes is below half the sum of
// the sizes. Heights 10 and 20 touch at 15 and overlap at 14. Widths 5 and 6 give 5.5, so distance
// 5 overlaps, which whole-number halving to 5 would miss.
TEST(kEngineUtilTest, BoxesOverlapOnTruncatedCoordinatesAndStrictly) {
    struct Case {
        Vec2 a, b;
        Size sizeA, sizeB;
        bool overlap;
    } cases[] = {
        {{0, 0}, {10, 0}, {10, 10}, {10, 10}, false},   // touching edges
        {{0, 0}, {9.9f, 0}, {10, 10}, {10, 10}, true},  // 9.9 truncates to 9
        {{0.9f, 0}, {10.5f, 0}, {10, 10}, {10, 10}, false},
        {{-0.5f, 0}, {9.5f, 0}, {10, 10}, {10, 10}, true},  // truncation towards zero: 0 and 9
        {{0, 0}, {0, 15}, {10, 10}, {10, 20}, false},
        {{0, 0}, {0, 14}, {10, 10}, {10, 20}, true},
        {{0, 0}, {5, 0}, {5, 10}, {6, 10}, true},  // half sums need not be whole
    };
    for (const Case& c : cases)
        EXPECT_EQ(util()->GetIsContainRect(c.a, c.b, c.sizeA, c.sizeB), c.overlap)
            << c.a.x << "," << c.a.y << " / " << c.b.x << "," << c.b.y;
}

}  // namespace
