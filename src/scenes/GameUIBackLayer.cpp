/*
 * Shows one picture along the bottom of the screen, and stays an empty but valid layer when that
 * picture cannot be loaded.
 */
#include "scenes/GameUIBackLayer.h"

#include "engine/app/Log.h"
#include "engine/render/Sprite.h"

engine::Ptr<GameUIBackLayer> GameUIBackLayer::create() {
    engine::Ptr<GameUIBackLayer> layer = engine::adopt(new GameUIBackLayer());
    return layer->init() ? layer : nullptr;
}

GameUIBackLayer::~GameUIBackLayer() {
    engine::logDebug("=====~GameUIBackLayer");
    removeAllChildren(true);
}

bool GameUIBackLayer::init() {
    if (!engine::Layer::init()) return false;
    if (auto back = engine::Sprite::create("SceneGameUI/bgBtn.png")) {
        // Half the picture's height puts its lower edge at 0: one 200 high is centred at y 100.
        back->setPosition(592, back->getContentSize().height / 2);
        addChild(back, 110);
    }
    return true;
}
