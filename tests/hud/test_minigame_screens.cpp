// Pictures of the mini-games as a player sees them, written to build/tests/screens/ for looking
// at, and every text of them measured against its box in the three text languages.
#include <filesystem>
#include <string>

#include "MiniGameFixture.h"
#include "text/GameFont.h"
#include "engine/render/Renderer.h"
#include "text/ResourceMap.h"

namespace {

// Plays each mini-game in a headless renderer, saves pictures at chosen moments and measures the
// texts on show against their boxes. The fixture owns the renderer and lends it to the Director,
// which shoot uses to save a picture. The three game tests run their scene through inEachLanguage,
// which rebuilds the fixture between languages. The last test starts no scene and measures strings
// straight from ResourceMap, so it also reaches texts that a single play-through doesn't show.
const std::filesystem::path kScreens = std::filesystem::path(FROSTDIG_ASSET_DIR).parent_path() / "tests" / "screens";

const char* const kFont = kGameFont;

// The height `text` takes when wrapped at the box's width is within the box.
void expectFits(const std::string& text, float size, engine::Size box) {
    EXPECT_FALSE(text.empty());
    // With the width fixed and the height left at 0, the label grows to as many lines as the text
    // needs, and that height is compared with the box.
    auto measured = engine::Label::create(text, kFont, size, {box.width, 0}, engine::TextHAlignment::Center);
    ASSERT_TRUE(measured);
    EXPECT_LE(measured->getContentSize().height, box.height) << text;
}
// Measures a label already on screen with its own size and box. The font is compared first because
// the measuring is done in kFont. A null node fails the cast check as well.
void expectFits(const engine::Node* node) {
    const auto* label = dynamic_cast<const engine::Label*>(node);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontName(), kFont);
    expectFits(label->getString(), label->getFontSize(), label->getDimensions());
}

}  // namespace

class MiniGameScreensTest : public MiniGameFixture {
protected:
    // The renderer is handed over as a raw pointer, so m_renderer must outlive its use by the
    // Director.
    void SetUp() override {
        MiniGameFixture::SetUp();
        engine::Renderer::Options target;
        target.headless = true;
        m_renderer = engine::Renderer::create(target);
        ASSERT_TRUE(m_renderer);
        engine::Director::getInstance()->setRenderer(m_renderer.get());
        std::filesystem::create_directories(kScreens);
    }
    // The order matters: the base fixture goes down while the renderer still exists, then the
    // Director lets go of the pointer, and only then is the renderer destroyed.
    void TearDown() override {
        MiniGameFixture::TearDown();
        engine::Director::getInstance()->setRenderer(nullptr);
        m_renderer.reset();
    }
    // Callers add the language to the name, so the three passes don't overwrite each other's
    // pictures.
    void shoot(const std::string& name) {
        const std::string file = (kScreens / (name + ".png")).string();
        EXPECT_TRUE(engine::Director::getInstance()->saveScreenshot(file));
        EXPECT_GT(std::filesystem::file_size(file), 0u);
    }
    // Runs `scene` once per text language, from a fresh store each time.
    template <class F>
    void inEachLanguage(F scene) {
        for (const char* lang : {"en", "ko", "ja"}) {
            SCOPED_TRACE(lang);
            // The test framework has already run SetUp for the first language and will run
            // TearDown after the last, so the fixture is rebuilt by hand only in between.
            if (std::string(lang) != "en") {
                TearDown();
                SetUp();
            }
            // Set before the scene is built, so that its labels are created in this language. A
            // failed ASSERT in the scene leaves just that lambda, and the next language still
            // runs.
            engine::setLanguageOverride(lang);
            scene(std::string(lang));
        }
    }
    std::unique_ptr<engine::Renderer> m_renderer;
};

TEST_F(MiniGameScreensTest, TheRouletteMidSpin) {
    inEachLanguage([this](const std::string& lang) {
        options()->setChoco(25);
        options()->setTimeMiniGame(0, 0);
        startOnFreeColumn();
        m_touch.tap(freeBox(0));
        press(hud().getRoulette().getStartButton());
        stepSeconds(2);
        ASSERT_GT(hud().getRoulette().getWheel().getSpeed(), 0);
        expectFits(hud().getRoulette().getText());
        shoot("roulette-" + lang);
        // Thirty seconds of frames at most: a wheel that never stops fails the check below instead
        // of hanging the test.
        for (int i = 0; i < 60 * 30 && !messageShown(); ++i) stepFrames(1);
        ASSERT_TRUE(messageShown());
        expectFits(hud().getNotes().getText());
        shoot("roulette-prize-" + lang);
    });
}

