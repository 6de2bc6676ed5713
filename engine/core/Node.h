#pragma once
// The scene-graph node: transform, z-order, children, colour, life cycle, schedules and actions.
// A parent owns its children (a Ptr each). Children draw in (z, insertion) order; z < 0 before the parent.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    static Ptr<Node> create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // ---- hierarchy -------------------------------------------------------------------------
    void addChild(Node* child, int z = 0, int tag = kNoTag);
    template <class T>
    void addChild(const Ptr<T>& child, int z = 0, int tag = kNoTag) { addChild(static_cast<Node*>(child.get()), z, tag); }
    // Removing with clean-up stops the child's actions and schedules (and those of its subtree).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    // Children in drawing order (sorted by z, then insertion; a reorder counts as a fresh insertion).
    // While the children are being walked (drawing, enter, exit) the order is kept as it was.
    const std::vector<Ptr<Node>>& getChildren();
    size_t getChildrenCount() const { return m_children.size() - m_holes; }
    Node* getParent() const { return m_parent; }
    void reorderChild(Node* child, int z);

    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    int getZOrder() const { return m_z; }
    void setZOrder(int z);  // reorders inside the parent

    // ---- geometry (points, parent space; origin bottom left) -------------------------------
    void setPosition(Vec2 p) {
        m_position = p;
        m_transformDirty = true;
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }

    virtual void setAnchorPoint(Vec2 a);
    const Vec2& getAnchorPoint() const { return m_anchor; }
    Vec2 getAnchorPointInPoints() const {
        const Size& size = getContentSize();
        return {m_anchor.x * size.width, m_anchor.y * size.height};
    }
    virtual void setContentSize(Size s);
    const Size& getContentSize() const {
        if (m_sizeStale) refreshContentSize();
        return m_size;
    }
    // Layers and scenes place their bottom-left corner at the position, whatever the anchor.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    void setScaleX(float s) {
        m_scaleX = s;
        m_transformDirty = true;
    }
    void setScaleY(float s) {
        m_scaleY = s;
        m_transformDirty = true;
    }
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise positive.
    void setRotation(float degrees);
    float getRotation() const { return m_rotation; }

    virtual void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }

    // Mirroring hooks for the flip actions; nodes that can mirror their picture (sprites) override them.
    virtual void setFlipX(bool flip) { (void)flip; }
    virtual void setFlipY(bool flip) { (void)flip; }
    virtual bool isFlipX() const { return false; }
    virtual bool isFlipY() const { return false; }

    // The content rectangle transformed into the parent's space (axis-aligned hull).
    Rect boundingBox() const;
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The same, measured from the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;

    // ---- colour ---------------------------------------------------------------------------
    virtual void setOpacity(uint8_t o) { m_opacity = o; }
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(Color3B c) { m_color = c; }
    const Color3B& getColor() const { return m_color; }
    // When on, children draw with their opacity multiplied by this node's displayed opacity.
    void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    // Opacity as last drawn: own opacity times the cascading ancestors'.
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }

    // ---- life cycle -----------------------------------------------------------------------
    // Called when the node (or an ancestor) enters / leaves the running scene.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops actions and schedules of this node and its subtree.
    virtual void cleanup();

    // ---- per-frame work (ticks only while the node is running and the director is not paused)
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // Calls fn every `interval` seconds (0: every frame) until unscheduled; `key` names it.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();  // includes the update
    bool isScheduled(const std::string& key) const;

    // ---- actions --------------------------------------------------------------------------
    Action* runAction(const Ptr<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- drawing --------------------------------------------------------------------------
    // Draws the subtree; parentToWorld maps the parent's space to design space.
    virtual void visit(Renderer& renderer, const Affine& parentToWorld, uint8_t parentOpacity);
    // Draws this node alone; nodeToWorld maps its content space to design space.
    virtual void draw(Renderer& renderer, const Affine& nodeToWorld) { (void)renderer; (void)nodeToWorld; }

protected:
    void sortChildrenIfNeeded();
    // For nodes whose size follows content that costs work to measure (a label's text): the size
    // is measured by measureContentSize() when it is next read, not at every change.
    void setContentSizeStale();
    virtual Size measureContentSize() { return m_size; }
    void setParent(Node* p) { m_parent = p; }

private:
    friend class ActionManager;

    // A walk over the children (draw, enter, exit, clean-up); removals during it shift its place,
    // so no child is skipped or seen twice.
    class ChildWalk;

    void refreshContentSize() const;
    void detachChild(Node* child, bool cleanup);
    // Where the child sits in m_children; m_children.size() when it is not there.
    size_t slotOf(const Node* child) const;
    // Closes the holes removals left, keeping the order (and walks in progress in their place).
    void compactChildren();
    void renumberChildren(size_t from);

    Node* m_parent = nullptr;
    // A removed child leaves an empty slot (a hole) so removal takes constant time; the holes are
    // closed before the children are sorted, handed out or drawn, or once they are half the list.
    std::vector<Ptr<Node>> m_children;
    size_t m_holes = 0;
    size_t m_slot = 0;  // this node's place in its parent's m_children
    bool m_childrenDirty = false;
    int m_tag = kNoTag;
    int m_z = 0;
    uint64_t m_arrival = 0;  // insertion stamp, keeps equal z in insertion order

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_size;
    bool m_sizeStale = false;
    bool m_ignoreAnchor = false;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    bool m_visible = true;

    uint8_t m_opacity = 255;
    uint8_t m_displayedOpacity = 255;
    Color3B m_color;
    bool m_cascadeOpacity = false;

    bool m_running = false;
    int m_runningActions = 0;  // kept by the action manager
    int m_walks = 0;  // walks over the children in progress
    mutable bool m_transformDirty = true;
    mutable Affine m_transform;
};

// Takes a node the caller keeps a plain pointer to off its parent (with cleanup) and clears the
// pointer; nothing happens when it is already gone.
template <class T>
void removeAndForget(T*& node) {
    if (node) node->removeFromParent(true);
    node = nullptr;
}

}  // namespace engine
