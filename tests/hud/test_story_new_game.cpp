// A new game from an empty store, played through the real touch router: the squad walks in, is
// handed over to five soldiers, the tutorial turns its pages, the first night asks its question
// and the story days 2 to 12 start at their daybreaks.
#include "HudFixture.h"
#include "support/LogCapture.h"
#include "text/ResourceMap.h"
#include "units/Hero.h"

namespace {

constexpr engine::Vec2 kAnywhere{900, 600};
constexpr engine::Vec2 kNightNo{684, 412 - 108};
constexpr engine::Vec2 kMessageClose{592, 456 - 81};

ResourceMap* texts() { return ResourceMap::getInstance(); }

}  // namespace

class StoryNewGameTest : public HudFixture {
protected:
    const PopupScenario& dialogue() const { return hud().getStory().getPopup(); }

    // Ends the running day or night: the clock passes its end on the next frames.
    void passPeriod() {
        const float length = options()->getDayType() == 0 ? GameLayer::kDayLength : GameLayer::kNightLength;
        options()->setPlayTimeDayTime(length - 0.05f);
        stepFrames(6);
    }

    // The opening up to the tutorial's first page.
    void walkIn() {
        for (int frame = 0; frame < 600 && m_hud->getScenarioState() != 4; ++frame) stepFrames(1);
        ASSERT_EQ(m_hud->getScenarioState(), 4);
    }
};

TEST_F(StoryNewGameTest, TheSquadWalksInAndIsHandedOverOnceToFiveSoldiers) {
    LogCapture log;
    startNewGame();
    EXPECT_EQ(m_hud->getScenarioState(), 1);
    EXPECT_EQ(options()->getScenarioState(0), 5);
    EXPECT_EQ(options()->getHeroCnt(0), 3);
    EXPECT_EQ(options()->getHeroCnt(1), 2);
    EXPECT_TRUE(field().getHeroes().empty());
    ASSERT_EQ(field().getScenarioHeroes().size(), 5u);
    const int types[] = {0, 0, 0, 1, 1};
    for (size_t i = 0; i < 5; ++i) {
        const Hero* unit = field().getScenarioHeroes()[i];
        EXPECT_EQ(unit->getType(), types[i]);
        EXPECT_FLOAT_EQ(unit->getPositionY(), 420 + 32.0f * static_cast<float>(i));
        EXPECT_LT(unit->getPositionX(), 0);
        EXPECT_FALSE(m_hud->getPopupShowing());
    }

    m_touch.tap(kAnywhere);  // no page is up yet: the touch does not turn the story
    EXPECT_EQ(m_hud->getScenarioState(), 1);

    // Walking in: every unit moves 100 px/s until the first is past x 74, then they all stop.
    const std::vector<Hero*> units = field().getScenarioHeroes();
    const float startX = units[0]->getPositionX();
    for (int frames = 1; m_hud->getScenarioState() == 1 && frames < 600; ++frames) {
        stepFrames(1);
        // The pass stops at the first unit past x 74: the others keep the step before.
        const bool arrived = m_hud->getScenarioState() != 1;
        for (size_t i = 0; i < units.size(); ++i) {
            const float steps = static_cast<float>(arrived && i > 0 ? frames - 1 : frames);
            EXPECT_NEAR(units[i]->getPositionX() - startX, 100 * kDt * steps, 0.01f) << i;
        }
    }
    EXPECT_EQ(m_hud->getScenarioState(), 2);
    EXPECT_GT(units[0]->getPositionX(), 74);
    EXPECT_LE(units[0]->getPositionX() - 100 * kDt, 74);
    const float stoppedAt = units[0]->getPositionX();
    stepSeconds(0.9f);
    EXPECT_EQ(m_hud->getScenarioState(), 2);
    EXPECT_FLOAT_EQ(units[0]->getPositionX(), stoppedAt);
    EXPECT_TRUE(field().getHeroes().empty());

    // A second after the arrival: five real soldiers where the squad stopped, the tutorial opens.
    stepSeconds(0.2f);
    EXPECT_EQ(m_hud->getScenarioState(), 4);
    EXPECT_TRUE(field().getScenarioHeroes().empty());
    ASSERT_EQ(field().getHeroes().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const Hero* hero = field().getHeroes()[i];
        EXPECT_EQ(hero->getType(), types[i]);
        EXPECT_EQ(hero->getPosition(), engine::Vec2(74, 420 + 32.0f * static_cast<float>(i)));
    }
    stepSeconds(2);
    EXPECT_EQ(field().getHeroes().size(), 5u);
    EXPECT_EQ(log.countContaining("=== MAKE HERO"), 10);  // five story units, five soldiers
    EXPECT_EQ(options()->getHeroCnt(0), 3);
    EXPECT_EQ(options()->getHeroCnt(1), 2);
}

