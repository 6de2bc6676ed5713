// Actions with a fixed frame time: the exact frame each one finishes, values on the way, and
// composites that lose their target half way.
#include <functional>

#include "CoreFixture.h"
#include "engine/core/Actions.h"

namespace coretest {
namespace {

using namespace engine;

// Steps the director by hand with a chosen dt and checks what running actions have done to a node
// after an exact number of frames. A test takes a node already on the running scene from target(),
// gives it an action and counts steps, since actions advance only inside director().step() and
// wait while their node is off stage. Composites are checked for handing left-over time from one
// part to the next, and for ending when a callback or RemoveSelf takes the node away.
class ActionTest : public CoreTest {
protected:
    Ptr<Node> target() {
        auto n = Node::create();
        scene->addChild(n);
        return n;
    }
    // Steps until the node runs no action; returns the frame that finished it (0: never within max).
    static int framesUntilIdle(Node& n, float dt, int max = 1000) {
        // Frames count from 1 and the check follows the step, so an action that ends in the first
        // step gives 1 and 0 is free to mean that it did not finish.
        for (int frame = 1; frame <= max; ++frame) {
            director().step(dt);
            if (n.getNumberOfRunningActions() == 0) return frame;
        }
        return 0;
    }
};

struct TimingCase {
    const char* name;
    std::function<Ptr<Action>()> make;
    float dt;
    int finishFrame;
};

TEST_F(ActionTest, FinishesOnTheFrameItsDurationsAddUpTo) {
    // The expected frame is the total time divided by dt: the first sequence lasts 0.5 + 0.25 s,
    // which is 45 frames of 1/60 s. The odd steps need left-over time passed on: two delays of
    // 0.25 s at 0.1 s per frame end in frame 5, but would take 3 frames each, 6 in all, if each
    // delay began on a fresh frame.
    const TimingCase cases[] = {
        {"move", [] { return MoveTo::create(0.5f, {30, 0}); }, 1.0f / 60, 30},
        {"zero-length move", [] { return MoveTo::create(0, {30, 0}); }, 1.0f / 60, 1},
        {"delay", [] { return DelayTime::create(1); }, 1.0f / 60, 60},
        {"instant", [] { return Show::create(); }, 1.0f / 60, 1},
        {"sequence", [] { return Sequence::create(MoveBy::create(0.5f, {1, 0}), DelayTime::create(0.25f),
                                                  CallFunc::create([] {})); }, 1.0f / 60, 45},
        {"sequence at 0.1 s", [] { return Sequence::create(DelayTime::create(0.3f), DelayTime::create(0.3f)); },
         0.1f, 6},
        {"sequence of odd steps", [] { return Sequence::create(DelayTime::create(0.25f), DelayTime::create(0.25f)); },
         0.1f, 5},
        {"spawn", [] { return Spawn::create(MoveBy::create(0.5f, {1, 0}), FadeOut::create(1)); }, 1.0f / 60, 60},
        {"repeat", [] { return Repeat::create(MoveBy::create(0.25f, {1, 0}), 3); }, 1.0f / 60, 45},
        {"repeat of a sequence",
         [] { return Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([] {})), 10); },
         1.0f / 60, 60},
        {"long delay", [] { return DelayTime::create(120); }, 1.0f / 60, 7200},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = target();
        n->runAction(c.make());
        // The long delay needs 7200 frames, more than the default limit of 1000, which would
        // return 0 for it.
        EXPECT_EQ(framesUntilIdle(*n, c.dt, 10000), c.finishFrame);
    }
}

TEST_F(ActionTest, SequenceMovesThenWaitsThenCallsOnTheExactFrame) {
    auto n = target();
    int calledInFrame = 0;
    int frame = 0;
    // The callback reads frame by reference. The loops below raise it only after the step returns,
    // so it holds the number of the step in progress.
    n->runAction(Sequence::create(MoveTo::create(0.5f, {30, 0}), DelayTime::create(0.25f),
                                  CallFunc::create([&] { calledInFrame = frame; })));
    for (frame = 1; frame <= 15; ++frame) director().step(kDt);
    EXPECT_NEAR(n->getPositionX(), 15, 1e-3);
    // Goes on from 16, where the first loop left the counter, so the total is 30 steps and the
    // move has just ended.
    for (; frame <= 30; ++frame) director().step(kDt);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);
    // Runs past frame 45, so a late call would record a higher number and a missing one would
    // leave 0.
    for (; frame <= 50; ++frame) director().step(kDt);
    EXPECT_EQ(calledInFrame, 45);
}

TEST_F(ActionTest, InstantsInASequenceRunInTheFrameTheyAreReached) {
    auto n = target();
    Log calls;
    n->runAction(Sequence::create(CallFunc::create([&] { calls.push_back("a"); }),
                                  CallFunc::create([&] { calls.push_back("b"); }), DelayTime::create(2 * kDt),
                                  CallFunc::create([&] { calls.push_back("c"); })));
    steps(1);
    EXPECT_EQ(calls, (Log{"a", "b"}));
    steps(1);  // the instants took no time: the delay began in the first frame
    EXPECT_EQ(calls, (Log{"a", "b", "c"}));
}

