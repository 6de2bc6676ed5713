#pragma once
// Turns measured time into whole game steps of one fixed length, so a desktop run steps exactly as
// tests and headless runs do. After a stall the game catches up at most `maxCatchUp` steps and
// lets the rest of the time go: a long stall never snowballs into ever longer frames.
namespace engine {

class FixedSteps {
public:
    FixedSteps(double stepSeconds, int maxCatchUp);

    // Adds the time measured since the last call; returns how many steps are due now.
    int advance(double elapsedSeconds);
    // Seconds from now until the next step is due.
    double untilNextStep() const { return m_step - m_owed; }

private:
    double m_step;
    int m_maxCatchUp;
    double m_owed = 0;  // time measured but not yet stepped, under one step after advance
};

}  // namespace engine
