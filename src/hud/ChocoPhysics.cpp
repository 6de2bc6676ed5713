/*
 * Works out the race's motion and outcome on plain values, without touching a node. For each pie a
 * frame runs movePie first and crashPies afterwards; both change the bodies in place. The flick
 * functions turn a touch into speed and direction, and the remaining two settle who shoots when
 * and who wins.
 */
#include "hud/ChocoPhysics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/app/Random.h"
#include "widgets/kEngineUtil.h"

namespace choco {

namespace {

constexpr float kScreenW = 1184, kScreenH = 720;
constexpr float kFrictionShare = 0.8f, kFrictionMin = 100;
// Pies count as touching a little inside their pictures.
constexpr float kCrashInset = 3;
constexpr float kFlickSlowest = 900, kFlickRange = 3100;
constexpr double kQuickFlick = 0.05, kSlowFlick = 0.12;  // seconds

float dot(engine::Vec2 a, engine::Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

float movePie(PieBody& pie, float dt) {
    pie.position = pie.position + pie.velocity * dt;
    const float halfW = pie.size.width / 2, halfH = pie.size.height / 2;
    const engine::Vec2 p = pie.position, v = pie.velocity;
    // The direction is tested too: a pie still over the edge after its bounce would otherwise be
    // turned back again in the next frame.
    if ((p.x <= halfW && v.x < 0) || (p.x >= kScreenW - halfW && v.x > 0)) {
        pie.velocity.x = -v.x;
    } else if ((p.y <= halfH && v.y < 0) || (p.y >= kScreenH - halfH && v.y > 0)) {
        pie.velocity.y = -v.y;
    }
    const float speed = std::sqrt(dot(pie.velocity, pie.velocity));
    if (speed > 0) {
        // Below 125 px/s the minimum of 100 takes over, so a pie really comes to rest instead of
        // creeping. At 1000 px/s and dt 0.1 the friction is 800 and the new speed 920.
        const float friction = std::max(kFrictionShare * speed, kFrictionMin);
        const float slower = std::max(0.0f, speed - friction * dt);
        pie.velocity = pie.velocity * (slower / speed);
    }
    return speed;
}

bool crashPies(PieBody& a, PieBody& b) {
    const float reach = (a.size.width / 2 - kCrashInset) + (b.size.width / 2 - kCrashInset);
    const engine::Vec2 between = b.position - a.position;
    const float d = std::sqrt(dot(between, between));
    // Coinciding centres give no direction to knock along, and 1 / d would divide by zero.
    if (d > reach || d <= 0) return false;
    // Pies that already move apart are left alone; otherwise an overlap lasting several frames
    // would swap the velocities back and forth.
    if (dot(between, a.velocity - b.velocity) <= 0) return false;
    const engine::Vec2 n = between * (1 / d);
    const engine::Vec2 t(-n.y, n.x);
    const float an = dot(a.velocity, n), at = dot(a.velocity, t);
    const float bn = dot(b.velocity, n), bt = dot(b.velocity, t);
    // With a at (300, 0) hitting a resting b straight to its right, n is (1, 0): a stops and b
    // leaves with (300, 0).
    a.velocity = n * bn + t * at;
    b.velocity = n * an + t * bt;
    return true;
}

float flickSpeed(clock_t held) {
    const double seconds = static_cast<double>(held) / CLOCKS_PER_SEC;
    double power = 0;
    if (seconds <= kQuickFlick) {
        power = 1;
    } else if (seconds < kSlowFlick) {
        // Falls evenly from 1 to 0 between the two times: 0.085 s gives 0.5, so a speed of 3100 *
        // 0.5 + 900 = 2450.
        power = 1 - (seconds - kQuickFlick) / (kSlowFlick - kQuickFlick);
    }
    return static_cast<float>(kFlickRange * power + kFlickSlowest);
}

engine::Vec2 flickDirection(engine::Vec2 from, engine::Vec2 to) {
    if (from == to) return {0, 1};
    return kEngineUtil::getInstance()->GetNormalDirect(from, to);
}

void mixShootingOrder(int order[kLanes]) {
    for (int i = 0; i < kLanes; ++i) order[i] = i;
    // Both swaps stay within places 2 to 4. Draws of 1 and 2 turn 0 1 2 3 4 into 0 1 3 2 4 and
    // then 0 1 3 4 2: the player shoots last.
    std::swap(order[2], order[2 + engine::randomBelow(3)]);
    std::swap(order[3], order[2 + engine::randomBelow(3)]);
}

int nearestToFinish(const float x[kLanes]) {
    int best = 0;
    for (int i = 1; i < kLanes; ++i) {
        // Overshooting counts like falling short: 1050 is 24 away and beats 1000, which is 26
        // away.
        if (std::fabs(x[i] - kFinishX) < std::fabs(x[best] - kFinishX)) best = i;
    }
    return best;
}

}  // namespace choco
