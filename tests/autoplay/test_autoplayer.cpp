// The autoplayer in front of the popups that keep their own state (the promotion test, the
// roulette, the chocolate race, the cross-promotion list): each is opened as the game opens it and
// must be answered through its own buttons until it is down and its nodes are gone.
#include <array>
#include <chrono>
#include <thread>

#include "Autoplayer.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Menu.h"
#include "hud/ChocoBall.h"
#include "hud/ChocoPhysics.h"
#include "hud/CrossPromotionPopup.h"
#include "hud/MiniGameFixture.h"
#include "platform/DesktopHost.h"
#include "support/HttpTestServer.h"

namespace {

constexpr const char* kMessages = "message / notice / night question / prison";
constexpr const char* kLadderLine = "promotion test (a line chosen)";
constexpr int kTestedTypes = 23;  // the plus-pack soldier is never tested

int answered(const Autoplayer::Result& result, const char* name) {
    const auto it = result.answered.find(name);
    return it == result.answered.end() ? 0 : it->second;
}

}  // namespace

class AutoplayerTest : public MiniGameFixture {
protected:
    void TearDown() override {
        DesktopHost::setSettings(DesktopSettings{});
        MiniGameFixture::TearDown();
    }
    Autoplayer::Result playSeconds(float seconds) {
        return m_player.playFrames(static_cast<long long>(seconds * 60), kDt);
    }
    bool shown(HudPopups::Flag flag) const { return m_hud->getPopups().isShown(flag); }

    Autoplayer m_player;
};

TEST_F(AutoplayerTest, EachPromotionTestIsRunOnALineAndEndsThroughItsResultMessage) {
    startScene();
    field().removeAllHero();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::array<int, UserOptions::kHeroTypes> waiting{};
        for (int type = 0; type < UserOptions::kHeroTypes; ++type) waiting[size_t(type)] = options()->getHeroNeedTest(type);
        m_hud->showPopupMsgWithUpgradeTest(true);

        const Autoplayer::Result result = playSeconds(30);
        EXPECT_TRUE(result.failure.empty()) << result.failure;
        EXPECT_EQ(answered(result, kLadderLine), 1);
        EXPECT_EQ(answered(result, kMessages), 2);  // the opening message and the result
        EXPECT_EQ(result.answered.size(), 2u);

        const PopupUpgradeTest& test = hud().getUpgradeTest();
        EXPECT_FALSE(shown(HudPopups::UpgradeTest));
        EXPECT_FALSE(shown(HudPopups::Showing));
        EXPECT_FALSE(m_hud->getPopupShowing());
        EXPECT_FALSE(hud().getOpenTestAfterMsg());
        EXPECT_FALSE(hud().getCloseTestAfterMsg());
        EXPECT_EQ(test.getState(), 0);
        EXPECT_EQ(test.getRunner(), nullptr);
        EXPECT_EQ(test.getText(), nullptr);
        for (int line = 0; line < LadderGame::kLines; ++line) {
            EXPECT_EQ(test.getChoiceButton(line), nullptr);
            EXPECT_EQ(test.getResultSprite(line), nullptr);
        }

        // The runner reached the end of a line, and that line's result was applied.
        const LadderGame& game = test.getGame();
        EXPECT_EQ(game.getCol(), LadderGame::kLastCol);
        int firstWaiting = -1;
        for (int type = 0; type < kTestedTypes && firstWaiting < 0; ++type) {
            if (waiting[size_t(type)] > 0) firstWaiting = type;
        }
        const bool found = game.getResult(game.getLine()) == LadderGame::kDeserter;
        for (int type = 0; type < UserOptions::kHeroTypes; ++type) {
            const int expected = found && type == firstWaiting ? 0 : waiting[size_t(type)];
            EXPECT_EQ(options()->getHeroNeedTest(type), expected) << type;
        }
    }
}

