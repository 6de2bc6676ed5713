#pragma once
// The game scene: background, field, menu and HUD layers, wired to each other through the
// field's, the HUD's and the menu's views.
#include "engine/core/Scene.h"

class GameScene : public engine::Scene {
public:
    // The scene with its four layers, or nullptr when one of them cannot be made.
    static engine::Ptr<engine::Scene> create();

private:
    GameScene() = default;
};
