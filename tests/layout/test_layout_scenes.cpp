// The scenes before the game in each text language, read by the layout check: the splash, the
// title and the title's popups.
#include "layout/LayoutFixture.h"
#include "scenes/SceneFanPage.h"
#include "scenes/SceneMainTitle.h"

// Runs the splash and then the title under the director and hands them to the layout check. The
// helper starts a scene, steps one frame so that the director makes it the running scene, and
// picks the wanted layer out of its children by type. The test lets time pass before the first
// reading of each scene, then opens the title's popups in turn, closing one before it opens the
// next.
class LayoutScenes : public LayoutFixture {
protected:
    template <class T>
    T* run(const engine::Ptr<engine::Scene>& scene) {
        drawFromNow();
        engine::Director::getInstance()->runWithScene(scene);
        stepGameFrame(0);
        for (const auto& child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
        }
        return nullptr;
    }
};

TEST_P(LayoutScenes, TheSplashAndTheTitleRead) {
    options()->setIntroFlag(0);
    ASSERT_NE(run<SceneFanPage>(SceneFanPage::scene()), nullptr);
    stepFrames(30);
    expectReadable("splash");

    restart();
    SceneMainTitle* title = run<SceneMainTitle>(SceneMainTitle::scene());
    ASSERT_NE(title, nullptr);
    stepSeconds(1);
    expectReadable("title");
    title->showCuponPopup(true);
    expectReadable("title-coupon");
    title->showCuponPopup(false);
    title->showMsgPopup(true, ResourceMap::getInstance()->getEventMsg(0, 5));
    expectReadable("title-message");
    title->showMsgPopup(false, "");
    title->showBonusPopup(true);
    expectReadable("title-bonus");
}

LAYOUT_LANGUAGES(LayoutScenes);
