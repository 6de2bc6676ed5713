// The per-frame update: host events first, the early stops, night standing still, the game end.
#include <vector>

#include "engine/store/Store.h"
#include "state/DayStamp.h"
#include "units/Hero.h"
#include "WorldFixture.h"

namespace {

// Where each soldier stands and which frame it shows: a soldier at work moves one or the other.
std::vector<engine::Vec2> heroPoses(const GameLayerAccess& field) {
    std::vector<engine::Vec2> poses;
    // Two entries per soldier, in list order: its position, then the corner of the sheet frame it
    // shows. Five soldiers give ten entries, so a soldier added or removed changes the length as
    // well.
    for (const Hero* hero : field.getHeroes()) {
        poses.push_back(hero->getPosition());
        poses.push_back(hero->getTextureRect().origin);
    }
    return poses;
}

// Compares exactly, without a tolerance, because a frozen soldier must not shift even by a
// rounding step. Lists of different length count as different, and that check also keeps b[i] in
// range.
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
    const double choco = options()->getChoco();
    // Both requests are set before the same single frame, so the test pins their order: the
    // purchase is paid first, then the exit question ends the frame before the clock moves.
    options()->setBuyItem(3);
    options()->setShowExit(true);
    stepFrames(1);
    EXPECT_GT(options()->getChoco(), choco);  // product 3 is a choco pack
    EXPECT_EQ(options()->getBuyItem(), -1);
    EXPECT_FALSE(options()->getShowExit());
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Exit));
    EXPECT_FLOAT_EQ(options()->getPlayTimeDayTime(), before);
}

TEST_F(FrameTest, StartSaveSavesAndClosesTheSavingPopupThenAnOpenPopupKeepsTheFieldFrozen) {
    startScene();
    // Three popups are open at once, each with its own part: the save popup is the one the frame
    // must close, the item box keeps the field frozen afterwards, and the tip has a timer that
    // shows the HUD still running.
    m_hud->showItemBoxPopup(true);
    m_hud->showPopupTip(true);
    m_hud->showSavePopup(true);
    options()->setStartSave(true);
    options()->setPlayTimeDayTime(42);
    stepFrames(1);
    EXPECT_FALSE(options()->getStartSave());
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Save));
    // The default of -1 tells a key that was not written from a saved 42. Exactly 42 also shows
    // that the clock had not advanced before the save.
    EXPECT_FLOAT_EQ(engine::Store::getInstance()->getFloatForKey("m_playTimeDayTime", -1), 42);

    // The item box is still open: HUD timers run, the clock and the field do not.
    const auto positions = heroPoses(field());
    const float tipTime = hud().getTip().getTime();
    stepFrames(30);
    // Thirty frames of 1/60 s take 0.5 s off the tip's remaining time.
    EXPECT_NEAR(hud().getTip().getTime(), tipTime - 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(options()->getPlayTimeDayTime(), 42);
    EXPECT_TRUE(samePoses(heroPoses(field()), positions));

    m_hud->getPopups().closeAll();
    stepFrames(30);
    // The same thirty frames now reach the clock: 42 + 30/60 = 42.5, with a tolerance for the
    // rounding of thirty float additions.
    EXPECT_NEAR(options()->getPlayTimeDayTime(), 42.5f, 1e-3);
    EXPECT_FALSE(samePoses(heroPoses(field()), positions));
}

TEST_F(FrameTest, OnlyBlockingPopupsFreezeTheClock) {
    using P = HudPopups;
    // Each row opens one popup and names the flag it must raise and whether it stops the clock.
    // Three rows share the flag Showing, so the traced number alone does not tell them apart.
    const struct {
        void (*show)(GameUILayer*);
        P::Flag flag;
        bool freezes;
    } cases[] = {
        {[](GameUILayer* h) { h->showExitYnPopup(true); }, P::Exit, true},
        {[](GameUILayer* h) { h->showAdYnPopup(true); }, P::Showing, true},
        {[](GameUILayer* h) { h->showPopupFaceBookLike(true, 0); }, P::FaceBookLike, true},
        {[](GameUILayer* h) { h->showPopupDownGame(true); }, P::DownGame, true},
        {[](GameUILayer* h) { h->showPopupMsgWithUpgradeTest(true); }, P::Showing, true},
        {[](GameUILayer* h) { h->shopEventPopup(true, 4); }, P::Event, true},
        {[](GameUILayer* h) { h->showItemBoxPopup(true); }, P::ItemBox, true},
        {[](GameUILayer* h) { h->showMessagePopup(true, "note"); }, P::Showing, true},
        {[](GameUILayer* h) { h->showWarnPopup(true, "short"); }, P::Warn, true},
        {[](GameUILayer* h) { h->showPopupReinforce(true); }, P::Reinforce, true},
        {[](GameUILayer* h) { h->showSavePopup(true); }, P::Save, false},
        {[](GameUILayer* h) { h->showPopupRelife(true); }, P::Relife, false},
        {[](GameUILayer* h) { h->showPopupTip(true); }, P::Tip, false},
        {[](GameUILayer* h) { GameUILayerAccess(*h).showPopupMapInfo(true); }, P::MapInfo, false},
    };
    startScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flag));
        // The rows share one scene. A blocking popup left open by an earlier row would freeze the
        // clock for a later row that expects it to run.
        m_hud->getPopups().closeAll();
        c.show(m_hud);
        EXPECT_TRUE(m_hud->getPopups().isShown(c.flag));
        EXPECT_EQ(m_hud->getPopupShowing(), c.freezes);
        const float before = options()->getPlayTimeDayTime();
        stepFrames(3);
        EXPECT_EQ(options()->getPlayTimeDayTime() == before, c.freezes);
    }
}

