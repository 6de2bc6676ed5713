/*
 * Moves a wheel through one spin: start() draws the rates and top speed, then step(), called once
 * a frame, gains speed until the top is passed and sheds it until none is left. prizeAt() reads
 * nothing from the wheel, so the caller hands it the resting angle.
 */
#include "hud/RouletteWheel.h"

#include "engine/app/Random.h"

namespace {

float drawBetween(int low, int spread) { return static_cast<float>(low + engine::randomBelow(spread + 1)); }

}  // namespace

void RouletteWheel::start() {
    m_fRouletteAccel = drawBetween(200, 40);
    m_fRouletteDecel = drawBetween(100, 20);
    m_fRouletteMaxSpeed = drawBetween(700, 40);
    m_fRouletteSpeed = 0;
    m_bRouletteAccel = true;
    m_nRouletteState = 1;
}

bool RouletteWheel::step(float dt) {
    if (m_nRouletteState != 1) return false;
    if (m_bRouletteAccel) {
        m_fRouletteSpeed += m_fRouletteAccel * dt;
        if (m_fRouletteSpeed > m_fRouletteMaxSpeed) m_bRouletteAccel = false;
    } else {
        m_fRouletteSpeed -= m_fRouletteDecel * dt;
    }
    m_fAngle += dt * m_fRouletteSpeed;
    // A full turn starts again at 0: the wheel skips the rest of that frame's step.
    if (m_fAngle >= 360) m_fAngle = 0;
    if (m_bRouletteAccel || m_fRouletteSpeed > 0) return false;
    m_nRouletteState = 0;
    return true;
}

RoulettePrize RouletteWheel::prizeAt(float a) {
    if (a >= 270 && a < 330) return {50, 8, 50, "4 x10"};
    if (a >= 210 && a < 270) return {5, 6, 5, "3 -5"};
    if (a >= 150 && a < 210) return {20, 7, 20, "2 x2"};
    if (a >= 90 && a < 150) return {100, 8, 100, "1 x100"};
    if (a >= 30 && a < 90) return {10, 9, 10, "0 x5"};
    // The sector across zero: 330 up to 360 and 0 up to 30. Exactly 30 already belongs to the
    // sector above it.
    return {2, 4, 8, "5 -8"};
}
