/*
 * Builds a plain scene from a coloured backdrop at z 0 and the game's name, centred in the window,
 * at z 1.
 */
#include "scenes/BootScene.h"

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/render/Label.h"

// When init() fails the caller gets nullptr, and the half-built scene is released with the local
// pointer.
engine::Ptr<BootScene> BootScene::create() {
    engine::Ptr<BootScene> scene = engine::adopt(new BootScene());
    return scene->init() ? scene : nullptr;
}

bool BootScene::init() {
    if (!engine::Scene::init()) return false;
    addChild(engine::LayerColor::create({24, 40, 64, 255}), 0);
    // Without the font the backdrop alone still shows that the program runs.
    if (auto title = engine::Label::create("Frostdig", "fonts/Thonburi-Bold.ttc", 72)) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        title->setPosition(win.width / 2, win.height / 2);
        addChild(title, 1);
    }
    return true;
}
