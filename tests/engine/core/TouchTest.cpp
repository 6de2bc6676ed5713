// Touch routing: claimers by priority and depth, the sets for everyone else, and touches whose
// receiver goes away.
#include <functional>

#include "CoreFixture.h"
#include "engine/core/Layer.h"

namespace coretest {
namespace {

using namespace engine;

// Logs "<name>:<event> x,y" for every touch it gets; claims touches left of `claimBelowX`.
class TouchLayer : public Layer {
public:
    static Ptr<TouchLayer> make(const std::string& name, Log* log, TouchMode mode, float claimBelowX = 0) {
        auto l = adopt(new TouchLayer());
        l->init();
        l->m_name = name;
        l->m_log = log;
        l->m_claimBelowX = claimBelowX;
        l->setTouchMode(mode);
        l->setTouchEnabled(true);
        return l;
    }
    bool onTouchBegan(Touch* t) override {
        note("began", t);
        return t->getLocation().x < m_claimBelowX;
    }
    void onTouchMoved(Touch* t) override {
        note("moved", t);
        if (onMoved) onMoved();
    }
    void onTouchEnded(Touch* t) override { note("ended", t); }
    void onTouchCancelled(Touch* t) override { note("cancelled", t); }
    void onTouchesBegan(const TouchSet& s) override { note("began*", s.front()); }
    void onTouchesMoved(const TouchSet& s) override { note("moved*", s.front()); }
    void onTouchesEnded(const TouchSet& s) override {
        note("ended*", s.front());
        lastStart = s.front()->getStartLocation();
        lastPrevious = s.front()->getPreviousLocation();
    }
    void onTouchesCancelled(const TouchSet& s) override { note("cancelled*", s.front()); }

    std::function<void()> onMoved;
    Vec2 lastStart, lastPrevious;

private:
    void note(const char* what, Touch* t) {
        m_log->push_back(m_name + ":" + what + " " + std::to_string(int(t->getLocation().x)));
    }
    std::string m_name;
    Log* m_log = nullptr;
    float m_claimBelowX = 0;
};

class TouchTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        menu = TouchLayer::make("menu", &events, Layer::TouchMode::OneByOne, 100);
        menu->setTouchPriority(Layer::kMenuPriority);
        low = TouchLayer::make("low", &events, Layer::TouchMode::AllAtOnce);
        top = TouchLayer::make("top", &events, Layer::TouchMode::AllAtOnce);
        scene->addChild(low, 0);
        scene->addChild(top, 1);
        scene->addChild(menu, -5);  // drawn lowest, asked first: it is a claimer with a lower priority
    }
    static void touch(TouchPhase phase, float x, int id = 0) { director().queueTouch(phase, id, {x, 10}); }

    Ptr<TouchLayer> menu, low, top;
};

TEST_F(TouchTest, ClaimedTouchGoesOnlyToItsClaimer) {
    touch(TouchPhase::Began, 50);
    touch(TouchPhase::Moved, 60);
    touch(TouchPhase::Ended, 70);
    EXPECT_TRUE(events.empty());  // delivered at the next frame
    steps(1);
    EXPECT_EQ(events, (Log{"menu:began 50", "menu:moved 60", "menu:ended 70"}));
}

TEST_F(TouchTest, UnclaimedTouchGoesToEveryoneTopmostFirst) {
    touch(TouchPhase::Began, 500);
    steps(1);
    touch(TouchPhase::Moved, 520);
    touch(TouchPhase::Ended, 540);
    steps(1);
    EXPECT_EQ(events, (Log{"menu:began 500", "top:began* 500", "low:began* 500", "top:moved* 520",
                           "low:moved* 520", "top:ended* 540", "low:ended* 540"}));
    EXPECT_EQ(top->lastStart, Vec2(500, 10));
    EXPECT_EQ(top->lastPrevious, Vec2(520, 10));
}

