// The three mini-games in each text language, read by the layout check: open, under way and with
// their result, reached from the free-play column as a player reaches them.
#include "layout/LayoutFixture.h"

// Plays each mini-game by touch on a drawn scene and reads the screen when it opens, while it runs
// and when it ends. The roulette and the race are entered through a free box on tab 5, the ladder
// through a message of the HUD. Waits step frames until the game reaches a state, with a frame
// limit so that a stuck game cannot hang the test.
class LayoutMiniGames : public LayoutFixture {
protected:
    void startOnFreeColumn() {
        startDrawnScene();
        field().removeAllHero();
        m_touch.tap(tabButton(5));
        ASSERT_EQ(m_menu->getTabType(), 5);
    }
    void tapFreeBox(int box) {
        const engine::Sprite* button = m_menu->getFreeButton(box);
        ASSERT_NE(button, nullptr);
        // The button's x is relative to the strip, so the strip's own x is added to get the place
        // on the screen.
        m_touch.tap({button->getPositionX() + m_menu->getPositionX(), button->getPositionY()});
    }
    void press(const engine::MenuItem* button) {
        ASSERT_NE(button, nullptr);
        m_touch.tap(button->getPosition());
    }
    bool messageShown() const { return m_hud->getPopups().isShown(HudPopups::Showing); }
};

TEST_P(LayoutMiniGames, TheRouletteReads) {
    options()->setChoco(25);
    options()->setTimeMiniGame(0, 0);
    startOnFreeColumn();
    tapFreeBox(0);
    expectReadable("roulette-open");
    press(hud().getRoulette().getStartButton());
    stepSeconds(2);
    expectReadable("roulette-spinning");
    // Ends as soon as the prize message shows, or after 1800 frames.
    for (int i = 0; i < 60 * 30 && !messageShown(); ++i) stepFrames(1);
    expectReadable("roulette-prize");
}

TEST_P(LayoutMiniGames, TheChocolateRaceReads) {
    options()->setChoco(5);
    startOnFreeColumn();
    tapFreeBox(1);
    const ChocoRace& race = hud().getChocoRace();
    expectReadable("race-open");
    press(race.getStartButton());
    for (int i = 0; i < 60 * 10 && race.getState() != ChocoRace::kWaitFlick; ++i) stepFrames(1);
    // The drag is the flick the race waits for, so it comes only after the loop above has looked
    // for kWaitFlick.
    m_touch.drag({300, 323}, {400, 380}, 2);
    stepSeconds(0.3f);
    expectReadable("race-running");
    for (int i = 0; i < 60 * 20 && race.getState() != ChocoRace::kIdle; ++i) stepFrames(1);
    expectReadable("race-result");
}

TEST_P(LayoutMiniGames, TheLadderReads) {
    startDrawnScene();
    field().removeAllHero();
    m_hud->showPopupMsgWithUpgradeTest(true);
    expectReadable("ladder-message");
    // Answers the message first; the ladder's choice buttons are pressed only after this.
    m_touch.tap({592, 375});
    stepSeconds(0.2f);
    expectReadable("ladder-open");
    press(hud().getUpgradeTest().getChoiceButton(1));
    stepSeconds(1.2f);
    expectReadable("ladder-running");
    for (int i = 0; i < 60 * 30 && !messageShown(); ++i) stepFrames(1);
    expectReadable("ladder-result");
}

LAYOUT_LANGUAGES(LayoutMiniGames);
