// The pause menu's nine buttons, pressed through the router.
#include "PopupFixture.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"

// Drives the pause menu the way a player would: each test starts a scene, taps the pause button
// and then taps fixed screen positions, so the touch routing is tested along with each button's
// effect. Results are read back from the HUD, the options, the key-value store and the running
// scene. The menu closes itself on the buttons that lead elsewhere, so a test has to open it again
// before its next press, while the sound button leaves it up.
class PopupPauseTest : public PopupFixture {
protected:
    // Needs a started scene. A failed ASSERT here only leaves this helper, and the calling test
    // goes on.
    void openPause() {
        m_touch.tap({1102, 690});  // the pause button
        ASSERT_TRUE(hud().getPause().isUp());
    }
    void press(int button) { m_touch.tap(PopupPause::buttonPosition(button)); }
};

TEST_F(PopupPauseTest, TheNineButtonsSitOnTheirGridAndDoTheirWork) {
    startScene();
    openPause();
    for (int i = 0; i < PopupPause::kButtons; ++i) {
        ASSERT_NE(hud().getPause().getButton(i), nullptr) << i;
        EXPECT_EQ(hud().getPause().getButton(i)->getPosition(), PopupPause::buttonPosition(i)) << i;
    }
    // The loop compares the buttons with the same function that press() aims with, so one absolute
    // position pins the grid itself.
    EXPECT_EQ(PopupPause::buttonPosition(8), (engine::Vec2{752, 198}));

    // On the desktop the page buttons and the social and review pages answer with a message in
    // the menu's place (test_escape_and_answers.cpp has their texts).
    for (int button : {PopupPause::Rank, PopupPause::Achievements, PopupPause::Social, PopupPause::Review}) {
        press(button);
        EXPECT_FALSE(hud().getPause().isUp()) << button;
        EXPECT_TRUE(hud().getNotes().message().isUp()) << button;
        // The message stands where the menu was, so it is taken down before the pause button is
        // tapped for the next round.
        m_hud->showMessagePopup(false, "");
        openPause();
    }
    press(PopupPause::Resume);
    EXPECT_FALSE(hud().getPause().isUp());
    EXPECT_FALSE(m_hud->getPopupShowing());

    openPause();
    press(PopupPause::Tutorial);
    EXPECT_FALSE(hud().getPause().isUp());
    EXPECT_NE(m_hud->getScenarioState(), 0);
}

TEST_F(PopupPauseTest, TheSoundButtonRewritesSoundAndSwapsItselfInPlace) {
    startScene();
    openPause();
    engine::Store* store = engine::Store::getInstance();
    const engine::MenuItemImage* on = hud().getPause().getButton(PopupPause::Sound);
    EXPECT_TRUE(shows(on->getNormalImage(), "SceneGameResume/soundon_0.png"));
    const size_t items = hud().getPause().getMenu()->getChildren().size();

    press(PopupPause::Sound);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(store->getIntegerForKey("sound", -1), 0);
    // Fetched again because the press may put a new item in the menu; the pointer taken before it
    // must not be used any more.
    const engine::MenuItemImage* off = hud().getPause().getButton(PopupPause::Sound);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->getParent(), hud().getPause().getMenu());
    EXPECT_EQ(off->getPosition(), PopupPause::buttonPosition(PopupPause::Sound));
    EXPECT_TRUE(shows(off->getNormalImage(), "SceneGameResume/soundoff_0.png"));
    EXPECT_EQ(hud().getPause().getMenu()->getChildren().size(), items);
    EXPECT_TRUE(hud().getPause().isUp());

    press(PopupPause::Sound);
    EXPECT_EQ(store->getIntegerForKey("sound", -1), 1);
    EXPECT_TRUE(shows(hud().getPause().getButton(PopupPause::Sound)->getNormalImage(), "SceneGameResume/soundon_0.png"));

    // A stray stored value counts as on, as its picture says: one press turns the sound off.
    store->setIntegerForKey("sound", 2);
    // Closing and reopening makes the menu read the stored 2 afresh.
    m_hud->showResumePopup(false);
    openPause();
    EXPECT_TRUE(shows(hud().getPause().getButton(PopupPause::Sound)->getNormalImage(), "SceneGameResume/soundon_0.png"));
    press(PopupPause::Sound);
    EXPECT_EQ(store->getIntegerForKey("sound", -1), 0);
}

TEST_F(PopupPauseTest, StartOverRunsTheResetSequenceAndOpensANewGame) {
    startScene();
    options()->setChoco(777);
    options()->setCoin(123456);
    options()->setPlayTimeDayCnt(9);
    options()->setHeroCnt(5, 4);
    openPause();
    press(PopupPause::StartOver);
    EXPECT_FALSE(hud().getPause().isUp());
    ASSERT_TRUE(m_hud->getPopups().isShown(HudPopups::Init));

    // No keeps the game.
    m_touch.tap({684, 294});
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Init));
    EXPECT_EQ(options()->getCoin(), 123456);

    openPause();
    press(PopupPause::StartOver);
    // Taken before the yes, and later compared by address only, since the old scene may be gone by
    // then.
    const engine::Scene* before = engine::Director::getInstance()->getRunningScene();
    m_touch.tap({500, 294});  // yes
    // Choco survives the reset, while the coins and the day count do not.
    EXPECT_EQ(options()->getChoco(), 777);
    EXPECT_NE(options()->getCoin(), 123456);
    EXPECT_EQ(options()->getPlayTimeDayCnt(), 0);
    engine::Store* store = engine::Store::getInstance();
    // Read from the store and not from the options, which shows that the reset was also written:
    // 777 is kept and the 4 heroes of type 5 are back to 0.
    EXPECT_EQ(store->getDoubleForKey("m_choco", -1), 777);
    EXPECT_EQ(store->getIntegerForKey("m_heroCnt5", -1), 0);
    stepSeconds(1);  // the 0.6 s cross-fade
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), before);
}
