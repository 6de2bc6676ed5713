/*
 * Tests the story scene by paging through it: which pages appear for a given intro flag and ending
 * count, and that closing it leads to the game. The tests load the options first, runIntro then
 * shows the scene and returns its layer, and readAll presses on until the story leaves.
 */
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "scenes/NetworkSceneFixture.h"
#include "scenes/SceneIntro.h"
#include "text/ResourceMap.h"
#include "world/GameLayer.h"

class IntroTest : public NetworkSceneFixture {
protected:
    SceneIntro* runIntro() {
        engine::Director::getInstance()->runWithScene(SceneIntro::scene());
        stepFrames(1);
        return runningLayer<SceneIntro>();
    }
    // Presses "next" until the story leaves; the texts of the pages seen.
    std::vector<std::string> readAll(SceneIntro* intro) {
        std::vector<std::string> texts;
        // The limit of 10 ends the loop if the story never leaves; the longest expected one has 5
        // pages. Each text is taken before the press, so the last page is counted too.
        for (int i = 0; i < 10 && !intro->isLeaving(); ++i) {
            texts.push_back(intro->getText()->getString());
            EXPECT_NE(intro->getPicture(), nullptr);
            intro->callBackMenuRight(nullptr);
        }
        return texts;
    }
};

TEST_F(IntroTest, PagesByIntroFlagAndEndings) {
    options()->loadData();
    ResourceMap* texts = ResourceMap::getInstance();
    struct Case {
        int introFlag, endings;
        size_t pages;
        std::string firstText;
    };
    const std::vector<Case> cases = {{0, 0, 4, texts->getPageMent(0)},
                                     {0, 1, 5, texts->getPageEndingNext(0)},
                                     {1, 1, 3, texts->getPageEnding(0)},
                                     {7, 0, 1, texts->getPageMent(0)}};
    for (const Case& c : cases) {
        // Drops the previous case's scene. The flag and the ending count have to be set before
        // runIntro, which creates the scene they decide.
        engine::Director::getInstance()->reset();
        options()->setIntroFlag(c.introFlag);
        options()->setEndingCnt(c.endings);
        SceneIntro* intro = runIntro();
        ASSERT_NE(intro, nullptr);
        const std::vector<std::string> seen = readAll(intro);
        EXPECT_EQ(seen.size(), c.pages) << c.introFlag << "/" << c.endings;
        // Stops here on an empty list, since the checks below read seen[0].
        ASSERT_FALSE(seen.empty());
        EXPECT_FALSE(seen[0].empty());
        EXPECT_EQ(seen[0], c.firstText);
    }
}

TEST_F(IntroTest, CloseOnTheFirstPageStartsTheGame) {
    options()->loadData();
    SceneIntro* intro = runIntro();
    ASSERT_NE(intro, nullptr);
    intro->callBackMenuLeft(nullptr);
    EXPECT_TRUE(engine::Director::getInstance()->isInTransition());
    // Forty frames, about 0.67 seconds, give the transition time to finish and the game layer to
    // become findable.
    stepFrames(40);
    EXPECT_NE(runningLayer<GameLayer>(), nullptr);
}
