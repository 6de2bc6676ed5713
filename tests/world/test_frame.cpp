// The per-frame update: host events first, the early stops, night standing still, the game end.
#include <vector>

#include "engine/store/Store.h"
#include "world/DayStamp.h"
#include "units/Hero.h"
#include "WorldFixture.h"

namespace {

// Where each soldier stands and which frame it shows: a soldier at work moves one or the other.
std::vector<engine::Vec2> heroPoses(const GameLayer* field) {
    std::vector<engine::Vec2> poses;
    for (const Hero* hero : field->getHeroes()) {
        poses.push_back(hero->getPosition());
        poses.push_back(hero->getTextureRect().origin);
    }
    return poses;
}

bool samePoses(const std::vector<engine::Vec2>& a, const std::vector<engine::Vec2>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    }
    return true;
}

}  // namespace

class FrameTest : public WorldFixture {};

TEST_F(FrameTest, PendingPurchaseIsHandedOverEvenWhenTheExitQuestionStopsTheFrame) {
    startScene();
    const float before = options()->getPlayTimeDayTime();
    options()->setBuyItem(3);
    options()->setShowExit(true);
    stepFrames(1);
    EXPECT_EQ(m_menu->getBoughtItems(), std::vector<int>{3});
    EXPECT_EQ(options()->getBuyItem(), -1);
    EXPECT_FALSE(options()->getShowExit());
    EXPECT_TRUE(m_hud->isPopupShown(GameUILayer::Popup::ExitYn));
    EXPECT_FLOAT_EQ(options()->getPlayTimeDayTime(), before);
}

TEST_F(FrameTest, StartSaveSavesAndClosesTheSavingPopupThenAnOpenPopupKeepsTheFieldFrozen) {
    startScene();
    m_hud->showItemBoxPopup(true);
    m_hud->showSavePopup(true);
    options()->setStartSave(true);
    options()->setPlayTimeDayTime(42);
    stepFrames(1);
    EXPECT_FALSE(options()->getStartSave());
    EXPECT_FALSE(m_hud->isPopupShown(GameUILayer::Popup::Save));
    EXPECT_FLOAT_EQ(engine::Store::getInstance()->getFloatForKey("m_playTimeDayTime", -1), 42);

    // The item box is still open: HUD timers run, the clock and the field do not.
    const auto positions = heroPoses(m_field);
    const int tipTimerRuns = m_hud->getCallCount("runCheckTip");
    stepFrames(30);
    EXPECT_EQ(m_hud->getCallCount("runCheckTip"), tipTimerRuns + 30);
    EXPECT_FLOAT_EQ(options()->getPlayTimeDayTime(), 42);
    EXPECT_TRUE(samePoses(heroPoses(m_field), positions));

    m_hud->closeAllPopups();
    stepFrames(30);
    EXPECT_NEAR(options()->getPlayTimeDayTime(), 42.5f, 1e-3);
    EXPECT_FALSE(samePoses(heroPoses(m_field), positions));
}

TEST_F(FrameTest, OnlyBlockingPopupsFreezeTheClock) {
    using P = GameUILayer::Popup;
    const struct {
        P popup;
        bool freezes;
    } cases[] = {
        {P::ExitYn, true},      {P::AdYn, true},     {P::FaceBookLike, true}, {P::DownGame, true},
        {P::UpgradeTest, true}, {P::ShopEvent, true}, {P::ItemBox, true},     {P::Message, true},
        {P::Save, false},       {P::Relife, false},  {P::Tip, false},
    };
    startScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.popup));
        m_hud->closeAllPopups();
        if (c.popup == P::Message) {
            m_hud->showMessagePopup(true, "note");
        } else if (c.popup == P::Relife) {
            m_hud->showPopupRelife(true);
        } else if (c.popup == P::Tip) {
            m_hud->showPopupTip(true);
        } else if (c.popup == P::Save) {
            m_hud->showSavePopup(true);
        } else if (c.popup == P::ExitYn) {
            m_hud->showExitYnPopup(true);
        } else if (c.popup == P::AdYn) {
            m_hud->showAdYnPopup(true);
        } else if (c.popup == P::FaceBookLike) {
            m_hud->showPopupFaceBookLike(true, 0);
        } else if (c.popup == P::DownGame) {
            m_hud->showPopupDownGame(true);
        } else if (c.popup == P::UpgradeTest) {
            m_hud->showPopupMsgWithUpgradeTest(true);
        } else if (c.popup == P::ShopEvent) {
            m_hud->shopEventPopup(true, 4);
        } else {
            m_hud->showItemBoxPopup(true);
        }
        EXPECT_EQ(m_hud->getPopupShowing(), c.freezes);
        const float before = options()->getPlayTimeDayTime();
        stepFrames(3);
        EXPECT_EQ(options()->getPlayTimeDayTime() == before, c.freezes);
    }
}

