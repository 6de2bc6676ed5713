#pragma once
// The game scene drawn off screen in one text language (the test's parameter), with the layout
// check (LayoutCheck.h) run over the running scene. With FROSTDIG_LAYOUT_SHOTS set to a folder,
// each checked screen is also written there as <language>-<screen>.png, to look at.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hud/PopupFixture.h"
#include "layout/LayoutCheck.h"

class LayoutFixture : public DrawnPopupFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        DrawnPopupFixture::SetUp();
        useLanguage();
    }
    // The store is fresh for every set-up; a screen that needs a fresh one calls this pair.
    void restart() {
        TearDown();
        SetUp();
    }
    void useLanguage() {
        engine::setLanguageOverride(GetParam());
        ResourceMap::getInstance()->resetForTests();
    }
    // The game scene's card strip scrolls past the screen; its action sprites are buttons.
    layout::Options layoutOptions() const {
        layout::Options o;
        if (!m_menu || engine::Director::getInstance()->getRunningScene() != m_scene.get()) return o;
        o.scrolling.push_back(m_menu);
        for (int row = 0; row < m_menu->getItemCnt(); ++row) {
            if (const engine::Node* button = m_menu->getRowButton(row)) o.buttons.push_back(button);
        }
        for (int box = 0; box < 2; ++box) {
            if (const engine::Node* button = m_menu->getFreeButton(box)) o.buttons.push_back(button);
        }
        return o;
    }
    // Checks the running scene as it stands; every fault is one line of the failure.
    void expectReadable(const std::string& screen) {
        stepGameFrame(0);
        expectReadable(screen, layoutOptions());
    }
    void expectReadable(const std::string& screen, const layout::Options& options) {
        stepGameFrame(0);
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(scene, nullptr) << screen;
        std::string shot;
        if (const char* dir = std::getenv("FROSTDIG_LAYOUT_SHOTS")) {
            std::filesystem::create_directories(dir);
            shot = (std::filesystem::path(dir) / (std::string(GetParam()) + "-" + screen + ".png")).string();
        }
        const std::vector<std::string> faults = layout::check(*scene, *m_renderer, options, shot);
        if (faults.empty()) return;
        std::string lines;
        for (const std::string& f : faults) lines += "\n  " + f;
        ADD_FAILURE() << "[" << GetParam() << "] " << screen << ":" << lines;
    }
};

// One ctest entry per language: Languages/<Suite>.<Test>/en, /ko, /ja.
inline std::string languageName(const ::testing::TestParamInfo<const char*>& language) { return language.param; }
#define LAYOUT_LANGUAGES(Suite) \
    INSTANTIATE_TEST_SUITE_P(Languages, Suite, ::testing::Values("en", "ko", "ja"), languageName)
