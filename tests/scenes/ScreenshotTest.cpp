// Renders the story pages and the cross-promotion list off screen into build/tests/screens/, to
// be looked at; checks only that each picture was written.
#include <filesystem>

#include "engine/render/Renderer.h"
#include "hud/CrossPromotionPopup.h"
#include "hud/GameUILayer.h"
#include "scenes/NetworkSceneFixture.h"
#include "scenes/SceneIntro.h"
#include "world/GameLayer.h"

class ScreenshotTest : public NetworkSceneFixture {
protected:
    // The base SetUp has to run first: it resets the director and turns drawing off, which would
    // undo the renderer setup below.
    void SetUp() override {
        NetworkSceneFixture::SetUp();
        engine::Renderer::Options target;
        target.headless = true;
        m_renderer = engine::Renderer::create(target);
        ASSERT_TRUE(m_renderer);
        engine::Director::getInstance()->setRenderer(m_renderer.get());
        engine::Director::getInstance()->setDrawEnabled(true);
        std::filesystem::create_directories(folder());
        options()->loadData();
    }
    // The director is given only a raw pointer to the renderer, so it is reset and the pointer
    // cleared before m_renderer destroys the object. The base TearDown comes last because it may
    // still step frames.
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setRenderer(nullptr);
        m_renderer.reset();
        NetworkSceneFixture::TearDown();
    }
    static std::string folder() { return std::string(FROSTDIG_ASSET_DIR) + "/../tests/screens/"; }
    // A failed ASSERT leaves only this helper, not the calling test. The floor of 10000 bytes
    // makes a nearly empty picture fail as well as a missing one.
    void shoot(const std::string& name) {
        const std::string path = folder() + name;
        ASSERT_TRUE(engine::Director::getInstance()->saveScreenshot(path));
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << name;
    }

    std::unique_ptr<engine::Renderer> m_renderer;
};

TEST_F(ScreenshotTest, StoryPages) {
    engine::Director::getInstance()->runWithScene(SceneIntro::scene());
    stepFrames(1);
    runningLayer<SceneIntro>()->callBackMenuRight(nullptr);
    stepFrames(1);
    shoot("intro-opening-page2.png");

    engine::Director::getInstance()->reset();
    options()->setIntroFlag(1);
    engine::Director::getInstance()->runWithScene(SceneIntro::scene());
    stepFrames(1);
    shoot("intro-ending-page1.png");
}

TEST_F(ScreenshotTest, CrossPromotionList) {
    // Each inner list is one command line that startServer runs on the database before the server
    // starts. The icon names must be among the files startServer copies into the icons folder, so
    // a new icon has to be added there too.
    startServer({{"add-app", "alphaapp001", "Snow Patrol", "re0.png", "https://example.org/alpha", "--description",
                  "Heal your squad between storms"},
                 {"add-app", "betaapp0002", "Choco Rush", "fri_0.png", "https://example.org/beta", "--description",
                  "Race for chocolate pies"},
                 {"add-app", "gammaapp003", "Ice Fort", "X_0.png", "https://example.org/gamma", "--description",
                  "Hold the fort through the night"}});
    engine::Director::getInstance()->runWithScene(GameLayer::scene());
    stepFrames(1);
    GameUILayer* hud = runningLayer<GameUILayer>();
    ASSERT_NE(hud, nullptr);
    hud->showPopupTradewind(true);
    // Waits until no request is outstanding, so the server's replies have been handled before the
    // picture is taken; the extra frame lets the screen catch up with them.
    settle();
    stepFrames(1);
    shoot("cross-promotion-list.png");
}
