#include "scenes/GameScene.h"

#include "engine/app/Log.h"
#include "hud/GameUILayer.h"
#include "menu/GameMakeArmorLayer.h"
#include "scenes/GameUIBackLayer.h"
#include "world/GameLayer.h"

namespace {

constexpr int kZBack = 0, kZField = 1, kZMenu = 2, kZHud = 3;

}  // namespace

engine::Ptr<engine::Scene> GameScene::create() {
    engine::Ptr<GameScene> scene = engine::adopt(new GameScene());
    if (!scene->init()) return nullptr;
    engine::Ptr<GameLayer> field = GameLayer::create();
    engine::Ptr<GameUILayer> hud = GameUILayer::create();
    engine::Ptr<GameMakeArmorLayer> menu = GameMakeArmorLayer::create();
    engine::Ptr<GameUIBackLayer> back = GameUIBackLayer::create();
    if (!field || !hud || !menu || !back) {
        engine::log(engine::LogLevel::Error, "game scene: a layer could not be created");
        return nullptr;
    }
    scene->addChild(back, kZBack);
    scene->addChild(field, kZField);
    scene->addChild(menu, kZMenu);
    scene->addChild(hud, kZHud);

    field->setGameUILayer(hud.get());
    field->setMakeArmorLayer(menu.get());
    menu->setGameLayer(field.get());
    menu->setGameUILayer(hud.get());
    hud->setMakeArmorLayer(menu.get());
    hud->setGameLayer(field.get());
    hud->setItemMaxHeight();
    hud->setInitLast();
    return scene;
}
