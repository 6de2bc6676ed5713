#include <gtest/gtest.h>

#include "engine/core/FixedSteps.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(FixedSteps, MeasuredTimeBecomesWholeStepsWithTheRestCarriedOver) {
    engine::FixedSteps steps(kStep, 5);
    EXPECT_EQ(steps.advance(0.4 * kStep), 0);
    EXPECT_NEAR(steps.untilNextStep(), 0.6 * kStep, 1e-12);
    EXPECT_EQ(steps.advance(0.7 * kStep), 1);  // 1.1 steps owed
    EXPECT_EQ(steps.advance(0.9 * kStep), 1);  // 0.1 carried + 0.9
    EXPECT_EQ(steps.advance(2.5 * kStep), 2);
    EXPECT_NEAR(steps.untilNextStep(), 0.5 * kStep, 1e-9);
    // A display at 60 Hz steps once per frame, however the frames jitter around it.
    int total = 0;
    for (int i = 0; i < 600; ++i) total += steps.advance(i % 2 ? 1.2 * kStep : 0.8 * kStep);
    EXPECT_EQ(total, 600);
    EXPECT_EQ(steps.advance(-1), 0);  // a clock running backwards adds nothing
}

TEST(FixedSteps, ALongStallCatchesUpOnlyAFewStepsAndLetsTheRestGo) {
    engine::FixedSteps steps(kStep, 5);
    EXPECT_EQ(steps.advance(10.0), 5);
    EXPECT_NEAR(steps.untilNextStep(), kStep, 1e-12);
    EXPECT_EQ(steps.advance(kStep), 1);  // back to one step per frame at once
    EXPECT_EQ(steps.advance(5.5 * kStep), 5);
}

}  // namespace
