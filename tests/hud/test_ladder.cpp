// The promotion test's ladder: boards as tables over many seeds (two rungs per gap, the results,
// the runner's way), and whole tests opened by closing their message, a line chosen with its
// button and the result message closed with its own: the deserter found, missed, and found when
// no soldier type waits for the test any more.
#include <algorithm>
#include <utility>

#include "MiniGameFixture.h"
#include "engine/app/Clock.h"
#include "engine/app/Random.h"
#include "hud/LadderGame.h"
#include "text/ResourceMap.h"

namespace {

using Step = LadderGame::Step;
constexpr int kLines = LadderGame::kLines, kCols = LadderGame::kCols;

// Where a runner started on `line` ends.
int endLine(LadderGame game, int line) {
    game.start(line);
    for (int i = 0; i < 100 && game.next() != Step::End; ++i) {
    }
    return game.getLine();
}

}  // namespace

TEST(LadderGameTest, EveryGapHasExactlyTwoRungsAndTheResultsHideOneDeserter) {
    for (long seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        engine::randomSeed(seed);
        LadderGame game;
        game.build();
        ASSERT_EQ(game.getRungs().size(), 6u);  // two in each of the three gaps
        for (int g = 0; g < kLines; ++g) {
            int rungs = 0;
            for (int c = 0; c < kCols; ++c) {
                rungs += game.getRung(g, c);
                // The links mark both ends of every rung and nothing else.
                const bool end = game.getRung(g, c) || (g > 0 && game.getRung(g - 1, c));
                EXPECT_EQ(game.getLink(g, c), end ? 1 : 0);
                if (g < kLines - 1) {
                    EXPECT_EQ(game.getIsConnected(g, c, g + 1, c), game.getRung(g, c) == 1);
                    EXPECT_FALSE(game.getIsConnected(g + 1, c, g, c));  // records are ordered
                }
            }
            EXPECT_EQ(rungs, g < kLines - 1 ? 2 : 0);
        }
        int results[kLines];
        for (int g = 0; g < kLines; ++g) results[g] = game.getResult(g);
        std::sort(results, results + kLines);
        EXPECT_EQ(std::vector<int>(results, results + kLines), (std::vector<int>{0, 1, 2, 2}));
    }
}

TEST(LadderGameTest, TheRunnerPrefersDownAndNeverCrossesARungTwice) {
    int downOverUp = 0;
    for (long seed = 1; seed <= 300; ++seed) {
        engine::randomSeed(seed);
        LadderGame game;
        game.build();
        for (int line = 0; line < kLines; ++line) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " line " << line);
            game.start(line);
            std::vector<std::pair<int, int>> crossed;  // (upper line, column) of each rung used
            Step step = Step::Along;
            for (int i = 0; i < 100 && step != Step::End; ++i) {
                const int g = game.getLine(), c = game.getCol();
                auto open = [&](int to) {
                    return to >= 0 && to < kLines && !game.getVisited(to, c) && game.getLink(to, c) &&
                           game.getIsConnected(std::min(g, to), c, std::max(g, to), c);
                };
                const bool onRung = game.getLink(g, c) || c == LadderGame::kLastCol;
                const bool down = open(g + 1), up = open(g - 1);
                step = game.next();
                if (!onRung) {
                    EXPECT_EQ(step, Step::Along);
                } else if (down) {
                    EXPECT_EQ(step, Step::Down);
                    if (up) ++downOverUp;
                } else if (up) {
                    EXPECT_EQ(step, Step::Up);
                } else {
                    EXPECT_NE(step, Step::Down);
                    EXPECT_NE(step, Step::Up);
                }
                if (step == Step::Down || step == Step::Up) {
                    const std::pair<int, int> rung(std::min(g, game.getLine()), c);
                    EXPECT_EQ(std::count(crossed.begin(), crossed.end(), rung), 0);
                    crossed.push_back(rung);
                    EXPECT_TRUE(game.getIsConnected(rung.first, c, rung.first + 1, c));
                    EXPECT_EQ(game.getCol(), c);
                }
            }
            ASSERT_EQ(step, Step::End);
            EXPECT_EQ(game.getCol(), LadderGame::kLastCol);
        }
    }
    EXPECT_GT(downOverUp, 0);  // the boards had cells with a way both down and up
}

