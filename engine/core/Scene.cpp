/*
 * Builds the root node at the director's window size, and gives back null when its init fails.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Ptr<Scene> Scene::create() {
    Ptr<Scene> scene = adopt(new Scene());
    return scene->init() ? scene : nullptr;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    setAnchorPoint({0.5f, 0.5f});
    ignoreAnchorPointForPosition(true);
    return true;
}

}  // namespace engine
