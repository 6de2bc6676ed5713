#pragma once
// A game scene on the store of GameStateFixture: the field is stepped frame by frame with dt = 1/60.
#include "hud/GameUILayer.h"
#include "hud/GameUILayerAccess.h"
#include "menu/GameMakeArmorLayer.h"
#include "state/LevelManager.h"
#include "support/GameStateFixture.h"
#include "widgets/ImageNum.h"
#include "world/GameLayer.h"
#include "world/GameLayerAccess.h"

class WorldFixture : public GameStateFixture {
protected:
    // A game in progress: on a fresh store the opening counts as done and its squad stands at the
    // base (three soldiers of type 0, two of type 1), as the opening leaves it.
    void startScene() {
        const bool fresh = options()->getScenarioState(0) == 0;
        if (fresh) options()->setScenarioState(0, 5);
        buildScene();
        if (HasFatalFailure()) return;
        if (fresh) {
            options()->setHeroLv(0, 1);
            options()->setHeroLv(1, 1);
            options()->setHeroCnt(0, 3);
            options()->setHeroCnt(1, 2);
            field().setScenarioMake3Hero();
            m_field->refreshHeroByDayState();
        }
        runScene();
    }

    // Builds the game scene and makes it the running one (the field's update is then scheduled);
    // on a fresh store the opening story begins.
    void startNewGame() {
        buildScene();
        if (!HasFatalFailure()) runScene();
    }

    void buildScene() {
        m_scene = GameLayer::scene();
        ASSERT_TRUE(m_scene);
        m_field = nullptr;
        m_hud = nullptr;
        m_menu = nullptr;
        for (const auto& child : m_scene->getChildren()) {
            if (auto* f = dynamic_cast<GameLayer*>(child.get())) m_field = f;
            if (auto* h = dynamic_cast<GameUILayer*>(child.get())) m_hud = h;
            if (auto* m = dynamic_cast<GameMakeArmorLayer*>(child.get())) m_menu = m;
        }
        ASSERT_NE(m_field, nullptr);
        ASSERT_NE(m_hud, nullptr);
        ASSERT_NE(m_menu, nullptr);
    }
    void runScene() {
        engine::Director::getInstance()->runWithScene(m_scene);
        stepGameFrame(0);
    }

    // As after closing the app and starting it again on the same store.
    void restartScene() {
        m_scene.reset();
        engine::Director::getInstance()->reset();
        engine::Store::closeInstance();
        options()->resetForTests();
        options()->loadData();
        startNewGame();
    }

    // The snow weight the HUD shows, and the weight of a full load of the current map move.
    double shownSnowWeight() const { return hud().getMeters().getSnowWeight()->getNum(); }
    static double fullSnowWeight() {
        return LevelManager::getInstance()->getSnowMoveSize(options()->getSnowMoveCnt());
    }

    // The field's inside, for looking at it and stepping single parts of its frame.
    GameLayerAccess field() const { return GameLayerAccess(*m_field); }
    // The HUD's inside, for looking at its counters and popups.
    GameUILayerAccess hud() const { return GameUILayerAccess(*m_hud); }

    GameLayer* m_field = nullptr;
    GameUILayer* m_hud = nullptr;
    GameMakeArmorLayer* m_menu = nullptr;
};
