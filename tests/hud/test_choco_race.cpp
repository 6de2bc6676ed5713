// The chocolate race: the rules as tables (sliding, bouncing, knocking, the flick's power, the
// shooting order, the winner) and whole races played through the free-play column, the popup's
// buttons and the player's flick through the touch router.
#include <cmath>
#include <set>

#include "MiniGameFixture.h"
#include "engine/render/Menu.h"
#include "hud/ChocoBall.h"
#include "hud/ChocoPhysics.h"
#include "text/ResourceMap.h"

namespace {

// Checks the pie race twice over: its rules as plain functions, then whole races through the HUD.
// The physics tests build PieBody values by hand and pass set numbers to movePie, crashPies,
// flickSpeed and flickDirection, so a failure there points at a rule and not at the popup. The
// race tests set the choco balance, open the popup with openRace, step frames with stepUntil until
// the race waits for the player, and shoot with flick, which replaces the processor clock. The
// test that needs both a win and a loss also sets the random seed before it opens the popup.
constexpr float kDt = 1.0f / 60.0f;
const engine::Size kPie(36, 28);
constexpr clock_t kTicksPerSecond = CLOCKS_PER_SEC;

}  // namespace

TEST(ChocoPhysicsTest, PiesSlowByFourFifthsOfTheirSpeedButAtLeastAHundred) {
    struct Case {
        float speed, after;
    };
    // 125 is where the two friction rules meet, as four fifths of it is exactly 100. At 50 the
    // minimum applies and takes 100/60, about 1.67, in a frame. At 1 that would go below zero, so
    // the speed stops at 0 and the pie does not roll backwards.
    const Case cases[] = {
        {1000, 1000 - 800 * kDt}, {125, 125 - 100 * kDt}, {50, 50 - 100 * kDt}, {1, 0}, {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        choco::PieBody pie{{500, 300}, {0.6f * c.speed, -0.8f * c.speed}, kPie};
        // movePie returns the speed from before friction, and the position moves by that speed
        // too: at 1000 the x goes from 500 to 510 in one frame. The 0.6 and -0.8 parts make the
        // length of the velocity equal to the speed.
        EXPECT_FLOAT_EQ(choco::movePie(pie, kDt), c.speed);
        EXPECT_NEAR(std::hypot(pie.velocity.x, pie.velocity.y), c.after, 1e-3);
        EXPECT_NEAR(pie.position.x, 500 + 0.6f * c.speed * kDt, 1e-3);
        // A stopped pie has no direction, and the ratio would be 0/0.
        if (c.after > 0) {
            EXPECT_NEAR(pie.velocity.y / pie.velocity.x, -0.8f / 0.6f, 1e-4);  // same direction
        }
    }
}

// An edge turns a pie round only while it is heading outwards. A pie that is still inside the edge
// zone on the next frame therefore does not flip back and stick there. In the corner x takes the
// frame's one bounce and y keeps its sign.
TEST(ChocoPhysicsTest, PiesBounceOffOneScreenEdgeAFrameXFirst) {
    struct Case {
        engine::Vec2 at, velocity;
        bool flipsX, flipsY;
    };
    const Case cases[] = {
        {{10, 300}, {-600, 0}, true, false},    // left edge, moving left
        {{10, 300}, {600, 0}, false, false},    // left edge, already leaving
        {{1180, 300}, {600, 60}, true, false},  // right edge
        {{600, 5}, {60, -600}, false, true},    // bottom edge
        {{600, 715}, {60, 600}, false, true},   // top edge
        {{600, 715}, {60, -600}, false, false}, // top edge, leaving
        {{5, 715}, {-600, 600}, true, false},   // top-left corner: x only
        {{600, 360}, {600, 600}, false, false}, // middle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        choco::PieBody pie{c.at, c.velocity, kPie};
        // The tiny step moves a pie by less than one unit, so the position in the table decides
        // the edge, and friction cannot change a sign.
        choco::movePie(pie, 0.001f);
        // A negative product means the sign changed. A component that starts at 0 gives 0, which
        // counts as not flipped.
        EXPECT_EQ(pie.velocity.x * c.velocity.x < 0, c.flipsX);
        EXPECT_EQ(pie.velocity.y * c.velocity.y < 0, c.flipsY);
    }
}

TEST(ChocoPhysicsTest, EqualPiesMeetingHeadOnSwapVelocitiesAndKeepTheirSideways) {
    choco::PieBody a{{500, 300}, {1000, 0}, kPie}, b{{530, 300}, {-400, 0}, kPie};
    ASSERT_TRUE(choco::crashPies(a, b));
    EXPECT_FLOAT_EQ(a.velocity.x, -400);
    EXPECT_FLOAT_EQ(b.velocity.x, 1000);
    EXPECT_NEAR(a.velocity.y, 0, 1e-3);
    // The pies still overlap here. Without the check for parting they would swap velocities again
    // on the following frames and hang together.
    EXPECT_FALSE(choco::crashPies(a, b));  // now parting

    // A glancing knock along the diagonal: only the part along the centres' line moves over.
    choco::PieBody c{{500, 300}, {800, 200}, kPie}, d{{520, 320}, {0, 0}, kPie};
    // The centres lie along (1, 1), about 28.3 apart. The share of (800, 200) along that line is
    // (500, 500), which goes to d, and c keeps the remaining (300, -300).
    ASSERT_TRUE(choco::crashPies(c, d));
    EXPECT_NEAR(c.velocity.x, 300, 1e-2);
    EXPECT_NEAR(c.velocity.y, -300, 1e-2);
    EXPECT_NEAR(d.velocity.x, 500, 1e-2);
    EXPECT_NEAR(d.velocity.y, 500, 1e-2);

    choco::PieBody far{{500, 300}, {1000, 0}, kPie}, other{{531, 300}, {-1000, 0}, kPie};
    EXPECT_FALSE(choco::crashPies(far, other));  // 31 apart, radii 15 + 15
}

TEST(ChocoPhysicsTest, TheQuickerTheFlickTheHarderTheShot) {
    struct Case {
        double seconds;
        float speed;
    };
    // Up to 0.05 s gives full power and from 0.12 s the least, with a straight line between: 0.085
    // s is halfway, so 4000 - 3100 / 2 = 2450.
    const Case cases[] = {{0, 4000}, {0.05, 4000}, {0.085, 2450}, {0.12, 900}, {2, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_NEAR(choco::flickSpeed(static_cast<clock_t>(c.seconds * kTicksPerSecond)), c.speed, 0.5);
    }
    // A tap without movement has no direction to scale to length 1, so it counts as straight up.
    EXPECT_EQ(choco::flickDirection({300, 300}, {300, 300}), engine::Vec2(0, 1));
    const engine::Vec2 right = choco::flickDirection({300, 300}, {340, 330});
    EXPECT_FLOAT_EQ(right.x, 0.8f);
    EXPECT_FLOAT_EQ(right.y, 0.6f);
}

TEST(ChocoPhysicsTest, LanesZeroAndOneShootFirstAndThePlayerThirdFourthOrFifthAlike) {
    // A fixed seed makes the counts below repeatable. Three equally likely places in 3000 races
    // give about 1000 each, with a spread of about 26, so the margin of 100 is wide.
    engine::randomSeed(99);
    int playerAt[choco::kLanes] = {};
    for (int race = 0; race < 3000; ++race) {
        int order[choco::kLanes];
        choco::mixShootingOrder(order);
        ASSERT_EQ(order[0], 0);
        ASSERT_EQ(order[1], 1);
        // Five entries that form this set of five cannot hold a duplicate, so each lane shoots
        // once.
        ASSERT_EQ(std::set<int>(order, order + choco::kLanes), (std::set<int>{0, 1, 2, 3, 4}));
        for (int i = 0; i < choco::kLanes; ++i) {
            if (order[i] == choco::kPlayerLane) ++playerAt[i];
        }
    }
    for (int i = 2; i < choco::kLanes; ++i) EXPECT_NEAR(playerAt[i], 1000, 100) << i;

    // The values pair up around x = 1026: 1020 and 1032 both miss by 6, and lane 2 wins as the
    // earlier one. In the second row four lanes miss by 10 and lane 0 wins, although lane 2 got
    // furthest.
    const float tie[choco::kLanes] = {1000, 1052, 1020, 1032, 400};
    EXPECT_EQ(choco::nearestToFinish(tie), 2);
    const float first[choco::kLanes] = {1016, 1036, 1040, 1036, 1016};
    EXPECT_EQ(choco::nearestToFinish(first), 0);
}

class ChocoRaceTest : public MiniGameFixture {
protected:
    const ChocoRace& race() const { return hud().getChocoRace(); }
    void openRace() {
        startOnFreeColumn();
        m_touch.tap(freeBox(1));
        ASSERT_TRUE(m_hud->getPopups().isShown(HudPopups::BonusChoco));
    }
    // The state is checked before each step, so a state already reached costs no frame. A failed
    // assertion leaves only this helper, and the calling test runs on.
    void stepUntil(int state, float seconds = 30) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && race().getState() != state; ++i) stepFrames(1);
        ASSERT_EQ(race().getState(), state);
    }
    // A flick through the router, held `seconds` of processor time.
    void flick(engine::Vec2 from, engine::Vec2 to, double seconds) {
        const clock_t began = 1000000;
        // The hold time is the difference between two faked clock readings, so no real time passes
        // and the shot's power is exact. The fake is removed afterwards so that it does not
        // outlast the flick.
        engine::setProcessorClock(began);
        m_touch.press(from);
        engine::setProcessorClock(began + static_cast<clock_t>(seconds * kTicksPerSecond));
        m_touch.release(to);
        engine::clearProcessorClock();
    }
    // Looked up afresh on each call, because leaving the popup drops the pies and getPie then
    // returns null.
    ChocoBall* playerPie() const { return race().getPie(choco::kPlayerLane); }
};

