// The story's dialogue in Korean, Japanese and English: every page's text fits the speech box,
// and pictures of the pages (build/tests/story-shots/<language>-<page>.png) are there to look at.
#include <filesystem>
#include <memory>

#include "HudFixture.h"
#include "engine/render/Renderer.h"
#include "text/ResourceMap.h"

namespace {

// Label 1 starts 90 points above its centre; label 2 starts 120 points lower; the speech box
// ends 110 points below its centre, less its frame.
constexpr float kLine1Top = PopupScenario::kBoxY - PopupScenario::kFirstLineDrop + PopupScenario::kTextHeight / 2;
constexpr float kLine2Top = PopupScenario::kBoxY - PopupScenario::kSecondLineDrop + PopupScenario::kTextHeight / 2;
constexpr float kBoxInnerBottom = PopupScenario::kBoxY - 110 + 8;

// Lays the text out at the dialogue's width with a height of 0, so the label grows to what the
// wrapped text needs. A label that cannot be made counts as 1e9 points high, which fails every fit
// check instead of slipping through.
float textHeight(const std::string& text) {
    auto label = engine::Label::create(text, PopupBase::kFont, PopupScenario::kFontSize, {PopupScenario::kTextWidth, 0},
                                       engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    return label ? label->getContentSize().height : 1e9f;
}

}  // namespace

class StoryShotsTest : public HudFixture {
protected:
    // The director was given a bare pointer, so it has to let go of the renderer before the
    // renderer is destroyed.
    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        m_renderer.reset();
        HudFixture::TearDown();
    }
    void startDrawnScene() {
        engine::Renderer::Options o;
        o.headless = true;
        m_renderer = engine::Renderer::create(o);
        ASSERT_TRUE(m_renderer);
        startScene();
        engine::Director::getInstance()->setRenderer(m_renderer.get());
        engine::Director::getInstance()->setDrawEnabled(true);
    }
    void shoot(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(FROSTDIG_ASSET_DIR).parent_path() / "tests" / "story-shots";
        std::filesystem::create_directories(dir);
        // A step of zero seconds shows the page as it stands, without moving game time on.
        stepGameFrame(0);
        const std::filesystem::path file = dir / (name + ".png");
        ASSERT_TRUE(engine::Director::getInstance()->saveScreenshot(file.string())) << name;
        EXPECT_GT(std::filesystem::file_size(file), 10000u) << name;
    }
    std::unique_ptr<engine::Renderer> m_renderer;
};

TEST_F(StoryShotsTest, EveryPageFitsTheSpeechBoxInEachLanguage) {
    for (const char* language : {"ko", "ja", "en"}) {
        SCOPED_TRACE(language);
        engine::setLanguageOverride(language);
        ResourceMap* texts = ResourceMap::getInstance();
        // The text map is one shared instance, so it is reset after the language is switched and
        // before a line is read.
        texts->resetForTests();
        for (int i = 0; i < 18; ++i) {
            const std::string line = texts->getScenarioDay1Sun(i);
            EXPECT_GT(textHeight(line), PopupScenario::kFontSize) << "tutorial " << i;  // not empty
            EXPECT_LE(textHeight(line), kLine1Top - kBoxInnerBottom) << "tutorial " << i;
        }
        EXPECT_FALSE(texts->getScenarioDay1Dark(0).empty());
        EXPECT_LE(textHeight(texts->getScenarioDay1Dark(0)), kLine1Top - kBoxInnerBottom);
        for (int i = 0; i <= 20; ++i) {
            const std::string line = texts->getScenarioDay2_12(i);
            EXPECT_FALSE(line.empty()) << "day line " << i;
            // Day 5's one line (6) has the box to itself; a first line must end above the red
            // second one, which must end inside the box.
            const bool second = i != 6 && (i < 6 ? i % 2 == 1 : i % 2 == 0);
            const float room = i == 6 ? kLine1Top - kBoxInnerBottom : second ? kLine2Top - kBoxInnerBottom : kLine1Top - kLine2Top;
            EXPECT_LE(textHeight(line), room) << "day line " << i;
        }
    }
}

TEST_F(StoryShotsTest, PagesDrawInEachLanguage) {
    for (const char* language : {"ko", "ja", "en"}) {
        SCOPED_TRACE(language);
        // Each language gets its own scene; the teardown also drops the renderer that the previous
        // pass created.
        TearDown();
        SetUp();
        engine::setLanguageOverride(language);
        ResourceMap::getInstance()->resetForTests();
        startDrawnScene();
        const std::string lang = language;
        m_hud->setScenarioDay1Sun();
        shoot(lang + "-tutorial-04");
        for (int state = 5; state <= 21; ++state) {
            m_touch.tap({900, 600});
            // English gets a picture of each page, the other languages only state 9 besides the
            // opening page.
            if (lang == "en" || state == 9) shoot(lang + "-tutorial-" + std::to_string(state));
        }
        // Closes the tutorial after its last page, so that the story days start with no story
        // running.
        m_touch.tap({900, 600});
        for (int day : {2, 5, 12}) {
            m_hud->setScenarioDay(day);
            // `setScenarioDay` only readies the story; its page comes up with this step.
            m_hud->setScenarioNext();
            shoot(lang + "-day-" + std::to_string(day));
            m_touch.tap({900, 600});
        }
        m_hud->setScenarioDay1Dark();
        shoot(lang + "-first-night");
    }
}
