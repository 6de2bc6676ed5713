// Scene graph: drawing order, geometry, opacity, life cycle, and removal while children are walked.
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Actions.h"
#include "support/LogCapture.h"

namespace coretest {
namespace {

using engine::Affine;
using engine::Node;
using engine::Ptr;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Builds small trees of nodes and checks how they are drawn, placed, faded, entered and taken
// apart. Most tests use recorders that write into the fixture's events log, so the order of calls
// can be compared as a list of strings. drawn() visits a tree directly, without a director step or
// a running scene, and returns only the lines of that one visit. Tests of life cycle, actions and
// schedules add their nodes to the running scene instead.
class NodeTest : public CoreTest {
protected:
    Log drawn(Node& root) {
        events.clear();
        // Starts with the identity transform and full opacity, as for a tree with nothing above
        // it.
        root.visit(renderer(), Affine(), 255);
        Log out = events;
        events.clear();
        return out;
    }
};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

TEST_F(NodeTest, DrawsByZThenInsertionAndReorderCountsAsFreshInsertion) {
    auto root = Recorder::make("root", &events);
    auto a = Recorder::make("a", &events), b = Recorder::make("b", &events), c = Recorder::make("c", &events);
    auto d = Recorder::make("d", &events), e = Recorder::make("e", &events);
    root->addChild(a, 1);
    root->addChild(b, -1);
    root->addChild(c, 0);
    root->addChild(d, 0);
    root->addChild(e, -1);
    // Children with a negative z come before their parent's own drawing, the others after it;
    // equal z keeps the order of adding, so b precedes e and c precedes d.
    EXPECT_EQ(drawn(*root), (Log{"b", "e", "root", "c", "d", "a"}));

    root->reorderChild(c.get(), 0);  // same z: goes after its equals
    b->setZOrder(2);
    EXPECT_EQ(drawn(*root), (Log{"e", "root", "d", "c", "a", "b"}));
    // The child list itself is in drawing order after a visit, so the lowest z stands first.
    EXPECT_EQ(root->getChildren().front().get(), e.get());
}

TEST_F(NodeTest, InvisibleNodeHidesItsSubtree) {
    auto root = Recorder::make("root", &events);
    auto hidden = Recorder::make("hidden", &events);
    hidden->addChild(Recorder::make("inner", &events));
    root->addChild(hidden);
    hidden->setVisible(false);
    EXPECT_EQ(drawn(*root), (Log{"root"}));
}

TEST_F(NodeTest, AddingAChildThatHasAParentIsRefused) {
    LogCapture logs;
    auto first = Node::create(), second = Node::create(), child = Node::create();
    first->addChild(child);
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first.get());
    // The refused child stays where it was, and the second parent is left unchanged.
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_EQ(logs.countContaining("already has a parent"), 1);
    // The cast gives the null a type, which picks the overload taking a plain pointer.
    first->addChild(static_cast<Node*>(nullptr));
    EXPECT_EQ(first->getChildrenCount(), 1u);

    // An ancestor under its own descendant would be a loop every walk follows for ever.
    auto grandchild = Node::create();
    child->addChild(grandchild);
    // The chain is first, child, grandchild. first has no parent, so the check for an existing
    // parent would let both calls through; only a walk up from the new parent finds the loop, from
    // two levels down here and from one level below.
    grandchild->addChild(first);
    child->addChild(first);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(grandchild->getChildrenCount(), 0u);
    EXPECT_EQ(logs.countContaining("ancestor"), 2);
    first->removeAllChildren();
}

// Node pointers convert up the class tree by themselves, never down.
static_assert(std::is_convertible_v<Ptr<engine::Scene>, Ptr<Node>>);
static_assert(!std::is_convertible_v<Ptr<Node>, Ptr<engine::Scene>>);

// local is a point in the node's own space, measured from its bottom left corner; expected is the
// same point in the parent's space.
struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scale;
    float rotation;
    bool ignoreAnchor;
    Vec2 local;
    Vec2 expected;
};