TEST_F(AutoplayerTest, TheRouletteIsClosedByItsButtonOnceTheWheelHasStopped) {
    options()->setChoco(25);
    options()->setTimeMiniGame(0, 0);  // no cool-down
    startOnFreeColumn();
    m_touch.tap(freeBox(0));
    ASSERT_TRUE(shown(HudPopups::Roulette));
    const PopupRoulette& roulette = hud().getRoulette();
    const int spins = roulette.getRouletteCnt();
    press(roulette.getStartButton());
    ASSERT_EQ(roulette.getWheel().getState(), 1);
    EXPECT_EQ(options()->getChoco(), 15);

    const Autoplayer::Result result = playSeconds(40);
    EXPECT_TRUE(result.failure.empty()) << result.failure;
    EXPECT_EQ(answered(result, "roulette"), 1);
    EXPECT_FALSE(shown(HudPopups::Roulette));
    EXPECT_FALSE(m_hud->getPopupShowing());
    EXPECT_EQ(roulette.getBoard(), nullptr);
    EXPECT_EQ(roulette.getStartButton(), nullptr);
    EXPECT_EQ(roulette.getCloseButton(), nullptr);
    EXPECT_GT(options()->getChoco(), 15);  // the spin ran to its prize: the player never spins
    EXPECT_EQ(options()->getRouletteCnt(), spins - 1);
}

TEST_F(AutoplayerTest, TheChocolateRaceIsLeftByItsButtonAndARaceUnderWayIsFlickedToItsEndFirst) {
    options()->setChoco(3);
    startOnFreeColumn();
    m_touch.tap(freeBox(1));
    ASSERT_TRUE(shown(HudPopups::BonusChoco));
    const ChocoRace& race = hud().getChocoRace();

    // Opened and not raced: left at once, nothing paid.
    Autoplayer::Result result = playSeconds(2);
    EXPECT_EQ(answered(result, "chocolate race"), 1);
    EXPECT_EQ(answered(result, "chocolate race (a flick)"), 0);
    EXPECT_FALSE(shown(HudPopups::BonusChoco));
    EXPECT_EQ(options()->getChoco(), 3);
    EXPECT_EQ(race.getPie(0), nullptr);
    EXPECT_TRUE(hud().getTabs().getTabMenu(0)->isVisible());

    // A race under way: the player's pie is flicked when its turn comes, then the race is left.
    m_touch.tap(freeBox(1));
    ASSERT_TRUE(shown(HudPopups::BonusChoco));
    press(race.getStartButton());
    ASSERT_EQ(race.getState(), ChocoRace::kComputerTurn);
    result = playSeconds(60);
    EXPECT_TRUE(result.failure.empty()) << result.failure;
    EXPECT_EQ(answered(result, "chocolate race (a flick)"), 1);
    EXPECT_EQ(answered(result, "chocolate race"), 1);
    EXPECT_FALSE(shown(HudPopups::BonusChoco));
    EXPECT_FALSE(m_hud->getPopupShowing());
    EXPECT_EQ(race.getState(), ChocoRace::kIdle);
    for (int lane = 0; lane < choco::kLanes; ++lane) EXPECT_EQ(race.getPie(lane), nullptr);
    EXPECT_EQ(race.getExitButton(), nullptr);
    EXPECT_TRUE(hud().getTabs().getTabMenu(0)->isVisible());
    const double choco = options()->getChoco();
    EXPECT_TRUE(choco == 2 || choco == 2 + ChocoRace::kWinPrize) << choco;
}

TEST_F(AutoplayerTest, TheCrossPromotionListIsClosedByItsButton) {
    // Nobody listens there: the list stays empty and only its close button answers.
    DesktopSettings settings;
    settings.promotionHost = "127.0.0.1";
    settings.promotionPort = HttpTestServer::unusedPort();
    settings.iconPort = HttpTestServer::unusedPort();
    DesktopHost::setSettings(settings);
    startOnFreeColumn();
    m_touch.tap(cardButton(0));
    ASSERT_TRUE(shown(HudPopups::Tradewind));
    const CrossPromotionPopup* list = hud().getCrossPromotion();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->getCloseButton(), nullptr);

    const Autoplayer::Result result = playSeconds(2);
    EXPECT_TRUE(result.failure.empty()) << result.failure;
    EXPECT_EQ(answered(result, "cross-promotion list"), 1);
    EXPECT_FALSE(shown(HudPopups::Tradewind));
    EXPECT_FALSE(list->isShown());
    EXPECT_EQ(list->getCloseButton(), nullptr);
    EXPECT_EQ(list->getRowBar(0), nullptr);
    // The list and reward requests end (refused) before the next test.
    for (int i = 0; i < 1000 && engine::HttpClient::getInstance()->pendingCount() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        stepFrames(1);
    }
    EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0u);
}