TEST_F(FrameTest, RefreshChocoFlagRefreshesTheStonesAndTheFrameGoesOn) {
    startScene();
    options()->setReinForece(77);  // as the host's stone reward does, behind the HUD's back
    options()->setRefreshChoco(true);
    stepFrames(1);
    EXPECT_FALSE(options()->getRefreshChoco());
    EXPECT_DOUBLE_EQ(hud().getStonePanel().getNumber()->getNum(), 77);
    // The clock has moved, so the refresh did not end the frame early as a save or an exit
    // question does.
    EXPECT_GT(options()->getPlayTimeDayTime(), 0);
}

TEST_F(FrameTest, AtNightWithoutNightWorkNothingMovesButTheNightEndsOnTime) {
    startScene();
    stepFrames(120);  // soldiers on their way
    options()->setDayType(1);
    // The night is timed from zero: at 299.9 s it still lasts, and 0.2 s more takes it past 300 s.
    options()->setPlayTimeDayTime(0);
    field().setChangeDayType();
    // Taken after the change to night, so whatever that change does to the soldiers is already
    // part of the baseline.
    const auto positions = heroPoses(field());
    const double coins = options()->getCoin();

    stepSeconds(299.9f);
    EXPECT_EQ(options()->getDayType(), 1);
    EXPECT_TRUE(samePoses(heroPoses(field()), positions));
    EXPECT_EQ(options()->getCoin(), coins);
    stepSeconds(0.2f);
    EXPECT_EQ(options()->getDayType(), 0);
    EXPECT_EQ(options()->getPlayTimeDayCnt(), 1);
    stepSeconds(10);
    EXPECT_FALSE(samePoses(heroPoses(field()), positions));
}

TEST_F(FrameTest, NightWorkKeepsTheFieldMovingAtNight) {
    startScene();
    options()->setShopContinueTime(10, 1000);
    // Read once, so that the day and the second stored for entry 10 belong to the same moment.
    const DayStamp now = currentDayStamp();
    options()->setShopContinueTime1(10, now.dayKey);
    options()->setShopContinueTime2(10, now.secondOfDay);
    options()->setDayType(1);
    field().setChangeDayType();
    EXPECT_FALSE(field().getTent()->isVisible());
    const auto positions = heroPoses(field());
    stepFrames(60);
    EXPECT_FALSE(samePoses(heroPoses(field()), positions));
}

TEST_F(FrameTest, TheFrameThatEndsTheCampaignStillRunsThenNothingDoes) {
    startScene();
    options()->setMovingSizeCur(options()->getMovingSizeMax());
    const float before = options()->getPlayTimeDayTime();
    stepFrames(1);
    EXPECT_TRUE(field().isEnded());
    EXPECT_TRUE(m_hud->isEnding());
    // Kept as a pointer for the comparison at the end: a second start of the ending would show up
    // as a different effect object.
    const engine::Sprite* effect = hud().getEnding().getEffect();
    EXPECT_NE(effect, nullptr);
    EXPECT_GT(options()->getPlayTimeDayTime(), before);

    const float atEnd = options()->getPlayTimeDayTime();
    const auto positions = heroPoses(field());
    stepFrames(30);
    EXPECT_FLOAT_EQ(options()->getPlayTimeDayTime(), atEnd);
    EXPECT_TRUE(samePoses(heroPoses(field()), positions));
    EXPECT_EQ(hud().getEnding().getEffect(), effect);  // one ending effect, still playing
}

TEST_F(FrameTest, RemovingByTypeKeepsTheOrderOfTheRest) {
    startScene();
    // The field starts with types 0 0 0 1 1, so these two make it 0 0 0 1 1 4 0. Type 0 then
    // stands at both ends, and removing it must leave 1 1 4.
    m_field->setMakeGameHero(4);
    m_field->setMakeGameHero(0);
    std::vector<Hero*> expected;
    for (Hero* hero : field().getHeroes()) {
        if (hero->getType() != 0) expected.push_back(hero);
    }
    const size_t childrenBefore = m_field->getChildrenCount();
    m_field->removeHeroByType(0);
    EXPECT_EQ(field().getHeroes(), expected);
    // The removed soldiers must leave the scene tree too, not just the field's list.
    EXPECT_LT(m_field->getChildrenCount(), childrenBefore);
    m_field->removeAllSp();
    EXPECT_TRUE(field().getHeroes().empty());
}

TEST_F(FrameTest, HealingAllFillsEveryHp) {
    startScene();
    // One point keeps them alive, since the soldier pass removes those at zero.
    for (Hero* hero : field().getHeroes()) hero->setHP(1);
    m_field->setHeroHealingAll();
    for (const Hero* hero : field().getHeroes()) EXPECT_FLOAT_EQ(hero->getHP(), hero->getHPMax());
}
