// Per-frame work: stable order, safe changes during the pass, intervals, pause.
#include "CoreFixture.h"
#include "engine/core/Actions.h"

namespace coretest {
namespace {

using namespace engine;

class SchedulerTest : public CoreTest {
protected:
    // Clears the shared log after the child is added, so what a node logs on joining the scene
    // stays out of the expected sequences. It also wipes anything logged before, so call it ahead
    // of the steps under check.
    Ptr<Recorder> onStage(const std::string& name) {
        auto r = Recorder::make(name, &events);
        scene->addChild(r);
        events.clear();
        return r;
    }
};

TEST_F(SchedulerTest, UpdatesThenCallbacksThenActionsEachInTheOrderScheduled) {
    auto a = onStage("a"), b = onStage("b");
    // Updates are scheduled b before a, although a joined the scene first. The expected log
    // therefore shows scheduling order and not child order.
    b->scheduleUpdate();
    a->scheduleUpdate();
    a->schedule([&](float) { events.push_back("a:k"); }, 0, "k");
    b->schedule([&](float) { events.push_back("b:k"); }, 0, "k");
    b->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0), CallFunc::create([&] {
        events.push_back("b:action");
    }))));
    a->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0), CallFunc::create([&] {
        events.push_back("a:action");
    }))));
    steps(2);
    const Log frame = {"b:update", "a:update", "a:k", "b:k", "b:action", "a:action"};
    Log both = frame;
    both.insert(both.end(), frame.begin(), frame.end());
    EXPECT_EQ(events, both);
}

TEST_F(SchedulerTest, ChangesDuringThePassAreSafe) {
    auto a = onStage("a"), b = onStage("b"), c = onStage("c");
    a->scheduleUpdate();
    b->scheduleUpdate();
    c->scheduleUpdate();
    int lateCalls = 0;
    int selfCalls = 0;
    // Relies on a being scheduled before b: a runs first and can cancel b's update before its turn
    // in the same pass, so "b:update" is missing from the log.
    a->onUpdate = [&] {
        b->unscheduleUpdate();                                              // later in this pass: skipped
        a->schedule([&](float) { ++lateCalls; }, 0, "late");                // first fires next frame
        // Makes the hook run in the first frame alone, so the second step counts "late" without
        // scheduling it anew.
        a->onUpdate = nullptr;
    };
    a->schedule([&](float) {
        ++selfCalls;
        a->unschedule("self");
    }, 0, "self");
    c->onUpdate = [&] { c->removeFromParent(); };  // removes itself mid-pass
    steps(1);
    EXPECT_EQ(events, (Log{"a:update", "c:update", "c:exit", "c:cleanup"}));
    EXPECT_EQ(lateCalls, 0);
    EXPECT_EQ(selfCalls, 1);
    events.clear();
    steps(1);
    EXPECT_EQ(events, (Log{"a:update"}));
    EXPECT_EQ(lateCalls, 1);
    EXPECT_EQ(selfCalls, 1);
}

TEST_F(SchedulerTest, IntervalsOnceAndReplacement) {
    auto n = onStage("n");
    std::vector<int> intervalFrames, onceFrames;
    int frame = 0;
    n->schedule([&](float) { intervalFrames.push_back(frame); }, 0.5f, "interval");
    n->scheduleOnce([&](float) { onceFrames.push_back(frame); }, 0.1f, "once");
    // The callbacks read this loop variable by reference, so they record the number of the frame
    // being stepped. At 1/60 s a frame, 0.5 s is reached at frame 30 and 0.1 s at frame 6.
    for (frame = 1; frame <= 90; ++frame) director().step(kDt);
    EXPECT_EQ(intervalFrames, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(onceFrames, (std::vector<int>{6}));
    EXPECT_FALSE(n->isScheduled("once"));
    EXPECT_TRUE(n->isScheduled("interval"));

    // A long frame fires an interval once, not once per interval it spans.
    intervalFrames.clear();
    // Two seconds span four intervals of 0.5 s, yet one call is expected.
    director().step(2.0f);
    EXPECT_EQ(intervalFrames.size(), 1u);

    // Scheduling a key again replaces it.
    int replaced = 0;
    n->schedule([&](float) { ++replaced; }, 0, "interval");
    intervalFrames.clear();
    steps(3);
    EXPECT_EQ(replaced, 3);
    EXPECT_TRUE(intervalFrames.empty());
    n->unscheduleAllCallbacks();
    steps(3);
    EXPECT_EQ(replaced, 3);
}

TEST_F(SchedulerTest, OnlyRunningNodesTickAndPauseStopsEverything) {
    auto offStage = Recorder::make("off", &events);
    // Scheduled but not added to the scene, so its update must stay out of the log.
    offStage->scheduleUpdate();
    auto n = onStage("n");
    n->scheduleUpdate();
    // 60 units in one second is 1 unit a step. The position reads 1 after the first step, still 1
    // after ten paused steps, and 2 after resuming, so paused time is not caught up.
    n->runAction(MoveBy::create(1, {60, 0}));
    steps(1);
    EXPECT_EQ(events, (Log{"n:update"}));

    director().pause();
    events.clear();
    steps(10);
    EXPECT_TRUE(events.empty());
    EXPECT_NEAR(n->getPositionX(), 1, 1e-3);
    director().resume();
    steps(1);
    EXPECT_EQ(events, (Log{"n:update"}));
    EXPECT_NEAR(n->getPositionX(), 2, 1e-3);

    // The local pointer n keeps the node alive while it has no parent.
    scene->removeChild(n.get(), false);
    events.clear();
    steps(2);
    EXPECT_TRUE(events.empty());
    scene->addChild(n);  // schedules kept without clean-up resume on entering
    events.clear();
    steps(1);
    EXPECT_EQ(events, (Log{"n:update"}));
}

}  // namespace
}  // namespace coretest