TEST_F(ChocoRaceTest, ARaceCostsOneAndTheFlickShootsThePlayersPieAsHardAsItWasQuick) {
    options()->setChoco(3);
    openRace();
    EXPECT_TRUE(m_hud->getPopupShowing());
    EXPECT_FALSE(hud().getTabs().getTabMenu(0)->isVisible());
    EXPECT_EQ(race().getOrder(0), 0);
    EXPECT_EQ(race().getOrder(1), 1);
    for (int lane = 0; lane < choco::kLanes; ++lane) {
        EXPECT_EQ(race().getPie(lane)->getPosition(), engine::Vec2(118, 585 - 131 * static_cast<float>(lane)));
        EXPECT_FALSE(race().getFigure(lane)->isVisible());
    }

    press(race().getStartButton());
    EXPECT_EQ(options()->getChoco(), 2);
    EXPECT_EQ(race().getChocoNum()->getNum(), 2);
    EXPECT_FALSE(race().getStartButton()->getParent()->isVisible());
    EXPECT_TRUE(race().getPie(0)->getMoved());
    EXPECT_GE(race().getPie(0)->getSpeed(), 900);
    EXPECT_LE(race().getPie(0)->getSpeed(), 2000);
    stepSeconds(2.9f);
    EXPECT_FALSE(race().getPie(1)->getMoved());  // the next computer waits three seconds
    stepUntil(ChocoRace::kWaitFlick);
    // While the race waits, the turn is the index of the player's own shot in the order, which
    // equals the number of shots already made.
    const int shotsBefore = race().getTurn();
    EXPECT_EQ(race().getOrder(shotsBefore), choco::kPlayerLane);
    EXPECT_TRUE(race().getFigure(choco::kPlayerLane)->isVisible());

    // The touch starts away from the pie at x = 118: only direction and time count. (40, 30)
    // scales to (0.8, 0.6), hence the slope of 0.75 below.
    flick({300, 323}, {340, 353}, 0.05);
    EXPECT_EQ(race().getState(), ChocoRace::kPlayerMoving);
    EXPECT_FLOAT_EQ(playerPie()->getSpeed(), 4000);  // its first frame, before friction
    EXPECT_NEAR(playerPie()->getYV() / playerPie()->getXV(), 0.75, 1e-4);
    EXPECT_FALSE(race().getFigure(choco::kPlayerLane)->isVisible());
    stepUntil(ChocoRace::kIdle);
    EXPECT_TRUE(race().getStartButton()->getParent()->isVisible());
    ASSERT_NE(race().getResult(), nullptr);

    // Again, with a slow tap that does not move: straight up at the slowest speed, off the top.
    const double afterFirst = options()->getChoco();
    // The first race may have been won or lost, so the balance is compared with what it left and
    // not with a fixed number.
    press(race().getStartButton());
    EXPECT_EQ(options()->getChoco(), afterFirst - 1);
    EXPECT_EQ(race().getResult(), nullptr);
    stepUntil(ChocoRace::kWaitFlick);
    flick({800, 500}, {800, 500}, 0.2);
    EXPECT_FLOAT_EQ(playerPie()->getSpeed(), 900);
    EXPECT_FLOAT_EQ(playerPie()->getXV(), 0);
    EXPECT_GT(playerPie()->getYV(), 0);
    bool bounced = false;
    // Two seconds are enough: under friction a pie starting at 900 covers about 900 units in that
    // time, while the lowest lane, at y = 61, is about 660 below the top edge.
    for (int i = 0; i < 120 && !bounced; ++i) {
        stepFrames(1);
        bounced = playerPie()->getYV() < 0;
    }
    EXPECT_TRUE(bounced);
    EXPECT_FLOAT_EQ(playerPie()->getXV(), 0);
}

