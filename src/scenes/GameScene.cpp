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
    // Before the layers are made, so the step runs ahead of the menu's own update.
    scene->scheduleUpdate();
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
    scene->m_field = field.get();
    scene->m_hud = hud.get();
    scene->m_menu = menu.get();
    hud->setItemMaxHeight();
    hud->setInitLast();
    return scene;
}

// An open popup freezes the field, the day clock and the shop timers; the HUD's and the menu's
// timers and the field's jail, hospital and bonus timers keep running.
void GameScene::update(float dt) {
    if (m_field->runFrameOpening(dt)) {
        m_hud->runCheckPlusPack(dt);
        m_hud->runCheckPlusPack2(dt);
        m_field->runcheckSpecial(dt);
        m_field->runcheckEventBonus(dt);
        m_menu->runCheckInAppMiniGame(dt);
        m_hud->runcheckRoulette(dt);
        m_hud->runcheckBonusChoco(dt);
        m_hud->runCheckRelife(dt);
        m_hud->runCheckTip(dt);
        m_hud->showStoreNotice();  // a write that failed during play is told at once
        if (!m_hud->getPopupShowing()) m_field->runFrameField(dt);
    }
    m_field->runcheckAutosave(dt);
}
