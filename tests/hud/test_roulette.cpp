// The roulette: the spin's speed profile, what each stop pays, the spins and their cool-down, and
// the refused presses, played through the free-play column and the popup's buttons.
#include <cmath>
#include <vector>

#include "MiniGameFixture.h"
#include "hud/RouletteWheel.h"
#include "text/ResourceMap.h"

namespace {

// Tests the roulette on two levels. The wheel alone is stepped frame by frame and its speed, angle
// and prize table are compared with values worked out here; the popup is then played by taps, with
// the options, the labels and the messages checked against each other. A press on start takes the
// price and one spin at once, but the prize is paid only when the wheel rests, and its message has
// to be closed before the next spin.
ResourceMap* texts() { return ResourceMap::getInstance(); }

}  // namespace

// Each boundary is tried from both sides: 29.99 still pays 2 and 30 pays 10. The first sector lies
// across zero, so 330 and up, 0 to 30 and a slightly negative angle all pay alike.
TEST(RouletteWheelTest, PaysBySectorWithTheUpperBoundaryInTheNextSector) {
    struct Case {
        float angle;
        double choco;
        int text;
        int shown;
    };
    const Case cases[] = {
        {0, 2, 4, 8},        {29.99f, 2, 4, 8},     {30, 10, 9, 10},      {89.99f, 10, 9, 10},
        {90, 100, 8, 100},   {149.99f, 100, 8, 100}, {150, 20, 7, 20},     {209.99f, 20, 7, 20},
        {210, 5, 6, 5},      {269.99f, 5, 6, 5},    {270, 50, 8, 50},     {329.99f, 50, 8, 50},
        {330, 2, 4, 8},      {359.99f, 2, 4, 8},    {-0.5f, 2, 4, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const RoulettePrize prize = RouletteWheel::prizeAt(c.angle);
        EXPECT_EQ(prize.choco, c.choco);
        EXPECT_EQ(prize.textIndex, c.text);
        EXPECT_EQ(prize.shownAmount, c.shown);
    }
}

TEST(RouletteWheelTest, ASpinSpeedsUpPastItsTopSpeedThenCoastsToRest) {
    constexpr float kDt = 1.0f / 60.0f;
    for (long seed : {1L, 77L, 4242L}) {
        SCOPED_TRACE(seed);
        // A fixed seed makes the random acceleration, braking and top speed of a spin repeatable.
        engine::randomSeed(seed);
        RouletteWheel wheel;
        wheel.start();
        EXPECT_GE(wheel.getAccel(), 200);
        EXPECT_LE(wheel.getAccel(), 240);
        EXPECT_GE(wheel.getDecel(), 100);
        EXPECT_LE(wheel.getDecel(), 120);
        EXPECT_GE(wheel.getMaxSpeed(), 700);
        EXPECT_LE(wheel.getMaxSpeed(), 740);
        EXPECT_EQ(wheel.getState(), 1);

        int frames = 0, wraps = 0;
        float top = 0;
        bool stopped = false;
        // The frame limit keeps a wheel that never stops from hanging the test; the assertion
        // after the loop reports it.
        while (!stopped && frames < 100000) {
            const float speedBefore = wheel.getSpeed(), angleBefore = wheel.getAngle();
            // Read before the step, because the step that passes the top speed still accelerates
            // and only then switches to braking.
            const bool accelerating = wheel.isAccelerating();
            stopped = wheel.step(kDt);
            ++frames;
            const float expected = accelerating ? speedBefore + wheel.getAccel() * kDt
                                                : speedBefore - wheel.getDecel() * kDt;
            ASSERT_FLOAT_EQ(wheel.getSpeed(), expected);
            if (accelerating && !wheel.isAccelerating()) {
                EXPECT_GT(wheel.getSpeed(), wheel.getMaxSpeed());  // only past the top speed
                top = wheel.getSpeed();
            }
            if (accelerating && wheel.isAccelerating()) {
                EXPECT_LE(wheel.getSpeed(), wheel.getMaxSpeed());
            }
            // An angle that drops while the speed is still positive means a full turn. The last
            // step ends at zero speed or below, so it is left out.
            if (wheel.getAngle() < angleBefore && wheel.getSpeed() > 0) {
                ++wraps;
                EXPECT_EQ(wheel.getAngle(), 0);  // a full turn restarts at 0, not 360 less
            }
            EXPECT_LT(wheel.getAngle(), 360);
        }
        ASSERT_TRUE(stopped);
        EXPECT_EQ(wheel.getState(), 0);
        EXPECT_LE(wheel.getSpeed(), 0);
        const float seconds = static_cast<float>(frames) * kDt;
        // Time up plus time down: with a top speed of 700, acceleration 200 and braking 100 that
        // is 3.5 + 7 = 10.5 seconds.
        EXPECT_NEAR(seconds, top / wheel.getAccel() + top / wheel.getDecel(), 0.1);
        const float turns = top * seconds / 2 / 360;  // the area under the speed's triangle
        // In the same example 700 * 10.5 / 2 / 360 gives about 10.2 turns, so 8 to 11 wraps pass.
        // The margin is wider below because each wrap drops the degrees past 360, which makes the
        // count lag behind.
        EXPECT_GE(wraps, static_cast<int>(turns) - 2);
        EXPECT_LE(wraps, static_cast<int>(turns) + 1);
        EXPECT_FALSE(wheel.step(kDt));  // a wheel at rest stays there
    }
}

class RouletteTest : public MiniGameFixture {
protected:
    const PopupRoulette& roulette() const { return hud().getRoulette(); }
    void openRoulette() {
        // Clears the cool-down before the scene starts, since a cooling-down box does not open the
        // popup.
        options()->setTimeMiniGame(0, 0);
        startOnFreeColumn();
        m_touch.tap(freeBox(0));
        ASSERT_TRUE(m_hud->getPopups().isShown(HudPopups::Roulette));
    }
    void spinToRest() {
        // The limit of 1800 frames is 30 seconds at 60 frames a second, well above the 11 or so
        // that the slowest spin takes.
        for (int i = 0; i < 60 * 30 && roulette().getWheel().getState() == 1; ++i) stepFrames(1);
        ASSERT_EQ(roulette().getWheel().getState(), 0);
    }
};

TEST_F(RouletteTest, ASpinCostsTenTurnsTheWheelWhileTheFieldWaitsAndPaysItsSector) {
    options()->setChoco(25);
    openRoulette();
    EXPECT_TRUE(m_hud->getPopupShowing());
    EXPECT_EQ(roulette().getCntLabel()->getString(), "5");
    EXPECT_EQ(roulette().getChocoNum()->getNum(), 25);

    press(roulette().getStartButton());
    EXPECT_EQ(roulette().getWheel().getState(), 1);
    EXPECT_EQ(options()->getChoco(), 15);
    EXPECT_EQ(roulette().getChocoNum()->getNum(), 15);
    EXPECT_EQ(options()->getRouletteCnt(), 4);
    EXPECT_EQ(roulette().getCntLabel()->getString(), "4");

    stepSeconds(1);
    EXPECT_GT(roulette().getWheel().getSpeed(), 0);
    EXPECT_FLOAT_EQ(roulette().getBoard()->getRotation(), roulette().getWheel().getAngle());
    // Taken while the wheel turns and compared exactly once it rests, so even one frame of day
    // time would show.
    const float dayTime = options()->getPlayTimeDayTime();
    press(roulette().getStartButton());  // the wheel still turns: nothing is taken
    EXPECT_EQ(options()->getChoco(), 15);
    EXPECT_EQ(options()->getRouletteCnt(), 4);

    spinToRest();
    EXPECT_EQ(options()->getPlayTimeDayTime(), dayTime);  // the day clock waited
    // The stop is random, so the expected prize is worked out from the resting angle: at 100
    // degrees the wheel pays 100 and the choco goes from 15 to 115.
    const RoulettePrize prize = RouletteWheel::prizeAt(roulette().getWheel().getAngle());
    EXPECT_EQ(options()->getChoco(), 15 + prize.choco);
    EXPECT_EQ(roulette().getChocoNum()->getNum(), 15 + prize.choco);
    ASSERT_TRUE(messageShown());
    std::string expected = texts()->getPopupRoulette(prize.textIndex);
    // The text must contain %d; if it were missing, replace would throw.
    expected.replace(expected.find("%d"), 2, std::to_string(prize.shownAmount));
    EXPECT_EQ(messageText(), expected);

    press(roulette().getStartButton());  // under the prize message: refused
    EXPECT_EQ(roulette().getWheel().getState(), 0);
    m_touch.tap(kMessageClose);
    EXPECT_FALSE(messageShown());
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Roulette));
    press(roulette().getCloseButton());
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Roulette));
    // Closing drops the popup's nodes, so pointers to them must not be kept across it.
    EXPECT_EQ(roulette().getBoard(), nullptr);
    EXPECT_FALSE(m_hud->getPopupShowing());
    EXPECT_EQ(hud().getChocoPanel().getNumber()->getNum(), 15 + prize.choco);
}