TEST_F(TouchTest, TwoFingersAreTrackedApart) {
    touch(TouchPhase::Began, 50, 1);
    touch(TouchPhase::Began, 500, 2);
    touch(TouchPhase::Ended, 510, 2);
    touch(TouchPhase::Ended, 60, 1);
    steps(1);
    EXPECT_EQ(events, (Log{"menu:began 50", "menu:began 500", "top:began* 500", "low:began* 500",
                           "top:ended* 510", "low:ended* 510", "menu:ended 60"}));
}

TEST_F(TouchTest, ClaimerRemovedMidTouchHearsNothingMore) {
    touch(TouchPhase::Began, 50);
    steps(1);
    menu->removeFromParent();
    events.clear();
    touch(TouchPhase::Moved, 60);
    touch(TouchPhase::Ended, 70);
    steps(1);
    EXPECT_TRUE(events.empty());
    // The next touch starts afresh.
    touch(TouchPhase::Began, 50);
    steps(1);
    EXPECT_EQ(events, (Log{"top:began* 50", "low:began* 50"}));
}

TEST_F(TouchTest, ClaimerRemovingItselfWhileHandlingAMoveIsSafe) {
    Layer* raw = menu.get();
    menu->onMoved = [raw] { raw->removeFromParent(); };
    menu.reset();  // only the scene (and the claim) hold it now
    touch(TouchPhase::Began, 50);
    touch(TouchPhase::Moved, 60);
    touch(TouchPhase::Moved, 65);
    touch(TouchPhase::Ended, 70);
    steps(1);
    EXPECT_EQ(events, (Log{"menu:began 50", "menu:moved 60"}));
    EXPECT_EQ(scene->getChildrenCount(), 2u);  // released once the touch ended
}

TEST_F(TouchTest, PriorityFirstThenTopmostAmongClaimers) {
    auto high = TouchLayer::make("high", &events, Layer::TouchMode::OneByOne, 1000);
    auto over = TouchLayer::make("over", &events, Layer::TouchMode::OneByOne, 0);
    scene->addChild(high, 9);
    scene->addChild(over, 10);
    touch(TouchPhase::Began, 500);
    steps(1);
    // menu (priority -128) first; then, at priority 0, the topmost "over" before "high", which claims.
    EXPECT_EQ(events, (Log{"menu:began 500", "over:began 500", "high:began 500"}));
}

// Layers inside layers and plain nodes: topmost in drawing order first (a layer's children below
// zero are drawn before it, the others after); a layer off the scene hears nothing.
TEST_F(TouchTest, NestedLayersHearInDrawingOrder) {
    auto parent = TouchLayer::make("parent", &events, Layer::TouchMode::AllAtOnce);
    parent->addChild(TouchLayer::make("over", &events, Layer::TouchMode::AllAtOnce), 3);
    parent->addChild(TouchLayer::make("under", &events, Layer::TouchMode::AllAtOnce), -1);
    auto holder = Node::create();
    holder->addChild(TouchLayer::make("deep", &events, Layer::TouchMode::AllAtOnce));
    scene->addChild(holder, 5);
    scene->addChild(parent, 2);
    auto alone = TouchLayer::make("alone", &events, Layer::TouchMode::AllAtOnce);
    touch(TouchPhase::Began, 500);
    steps(1);
    EXPECT_EQ(events, (Log{"menu:began 500", "deep:began* 500", "over:began* 500", "parent:began* 500",
                           "under:began* 500", "top:began* 500", "low:began* 500"}));
}

TEST_F(TouchTest, HiddenOrDisabledLayersTakeNoTouches) {
    auto holder = Node::create();
    auto inside = TouchLayer::make("inside", &events, Layer::TouchMode::AllAtOnce);
    holder->addChild(inside);
    scene->addChild(holder, 20);
    holder->setVisible(false);
    low->setTouchEnabled(false);
    touch(TouchPhase::Began, 500);
    touch(TouchPhase::Ended, 500);
    steps(1);
    EXPECT_EQ(events, (Log{"menu:began 500", "top:began* 500", "top:ended* 500"}));
    // A move for a touch nobody saw begin is dropped.
    events.clear();
    touch(TouchPhase::Moved, 30, 7);
    steps(1);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace coretest
