// The popup pattern: which flags freeze the field, a second show, hiding, the shared place of the
// message, warning, notice and pause menu, the save popup's hand-off and the exit question.
#include "PopupFixture.h"
#include "engine/store/Store.h"

class PopupPatternTest : public PopupFixture {};

TEST_F(PopupPatternTest, EachPopupRaisesItsFlagFreezesAsTheTableSaysAndLeavesNothingBehind) {
    using P = HudPopups;
    const struct {
        const char* name;
        void (*show)(GameUILayer*, bool);
        P::Flag flag;
        bool counted;
        bool secondShowIgnored;
    } cases[] = {
        {"message", [](GameUILayer* h, bool s) { h->showMessagePopup(s, "A long day ends."); }, P::Showing, true, true},
        {"titled message", [](GameUILayer* h, bool s) { h->showMessagePopupWithPosAndTitle(s, "Day 3", "Snow.", {592, 456}); },
         P::Showing, true, true},
        {"warning", [](GameUILayer* h, bool s) { h->showWarnPopup(s, "Not enough stones."); }, P::Warn, true, true},
        {"notice", [](GameUILayer* h, bool s) { h->showNoticePopup(s, "Bought!"); }, P::Showing, true, true},
        {"pause", [](GameUILayer* h, bool s) { h->showResumePopup(s); }, P::Showing, true, true},
        {"night question", [](GameUILayer* h, bool s) { h->showAdYnPopup(s); }, P::Showing, true, false},
        {"exit", [](GameUILayer* h, bool s) { h->showExitYnPopup(s); }, P::Exit, true, true},
        {"review", [](GameUILayer* h, bool s) { h->showPopupFaceBookLike(s, 1); }, P::FaceBookLike, true, true},
        {"start over", [](GameUILayer* h, bool s) { GameUILayerAccess(*h).showPopupInit(s); }, P::Init, true, true},
        {"other game", [](GameUILayer* h, bool s) { h->showPopupDownGame(s); }, P::DownGame, true, true},
        {"plus packs", [](GameUILayer* h, bool s) { h->showPopupPlusPack(s); }, P::PlusPack, true, true},
        {"reinforcement", [](GameUILayer* h, bool s) { h->showPopupReinforce(s); }, P::Reinforce, true, true},
        {"save", [](GameUILayer* h, bool s) { h->showSavePopup(s); }, P::Save, false, false},
        {"revive", [](GameUILayer* h, bool s) { h->showPopupRelife(s); }, P::Relife, false, true},
        {"tip", [](GameUILayer* h, bool s) { h->showPopupTip(s); }, P::Tip, false, true},
    };
    startScene();
    const size_t bare = hudNodes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(m_hud, true);
        ASSERT_NE(popup(c.flag), nullptr);
        EXPECT_TRUE(m_hud->getPopups().isShown(c.flag));
        EXPECT_EQ(m_hud->getPopupShowing(), c.counted);
        const size_t up = hudNodes();
        EXPECT_GT(up, bare);
        constexpr int kMark = 4242;
        popup(c.flag)->getNodes().front()->setTag(kMark);
        // A second show is ignored (same nodes) or builds the popup anew, never twice over.
        c.show(m_hud, true);
        EXPECT_EQ(hudNodes(), up);
        EXPECT_EQ(popup(c.flag)->getNodes().front()->getTag() == kMark, c.secondShowIgnored);
        // The field stands still under a counted popup and runs on under the others.
        const float before = options()->getPlayTimeDayTime();
        stepFrames(2);
        EXPECT_EQ(options()->getPlayTimeDayTime() == before, c.counted);
        c.show(m_hud, false);
        EXPECT_FALSE(m_hud->getPopups().isShown(c.flag));
        EXPECT_FALSE(m_hud->getPopupShowing());
        EXPECT_EQ(hudNodes(), bare);
    }
}