TEST_F(NodeTest, NodeToParentTransform) {
    // The anchor is the fixed point of scale and rotation. At scale 2 the corner lies 2 * (10, 5)
    // from the position, giving (80, 40). Turned by 90 degrees, the point (20, 5), which is (10,
    // 0) from the anchor, points down to (100, 40). With the anchor ignored the unscaled corner
    // sits at the position, so the anchor is at (110, 55) and scaling about it puts the corner at
    // (90, 45).
    const TransformCase cases[] = {
        {"anchor centre", {100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 0, false, {0, 0}, {90, 45}},
        {"anchor bottom left", {100, 50}, {0, 0}, {20, 10}, 1, 0, false, {20, 10}, {120, 60}},
        {"scaled about the anchor", {100, 50}, {0.5f, 0.5f}, {20, 10}, 2, 0, false, {0, 0}, {80, 40}},
        {"rotation is clockwise", {100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 90, false, {20, 5}, {100, 40}},
        {"rotation and scale", {0, 0}, {0, 0}, {10, 10}, 2, -90, false, {1, 0}, {0, 2}},
        {"anchor ignored: corner at position", {100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 0, true, {0, 0}, {100, 50}},
        {"anchor ignored: still scales about it", {100, 50}, {0.5f, 0.5f}, {20, 10}, 2, 0, true, {0, 0}, {90, 45}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = Node::create();
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.scale);
        n->setRotation(c.rotation);
        n->ignoreAnchorPointForPosition(c.ignoreAnchor);
        expectNear(n->nodeToParentTransform().apply(c.local), c.expected);
    }
}

TEST_F(NodeTest, CachedTransformFollowsChanges) {
    auto n = Node::create();
    n->setPosition(10, 10);
    // This first read fills the cache, so each setter below must mark it as out of date.
    expectNear(n->nodeToParentTransform().apply({0, 0}), {10, 10});
    n->setPosition(20, 30);
    n->setContentSize({10, 10});
    n->setAnchorPoint({1, 1});
    // The anchor is now the top right corner, so the origin lies a full size before the position:
    // (20, 30) - (10, 10).
    expectNear(n->nodeToParentTransform().apply({0, 0}), {10, 20});
}

TEST_F(NodeTest, NestedSpaceConversionsRoundTrip) {
    auto parent = Node::create(), child = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    child->setPosition(10, 10);
    child->setContentSize({8, 4});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setRotation(90);
    parent->addChild(child);

    // The child's centre is its position, scaled by the parent.
    expectNear(child->convertToWorldSpaceAR({0, 0}), {120, 120});
    // {4, 2} is the anchor point counted from the corner, half of the 8 by 4 size, so it names the
    // same point as {0, 0} in the AR version.
    expectNear(child->convertToWorldSpace({4, 2}), {120, 120});
    // Its right edge turns to point down.
    expectNear(child->convertToWorldSpaceAR({4, 0}), {120, 112});
    // The way back: 8 units down in the world are 4 in the child, as the parent doubles its size.
    expectNear(child->convertToNodeSpaceAR({120, 112}), {4, 0});
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace({1, 3})), {1, 3});

    const Affine inverse = child->worldToNodeTransform();
    const Affine identity = inverse * child->nodeToWorldTransform();
    EXPECT_NEAR(identity.a, 1, 1e-5);
    EXPECT_NEAR(identity.b, 0, 1e-5);
    EXPECT_NEAR(identity.tx, 0, 1e-4);
}

TEST_F(NodeTest, NodeShrunkToNothingContainsNoPoint) {
    auto n = Node::create();
    n->setContentSize({20, 10});
    n->setPosition(5, 5);
    // Scale 0 flattens the node to a point, so its transform has no inverse. Handing the world
    // point back unchanged would give {5, 5}, which lies inside the rectangle and would count as a
    // hit.
    n->setScale(0);
    const Vec2 local = n->convertToNodeSpace({5, 5});
    EXPECT_FALSE(Rect(0, 0, 20, 10).containsPoint(local));
}

TEST_F(NodeTest, BoundingBoxIsTheHullInParentSpace) {
    auto n = Node::create();
    n->setContentSize({20, 10});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100, 50);
    EXPECT_EQ(n->boundingBox(), Rect(90, 45, 20, 10));
    n->setRotation(90);
    const Rect r = n->boundingBox();
    // A quarter turn about the centre (100, 50) swaps width and height, so the box runs from 95 to
    // 105 and from 40 to 60.
    EXPECT_NEAR(r.minX(), 95, 1e-3);
    EXPECT_NEAR(r.minY(), 40, 1e-3);
    EXPECT_NEAR(r.size.width, 10, 1e-3);
    EXPECT_NEAR(r.size.height, 20, 1e-3);
    n->setRotation(45);
    // At 45 degrees both sides add to the width: (20 + 10) / sqrt(2), about 21.2.
    EXPECT_NEAR(n->boundingBox().size.width, 30 / std::sqrt(2.0f), 1e-3);
}