TEST_F(FrameTest, RefreshChocoFlagRefreshesTheStonesAndTheFrameGoesOn) {
    startScene();
    options()->setRefreshChoco(true);
    stepFrames(1);
    EXPECT_FALSE(options()->getRefreshChoco());
    EXPECT_EQ(m_hud->getCallCount("refreshStone"), 1);
    EXPECT_GT(options()->getPlayTimeDayTime(), 0);
}

TEST_F(FrameTest, AtNightWithoutNightWorkNothingMovesButTheNightEndsOnTime) {
    startScene();
    stepFrames(120);  // soldiers on their way
    options()->setDayType(1);
    options()->setPlayTimeDayTime(0);
    m_field->setChangeDayType();
    const auto positions = heroPoses(m_field);
    const double coins = options()->getCoin();

    stepSeconds(299.9f);
    EXPECT_EQ(options()->getDayType(), 1);
    EXPECT_TRUE(samePoses(heroPoses(m_field), positions));
    EXPECT_EQ(options()->getCoin(), coins);
    stepSeconds(0.2f);
    EXPECT_EQ(options()->getDayType(), 0);
    EXPECT_EQ(options()->getPlayTimeDayCnt(), 1);
    stepSeconds(10);
    EXPECT_FALSE(samePoses(heroPoses(m_field), positions));
}

TEST_F(FrameTest, NightWorkKeepsTheFieldMovingAtNight) {
    startScene();
    options()->setShopContinueTime(10, 1000);
    const DayStamp now = currentDayStamp();
    options()->setShopContinueTime1(10, now.dayKey);
    options()->setShopContinueTime2(10, now.secondOfDay);
    options()->setDayType(1);
    m_field->setChangeDayType();
    EXPECT_FALSE(m_field->getTent()->isVisible());
    const auto positions = heroPoses(m_field);
    stepFrames(60);
    EXPECT_FALSE(samePoses(heroPoses(m_field), positions));
}

TEST_F(FrameTest, TheFrameThatEndsTheCampaignStillRunsThenNothingDoes) {
    startScene();
    options()->setMovingSizeCur(options()->getMovingSizeMax());
    const float before = options()->getPlayTimeDayTime();
    stepFrames(1);
    EXPECT_TRUE(m_field->isEnded());
    EXPECT_EQ(m_hud->getCallCount("addEffectEnding"), 1);
    EXPECT_GT(options()->getPlayTimeDayTime(), before);

    const float atEnd = options()->getPlayTimeDayTime();
    const auto positions = heroPoses(m_field);
    stepFrames(30);
    EXPECT_FLOAT_EQ(options()->getPlayTimeDayTime(), atEnd);
    EXPECT_TRUE(samePoses(heroPoses(m_field), positions));
    EXPECT_EQ(m_hud->getCallCount("addEffectEnding"), 1);
}

TEST_F(FrameTest, RemovingByTypeKeepsTheOrderOfTheRest) {
    startScene();
    m_field->setMakeGameHero(4);
    m_field->setMakeGameHero(0);
    std::vector<Hero*> expected;
    for (Hero* hero : m_field->getHeroes()) {
        if (hero->getType() != 0) expected.push_back(hero);
    }
    const size_t childrenBefore = m_field->getChildrenCount();
    m_field->removeHeroByType(0);
    EXPECT_EQ(m_field->getHeroes(), expected);
    EXPECT_LT(m_field->getChildrenCount(), childrenBefore);
    m_field->removeAllSp();
    EXPECT_TRUE(m_field->getHeroes().empty());
}

TEST_F(FrameTest, HealingAllFillsEveryHp) {
    startScene();
    for (Hero* hero : m_field->getHeroes()) hero->setHP(1);
    m_field->setHeroHealingAll();
    for (const Hero* hero : m_field->getHeroes()) EXPECT_FLOAT_EQ(hero->getHP(), hero->getHPMax());
}