TEST_F(ChocoRaceTest, ThePieNearestTheFinishWinsAndAWinPaysFiveAndIsSaved) {
    bool sawWin = false, sawLoss = false;
    // Tries seeds until both outcomes have come up, and fails at the end if 40 races do not bring
    // both.
    for (long seed = 1; seed <= 40 && !(sawWin && sawLoss); ++seed) {
        SCOPED_TRACE(seed);
        // Rebuilds the whole fixture for each seed, so no race inherits a balance, a popup or a
        // saved field from the one before.
        TearDown();
        SetUp();
        engine::randomSeed(seed);
        options()->setChoco(10);
        openRace();
        press(race().getStartButton());
        stepUntil(ChocoRace::kWaitFlick);
        // A slow flick at 30 degrees comes to rest near the finish line unless knocked away.
        const engine::Vec2 pie = playerPie()->getPosition();
        // (86.6, 50) is 100 long at 30 degrees, and 0.2 s gives speed 900. Friction stops such a
        // pie after about 1050 units, some 910 of them along x, so from x = 118 it ends near 1028.
        flick(pie, {pie.x + 86.6f, pie.y + 50}, 0.2);
        stepUntil(ChocoRace::kIdle);
        float x[choco::kLanes];
        for (int lane = 0; lane < choco::kLanes; ++lane) {
            EXPECT_LE(race().getPie(lane)->getSpeed(), 0);
            x[lane] = race().getPie(lane)->getPositionX();
        }
        // The expected winner is worked out from where the pies came to rest, then compared with
        // the text and the payout: 10 - 1 + 5 = 14 for a win, 10 - 1 = 9 for a loss.
        const bool won = choco::nearestToFinish(x) == choco::kPlayerLane;
        ResourceMap* texts = ResourceMap::getInstance();
        EXPECT_EQ(race().getText()->getString(), texts->getPopupChocoWar(won ? 3 : 5));
        EXPECT_EQ(options()->getChoco(), won ? 14 : 9);
        EXPECT_EQ(race().getChocoNum()->getNum(), won ? 14 : 9);
        press(race().getExitButton());
        EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::BonusChoco));
        EXPECT_EQ(race().getPie(0), nullptr);
        EXPECT_TRUE(hud().getTabs().getTabMenu(0)->isVisible());
        EXPECT_EQ(hud().getChocoPanel().getNumber()->getNum(), won ? 14 : 9);
        if (won) {
            restartScene();  // the win was saved with the field
            EXPECT_EQ(options()->getChoco(), 14);
        }
        (won ? sawWin : sawLoss) = true;
    }
    EXPECT_TRUE(sawWin);
    EXPECT_TRUE(sawLoss);
}

TEST_F(ChocoRaceTest, ARaceWithoutAPieToPayIsRefused) {
    // One is exactly the price of a race, so a lost race leaves 0 and the next start has to be
    // refused.
    options()->setChoco(1);
    openRace();
    press(race().getStartButton());
    stepUntil(ChocoRace::kWaitFlick);
    flick({300, 323}, {400, 323}, 0.1);
    stepUntil(ChocoRace::kIdle);
    ASSERT_LT(options()->getChoco(), 1);  // lost: nothing left to pay with

    const double choco = options()->getChoco();
    press(race().getStartButton());
    ASSERT_TRUE(messageShown());
    EXPECT_EQ(messageText(), ResourceMap::getInstance()->getEventMsg(0, 5));
    EXPECT_EQ(race().getState(), ChocoRace::kIdle);
    EXPECT_EQ(options()->getChoco(), choco);
    EXPECT_NE(race().getResult(), nullptr);  // the last result stays
    // Closing the message must leave the race popup beneath it open.
    m_touch.tap(kMessageClose);
    EXPECT_FALSE(messageShown());
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::BonusChoco));
    press(race().getExitButton());
    EXPECT_FALSE(m_hud->getPopupShowing());
}
