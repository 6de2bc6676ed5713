#pragma once
// The game scene with helpers to look at a popup's nodes and tap its buttons through the router.
#include <filesystem>
#include <memory>
#include <string>

#include "HudFixture.h"
#include "engine/app/Url.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "hud/PopupBase.h"
#include "text/ResourceMap.h"

class PopupFixture : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        engine::setUrlOpenerCommand("true");  // pages "open" without a browser
    }
    void TearDown() override {
        engine::setUrlOpenerCommand("");
        HudFixture::TearDown();
    }

    const PopupBase* popup(HudPopups::Flag flag) const { return hud().getPopup(flag); }
    // How many nodes the HUD holds: a popup that is down leaves none behind.
    size_t hudNodes() const { return m_hud->getChildren().size(); }
    // True when the sprite (a button's normal image) shows the picture `file`.
    static bool shows(const engine::Node* node, const std::string& file) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->getTexture() == engine::TextureCache::getInstance()->addImage(file);
    }
    // Taps the button of the popup of `flag` at `at` (a button's position is its screen position).
    void tapButton(engine::Vec2 at) { m_touch.tap(at); }
};

// The game scene drawn on the off-screen renderer.
class DrawnPopupFixture : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        engine::Renderer::Options o;
        o.headless = true;
        m_renderer = engine::Renderer::create(o);
        ASSERT_TRUE(m_renderer);
    }
    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        m_renderer.reset();
        PopupFixture::TearDown();
    }
    // The game scene, drawn from now on.
    void startDrawnScene() {
        startScene();
        drawFromNow();
    }
    void drawFromNow() {
        engine::Director::getInstance()->setRenderer(m_renderer.get());
        engine::Director::getInstance()->setDrawEnabled(true);
    }
    std::unique_ptr<engine::Renderer> m_renderer;
};

// Popups drawn into build/tests/popup-shots/, to look at.
class PopupShotFixture : public DrawnPopupFixture {
protected:
    void SetUp() override {
        DrawnPopupFixture::SetUp();
        m_shots = std::filesystem::path(FROSTDIG_ASSET_DIR).parent_path() / "tests" / "popup-shots";
        std::filesystem::create_directories(m_shots);
    }
    // Draws a frame and keeps it as <name>.png in the shots folder.
    void shoot(const std::string& name) {
        stepGameFrame(0);
        const std::filesystem::path file = m_shots / (name + ".png");
        ASSERT_TRUE(engine::Director::getInstance()->saveScreenshot(file.string())) << name;
        EXPECT_GT(std::filesystem::file_size(file), 10000u) << name;
    }
    std::filesystem::path m_shots;
};