TEST_F(MiniGameScreensTest, TheChocolateRaceBeforeAndDuringARace) {
    inEachLanguage([this](const std::string& lang) {
        options()->setChoco(5);
        startOnFreeColumn();
        m_touch.tap(freeBox(1));
        const ChocoRace& race = hud().getChocoRace();
        expectFits(race.getText());
        shoot("race-open-" + lang);
        press(race.getStartButton());
        for (int i = 0; i < 60 * 10 && race.getState() != ChocoRace::kWaitFlick; ++i) stepFrames(1);
        ASSERT_EQ(race.getState(), ChocoRace::kWaitFlick);
        // The race waits in kWaitFlick for the player, so without this drag it would not get under
        // way.
        m_touch.drag({300, 323}, {400, 380}, 2);
        stepSeconds(0.3f);
        shoot("race-running-" + lang);
        for (int i = 0; i < 60 * 20 && race.getState() != ChocoRace::kIdle; ++i) stepFrames(1);
        ASSERT_EQ(race.getState(), ChocoRace::kIdle);
        expectFits(race.getText());
        shoot("race-result-" + lang);
        // With no choco left, the start button brings up a message in place of a race.
        options()->setChoco(0);
        press(race.getStartButton());
        ASSERT_TRUE(messageShown());
        expectFits(hud().getNotes().getText());
        shoot("race-refused-" + lang);
    });
}

TEST_F(MiniGameScreensTest, TheLadderWithItsRunnerAndItsResult) {
    inEachLanguage([this](const std::string& lang) {
        startScene();
        field().removeAllHero();
        m_hud->showPopupMsgWithUpgradeTest(true);
        expectFits(hud().getNotes().getText());
        m_touch.tap(kMessageClose);
        const PopupUpgradeTest& test = hud().getUpgradeTest();
        ASSERT_TRUE(m_hud->getPopups().isShown(HudPopups::UpgradeTest));
        expectFits(test.getText());
        stepSeconds(0.2f);
        shoot("ladder-open-" + lang);
        press(test.getChoiceButton(1));
        stepSeconds(1.2f);
        shoot("ladder-running-" + lang);
        for (int i = 0; i < 60 * 30 && !messageShown(); ++i) stepFrames(1);
        ASSERT_TRUE(messageShown());
        expectFits(hud().getNotes().getTitle());
        expectFits(hud().getNotes().getText());
        shoot("ladder-result-" + lang);
    });
}

// Every text the three games can show, in every text language, measured in its box at its size.
TEST_F(MiniGameScreensTest, EveryMiniGameTextFitsItsBox) {
    const engine::Size message(840, 140), warning(420, 140);
    for (const char* lang : {"en", "ko", "ja"}) {
        SCOPED_TRACE(lang);
        engine::setLanguageOverride(lang);
        // Sizes and boxes are written out here, not read from the popups, so a change to a popup's
        // layout has to be repeated in this test. Several texts are set larger in Korean.
        const bool korean = std::string(lang) == "ko";
        ResourceMap* texts = ResourceMap::getInstance();
        expectFits(texts->getPopupRoulette(1), 24, {498, 186});
        for (int i : {2, 3}) expectFits(texts->getPopupRoulette(i), korean ? 19.0f : 17.0f, warning);
        for (int i : {4, 6, 7, 8, 9}) expectFits(texts->getPopupRoulette(i), 19, message);
        for (int i : {1, 3, 5}) expectFits(texts->getPopupChocoWar(i), korean ? 24.0f : 20.0f, {474, 186});
        expectFits(texts->getEventMsg(0, 5), 19, message);
        expectFits(texts->getPopupFindAwol(0), korean ? 20.0f : 18.0f, {322, 186});
        for (int i : {1, 2}) expectFits(texts->getPopupFindAwol(i), 24, message);
        // Texts 3 and 4 go with the first two waiting types, 9 with a miss and 10 with a find when
        // no type waits.
        for (int i = 3; i <= 10; ++i) expectFits(texts->getPopupFindAwol(i), 19, message);
    }
}
