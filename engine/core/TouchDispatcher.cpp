/*
 * Turns queued touch events into calls on layers. dispatch() takes the whole queue and passes each
 * event to deliver(): a Began opens an entry in m_active and is offered to the claimers, while
 * later phases go through finish() to the claimer or, without one, to the AllAtOnce layers. Ended
 * and Cancelled drop the entry. Layer lists are built as owning pointers and each layer is tested
 * again just before its call, because an earlier handler may have removed or disabled it.
 */
#include "engine/core/TouchDispatcher.h"

#include <algorithm>

namespace engine {

namespace {

// The nodes from `root` down to `node`, root first; empty when `node` is not under `root` or a
// node on the way is hidden (an invisible subtree takes no touches).
std::vector<Node*> shownPath(Node* root, Node* node) {
    std::vector<Node*> path;
    for (Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return {};
        path.push_back(n);
        if (n == root) {
            std::reverse(path.begin(), path.end());
            return path;
        }
    }
    return {};
}

size_t indexAmongSiblings(Node* parent, const Node* child) {
    const std::vector<Ptr<Node>>& children = parent->getChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i].get() == child) return i;
    }
    return children.size();
}

// Drawing order: a node's children below zero, then the node, then its other children.
bool drawnBefore(const std::vector<Node*>& a, const std::vector<Node*>& b) {
    // Both paths start at the same root, so comparison begins at level 1. For root-A-C and root-B
    // the paths part there, and the places of A and B among the root's children decide; this
    // relies on that list being in drawing order.
    size_t level = 1;
    while (level < a.size() && level < b.size() && a[level] == b[level]) ++level;
    if (level < a.size() && level < b.size())
        return indexAmongSiblings(a[level - 1], a[level]) < indexAmongSiblings(b[level - 1], b[level]);
    // One path is the start of the other here. The child of the ancestor that leads to the deeper
    // node decides: with a negative z order its whole subtree is drawn before the ancestor.
    if (level < b.size()) return b[level]->getZOrder() >= 0;  // a holds b
    if (level < a.size()) return a[level]->getZOrder() < 0;   // b holds a
    return false;
}

// The running, listening layers of `mode` under `root`, in drawing order.
std::vector<Ptr<Layer>> collect(Node* root, Layer::TouchMode mode) {
    std::vector<std::pair<std::vector<Node*>, Layer*>> found;
    for (Layer* layer : Layer::allLayers()) {
        if (!layer->isRunning() || !layer->isTouchEnabled() || layer->getTouchMode() != mode) continue;
        std::vector<Node*> path = shownPath(root, layer);
        if (!path.empty()) found.emplace_back(std::move(path), layer);
    }
    std::sort(found.begin(), found.end(), [](const auto& l, const auto& r) { return drawnBefore(l.first, r.first); });
    std::vector<Ptr<Layer>> out;
    out.reserve(found.size());
    // Owning pointers keep the layers alive through the delivery, even if a handler takes one out
    // of the scene.
    for (const auto& entry : found) out.push_back(Ptr<Layer>(entry.second));
    return out;
}

bool stillReceives(const Layer& layer) { return layer.isRunning() && layer.isTouchEnabled(); }

}  // namespace

void TouchDispatcher::queue(TouchPhase phase, int id, Vec2 location) { m_queue.push_back({phase, id, location}); }

std::vector<Ptr<Layer>> TouchDispatcher::receivers(Node* root, Layer::TouchMode mode) {
    if (!root) return {};
    std::vector<Ptr<Layer>> layers = collect(root, mode);
    std::reverse(layers.begin(), layers.end());
    if (mode == Layer::TouchMode::OneByOne) {
        // Has to be stable so that equal priorities stay topmost first. Layers drawn A, B, C with
        // priorities 0, -1, 0 are reversed to C, B, A and sorted to B, C, A.
        std::stable_sort(layers.begin(), layers.end(), [](const Ptr<Layer>& l, const Ptr<Layer>& r) {
            return l->getTouchPriority() < r->getTouchPriority();
        });
    }
    return layers;
}

