// The end of the campaign: the effect, the closing bookkeeping and the change to the ending pages.
#include "HudFixture.h"
#include "engine/core/Scene.h"

class EndingTest : public HudFixture {
protected:
    void TearDown() override {
        HudEnding::setEndingSceneMaker(nullptr);
        HudFixture::TearDown();
    }
};

TEST_F(EndingTest, TheFinishedRouteIsRecordedSavedAndTheEndingPagesOpen) {
    engine::Ptr<engine::Scene> ending = engine::Scene::create();
    HudEnding::setEndingSceneMaker([&] { return ending; });
    startScene();
    options()->setMovingSizeCur(options()->getMovingSizeMax());
    stepFrames(1);
    ASSERT_TRUE(m_hud->isEnding());
    ASSERT_NE(hud().getEnding().getEffect(), nullptr);
    EXPECT_FLOAT_EQ(hud().getEnding().getEffect()->getScale(), 0.36f + (1.05f - 0.36f) * (1.0f / 60) / 0.21f);

    stepSeconds(1.9f);  // the effect takes 0.21 + 1.4 + 0.4 s
    EXPECT_NE(hud().getEnding().getEffect(), nullptr);
    stepSeconds(0.2f);
    EXPECT_EQ(hud().getEnding().getEffect(), nullptr);
    EXPECT_EQ(options()->getAchieveMent(9), 1);  // finished within the first two days
    EXPECT_EQ(options()->getIntroFlag(), 1);
    EXPECT_EQ(options()->getEndingCnt(), 1);
    EXPECT_EQ(options()->getMovingSizeCur(), 0);
    EXPECT_TRUE(engine::Director::getInstance()->isInTransition());
    stepSeconds(0.7f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), ending.get());
}

TEST_F(EndingTest, ALaterSecondEndingLeavesTheQuickAchievementAndTurnsTheIntroFlagBack) {
    options()->setIntroFlag(1);
    options()->setPlayTimeDayCnt(5);
    startScene();
    hud().callBackGameEnd();
    EXPECT_EQ(options()->getAchieveMent(9), 0);
    EXPECT_EQ(options()->getIntroFlag(), 0);
    // Without an ending scene the field stays; nothing else breaks.
    stepFrames(60);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), m_scene.get());
}
