/*
 * Registers each layer in one shared list for as long as it lives, and gives layers a
 * window-sized, centre-anchored default geometry. The colour layer fills its content rectangle
 * through the renderer.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {
namespace {

// Built on first use, so the list is ready whenever the first layer is constructed.
std::vector<Layer*>& liveLayers() {
    static std::vector<Layer*> layers;
    return layers;
}

}  // namespace

Layer::Layer() { liveLayers().push_back(this); }

Layer::~Layer() {
    std::vector<Layer*>& layers = liveLayers();
    layers.erase(std::find(layers.begin(), layers.end(), this));
}

const std::vector<Layer*>& Layer::allLayers() { return liveLayers(); }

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
    // init sets the window size, so the caller's size has to be applied after it.
    if (!layer->init()) return nullptr;
    layer->setContentSize(size);
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    return layer;
}

void LayerColor::draw(Renderer& renderer, const Affine& nodeToWorld) {
    const Color3B& c = getColor();
    // visit refreshes the displayed opacity just before it calls draw.
    renderer.fillRect(getContentSize(), nodeToWorld, {c.r, c.g, c.b, getDisplayedOpacity()});
}

}  // namespace engine
