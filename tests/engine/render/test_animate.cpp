/*
 * Runs frame animations on a sprite in a live scene and checks which picture shows after each
 * fixed time step. The fixture cuts one 120 x 40 image into three 40 x 40 frames and starts a
 * scene; the tests attach an Animate action and advance the Director by hand, so no real time
 * passes.
 */
#include "RenderFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Animate.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

class AnimateTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Director::getInstance()->reset();
        Director::getInstance()->setRenderer(nullptr);
        writeSolid("walk.png", 120, 40, {10, 20, 30, 255});
        for (int i = 0; i < 3; ++i) frames.push_back(SpriteFrame::create("walk.png", Rect(float(40 * i), 0, 40, 40)));
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        // The Director is reset before the base class clears the textures and deletes the folder.
        Director::getInstance()->reset();
        RenderTest::TearDown();
    }
    std::vector<Ptr<SpriteFrame>> frames;
    Ptr<Scene> scene;
};

TEST_F(AnimateTest, ShowsTheFrameForTheElapsedTimeAndRestoresWhenAsked) {
    // 10 wide, unlike the 40-wide frames, so a restored rectangle can be told from a frame.
    Ptr<Sprite> hero = Sprite::create("walk.png", Rect(0, 0, 10, 40));
    scene->addChild(hero);
    Ptr<Animation> walk = Animation::create(frames, 0.1f, 2);
    walk->setRestoreOriginalFrame(true);
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.6f);
    hero->runAction(Animate::create(walk));
    const float dt = 0.05f;
    // Three frames at 0.1 s, twice, last 0.6 s: the sixth step reaches 0.3 s and starts the second
    // round at frame 0, the twelfth ends it.
    const int expected[] = {0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2};  // frame shown after each step
    for (int shown : expected) {
        Director::getInstance()->step(dt);
        EXPECT_TRUE(hero->isFrameDisplayed(frames[size_t(shown)].get())) << shown;
    }
    Director::getInstance()->step(dt);  // done: the original rectangle is back
    EXPECT_EQ(hero->getTextureRect(), Rect(0, 0, 10, 40));
    EXPECT_EQ(hero->getContentSize(), Size(10, 40));
}

TEST_F(AnimateTest, KeepsTheLastFrameUnlessRestoring) {
    Ptr<Sprite> hero = Sprite::createWithSpriteFrame(frames[0].get());
    scene->addChild(hero);
    hero->runAction(Animate::create(Animation::create(frames, 0.1f)));
    // 0.5 s in total, past the 0.3 s that one round takes.
    for (int i = 0; i < 10; ++i) Director::getInstance()->step(0.05f);
    EXPECT_EQ(hero->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(hero->isFrameDisplayed(frames[2].get()));
}

}  // namespace
