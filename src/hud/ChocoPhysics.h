#pragma once
// The rules of the chocolate race apart from any node: how a pie slides, bounces and knocks
// another, how hard the player's flick shoots, the shooting order and the winner.
#include <ctime>

#include "engine/core/Types.h"

namespace choco {

constexpr int kLanes = 5;
constexpr int kPlayerLane = 2;
constexpr float kFinishX = 1026;

struct PieBody {
    engine::Vec2 position;
    engine::Vec2 velocity;  // px/s
    engine::Size size;
};

// One frame of sliding: move, bounce off at most one screen edge (x first), then friction.
// Returns the speed before friction.
float movePie(PieBody& pie, float dt);
// Two pies that overlap and approach exchange their velocities along the line between their
// centres and keep the rest (equal masses, elastic). True when they crashed.
bool crashPies(PieBody& a, PieBody& b);
// The speed of a flick that was held for `held` processor-clock ticks: quick flicks shoot hardest.
float flickSpeed(clock_t held);
// From the touch's start to its end; straight up when the touch did not move.
engine::Vec2 flickDirection(engine::Vec2 from, engine::Vec2 to);
// Lanes 0 and 1 shoot first; the player shoots third, fourth or fifth, drawn at random.
void mixShootingOrder(int order[kLanes]);
// The lane whose pie lies nearest the finish line; the first such lane on a tie.
int nearestToFinish(const float x[kLanes]);

}  // namespace choco
