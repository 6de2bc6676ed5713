// The demonstration script of --input, replayed on the game scene as the program replays it.
#include <filesystem>

#include "HudFixture.h"
#include "engine/core/TouchScript.h"
#include "platform/DesktopHost.h"

namespace {

const std::filesystem::path kInputs = std::filesystem::path(__FILE__).parent_path() / "input";

}  // namespace

class ScriptedInputTest : public HudFixture {
protected:
    // Puts the default settings back, since `testStore` is set on the host itself and would
    // otherwise still be on for the next test.
    void TearDown() override {
        DesktopHost::setSettings(DesktopSettings());
        HudFixture::TearDown();
    }
    // Steps the scene, queueing the script's touches at their game time, until `seconds` passed.
    void play(engine::TouchScript& script, float seconds) {
        // The cast drops a part frame, and the last queueing happens at `(frames - 1) * kDt`.
        // Callers therefore play a little past `getEndTime()`, or the script's last touch might
        // never be queued.
        const int frames = static_cast<int>(seconds / kDt);
        for (int i = 0; i < frames; ++i) {
            // Queued before the step, so a touch is handled in the frame at which it falls due.
            script.queueDue(static_cast<float>(i) * kDt);
            stepFrames(1);
        }
    }
};

TEST_F(ScriptedInputTest, TheDemonstrationRecruitsASoldierAndBuysAnItemInAFreshGame) {
    DesktopSettings settings;
    settings.testStore = true;
    DesktopHost::setSettings(settings);
    std::string error;
    auto script = engine::TouchScript::load((kInputs / "recruit-and-buy.txt").string(), error);
    ASSERT_TRUE(script) << error;
    startNewGame();
    ASSERT_EQ(options()->getChoco(), 0);
    play(*script, script->getEndTime() + 0.5f);
    EXPECT_TRUE(script->isFinished());
    EXPECT_EQ(field().getHeroCnt(6), 1);
    EXPECT_EQ(options()->getHeroCnt(6), 1);
    EXPECT_GT(options()->getShopContinueTime(6), 0);
    // The balance began at 0: 440 came in, 100 and 56 went out, which leaves 284.
    EXPECT_EQ(options()->getChoco(), 440 - 100 - 56);
    EXPECT_FALSE(m_hud->getPopupShowing());
    EXPECT_EQ(m_hud->getScenarioState(), 0);
    EXPECT_EQ(field().getHeroCnt(0), 3);
    EXPECT_EQ(m_menu->getTabType(), 0);
}

TEST_F(ScriptedInputTest, EachTabScriptOpensItsTab) {
    for (int tab = 0; tab < 6; ++tab) {
        SCOPED_TRACE(tab);
        // The fixture has already set up once, so each pass closes that scene and opens a new one.
        // A tab left open by one script cannot pass for the next one's result.
        TearDown();
        SetUp();
        std::string error;
        auto script = engine::TouchScript::load((kInputs / ("tab" + std::to_string(tab) + ".txt")).string(), error);
        ASSERT_TRUE(script) << error;
        startScene();
        play(*script, script->getEndTime() + 0.1f);
        EXPECT_EQ(m_menu->getTabType(), tab);
    }
}