TEST_F(StoryNewGameTest, TheTutorialPointsAtEachElementAndEndsOnTheSoldiersTab) {
    startNewGame();
    walkIn();
    ASSERT_TRUE(m_hud->getPopups().isShown(HudPopups::Scenario));
    EXPECT_NE(dialogue().getBox(), nullptr);
    EXPECT_NE(dialogue().getTouchHint(), nullptr);
    EXPECT_EQ(dialogue().getLine1()->getString(), texts()->getScenarioDay1Sun(0));
    EXPECT_FALSE(dialogue().getLine2()->isVisible());
    EXPECT_EQ(dialogue().getPointer(), nullptr);

    const engine::Vec2 choco = hud().getChocoPanel().getPanel()->getPosition();
    const struct {
        int state;
        const char* box;
        engine::Vec2 at;
        int tab;
    } pages[] = {
        {5, "box1", {592, 522}, -1},  {6, "box2", {430, 689}, -1},   {7, "box3", {1038, 632}, -1},
        {8, "box4", choco, -1},       {9, "box5", {113, 634}, -1},   {10, "box6", {1120, 582}, -1},
        {11, "box7", {}, -1},         {12, "box8", {94, 324}, 0},    {13, "box8", {94, 324}, 0},
        {14, "box8", {294, 324}, 1},  {15, "box8", {494, 324}, 2},   {16, "box8", {694, 324}, 3},
        {17, "box8", {894, 324}, 4},  {18, "box8", {1094, 324}, 5},  {19, "box10", {94, 154}, -1},
        {20, "box11", {1026, 688}, -1}, {21, nullptr, {}, -1},
    };
    int tab = 0;
    for (const auto& page : pages) {
        SCOPED_TRACE(page.state);
        m_touch.tap(kAnywhere);
        ASSERT_EQ(m_hud->getScenarioState(), page.state);
        EXPECT_TRUE(m_hud->getPopupShowing());
        EXPECT_EQ(dialogue().getLine1()->getString(), texts()->getScenarioDay1Sun(page.state - 4));
        EXPECT_FALSE(dialogue().getLine1()->getString().empty());
        const engine::Sprite* pointer = dialogue().getPointer();
        if (!page.box) {
            EXPECT_EQ(pointer, nullptr);
        } else {
            ASSERT_NE(pointer, nullptr);
            EXPECT_EQ(dialogue().getPointerFile(), std::string("SceneGameScenario/") + page.box + ".png");
            EXPECT_EQ(pointer->getZOrder(), 120);
            engine::Vec2 at = page.at;
            if (page.state == 11) {
                const engine::Size size = pointer->getContentSize();
                at = {size.width / 2, 720 - size.height / 2 - 11};
            }
            EXPECT_EQ(pointer->getPosition(), at);
        }
        if (page.tab >= 0) tab = page.tab;
        EXPECT_EQ(hud().getMenuIndex(), tab);
        EXPECT_EQ(m_menu->getTabType(), tab);
        if (page.tab >= 0) {
            EXPECT_FLOAT_EQ(hud().getItemMaxHeight(), static_cast<float>(m_menu->getItemCnt()) * 164);
        }
    }

    m_touch.tap(kAnywhere);
    EXPECT_EQ(m_hud->getScenarioState(), 0);
    EXPECT_FALSE(m_hud->getPopupShowing());
    EXPECT_EQ(dialogue().getBox(), nullptr);
    EXPECT_EQ(dialogue().getPointer(), nullptr);
    EXPECT_EQ(hud().getMenuIndex(), 0);
    EXPECT_EQ(m_menu->getTabType(), 0);
    EXPECT_FLOAT_EQ(hud().getItemMaxHeight(), static_cast<float>(m_menu->getItemCnt()) * 164);
    // The soldiers turned to the front, each a few points up or down, and go to work.
    ASSERT_EQ(field().getHeroes().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const Hero* hero = field().getHeroes()[i];
        EXPECT_FALSE(hero->isFlipX());
        EXPECT_NEAR(hero->getPositionY(), 420 + 32.0f * static_cast<float>(i), 8.0f);
    }
    stepSeconds(30);
    EXPECT_GT(options()->getCoin(), 0);
}