class LadderTest : public MiniGameFixture {
protected:
    const PopupUpgradeTest& test() const { return hud().getUpgradeTest(); }
    bool testShown() const { return m_hud->getPopups().isShown(HudPopups::UpgradeTest); }
    // Opens the test the way the day clock and the story do: its message, closed by its button.
    void openByMessage() {
        m_hud->showPopupMsgWithUpgradeTest(true);
        ASSERT_TRUE(messageShown());
        m_touch.tap(kMessageClose);
        ASSERT_TRUE(testShown());
    }
    // A board with a line to the deserter and a line that misses it: the board is drawn from the
    // local time, so the clock is moved on until one shows up.
    void openBoardWithBothEnds(int& found, int& missed) {
        startScene();
        field().removeAllHero();
        for (int second = 0; second < 60; ++second) {
            engine::LocalTime t = engine::localTime();
            t.second = second;
            engine::setLocalTime(t);
            openByMessage();
            found = missed = -1;
            for (int line = 0; line < kLines; ++line) {
                const bool deserter = test().getGame().getResult(endLine(test().getGame(), line)) == 0;
                (deserter ? found : missed) = line;
            }
            if (found >= 0 && missed >= 0) return;
            hud().showPopupUpgradeTest(false);
        }
        FAIL() << "no board with both ends";
    }
    void runToResult() {
        for (int i = 0; i < 60 * 30 && !messageShown(); ++i) stepFrames(1);
        ASSERT_TRUE(messageShown());
    }
    static constexpr engine::Vec2 kResultClose{592, 360 - 81};
};

TEST_F(LadderTest, TheDeserterFoundPassesTheFirstWaitingTypeAndItsMessageClosesTheTest) {
    int found = 0, missed = 0;
    openBoardWithBothEnds(found, missed);
    EXPECT_TRUE(m_hud->getPopupShowing());
    EXPECT_EQ(test().getState(), 0);
    press(test().getChoiceButton(found));
    EXPECT_EQ(test().getState(), 1);
    ASSERT_NE(test().getRunner(), nullptr);
    EXPECT_FALSE(test().getText()->isVisible());
    press(test().getChoiceButton(missed));  // a second choice while running is ignored
    stepSeconds(0.5f);
    runToResult();
    EXPECT_EQ(test().getGame().getLine(), endLine(test().getGame(), found));
    EXPECT_FLOAT_EQ(test().getRunner()->getPositionY(), PopupUpgradeTest::lineY(test().getGame().getLine()));

    ResourceMap* texts = ResourceMap::getInstance();
    EXPECT_EQ(hud().getNotes().getTitle()->getString(), texts->getPopupFindAwol(1));
    EXPECT_EQ(messageText(), texts->getPopupFindAwol(3));
    EXPECT_EQ(options()->getHeroNeedTest(13), 0);
    for (int type = 14; type <= 18; ++type) EXPECT_EQ(options()->getHeroNeedTest(type), 1) << type;
    for (int g = 0; g < kLines; ++g) ASSERT_NE(test().getResultSprite(g), nullptr);

    m_touch.tap(kResultClose);
    EXPECT_FALSE(messageShown());
    EXPECT_FALSE(testShown());
    EXPECT_EQ(test().getRunner(), nullptr);
    EXPECT_FALSE(m_hud->getPopupShowing());

    // The next test passes the next type, with its own text.
    openByMessage();
    for (int line = 0; line < kLines; ++line) {
        if (test().getGame().getResult(endLine(test().getGame(), line)) != 0) continue;
        press(test().getChoiceButton(line));
        runToResult();
        EXPECT_EQ(messageText(), texts->getPopupFindAwol(4));
        EXPECT_EQ(options()->getHeroNeedTest(14), 0);
        break;
    }
}

TEST_F(LadderTest, AMissChangesNothingAndItsMessageClosesTheTest) {
    int found = 0, missed = 0;
    openBoardWithBothEnds(found, missed);
    press(test().getChoiceButton(missed));
    runToResult();
    ResourceMap* texts = ResourceMap::getInstance();
    EXPECT_EQ(hud().getNotes().getTitle()->getString(), texts->getPopupFindAwol(2));
    EXPECT_EQ(messageText(), texts->getPopupFindAwol(9));
    for (int type = 13; type <= 18; ++type) EXPECT_EQ(options()->getHeroNeedTest(type), 1) << type;
    m_touch.tap(kResultClose);
    EXPECT_FALSE(testShown());
    EXPECT_FALSE(m_hud->getPopupShowing());
}

TEST_F(LadderTest, TheDeserterFoundWithNobodyWaitingIsToldAndTheTestClosesHavingChangedNothing) {
    for (int type = 0; type < UserOptions::kHeroTypes; ++type) options()->setHeroNeedTest(type, 0);
    int found = 0, missed = 0;
    openBoardWithBothEnds(found, missed);
    const double choco = options()->getChoco();
    press(test().getChoiceButton(found));
    runToResult();
    ResourceMap* texts = ResourceMap::getInstance();
    EXPECT_EQ(hud().getNotes().getTitle()->getString(), texts->getPopupFindAwol(1));
    EXPECT_EQ(messageText(), texts->getPopupFindAwol(10));
    EXPECT_FALSE(messageText().empty());
    m_touch.tap(kResultClose);
    EXPECT_FALSE(testShown());
    EXPECT_FALSE(m_hud->getPopupShowing());
    for (int type = 0; type < UserOptions::kHeroTypes; ++type) EXPECT_EQ(options()->getHeroNeedTest(type), 0) << type;
    EXPECT_EQ(options()->getChoco(), choco);
}