TEST_F(PopupPatternTest, MessageWarningNoticeAndPauseShareOnePlace) {
    startScene();
    m_hud->showResumePopup(true);
    // The message waits for the pause menu's flag: it is not shown over it.
    m_hud->showMessagePopup(true, "later");
    EXPECT_EQ(hud().getNotes().getText(), nullptr);
    EXPECT_TRUE(hud().getPause().isUp());
    // A warning takes the place of the pause menu, whose flag goes down with it.
    m_hud->showWarnPopup(true, "Not enough choco pies.");
    EXPECT_FALSE(hud().getPause().isUp());
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Showing));
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Warn));
    // A flag two popups hold stays up while one of them is: the night question outlives a message.
    m_hud->showWarnPopup(false, "");
    m_hud->showMessagePopup(true, "A long day ends.");
    m_hud->showAdYnPopup(true);
    m_touch.tap({592, 375});  // the message's close button
    EXPECT_EQ(hud().getNotes().getText(), nullptr);
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Showing));
    EXPECT_TRUE(m_hud->getPopupShowing());
}

TEST_F(PopupPatternTest, TheFrameLoopSavesAndHidesTheSavePopup) {
    startScene();
    options()->setCoin(4321);
    m_hud->showResumePopup(true);
    m_hud->showSavePopup(true);
    options()->setStartSave(true);
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Save));
    stepFrames(1);
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Save));
    EXPECT_EQ(popup(HudPopups::Save), nullptr);
    EXPECT_FALSE(options()->getStartSave());
    EXPECT_EQ(engine::Store::getInstance()->getDoubleForKey("m_coin", -1), 4321);
    // The pause menu's save button does the same through a tap.
    options()->setCoin(999);
    m_touch.tap(PopupPause::buttonPosition(PopupPause::Save));
    EXPECT_FALSE(hud().getPause().isUp());
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Save));
    EXPECT_EQ(engine::Store::getInstance()->getDoubleForKey("m_coin", -1), 999);
}

TEST_F(PopupPatternTest, TheExitQuestionSavesThenQuitsOrStays) {
    startScene();
    options()->setShowExit(true);  // the host's back key
    stepFrames(1);
    ASSERT_TRUE(m_hud->getPopups().isShown(HudPopups::Exit));
    EXPECT_TRUE(m_hud->getPopupShowing());
    m_touch.tap({682, 281});  // no
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Exit));
    EXPECT_FALSE(engine::Director::getInstance()->isEnding());

    options()->setCoin(5555);
    options()->setShowExit(true);
    stepFrames(1);
    m_touch.tap({502, 281});  // yes
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
    EXPECT_EQ(engine::Store::getInstance()->getDoubleForKey("m_coin", -1), 5555);
    EXPECT_EQ(field().getHeroCnt(), 0);
}

TEST(PopupFlags, EveryFlagFreezesTheFieldOrNotAsItsPopupDoes) {
    using P = HudPopups;
    const struct {
        P::Flag flag;
        bool counted;
    } flags[] = {
        {P::Showing, true},     {P::Event, true},    {P::Scenario, true},   {P::Warn, true},
        {P::Exit, true},        {P::Tradewind, true}, {P::UpgradeTest, true}, {P::Roulette, true},
        {P::BonusChoco, true},  {P::FaceBookLike, true}, {P::Init, true},   {P::Special, true},
        {P::PlusPack, true},    {P::Reinforce, true}, {P::ItemBox, true},   {P::DownGame, true},
        {P::MapInfo, false},    {P::Relife, false},  {P::Tip, false},       {P::Save, false},
    };
    ASSERT_EQ(std::size(flags), static_cast<size_t>(P::kFlagCount));
    for (const auto& f : flags) {
        HudPopups popups;
        popups.set(f.flag, true);
        EXPECT_EQ(popups.anyBlocking(), f.counted) << f.flag;
        popups.closeAll();
        EXPECT_FALSE(popups.isShown(f.flag));
    }
}
