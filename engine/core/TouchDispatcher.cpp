#include "engine/core/TouchDispatcher.h"

#include <algorithm>

namespace engine {

namespace {

// Collects the layers of a subtree in drawing order; invisible subtrees take no touches.
void collect(Node* node, Layer::TouchMode mode, std::vector<Ptr<Layer>>& out) {
    if (!node->isVisible()) return;
    const std::vector<Ptr<Node>>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) collect(children[i].get(), mode, out);
    auto* layer = dynamic_cast<Layer*>(node);
    if (layer && layer->isRunning() && layer->isTouchEnabled() && layer->getTouchMode() == mode) {
        out.push_back(Ptr<Layer>(layer));
    }
    for (; i < children.size(); ++i) collect(children[i].get(), mode, out);
}

bool stillReceives(const Layer& layer) { return layer.isRunning() && layer.isTouchEnabled(); }

}  // namespace

void TouchDispatcher::queue(TouchPhase phase, int id, Vec2 location) { m_queue.push_back({phase, id, location}); }

std::vector<Ptr<Layer>> TouchDispatcher::receivers(Node* root, Layer::TouchMode mode) {
    std::vector<Ptr<Layer>> layers;
    if (!root) return layers;
    collect(root, mode, layers);
    std::reverse(layers.begin(), layers.end());
    if (mode == Layer::TouchMode::OneByOne) {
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
    active.touch.previousLocation = active.touch.location;
    active.touch.location = e.location;
    finish(root, active, e.phase);
}

void TouchDispatcher::begin(Node* root, const Event& e) {
    if (auto it = m_active.find(e.id); it != m_active.end()) finish(root, it->second, TouchPhase::Cancelled);
    Active& active = m_active[e.id];
    active.touch.id = e.id;
    active.touch.location = active.touch.previousLocation = active.touch.startLocation = e.location;
    for (const Ptr<Layer>& layer : receivers(root, Layer::TouchMode::OneByOne)) {
        if (!stillReceives(*layer)) continue;
        if (layer->onTouchBegan(&m_active[e.id].touch)) {
            m_active[e.id].claimer = layer;
            return;
        }
    }
    toEveryone(root, TouchPhase::Began, &m_active[e.id].touch);
}

void TouchDispatcher::finish(Node* root, Active& active, TouchPhase phase) {
    const int id = active.touch.id;
    if (active.claimer) {
        // A claimer that has left the scene (or stopped listening) hears nothing more.
        Ptr<Layer> claimer = active.claimer;
        if (stillReceives(*claimer)) {
            switch (phase) {
                case TouchPhase::Moved: claimer->onTouchMoved(&active.touch); break;
                case TouchPhase::Ended: claimer->onTouchEnded(&active.touch); break;
                case TouchPhase::Cancelled: claimer->onTouchCancelled(&active.touch); break;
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
    active.swap(m_active);
    for (auto& [id, a] : active) finish(root, a, TouchPhase::Cancelled);
}

void TouchDispatcher::clear() {
    m_queue.clear();
    m_active.clear();
}

}  // namespace engine
