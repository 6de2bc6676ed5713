#pragma once
// The roulette wheel's spin and its pay table, apart from any node: a spin speeds up to a drawn
// top speed, coasts down and stops; the angle it stops at picks one of six prizes.

struct RoulettePrize {
    double choco;      // added to the balance (the spin itself cost 10)
    int textIndex;     // the roulette text used as the message format
    int shownAmount;   // the number put into that text
    const char* log;   // the diagnostic line
};

class RouletteWheel {
public:
    static constexpr double kSpinPrice = 10;

    // Draws the spin's acceleration, deceleration and top speed and starts it from rest.
    void start();
    // One frame of a running spin; true on the frame the wheel comes to rest.
    bool step(float dt);
    // What a wheel at rest at `angle` degrees pays.
    static RoulettePrize prizeAt(float angle);

    int getState() const { return m_nRouletteState; }
    float getSpeed() const { return m_fRouletteSpeed; }
    float getAngle() const { return m_fAngle; }
    bool isAccelerating() const { return m_bRouletteAccel; }
    float getAccel() const { return m_fRouletteAccel; }
    float getDecel() const { return m_fRouletteDecel; }
    float getMaxSpeed() const { return m_fRouletteMaxSpeed; }
    // Back to a wheel at rest at angle 0.
    void reset() { *this = RouletteWheel(); }

private:
    int m_nRouletteState = 0;  // 0 at rest, 1 spinning
    float m_fRouletteSpeed = 0;  // degrees per second
    bool m_bRouletteAccel = false;
    float m_fRouletteAccel = 0, m_fRouletteDecel = 0;  // degrees per second squared
    float m_fRouletteMaxSpeed = 0;
    float m_fAngle = 0;  // the wheel's rotation, clockwise, 0 <= angle < 360 while it turns
};
