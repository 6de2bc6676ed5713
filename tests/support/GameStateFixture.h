#pragma once
// A real store in a temp folder, a fixed seed, a fixed local time, the generated asset pack and
// no drawing: what every test of a game layer starts from.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Clock.h"
#include "engine/app/Language.h"
#include "engine/app/Random.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "platform/GameStateLock.h"
#include "state/UserOptions.h"
#include "support/TempFolder.h"

class GameStateFixture : public ::testing::Test {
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

    void stepFrames(int n) {
        // The game's own frame: host events handed over, then one director step under the state lock.
        for (int i = 0; i < n; ++i) stepGameFrame(kDt);
    }
    // Steps until `seconds` of frame time have passed.
    void stepSeconds(float seconds) { stepFrames(static_cast<int>(seconds / kDt + 0.5f)); }

    std::unique_ptr<TempFolder> m_folder;
    engine::Ptr<engine::Scene> m_scene;
};