TEST_F(RouletteTest, RefusesWithoutChocoOrSpinsAndTheLastSpinStartsTheCoolDown) {
    // One short of the price of ten; the refusal must leave both the choco and the five spins
    // alone.
    options()->setChoco(9);
    openRoulette();
    press(roulette().getStartButton());
    ASSERT_TRUE(warningShown());
    EXPECT_EQ(warningText(), texts()->getPopupRoulette(3));
    EXPECT_EQ(roulette().getWheel().getState(), 0);
    EXPECT_EQ(options()->getChoco(), 9);
    EXPECT_EQ(options()->getRouletteCnt(), 5);
    m_touch.tap(kWarningClose);
    ASSERT_FALSE(warningShown());

    // Enough for all five spins even without a prize, so only the spin count can cause the later
    // refusal.
    options()->setChoco(1000);
    for (int spin = 0; spin < 5; ++spin) {
        SCOPED_TRACE(spin);
        press(roulette().getStartButton());
        EXPECT_EQ(options()->getRouletteCnt(), 4 - spin);
        // The last spin starts the cool-down; the column's timer runs it down from then on.
        EXPECT_NEAR(options()->getTimeMiniGame(0), spin < 4 ? 0 : 1800, 0.1);
        // Start is refused while the wheel turns or the prize message is up, so both have to end
        // before the next round.
        spinToRest();
        m_touch.tap(kMessageClose);
        ASSERT_FALSE(messageShown());
    }
    // The prizes are random, so the amount is read here and not calculated.
    const double choco = options()->getChoco();
    press(roulette().getStartButton());
    ASSERT_TRUE(warningShown());
    EXPECT_EQ(warningText(), texts()->getPopupRoulette(2));
    EXPECT_EQ(options()->getChoco(), choco);
    m_touch.tap(kWarningClose);

    // Closing shows the cool-down in the column; the panel's timer, not the popup, runs it out.
    press(roulette().getCloseButton());
    EXPECT_EQ(m_menu->getFreeButton(0)->getTextureRect().origin.y, 0);  // the cooling-down look
    m_touch.tap(freeBox(0));
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Roulette));
}