TEST_F(NodeTest, OpacityCascadesOnlyFromCascadingParents) {
    auto root = Recorder::make("root", &events);
    auto child = Recorder::make("child", &events), grandchild = Recorder::make("grandchild", &events);
    root->addChild(child);
    child->addChild(grandchild);
    root->setOpacity(128);
    child->setOpacity(128);
    // The displayed opacity is worked out during a visit, so the tree is drawn again after each
    // change before it is read.
    drawn(*root);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // root does not cascade
    root->setCascadeOpacityEnabled(true);
    drawn(*root);
    // 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // child does not cascade
    child->setCascadeOpacityEnabled(true);
    drawn(*root);
    // The grandchild's own 255 is scaled by the child's displayed 64, not by its set 128, so the
    // whole chain counts.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
}

TEST_F(NodeTest, RemovalDuringDrawNeitherSkipsNorRepeats) {
    auto root = Recorder::make("root", &events);
    Ptr<Recorder> kids[5];
    const char* names[] = {"a", "b", "c", "d", "e"};
    for (int i = 0; i < 5; ++i) {
        kids[i] = Recorder::make(names[i], &events);
        root->addChild(kids[i]);
    }
    // Plain pointers, so that they do not keep the nodes alive. The callbacks set b and e to null
    // after the removal, so a later visit does not touch destroyed nodes.
    Node* a = kids[0].get();
    Node* b = kids[1].get();
    Node* e = kids[4].get();
    // b removes an earlier sibling, then itself; d removes the last one before it is drawn.
    kids[1]->onDraw = [&] {
        if (!b) return;
        root->removeChild(a);
        b->removeFromParent();
        b = nullptr;
    };
    kids[3]->onDraw = [&] {
        if (e) root->removeChild(e);
        e = nullptr;
    };
    // Without this the nodes would outlive their removal and no ":gone" line would appear in the
    // visit.
    for (auto& k : kids) k.reset();  // the parent holds them now

    // Removing a and b while b is drawn shifts the list by two, yet c and d still come exactly
    // once. e goes before its turn and leaves no draw line.
    EXPECT_EQ(drawn(*root), (Log{"root", "a", "b", "a:cleanup", "a:gone", "b:cleanup", "b:gone", "c", "d",
                                 "e:cleanup", "e:gone"}));
    EXPECT_EQ(drawn(*root), (Log{"root", "c", "d"}));
}

