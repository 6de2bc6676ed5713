#pragma once
// A game scene on a real store in a temp folder, with a fixed seed, a fixed local time, the
// generated asset pack and no drawing: the field is stepped frame by frame with dt = 1/60.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Clock.h"
#include "engine/app/Language.h"
#include "engine/app/Random.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "hud/GameUILayer.h"
#include "hud/GameUILayerAccess.h"
#include "menu/GameMakeArmorLayer.h"
#include "platform/GameStateLock.h"
#include "state/LevelManager.h"
#include "widgets/ImageNum.h"
#include "state/UserOptions.h"
#include "support/TempFolder.h"
#include "world/GameLayer.h"
#include "world/GameLayerAccess.h"

class WorldFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setDrawEnabled(false);
        engine::FileUtils::getInstance()->setSearchPaths({FROSTDIG_ASSET_DIR});
        engine::setLanguageOverride("en");
        engine::randomSeed(1234);
        engine::LocalTime noon;
        noon.year = 2026;
        noon.month = 3;
        noon.day = 10;
        noon.hour = 12;
        engine::setLocalTime(noon);
        engine::Store::closeInstance();
        m_folder = std::make_unique<TempFolder>();  // an empty store for every set-up, also in loops
        engine::Store::setDataDir(m_folder->path());
        options()->resetForTests();
        options()->loadData();
    }
    void TearDown() override {
        m_scene.reset();
        engine::Director::getInstance()->reset();
        engine::Store::closeInstance();
        options()->resetForTests();
        engine::clearLocalTime();
        engine::setLanguageOverride("");
    }

    static UserOptions* options() { return UserOptions::getInstance(); }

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

    void stepFrames(int n) {
        // The game's own frame: host events handed over, then one director step under the state lock.
        for (int i = 0; i < n; ++i) stepGameFrame(kDt);
    }
    // Steps until `seconds` of frame time have passed.
    void stepSeconds(float seconds) { stepFrames(static_cast<int>(seconds / kDt + 0.5f)); }

    // The snow weight the HUD shows, and the weight of a full load of the current map move.
    double shownSnowWeight() const { return hud().getMeters().getSnowWeight()->getNum(); }
    static double fullSnowWeight() {
        return LevelManager::getInstance()->getSnowMoveSize(options()->getSnowMoveCnt());
    }

    // The field's inside, for looking at it and stepping single parts of its frame.
    GameLayerAccess field() const { return GameLayerAccess(*m_field); }
    // The HUD's inside, for looking at its counters and popups.
    GameUILayerAccess hud() const { return GameUILayerAccess(*m_hud); }

    std::unique_ptr<TempFolder> m_folder;
    engine::Ptr<engine::Scene> m_scene;
    GameLayer* m_field = nullptr;
    GameUILayer* m_hud = nullptr;
    GameMakeArmorLayer* m_menu = nullptr;
};
