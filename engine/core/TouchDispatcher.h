#pragma once
// Routes touches to layers. Each queued event goes, in order, to the claimers first (OneByOne
// layers, by priority, lower first, then topmost first): the first whose onTouchBegan returns true
// owns the rest of that touch. A touch nobody claimed goes as a set to every AllAtOnce layer,
// topmost first. Only running, touch-enabled layers whose ancestors are all visible take part.
#include <map>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Touch.h"

namespace engine {

class Node;

class TouchDispatcher {
public:
    void queue(TouchPhase phase, int id, Vec2 location);
    // Delivers every queued event to the layers under `root`.
    void dispatch(Node* root);
    // Cancels the touches in progress (their receivers get the cancel) and drops the queue.
    void cancelAll(Node* root);
    // Forgets everything without calling anyone.
    void clear();

private:
    struct Event {
        TouchPhase phase;
        int id;
        Vec2 location;
    };
    struct Active {
        Touch touch;
        Ptr<Layer> claimer;  // null: the touch goes to the AllAtOnce layers
    };

    void deliver(Node* root, const Event& e);
    void begin(Node* root, const Event& e);
    void finish(Node* root, Active& active, TouchPhase phase);
    void toEveryone(Node* root, TouchPhase phase, Touch* touch);
    // Receiving layers, topmost first.
    static std::vector<Ptr<Layer>> receivers(Node* root, Layer::TouchMode mode);

    std::vector<Event> m_queue;
    std::map<int, Active> m_active;
};

}  // namespace engine
