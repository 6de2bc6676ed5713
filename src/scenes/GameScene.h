#pragma once
// The game scene: background, field, menu and HUD layers, wired to each other through the
// field's, the HUD's and the menu's views. Its step is the game's frame: the field's host events
// and story, the HUD's and the menu's timers, the popup freeze, then the field's simulation.
#include "engine/core/Scene.h"

class GameLayer;
class GameMakeArmorLayer;
class GameUILayer;

class GameScene : public engine::Scene {
public:
    // The scene with its four layers, or nullptr when one of them cannot be made.
    static engine::Ptr<engine::Scene> create();

    void update(float dt) override;

private:
    GameScene() = default;

    GameLayer* m_field = nullptr;
    GameUILayer* m_hud = nullptr;
    GameMakeArmorLayer* m_menu = nullptr;
};
