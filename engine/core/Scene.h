#pragma once
// The root of what is on screen: a node the size of the design space.
#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Ptr<Scene> create();
    bool init() override;
};

}  // namespace engine
