// The frame: hook and step order, scene replacement with and without a cross-fade, pause, and
// drawing through the off-screen renderer.
#include <SDL_image.h>

#include <filesystem>

#include "CoreFixture.h"
#include "engine/core/Actions.h"
#include "engine/core/Layer.h"
#include "support/TempFolder.h"

namespace coretest {
namespace {

using namespace engine;

// A scene that logs its life cycle, updates and touches under a name.
class LoggingScene : public Scene {
public:
    // Name and log must be set before the scene enters, because note() writes through m_log
    // without a check. The touch layer is a child of the scene, so it enters and leaves with it.
    static Ptr<LoggingScene> make(const std::string& name, Log* log) {
        auto s = adopt(new LoggingScene());
        s->init();
        s->m_name = name;
        s->m_log = log;
        s->scheduleUpdate();
        auto layer = adopt(new Catcher());
        layer->init();
        // A plain pointer back to the owner: a counted one would form a cycle with the scene's
        // hold on its child, and neither would be freed.
        layer->owner = s.get();
        layer->setTouchEnabled(true);
        layer->setTouchMode(Layer::TouchMode::OneByOne);
        s->addChild(layer);
        return s;
    }
    void onEnter() override {
        // The base class runs first, so the line is logged once the scene's own entering work is
        // done.
        Scene::onEnter();
        note("enter");
    }
    void onExit() override {
        Scene::onExit();
        note("exit");
    }
    void cleanup() override {
        Scene::cleanup();
        note("cleanup");
    }
    // Updates are counted and not logged, so the event lists compared in the tests hold only life
    // cycle and touch lines.
    void update(float) override { ++updates; }
    void note(const std::string& what) { m_log->push_back(m_name + ":" + what); }
    int updates = 0;

private:
    struct Catcher : Layer {
        LoggingScene* owner = nullptr;
        bool onTouchBegan(Touch*) override {
            owner->note("touch");
            // Claims the touch, which is what lets the layer hear later that it was cancelled.
            return true;
        }
        void onTouchCancelled(Touch*) override { owner->note("touch cancelled"); }
    };
    std::string m_name;
    Log* m_log = nullptr;
};

class DirectorTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Drops the plain scene the base fixture started, so that the logging scene is the one
        // running. Its "old:enter" line is already in events when a test begins, which is why
        // tests clear the log first.
        director().reset();
        oldScene = LoggingScene::make("old", &events);
        director().runWithScene(oldScene);
    }
    // Keeps the scene alive after the director lets go of it, so its counters can still be read.
    // As a member of the derived class it is destroyed before events, which it logs into.
    Ptr<LoggingScene> oldScene;
};

TEST_F(DirectorTest, ReplacementHappensAfterTheFramesWork) {
    auto next = LoggingScene::make("new", &events);
    events.clear();
    director().replaceScene(next);
    // The call only notes the wish; the switch comes at the end of the next step.
    EXPECT_EQ(director().getRunningScene(), oldScene.get());
    steps(1);
    EXPECT_EQ(oldScene->updates, 1);  // the old scene still did this frame's work
    EXPECT_EQ(next->updates, 0);
    // The old scene is left and cleaned up before the new one enters.
    EXPECT_EQ(events, (Log{"old:exit", "old:cleanup", "new:enter"}));
    EXPECT_EQ(director().getRunningScene(), next.get());
    steps(1);
    EXPECT_EQ(oldScene->updates, 1);
    EXPECT_EQ(next->updates, 1);
}

TEST_F(DirectorTest, CrossFadeSwitchesExactlyAfterItsTimeAndIgnoresTouches) {
    // The old scene's layer claims this touch and it is not ended, so it is still in progress when
    // the fade starts.
    director().queueTouch(TouchPhase::Began, 0, {10, 10});
    steps(1);
    auto next = LoggingScene::make("new", &events);
    events.clear();
    director().replaceScene(next, 0.6f);
    EXPECT_TRUE(director().isInTransition());
    steps(1);
    EXPECT_EQ(events, (Log{"old:touch cancelled"}));  // the touch in progress ends with the fade
    events.clear();
    // 34 steps, 35 with the one above: one short of the 36 that make 0.6 s. Each brings a new
    // touch, and the empty log shows that none reached a scene.
    for (int frame = 2; frame < 36; ++frame) {
        director().queueTouch(TouchPhase::Began, 1, {10, 10});
        director().step(kDt);
    }
    EXPECT_EQ(director().getRunningScene(), oldScene.get());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(next->updates, 0);  // the incoming scene waits for the fade to end
    director().step(kDt);          // 36 frames: 0.6 s
    EXPECT_EQ(director().getRunningScene(), next.get());
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(events, (Log{"old:exit", "old:cleanup", "new:enter"}));
    // Taken after the switch, so the check below only asks that the old scene gets no further
    // updates.
    const int oldUpdates = oldScene->updates;
    director().queueTouch(TouchPhase::Began, 2, {10, 10});
    steps(1);
    EXPECT_EQ(events.back(), "new:touch");
    EXPECT_EQ(oldScene->updates, oldUpdates);
}