void TouchDispatcher::dispatch(Node* root) {
    // Handlers may queue more input; that waits for the next frame.
    std::vector<Event> events;
    events.swap(m_queue);
    for (const Event& e : events) deliver(root, e);
}

void TouchDispatcher::deliver(Node* root, const Event& e) {
    if (e.phase == TouchPhase::Began) {
        begin(root, e);
        return;
    }
    auto it = m_active.find(e.id);
    if (it == m_active.end()) return;  // began before a clear, or never seen: nobody expects it
    Active& active = it->second;
    // The old location has to be saved before it is overwritten; a move from x 10 to x 12 then
    // shows handlers a step of 2.
    active.touch.previousLocation = active.touch.location;
    active.touch.location = e.location;
    finish(root, active, e.phase);
}

void TouchDispatcher::begin(Node* root, const Event& e) {
    // An id that begins again without having ended is cancelled first, so its receivers see it
    // close. finish() also erases the entry, so the new touch starts without the old claimer.
    if (auto it = m_active.find(e.id); it != m_active.end()) finish(root, it->second, TouchPhase::Cancelled);
    Active& active = m_active[e.id];
    active.touch.id = e.id;
    active.touch.location = active.touch.previousLocation = active.touch.startLocation = e.location;
    for (const Ptr<Layer>& layer : receivers(root, Layer::TouchMode::OneByOne)) {
        if (!stillReceives(*layer)) continue;
        // Offers stop at the first layer that accepts. Layers that declined hear no more of this
        // touch.
        if (layer->onTouchBegan(&m_active[e.id].touch)) {
            m_active[e.id].claimer = layer;
            return;
        }
    }
    // The claimer stays null, which is how finish() knows to send the later phases to the
    // AllAtOnce layers too.
    toEveryone(root, TouchPhase::Began, &m_active[e.id].touch);
}

void TouchDispatcher::finish(Node* root, Active& active, TouchPhase phase) {
    // Copied up front so that the erase at the end does not read the entry after handlers have
    // run.
    const int id = active.touch.id;
    if (active.claimer) {
        // A claimer that has left the scene (or stopped listening) hears nothing more.
        Ptr<Layer> claimer = active.claimer;
        if (stillReceives(*claimer)) {
            switch (phase) {
                case TouchPhase::Moved: claimer->onTouchMoved(&active.touch); break;
                case TouchPhase::Ended: claimer->onTouchEnded(&active.touch); break;
                case TouchPhase::Cancelled: claimer->onTouchCancelled(&active.touch); break;
                // Not reached: deliver() sends Began to begin(), and the other callers pass
                // Cancelled.
                case TouchPhase::Began: break;
            }
        }
    } else {
        toEveryone(root, phase, &active.touch);
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) m_active.erase(id);
}

void TouchDispatcher::toEveryone(Node* root, TouchPhase phase, Touch* touch) {
    const TouchSet set{touch};
    // The list is that of this moment, not of the touch's start, so a layer enabled midway can get
    // Moved or Ended without a Began.
    for (const Ptr<Layer>& layer : receivers(root, Layer::TouchMode::AllAtOnce)) {
        if (!stillReceives(*layer)) continue;
        switch (phase) {
            case TouchPhase::Began: layer->onTouchesBegan(set); break;
            case TouchPhase::Moved: layer->onTouchesMoved(set); break;
            case TouchPhase::Ended: layer->onTouchesEnded(set); break;
            case TouchPhase::Cancelled: layer->onTouchesCancelled(set); break;
        }
    }
}

void TouchDispatcher::cancelAll(Node* root) {
    m_queue.clear();
    std::map<int, Active> active;
    // Swapping first lets the loop walk a private map: the erase in finish() works on m_active and
    // cannot disturb the iteration.
    active.swap(m_active);
    for (auto& [id, a] : active) finish(root, a, TouchPhase::Cancelled);
}

void TouchDispatcher::clear() {
    m_queue.clear();
    m_active.clear();
}

}  // namespace engine