TEST_F(NodeTest, ManyRemovalsKeepTheRestInOrderCountedAndFindable) {
    auto root = Recorder::make("root", &events);
    std::vector<Ptr<Recorder>> kids;
    for (int i = 0; i < 12; ++i) {
        kids.push_back(Recorder::make(std::string(1, char('a' + i)), &events));
        root->addChild(kids.back(), i % 3, 100 + i);  // z 0, 1, 2, 0, ...: sorting moves them about
    }
    // Twelve children and the root. The visit also sorts the children by z, so their places no
    // longer match the order of adding.
    EXPECT_EQ(drawn(*root).size(), 13u);
    // Removed in an order unlike either the drawing or the insertion order, some twice.
    for (int i : {11, 0, 5, 7, 2, 9, 5, 3}) root->removeChild(kids[size_t(i)].get());
    // Eight removals name seven different children, as f is named twice; the second time changes
    // nothing. kids still holds the removed ones, so the pointer stays valid.
    EXPECT_EQ(root->getChildrenCount(), 5u);
    EXPECT_EQ(root->getChildByTag(107), nullptr);
    EXPECT_EQ(root->getChildByTag(104), kids[4].get());
    auto late = Recorder::make("m", &events);
    root->addChild(late, 1);
    // g has z 0; b, e and k have z 1, with the late m after them; i has z 2.
    EXPECT_EQ(drawn(*root), (Log{"root", "g", "b", "e", "k", "m", "i"}));
    for (int i : {1, 4, 6, 8, 10}) kids[size_t(i)]->removeFromParent();
    late->removeFromParent();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_TRUE(root->getChildren().empty());
    EXPECT_EQ(drawn(*root), (Log{"root"}));
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    auto parent = Recorder::make("parent", &events);
    auto child = Recorder::make("child", &events);
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    // The child is entered from within the parent's Node::onEnter, and the recorder logs after
    // that call, so the child's line comes first.
    EXPECT_EQ(events, (Log{"child:enter", "parent:enter"}));

    events.clear();
    // With false the subtree only exits: no ":cleanup" lines appear, and actions and schedules
    // would be kept.
    scene->removeChild(parent.get(), false);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(events, (Log{"child:exit", "parent:exit"}));
    EXPECT_EQ(parent->getParent(), nullptr);
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndSchedulesOfTheSubtree) {
    auto parent = Node::create(), child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    child->runAction(engine::MoveBy::create(1, {10, 0}));
    int fired = 0;
    // An interval of 0 fires in every frame.
    child->schedule([&](float) { ++fired; }, 0, "tick");
    child->scheduleUpdate();
    steps(1);
    EXPECT_EQ(fired, 1);

    scene->removeChild(parent.get());
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    // Running again must not bring anything back: fired stays at 1, and the position stays at the
    // 10/60 reached in the single step before the removal.
    scene->addChild(parent);
    steps(3);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(child->getPositionX(), 10.0f / 60, 1e-4);
}

TEST_F(NodeTest, ChildAddedWhileParentEntersEntersOnce) {
    auto parent = Recorder::make("parent", &events);
    auto first = Recorder::make("first", &events);
    auto late = Recorder::make("late", &events);
    parent->addChild(first);
    // A child that adds a sibling when it enters.
    struct Adder : Node {
        Node* sibling = nullptr;
        void onEnter() override {
            Node::onEnter();
            // Changes the parent's child list while the parent is still entering its children. The
            // new sibling could be entered both by addChild and by that walk, and must be entered
            // once.
            getParent()->addChild(sibling);
        }
    };
    auto adder = engine::adopt(new Adder());
    // A plain pointer is enough, since late holds the node until the test ends.
    adder->sibling = late.get();
    parent->addChild(adder);
    scene->addChild(parent);
    int lateEnters = 0;
    for (const auto& line : events) lateEnters += line == "late:enter";
    EXPECT_EQ(lateEnters, 1);
    EXPECT_TRUE(late->isRunning());
}

TEST_F(NodeTest, DestroyedNodeLeavesNoScheduleBehind) {
    int fired = 0;
    {
        auto n = Node::create();
        scene->addChild(n);
        n->schedule([&](float) { ++fired; }, 0, "k");
        scene->removeChild(n.get(), false);  // no clean-up: the schedule stays until the node dies
    }
    // A new node may be given the memory of the one just destroyed, so a schedule left under the
    // old address could fire for it.
    scene->addChild(Node::create());
    steps(2);
    EXPECT_EQ(fired, 0);
}

TEST_F(NodeTest, TagsFindAndRemoveChildren) {
    auto parent = Node::create();
    auto tagged = Node::create();
    tagged->setTag(7);
    parent->addChild(tagged);  // keeps the tag it had
    // The parent holds the only reference to this node, so it is looked up by tag and not kept in
    // a variable.
    parent->addChild(Node::create(), 0, 8);
    EXPECT_EQ(parent->getChildByTag(7), tagged.get());
    ASSERT_NE(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(8);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(tagged->getParent(), nullptr);
}

}  // namespace
}  // namespace coretest