TEST_F(DirectorTest, PauseStopsWorkButNotDrawing) {
    // The fixture runs without a renderer, but this test needs one, as the recorder logs its name
    // when it is drawn.
    director().setRenderer(&renderer());
    auto counter = Recorder::make("drawn", &events);
    oldScene->addChild(counter);
    counter->runAction(MoveBy::create(1, {60, 0}));
    director().pause();
    events.clear();
    steps(5);
    EXPECT_EQ(oldScene->updates, 0);
    EXPECT_EQ(counter->getPositionX(), 0);
    // One draw line for each paused step. The recorder has not scheduled updates, so nothing else
    // is logged.
    EXPECT_EQ(events.size(), 5u);
    EXPECT_EQ(director().getTotalFrames(), 5u);
    director().resume();
    steps(5);
    EXPECT_EQ(oldScene->updates, 5);
    // Five frames at 60 units a second move it 5; had the paused frames counted, it would stand at
    // 10.
    EXPECT_NEAR(counter->getPositionX(), 5, 1e-3);
}

TEST_F(DirectorTest, FrameHooksRunFirstAndMayRemoveThemselves) {
    Log order;
    int selfRemoving = 0;
    int id = 0;
    // The hook captures id by reference, because the number is known only after addFrameHook
    // returns.
    id = director().addFrameHook([&] {
        ++selfRemoving;
        director().removeFrameHook(id);
    });
    // Added after the hook that removes itself, so it would miss the first frame if that removal
    // upset the walk over the hooks. It notes the update count, and 0 then 1 shows that hooks run
    // before the scene's update.
    director().addFrameHook([&] { order.push_back("hook:" + std::to_string(oldScene->updates)); });
    steps(2);
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(order, (Log{"hook:0", "hook:1"}));
}

TEST_F(DirectorTest, DrawsFadesAndSavesScreenshots) {
    TempFolder tmp;
    director().setRenderer(&renderer());
    oldScene->addChild(LayerColor::create({200, 0, 0, 255}));
    auto next = LoggingScene::make("new", &events);
    next->addChild(LayerColor::create({0, 0, 200, 255}));
    director().replaceScene(next, 0.1f);
    // Three of the six frames that 0.1 s takes, so the red and the blue layer are both partly
    // visible.
    steps(3);
    EXPECT_TRUE(director().isInTransition());
    // Both scenes show through in the middle of the fade.
    ASSERT_TRUE(renderer().saveFrame(tmp.file("frame.png")));
    SDL_Surface* frame = IMG_Load(tmp.file("frame.png").c_str());
    ASSERT_NE(frame, nullptr);
    // Converted so that the bytes of a pixel are red, green, blue and alpha in that order,
    // whatever format the image was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGBA32, 0);
    // The pixel in the centre: rows are pitch bytes apart, which can be more than width times 4.
    // The bounds below are loose, as only the presence of both colours matters.
    const auto* px = static_cast<const uint8_t*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
    EXPECT_GT(px[0], 40);
    EXPECT_GT(px[2], 20);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(frame);
    EXPECT_TRUE(director().saveScreenshot(tmp.file("mid.png")));
    steps(3);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_TRUE(director().saveScreenshot(tmp.file("after.png")));
    EXPECT_GT(std::filesystem::file_size(tmp.file("after.png")), 0u);

    // With nothing to read a picture from, the call must report failure and leave no file.
    director().setRenderer(nullptr);
    EXPECT_FALSE(director().saveScreenshot(tmp.file("none.png")));
    EXPECT_FALSE(std::filesystem::exists(tmp.file("none.png")));
}

TEST_F(DirectorTest, ResetLeavesNothingBehind) {
    int hookCalls = 0;
    director().addFrameHook([&] { ++hookCalls; });
    director().queueTouch(TouchPhase::Began, 0, {10, 10});
    director().pause();
    director().reset();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(events.back(), "old:cleanup");
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(director().getTotalFrames(), 0u);
    // The same scene can run again because the fixture still holds it. A touch left in the queue
    // would reach its layer in the next step and log "old:touch".
    director().runWithScene(oldScene);
    events.clear();
    steps(1);
    EXPECT_EQ(hookCalls, 0);
    EXPECT_EQ(events, (Log{}));  // neither the touch nor anything else came back
}

}  // namespace
}  // namespace coretest