TEST_F(ActionTest, SpawnRunsTogetherAndFadesReachTheirValues) {
    auto n = target();
    n->runAction(Spawn::create(MoveBy::create(0.5f, {60, 0}), FadeOut::create(1)));
    steps(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60);
    // Half of the one-second fade leaves 127.5 of 255; the tolerance of 1 accepts rounding either
    // way.
    EXPECT_NEAR(n->getOpacity(), 128, 1);
    steps(30);
    EXPECT_EQ(n->getOpacity(), 0);

    n->runAction(FadeIn::create(0.5f));
    steps(15);
    EXPECT_NEAR(n->getOpacity(), 128, 1);
    steps(15);
    EXPECT_EQ(n->getOpacity(), 255);

    n->setOpacity(200);
    // The fade starts from the opacity the node has now, so half way from 200 to 100 is 150.
    n->runAction(FadeTo::create(1, 100));
    steps(30);
    EXPECT_NEAR(n->getOpacity(), 150, 1);
    steps(30);
    EXPECT_EQ(n->getOpacity(), 100);
}

TEST_F(ActionTest, RepeatForeverKeepsTimeAcrossRoundsUntilStopped) {
    auto n = target();
    int rounds = 0;
    Action* forever = n->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; }))));
    // 20 steps of 0.05 s make 1 s, which is ten rounds of 0.1 s.
    steps(20, 0.05f);
    EXPECT_EQ(rounds, 10);
    // If each round dropped its left-over time, it would need four steps of 0.03 s, and seven
    // steps would hold only one round.
    steps(7, 0.03f);  // 0.21 s more: two rounds, with time carried over
    EXPECT_EQ(rounds, 12);
    n->stopAction(forever);
    steps(10, 0.05f);
    EXPECT_EQ(rounds, 12);
}

TEST_F(ActionTest, RoundsTooShortToUseUpTimeRepeatOncePerFrame) {
    // A round far below float resolution leaves the frame's time as it was; looping on it would
    // never end the frame. The callback stops the action after many rounds, so a loop shows as a count.
    auto n = target();
    int rounds = 0;
    auto round = [&] {
        // Floats near 1/60 lie about 2e-9 apart, so taking 1e-10 from the frame's time rounds back
        // to the same value.
        return Sequence::create(DelayTime::create(1e-10f), CallFunc::create([&](Node* t) {
            if (++rounds > 1000) t->stopAllActions();
        }));
    };
    n->runAction(RepeatForever::create(round()));
    steps(2);
    EXPECT_EQ(rounds, 2);
    // The first action would go on adding to rounds during the second half of the test.
    n->stopAllActions();
    rounds = 0;
    n->runAction(Repeat::create(round(), 1000000));
    steps(2);
    EXPECT_EQ(rounds, 2);
}

TEST_F(ActionTest, RemoveSelfEndsTheSequenceAndReleasesTheNode) {
    Log gone;
    auto n = Recorder::make("n", &gone);
    scene->addChild(n);
    bool ranAfterRemoval = false;
    n->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                  CallFunc::create([&] { ranAfterRemoval = true; })));
    Node* raw = n.get();
    // From here the scene holds the node. The raw pointer may be used only until the sixth step,
    // 0.1 s in, when RemoveSelf lets the node go.
    n.reset();
    steps(5);
    EXPECT_EQ(raw->getParent(), scene.get());
    steps(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(ranAfterRemoval);
    // The last line logged is the destructor's, so neither the sequence nor its running action
    // still holds the node.
    EXPECT_EQ(gone.back(), "n:gone");
}

TEST_F(ActionTest, CallbackRemovingItsTargetStopsTheRest) {
    auto n = target();
    bool moved = false;
    // The local pointer n keeps the node alive after its removal, so its state can still be asked
    // for below.
    n->runAction(Sequence::create(CallFunc::create([](Node* t) { t->removeFromParent(); }),
                                  CallFunc::create([&] { moved = true; })));
    steps(2);
    EXPECT_FALSE(moved);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsWaitWhileTheirNodeIsOffStage) {
    auto n = Node::create();
    n->runAction(MoveTo::create(0.5f, {30, 0}));
    steps(10);
    EXPECT_EQ(n->getPositionX(), 0);
    scene->addChild(n);
    // A full 30 frames follow, as the ten steps off stage moved nothing.
    steps(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);
}

TEST_F(ActionTest, TagsAndClones) {
    auto n = target(), other = target();
    auto move = MoveBy::create(1, {60, 0});
    move->setTag(5);
    n->runAction(move);
    EXPECT_EQ(n->getActionByTag(5), move.get());
    EXPECT_EQ(n->getActionByTag(6), nullptr);
    // The clone runs on its own: stopping tag 5 on n after 30 of 60 frames leaves n at 30, while
    // other goes on to 60.
    other->runAction(move->clone());
    steps(30);
    n->stopActionByTag(5);
    steps(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    EXPECT_FLOAT_EQ(other->getPositionX(), 60);
}

TEST_F(ActionTest, FlipsGoThroughTheNodeHooksAndVisibilityActionsApply) {
    struct Mirror : Node {
        bool x = false, y = false;
        void setFlipX(bool f) override { x = f; }
        void setFlipY(bool f) override { y = f; }
    };
    auto m = adopt(new Mirror());
    scene->addChild(m);
    // Three instants in a row take no time, so a single step applies them all.
    m->runAction(Sequence::create(FlipX::create(true), FlipY::create(true), Hide::create()));
    steps(1);
    EXPECT_TRUE(m->x);
    EXPECT_TRUE(m->y);
    EXPECT_FALSE(m->isVisible());
    // The spawn lasts as long as its longest part, the 0.5 s scale, which is 30 frames.
    m->runAction(Spawn::create(FlipX::create(false), Show::create(), ScaleTo::create(0.5f, 2, 3)));
    steps(30);
    EXPECT_FALSE(m->x);
    EXPECT_TRUE(m->isVisible());
    EXPECT_FLOAT_EQ(m->getScaleX(), 2);
    EXPECT_FLOAT_EQ(m->getScaleY(), 3);
}

}  // namespace
}  // namespace coretest
