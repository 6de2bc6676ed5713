/*
 * Adds measured time to a running balance, pays it out in whole steps and carries the fraction
 * over to the next call.
 */
#include "engine/core/FixedSteps.h"

#include <algorithm>

namespace engine {

FixedSteps::FixedSteps(double stepSeconds, int maxCatchUp) : m_step(stepSeconds), m_maxCatchUp(maxCatchUp) {}

int FixedSteps::advance(double elapsedSeconds) {
    m_owed += std::max(0.0, elapsedSeconds);
    int due = int(m_owed / m_step);
    if (due > m_maxCatchUp) {
        due = m_maxCatchUp;
        m_owed = 0;
        return due;
    }
    // With a step of 0.1 s, 0.25 s owed gives 2 steps and leaves about 0.05 s.
    m_owed -= due * m_step;
    return due;
}

}  // namespace engine
