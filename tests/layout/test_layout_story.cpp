// The story in each text language, read by the layout check: the opening dialogue page by page,
// the days' dialogues, the first night, and the picture pages of the opening and the ending.
#include "layout/LayoutFixture.h"
#include "scenes/SceneIntro.h"

using LayoutStory = LayoutFixture;

TEST_P(LayoutStory, TheDialoguesRead) {
    startDrawnScene();
    m_hud->setScenarioDay1Sun();
    expectReadable("tutorial-04");
    for (int state = 5; state <= 21; ++state) {
        m_touch.tap({900, 600});
        expectReadable("tutorial-" + std::to_string(state));
    }
    m_touch.tap({900, 600});
    for (int day = 2; day <= 12; ++day) {
        m_hud->setScenarioDay(day);
        m_hud->setScenarioNext();
        for (int page = 0; page < 3 && m_hud->getScenarioState() != 0; ++page) {
            expectReadable("day-" + std::to_string(day) + "-" + std::to_string(page));
            m_touch.tap({900, 600});
        }
        if (day == 3) expectReadable("day-3-coin-cart");  // the page closed on the first coin cart
    }
    m_hud->setScenarioDay1Dark();
    expectReadable("first-night");
}

TEST_P(LayoutStory, ThePicturePagesRead) {
    for (int ending = 0; ending < 2; ++ending) {
        restart();
        options()->setIntroFlag(ending);
        drawFromNow();
        engine::Director::getInstance()->runWithScene(SceneIntro::scene());
        stepGameFrame(0);
        SceneIntro* intro = nullptr;
        for (const auto& child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
            if (auto* layer = dynamic_cast<SceneIntro*>(child.get())) intro = layer;
        }
        ASSERT_NE(intro, nullptr);
        for (int page = 0; page <= SceneIntro::lastPage(); ++page) {
            SCOPED_TRACE(page);
            ASSERT_EQ(intro->getPage(), page);
            stepSeconds(SceneIntro::kFadeSeconds + 0.1f);
            expectReadable(std::string(ending ? "ending-" : "opening-") + std::to_string(page));
            if (page < SceneIntro::lastPage()) intro->callBackMenuRight(nullptr);
        }
    }
}

LAYOUT_LANGUAGES(LayoutStory);
