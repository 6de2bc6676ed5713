// Escape on the game scene (the popup on top closes by its own close or "no" button; with none up
// the exit question opens) and what the buttons without a desktop service say instead.
#include "PopupFixture.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "hud/PopupLinks.h"
#include "platform/HostCallbacks.h"
#include "text/HostMessages.h"

namespace {

std::string hostText(HostMsg::Index index) { return ResourceMap::getInstance()->getHostMsg(index); }

}  // namespace

class EscapeAndAnswersTest : public PopupFixture {
protected:
    void escape() {
        HostCallbacks::escapeKey();
        stepFrames(1);
    }
    void pressInPause(int button) {
        m_touch.tap({1102, 690});  // the pause button
        ASSERT_TRUE(hud().getPause().isUp());
        m_touch.tap(PopupPause::buttonPosition(button));
    }
    // The message box's text, or "" when no message is up.
    std::string message() const {
        return hud().getNotes().up() == &hud().getNotes().message() ? hud().getNotes().getText()->getString() : "";
    }
};

TEST_F(EscapeAndAnswersTest, EscapeClosesThePopupOnTopElseAsksWhetherToQuit) {
    startScene();
    struct Case {
        const char* name;
        std::function<void()> open;
        HudPopups::Flag flag;
        bool closes;  // false: the popup has no close or "no" button and stays
    };
    const Case cases[] = {
        {"pause", [&] { m_hud->showResumePopup(true); }, HudPopups::Showing, true},
        {"message", [&] { m_hud->showMessagePopup(true, "hello"); }, HudPopups::Showing, true},
        {"warning", [&] { m_hud->showWarnPopup(true, "careful"); }, HudPopups::Warn, true},
        {"item box", [&] { m_hud->showItemBoxPopup(true); }, HudPopups::ItemBox, true},
        {"route map", [&] { hud().showPopupMapInfo(true); }, HudPopups::MapInfo, true},
        {"cross-promotion list", [&] { m_hud->showPopupTradewind(true); }, HudPopups::Tradewind, true},
        {"start over", [&] { hud().showPopupInit(true); }, HudPopups::Init, true},
        {"exit question", [&] { m_hud->showExitYnPopup(true); }, HudPopups::Exit, true},
        {"saving", [&] { m_hud->showSavePopup(true); }, HudPopups::Save, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_TRUE(m_hud->getPopups().isShown(c.flag));
        escape();
        EXPECT_EQ(m_hud->getPopups().isShown(c.flag), !c.closes);
        EXPECT_EQ(m_hud->getPopups().isShown(HudPopups::Exit), false);
        m_hud->getPopups().closeAll();
    }

    // Two popups: only the one opened last closes.
    m_hud->showItemBoxPopup(true);
    m_hud->showWarnPopup(true, "careful");
    escape();
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Warn));
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::ItemBox));
    escape();
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::ItemBox));

    // Nothing up: the exit question, whose "no" Escape presses next.
    escape();
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Exit));
    escape();
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Exit));
    EXPECT_FALSE(engine::Director::getInstance()->isEnding());
}

TEST_F(EscapeAndAnswersTest, AnEscapeNoSceneAnswersLapses) {
    engine::Director::getInstance()->runWithScene(engine::Scene::create());  // answers no Escape
    HostCallbacks::escapeKey();
    stepFrames(3);
    startScene();
    m_hud->showMessagePopup(true, "hello");
    stepFrames(2);
    EXPECT_TRUE(hud().getNotes().message().isUp());
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Exit));
}

TEST_F(EscapeAndAnswersTest, ButtonsWithoutADesktopServiceSaySo) {
    startScene();
    const std::string opening = hostText(HostMsg::OpeningPage);
    const std::string prefix = opening.substr(0, opening.find("%s"));
    struct Case {
        int button;
        std::string message;
    };
    const Case cases[] = {
        {PopupPause::Rank, hostText(HostMsg::Leaderboard)},
        {PopupPause::Achievements, hostText(HostMsg::NoMedals)},
        {PopupPause::Social, prefix + PopupLinks::kSocialPage},
        {PopupPause::Review, prefix + PopupLinks::kStorePage},
        {PopupPause::Save, hostText(HostMsg::GameSaved)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        pressInPause(c.button);
        EXPECT_FALSE(hud().getPause().isUp());
        EXPECT_EQ(message(), c.message);
        m_hud->getPopups().closeAll();
    }
    // The save itself ran on the next frame.
    EXPECT_GT(engine::Store::getInstance()->getIntegerForKey("saved", 0), 0);

    // Where no browser can be started, the message says that, with the address.
    engine::setUrlOpenerCommand("/nonexistent/opener");
    pressInPause(PopupPause::Social);
    EXPECT_EQ(message(), HostMsg::withText(HostMsg::NoBrowser, PopupLinks::kSocialPage));
}

TEST_F(EscapeAndAnswersTest, MedalsListsTheAchievementsUnlockedSoFar) {
    options()->setAchieveMent(2, 1);
    options()->setAchieveMent(7, 1);
    startScene();
    pressInPause(PopupPause::Achievements);
    ASSERT_NE(hud().getNotes().getTitle(), nullptr);
    EXPECT_EQ(hud().getNotes().getTitle()->getString(), hostText(HostMsg::MedalsTitle));
    EXPECT_EQ(message(), "500 t of snow · A hundred days");
    for (int i = 0; i < UserOptions::kAchievements; ++i) options()->setAchieveMent(i, 1);
    const int all[UserOptions::kAchievements] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const std::string list = HostMsg::medalsList(all, UserOptions::kAchievements);
    EXPECT_EQ(list.rfind("Jail regular · Hospital regular", 0), 0u);
    EXPECT_EQ(list.substr(list.size() - std::string("Lightning campaign").size()), "Lightning campaign");
}
