/*
 * Keeps a tree of nodes and runs entering, leaving, clean-up and drawing down through it, while
 * handing schedules and actions to the director's scheduler and action manager. Callbacks may
 * change the tree in the middle of such a pass, so removal only empties a slot, and each pass
 * keeps its place in a shared stack of cursors that compaction can correct. Sorting waits until no
 * pass is using the list. Transforms and measured sizes are cached behind dirty flags and worked
 * out again when next read.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace engine {

namespace {
uint64_t g_arrivalCounter = 0;  // one sequence for all nodes, so stamps order any siblings
constexpr float kPi = 3.14159265358979323846f;

// Walks in progress, innermost last; all on the main thread. The stack keeps its capacity, so
// walking allocates nothing once warm.
struct WalkCursor {
    const Node* node;
    size_t next;
    // Taken when the walk starts, so children appended later are not part of it.
    size_t end;
};
std::vector<WalkCursor> g_walks;
}  // namespace

// The cursor lives in g_walks so that compaction and removeAllChildren can move it. It is reached
// by index, because a nested walk may grow the vector and move its elements. The destructor pops
// the last entry, so walks must end in reverse order of their start, as scoped locals do, and the
// node must outlive its walk.
class Node::ChildWalk {
public:
    explicit ChildWalk(Node& node) : m_node(node), m_slot(g_walks.size()) {
        g_walks.push_back({&node, 0, node.m_children.size()});
        ++node.m_walks;
    }
    ~ChildWalk() {
        g_walks.pop_back();
        --m_node.m_walks;
    }
    ChildWalk(const ChildWalk&) = delete;
    ChildWalk& operator=(const ChildWalk&) = delete;

    // Returns the same child until advance is called, and null at the end.
    Node* peek() const {
        WalkCursor& c = g_walks[m_slot];
        while (c.next < c.end && !m_node.m_children[c.next]) ++c.next;  // a hole left by a removal
        return c.next < c.end ? m_node.m_children[c.next].get() : nullptr;
    }
    void advance() { ++g_walks[m_slot].next; }

private:
    Node& m_node;
    size_t m_slot;
};

Ptr<Node> Node::create() {
    Ptr<Node> n = adopt(new Node());
    return n->init() ? n : nullptr;
}

Node::Node() = default;

Node::~Node() {
    Director::getInstance()->getScheduler().unscheduleAll(this);
    // A child that someone else still holds outlives this node, so its plain parent pointer must
    // not be left behind.
    for (Ptr<Node>& child : m_children) {
        if (child) child->m_parent = nullptr;
    }
}

// ---- hierarchy ---------------------------------------------------------------------------------

void Node::addChild(Node* child, int z, int tag) {
    if (!child) {
        log(LogLevel::Error, "Node::addChild: no child given");
        return;
    }
    if (child->m_parent || child == this) {
        log(LogLevel::Error, "Node::addChild: the child already has a parent");
        return;
    }
    // A node under its own descendant would make a loop that every walk follows for ever.
    for (const Node* p = m_parent; p; p = p->m_parent) {
        if (p == child) {
            log(LogLevel::Error, "Node::addChild: the child is an ancestor of the parent");
            return;
        }
    }
    child->m_z = z;
    // Without a tag argument the child keeps the tag it already had.
    if (tag != kNoTag) child->m_tag = tag;
    child->m_arrival = ++g_arrivalCounter;
    child->m_parent = this;
    child->m_slot = m_children.size();
    m_children.push_back(Ptr<Node>(child));
    m_childrenDirty = true;
    // Under a parent that is not running, the child enters later, through the parent's own
    // onEnter.
    if (m_running) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The slot may hold the last reference; this one keeps the child alive through its callbacks
    // and to the end of the function.
    Ptr<Node> keep(child);
    if (child->m_running) child->onExit();
    if (cleanup) child->cleanup();
    // The callbacks may have changed the list (or moved the child elsewhere).
    if (child->m_parent != this) return;
    const size_t slot = slotOf(child);
    if (slot < m_children.size()) {
        m_children[slot].reset();
        ++m_holes;
    }
    child->m_parent = nullptr;
    // With 5 slots, two holes are left alone (4 > 5 fails) and the third closes them all (6 > 5).
    if (m_holes * 2 > m_children.size()) compactChildren();
}

size_t Node::slotOf(const Node* child) const {
    // The remembered slot counts only if it still holds this child; otherwise the whole list is
    // searched.
    if (child->m_slot < m_children.size() && m_children[child->m_slot].get() == child) return child->m_slot;
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child) return i;
    }
    return m_children.size();
}

void Node::compactChildren() {
    if (m_holes == 0) return;
    // Walks in progress over these children move back by the holes before their place.
    size_t kept = 0;
    // For A, hole, B, C with a cursor at next 2 and end 4: B moves to slot 1 and next follows it
    // to 1, C moves to slot 2, and end becomes 3 after the loop. A cursor standing on a hole lands
    // on the next child that remains.
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_walks > 0) {
            for (WalkCursor& c : g_walks) {
                if (c.node != this) continue;
                // kept never exceeds i, so a corrected cursor cannot match again at a later i.
                if (c.next == i) c.next = kept;
                if (c.end == i) c.end = kept;
            }
        }
        if (!m_children[i]) continue;
        if (kept != i) m_children[kept] = std::move(m_children[i]);
        ++kept;
    }
    if (m_walks > 0) {
        for (WalkCursor& c : g_walks) {
            if (c.node != this) continue;
            // Places at or beyond the old end match no index in the loop above, so they are moved
            // here.
            if (c.next >= m_children.size()) c.next = kept;
            if (c.end >= m_children.size()) c.end = kept;
        }
    }
    m_children.resize(kept);
    m_holes = 0;
    renumberChildren(0);
}

void Node::renumberChildren(size_t from) {
    // Every slot is dereferenced, so the holes must be closed first.
    for (size_t i = from; i < m_children.size(); ++i) m_children[i]->m_slot = i;
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Ptr<Node>> leaving;
    // Emptying the list before the callbacks run means that children they add go into the fresh
    // list and are not removed here.
    leaving.swap(m_children);
    m_holes = 0;
    for (WalkCursor& c : g_walks) {
        // Walks in progress over the old list end at their next peek.
        if (c.node == this) c.next = c.end = 0;
    }
    for (Ptr<Node>& child : leaving) {
        if (!child) continue;
        if (child->m_running) child->onExit();
        if (cleanup) child->cleanup();
        child->m_parent = nullptr;
    }
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // With duplicate tags the first in list order wins, which a later sort can change.
    for (const Ptr<Node>& child : m_children) {
        if (child && child->m_tag == tag) return child.get();
    }
    return nullptr;
}

const std::vector<Ptr<Node>>& Node::getChildren() {
    compactChildren();
    sortChildrenIfNeeded();
    // This is the live list: removing a child while looping over it can leave a null entry or
    // shift the rest.
    return m_children;
}

void Node::sortChildrenIfNeeded() {
    // The dirty flag stays set here, so a later call does the sort once the walks are over.
    if (!m_childrenDirty || m_walks > 0) return;  // never reorder under a walk in progress
    compactChildren();
    // Arrival stamps are unique, so no two children compare equal and the unstable sort still
    // gives one fixed order. The comparison dereferences both sides, which is why the holes are
    // closed first.
    std::sort(m_children.begin(), m_children.end(), [](const Ptr<Node>& l, const Ptr<Node>& r) {
        return l->m_z != r->m_z ? l->m_z < r->m_z : l->m_arrival < r->m_arrival;
    });
    m_childrenDirty = false;
    renumberChildren(0);
}

void Node::reorderChild(Node* child, int z) {
    if (child && child->m_parent == this) child->setZOrder(z);
}

void Node::setZOrder(int z) {
    m_z = z;
    m_arrival = ++g_arrivalCounter;  // a reordered node goes after its new equals, as if just added
    if (m_parent) m_parent->m_childrenDirty = true;
}

// ---- geometry ----------------------------------------------------------------------------------

void Node::setAnchorPoint(Vec2 a) {
    m_anchor = a;
    m_transformDirty = true;
}

void Node::setContentSize(Size s) {
    m_size = s;
    // A size set outright replaces any measurement still pending.
    m_sizeStale = false;
    m_transformDirty = true;
}

void Node::setContentSizeStale() {
    m_sizeStale = true;
    // The anchor in points depends on the size, so the cached transform is out of date too.
    m_transformDirty = true;
}

// Nodes are never made const, only looked at through const pointers: measuring may fill the size.
void Node::refreshContentSize() const {
    Node* self = const_cast<Node*>(this);
    // Cleared before measuring, so a measurement that reads the content size gets the old one
    // instead of recursing.
    self->m_sizeStale = false;
    self->setContentSize(self->measureContentSize());
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchor = ignore;
    m_transformDirty = true;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    m_transformDirty = true;
}

Affine Node::nodeToParentTransform() const {
    if (!m_transformDirty) return m_transform;
    // This may measure a stale size, which marks the transform dirty again, so it has to come
    // before the flag is cleared below.
    const Vec2 anchor = getAnchorPointInPoints();
    // With the anchor ignored the bottom-left corner sits at the position; scale and rotation
    // still turn about the anchor.
    const Vec2 origin = m_ignoreAnchor ? m_position + anchor : m_position;
    float cosA = 1, sinA = 0;
    if (m_rotation != 0) {
        const float radians = -m_rotation * kPi / 180.0f;  // clockwise positive on screen
        cosA = std::cos(radians);
        sinA = std::sin(radians);
    }
    Affine t;
    t.a = cosA * m_scaleX;
    t.b = sinA * m_scaleX;
    t.c = -sinA * m_scaleY;
    t.d = cosA * m_scaleY;
    // Chosen so that the anchor lands on origin. With size 100x100, a centre anchor, scale 2, no
    // rotation and origin (200, 100), the translation is (100, 0), and the anchor at (50, 50) maps
    // back to (200, 100).
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    m_transform = t;
    m_transformDirty = false;
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform is applied first and the
    // root's last.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform() * t;
    return t;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Rect Node::boundingBox() const {
    const Size& size = getContentSize();
    return applyToRect(nodeToParentTransform(), Rect(0, 0, size.width, size.height));
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// ---- life cycle --------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the walk, so a child added by a callback enters at once in addChild; the walk,
    // whose end is fixed, does not reach it.
    m_running = true;
    ChildWalk walk(*this);
    while (Node* child = walk.peek()) {
        Ptr<Node> hold(child);
        // Advance before the callback: if the child removes itself and the list is compacted, the
        // cursor is already on its successor, and advancing afterwards would skip one.
        walk.advance();
        if (!child->m_running) child->onEnter();
    }
}

void Node::onExit() {
    // Cleared first, so a child added during the exit is not entered.
    m_running = false;
    ChildWalk walk(*this);
    while (Node* child = walk.peek()) {
        Ptr<Node> hold(child);
        walk.advance();
        if (child->m_running) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    ChildWalk walk(*this);
    while (Node* child = walk.peek()) {
        Ptr<Node> hold(child);
        walk.advance();
        // Unlike enter and exit, this reaches children whether or not they are running.
        child->cleanup();
    }
}

// ---- per-frame work ----------------------------------------------------------------------------

void Node::scheduleUpdate() { Director::getInstance()->getScheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { Director::getInstance()->getScheduler().unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    Director::getInstance()->getScheduler().schedule(this, std::move(fn), interval, key, false);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    Director::getInstance()->getScheduler().schedule(this, std::move(fn), delay, key, true);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler().unschedule(this, key); }
void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler().unscheduleAll(this); }
bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler().isScheduled(this, key);
}

// ---- actions -----------------------------------------------------------------------------------

Action* Node::runAction(const Ptr<Action>& action) {
    if (!action) return nullptr;
    Director::getInstance()->getActionManager().addAction(action, this);
    return action.get();
}

void Node::stopAllActions() { Director::getInstance()->getActionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) {
    // An action aimed at another node is left alone.
    if (action && action->getTarget() == this) Director::getInstance()->getActionManager().removeAction(action);
}
void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager().getActionByTag(tag, this);
}
// Clamped because a negative count would turn into a huge size_t.
size_t Node::getNumberOfRunningActions() const { return size_t(std::max(0, m_runningActions)); }

// ---- drawing -----------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Affine& parentToWorld, uint8_t parentOpacity) {
    // Hides the whole subtree and leaves the displayed opacity at its last drawn value.
    if (!m_visible) return;
    const Affine world = parentToWorld * nodeToParentTransform();
    // Adding 127 rounds to nearest: 100 under a parent opacity of 129 is 50.6 and gives 51, while
    // 255 under 255 stays 255.
    m_displayedOpacity = uint8_t((unsigned(m_opacity) * parentOpacity + 127) / 255);
    compactChildren();
    if (m_children.empty()) {
        draw(renderer, world);
        return;
    }
    // Without cascading, children start again from full opacity, so the ancestors' fading stops
    // here as well.
    const uint8_t childOpacity = m_cascadeOpacity ? m_displayedOpacity : 255;
    // Must come before this function's own walk starts, since sorting is refused during one.
    sortChildrenIfNeeded();
    bool selfDrawn = false;
    ChildWalk walk(*this);
    while (Node* child = walk.peek()) {
        // Children with z -1, 0 and 2 give the order -1, this node, 0, 2.
        if (!selfDrawn && child->m_z >= 0) {
            draw(renderer, world);
            selfDrawn = true;
            continue;  // the draw may have changed the children: look again
        }
        Ptr<Node> hold(child);
        walk.advance();
        child->visit(renderer, world, childOpacity);
    }
    // Reached when no child with z of 0 or more came up in the walk.
    if (!selfDrawn) draw(renderer, world);
}

}  // namespace engine