TEST_F(StoryNewGameTest, TheFirstNightAsksAndTheStoryDaysStartOnceEachInOrder) {
    startNewGame();
    walkIn();
    for (int state = 4; state <= 21; ++state) m_touch.tap(kAnywhere);
    ASSERT_EQ(m_hud->getScenarioState(), 0);

    // The first night: its page, then the question; either answer ends the story.
    passPeriod();
    ASSERT_EQ(options()->getDayType(), 1);
    EXPECT_EQ(m_hud->getScenarioState(), 22);
    EXPECT_EQ(dialogue().getLine1()->getString(), texts()->getScenarioDay1Dark(0));
    EXPECT_FALSE(dialogue().getLine2()->isVisible());
    m_touch.tap(kAnywhere);
    EXPECT_EQ(m_hud->getScenarioState(), 23);
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Scenario));
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Showing));
    m_touch.tap(kNightNo);
    EXPECT_EQ(m_hud->getScenarioState(), 0);
    EXPECT_FALSE(m_hud->getPopupShowing());

    const int startStates[] = {24, 26, 28, 30, 33, 35, 37, 39, 41, 43, 45};
    const int firstLines[] = {0, 2, 4, 6, 7, 9, 11, 13, 15, 17, 19};
    for (int k = 2; k <= 12; ++k) {
        SCOPED_TRACE(k);
        passPeriod();  // daybreak: day count k - 1
        ASSERT_EQ(options()->getDayType(), 0);
        ASSERT_EQ(options()->getPlayTimeDayCnt(), k - 1);
        EXPECT_EQ(options()->getScenarioState(k), 5);
        if (k < 12) {
            EXPECT_EQ(options()->getScenarioState(k + 1), 0);  // the next one waits for its daybreak
        }
        ASSERT_EQ(m_hud->getScenarioState(), startStates[k - 2] + 1);
        EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Scenario));
        EXPECT_EQ(dialogue().getLine1()->getString(), texts()->getScenarioDay2_12(firstLines[k - 2]));
        EXPECT_EQ(dialogue().getLine2()->isVisible(), k != 5);
        if (k != 5) {
            EXPECT_EQ(dialogue().getLine2()->getString(), texts()->getScenarioDay2_12(firstLines[k - 2] + 1));
            EXPECT_EQ(dialogue().getLine2()->getColor(), (engine::Color3B{255, 0, 0}));
        }
        const double choco = options()->getChoco(), stones = options()->getReinForece();
        m_touch.tap(kAnywhere);
        EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Scenario));
        EXPECT_EQ(m_hud->getScenarioState(), 0);
        EXPECT_EQ(options()->getChoco(), choco + (k == 8 ? 30 : 0));
        EXPECT_EQ(options()->getReinForece(), stones + (k == 8 ? 10 : 0));
        EXPECT_EQ(options()->getOpenGoldChoco(), k >= 3 ? 1 : 0);
        EXPECT_EQ(options()->getOpenItemBox(), k >= 5 ? 1 : 0);
        if (k == 12) break;

        // The night: the save and the question; no story starts at nightfall.
        passPeriod();
        ASSERT_EQ(options()->getDayType(), 1);
        EXPECT_EQ(m_hud->getScenarioState(), 0);
        m_touch.tap(kNightNo);
        ASSERT_FALSE(m_hud->getPopupShowing());
    }

    // Day 12 ends on the message whose closing opens the promotion test.
    ASSERT_TRUE(m_hud->getPopups().isShown(HudPopups::Showing));
    EXPECT_EQ(m_hud->getPopups().getText(HudPopups::Showing), texts()->getScenarioDay2_12(21));
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::UpgradeTest));
    m_touch.tap(kMessageClose);
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Showing));
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::UpgradeTest));
    EXPECT_FALSE(hud().getOpenTestAfterMsg());
}

TEST_F(StoryNewGameTest, AStoryDayWaitsForItsDayCountAndForARunningStory) {
    options()->setScenarioState(1, 5);
    options()->setScenarioState(2, 5);
    options()->setDayType(1);
    startScene();
    passPeriod();  // day count 1: story day 3 needs 2
    ASSERT_EQ(options()->getPlayTimeDayCnt(), 1);
    EXPECT_EQ(m_hud->getScenarioState(), 0);
    EXPECT_EQ(options()->getScenarioState(3), 0);

    passPeriod();
    m_touch.tap(kNightNo);
    m_hud->setScenarioDay(5);  // a story that has not opened its page yet
    passPeriod();  // day count 2, but a story runs: day 3 waits
    ASSERT_EQ(options()->getPlayTimeDayCnt(), 2);
    EXPECT_EQ(options()->getScenarioState(3), 0);
    EXPECT_EQ(m_hud->getScenarioState(), 30);
    m_hud->setScenarioNext();
    m_touch.tap(kAnywhere);
    ASSERT_EQ(m_hud->getScenarioState(), 0);

    passPeriod();
    m_touch.tap(kNightNo);
    passPeriod();  // day count 3: day 3 now
    ASSERT_EQ(options()->getPlayTimeDayCnt(), 3);
    EXPECT_EQ(options()->getScenarioState(3), 5);
    EXPECT_EQ(m_hud->getScenarioState(), 27);
    EXPECT_EQ(options()->getScenarioState(4), 0);
}
