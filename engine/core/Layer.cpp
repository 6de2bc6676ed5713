#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

Ptr<Layer> Layer::create() {
    Ptr<Layer> layer = adopt(new Layer());
    return layer->init() ? layer : nullptr;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    setAnchorPoint({0.5f, 0.5f});
    ignoreAnchorPointForPosition(true);
    return true;
}

Ptr<LayerColor> LayerColor::create(Color4B color) { return create(color, Director::getInstance()->getWinSize()); }

Ptr<LayerColor> LayerColor::create(Color4B color, Size size) {
    Ptr<LayerColor> layer = adopt(new LayerColor());
    if (!layer->init()) return nullptr;
    layer->setContentSize(size);
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    return layer;
}

void LayerColor::draw(Renderer& renderer, const Affine& nodeToWorld) {
    const Color3B& c = getColor();
    renderer.fillRect(getContentSize(), nodeToWorld, {c.r, c.g, c.b, getDisplayedOpacity()});
}

}  // namespace engine
