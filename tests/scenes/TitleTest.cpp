/*
 * Runs the title as the Director's running scene, feeds it touches, the Escape key and server
 * replies, and checks popups, scene changes and stored values. runTitle() starts a title and waits
 * for it to settle; touch() plays a press and a release. Several tests reset the Director and run
 * the title again to stand for a new start of the game: the store keeps its values across the
 * reset, and the once-only rewards are checked against that. Other tests measure wrapped text to
 * show that labels keep clear of their neighbours and stay on the screen.
 */
#include <filesystem>

#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/Renderer.h"
#include "support/LogCapture.h"
#include "scenes/NetworkSceneFixture.h"
#include "scenes/SceneFanPage.h"
#include "scenes/SceneIntro.h"
#include "scenes/SceneMainTitle.h"
#include "platform/GameStateLock.h"
#include "platform/HostCallbacks.h"
#include "engine/render/MenuItem.h"
#include "engine/render/TextField.h"
#include "world/GameLayer.h"

class TitleTest : public NetworkSceneFixture {
protected:
    // The title as the running scene.
    SceneMainTitle* runTitle() {
        engine::Director::getInstance()->runWithScene(SceneMainTitle::scene());
        stepFrames(1);
        settle();
        return runningLayer<SceneMainTitle>();
    }
    // Both phases carry the touch id 1 and each gets its own frame, so the press is handled before
    // the release is queued.
    void touch(engine::Vec2 at) {
        engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, 1, at);
        stepFrames(1);
        engine::Director::getInstance()->queueTouch(engine::TouchPhase::Ended, 1, at);
        stepFrames(1);
    }
};

TEST_F(TitleTest, TheSplashLeadsToTheTitleOnce) {
    // Starts at 1 so that the check for 0 below proves the splash cleared it.
    options()->setIntroFlag(1);
    engine::Director::getInstance()->runWithScene(SceneFanPage::scene());
    stepFrames(1);
    auto* splash = runningLayer<SceneFanPage>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(options()->getIntroFlag(), 0);
    // One frame has run already: the splash has to be up still after 59 frames and gone by 63.
    stepFrames(58);
    EXPECT_FALSE(splash->isDone());
    stepFrames(4);
    ASSERT_NE(runningLayer<SceneMainTitle>(), nullptr);
    engine::Scene* title = engine::Director::getInstance()->getRunningScene();
    // A second change to the title within these frames would show up as a different scene pointer.
    stepFrames(120);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), title);
}

// The splash's red warning line and the notice under it, in each text language: the notice's
// wrapped lines start below the warning's line and end on the screen.
TEST_F(TitleTest, TheSplashNoticeStaysUnderItsWarningInEveryLanguage) {
    for (const char* lang : {"en", "ko", "ja"}) {
        SCOPED_TRACE(lang);
        engine::Director::getInstance()->reset();
        engine::setLanguageOverride(lang);
        // Created after the override, so that the labels are built under the language being tried.
        engine::Director::getInstance()->runWithScene(SceneFanPage::scene());
        stepFrames(1);
        auto* splash = runningLayer<SceneFanPage>();
        ASSERT_NE(splash, nullptr);
        engine::Label* warning = nullptr;
        engine::Label* notice = nullptr;
        for (const auto& child : splash->getChildren()) {
            // The labels are told apart by colour alone: pure red is the warning and any other
            // label counts as the notice. With a third label in the splash, the last one found
            // would be measured.
            auto* label = dynamic_cast<engine::Label*>(child.get());
            if (!label) continue;
            (label->getColor() == engine::Color3B{255, 0, 0} ? warning : notice) = label;
        }
        ASSERT_NE(warning, nullptr);
        ASSERT_NE(notice, nullptr);
        // Each text's own height when wrapped at its box's width.
        auto wrappedHeight = [](const engine::Label* label) {
            // With a height of 0 only the width is bound, so the content size tells how tall the
            // wrapped lines get. A label that cannot be made gives 0, which the checks on the
            // heights below catch.
            auto measured = engine::Label::create(label->getString(), label->getFontName(), label->getFontSize(),
                                                  {label->getDimensions().width, 0}, engine::TextHAlignment::Center);
            return measured ? measured->getContentSize().height : 0.0f;
        };
        const float warningHeight = wrappedHeight(warning), noticeHeight = wrappedHeight(notice);
        ASSERT_GT(warningHeight, 0);
        ASSERT_GT(noticeHeight, 2 * warningHeight);  // the notice wraps to several lines
        ASSERT_EQ(warning->getVerticalAlignment(), engine::TextVAlignment::Center);
        // A position is the centre of its box and y grows upward, so centred text ends half its
        // height below it: at y 600 with a height of 40 the warning ends at 580.
        const float warningBottom = warning->getPosition().y - warningHeight / 2;
        // Where the notice's first line starts, as its box and alignment place it.
        const float boxHalf = notice->getDimensions().height / 2, y = notice->getPosition().y;
        // Starts from top alignment and corrects it for the other two. With y 300, a box 200 high
        // and text 120 high, the first line starts at 400 for top, 360 for centre and 320 for
        // bottom.
        float noticeTop = y + boxHalf;
        if (notice->getVerticalAlignment() == engine::TextVAlignment::Center) noticeTop = y + noticeHeight / 2;
        if (notice->getVerticalAlignment() == engine::TextVAlignment::Bottom) noticeTop = y - boxHalf + noticeHeight;
        EXPECT_LE(noticeTop, warningBottom);
        EXPECT_LE(noticeHeight, notice->getDimensions().height);
        EXPECT_GE(noticeTop - noticeHeight, 0);
        EXPECT_LE(warning->getPosition().y + warningHeight / 2, 720);
    }
}

TEST_F(TitleTest, DailyBonusOncePerDayAndNeverBeforeTheFirstSave) {
    // Before the first save the bonus is neither paid nor noted: dailyBonus stays 0, so the first
    // start after a save can still pay it.
    runTitle();
    EXPECT_EQ(store()->getDoubleForKey("m_choco", 0), 0);  // "saved" is 0
    EXPECT_EQ(store()->getIntegerForKey("dailyBonus", 0), 0);

    engine::Director::getInstance()->reset();
    store()->setIntegerForKey("saved", 1);
    SceneMainTitle* title = runTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isBonusPopupShown());
    EXPECT_EQ(store()->getDoubleForKey("m_choco", 0), 20);

    engine::Director::getInstance()->reset();
    EXPECT_FALSE(runTitle()->isBonusPopupShown());
    EXPECT_EQ(store()->getDoubleForKey("m_choco", 0), 20);

    // The amounts are running totals: 20 after the first bonus, still 20 at the next start on that
    // day, and 40 once the day has moved.
    engine::Director::getInstance()->reset();
    setDay(11);
    EXPECT_TRUE(runTitle()->isBonusPopupShown());
    EXPECT_EQ(store()->getDoubleForKey("m_choco", 0), 40);
}

TEST_F(TitleTest, ATouchUnderAPopupDoesNotStartTheGame) {
    SceneMainTitle* title = runTitle();
    ASSERT_NE(title, nullptr);
    touch({592, 70});  // the coupon button takes its touch
    EXPECT_TRUE(title->isCuponPopupShown());
    EXPECT_FALSE(title->isSceneChanging());
    // With nothing open a touch at this spot starts the game, as the same touch further down
    // shows, so only the popup can be holding it back here.
    touch({300, 300});
    EXPECT_FALSE(title->isSceneChanging());
    // The coupon popup is closed before the message opens, so that each is shown to block the
    // touch by itself.
    title->showCuponPopup(false);
    title->showMsgPopup(true, "note");
    touch({300, 300});
    EXPECT_FALSE(title->isSceneChanging());
    title->callBackCloseMsgPopup(nullptr);

    // The first start shows the story pages, later starts the field.
    touch({300, 300});
    EXPECT_TRUE(title->isSceneChanging());
    // The change of scene is spread over frames; the new layer is looked for once it has had time
    // to finish.
    stepFrames(40);
    EXPECT_NE(runningLayer<SceneIntro>(), nullptr);
    EXPECT_EQ(store()->getIntegerForKey("show_intro", 0), 1);
    EXPECT_EQ(store()->getIntegerForKey("saved", 0), 1);  // the state was loaded

    engine::Director::getInstance()->reset();
    title = runTitle();
    ASSERT_TRUE(title->isBonusPopupShown());  // the state has been saved once now
    touch({300, 300});
    EXPECT_FALSE(title->isSceneChanging());
    // The bonus popup has a closing callback of its own. With it gone the touch goes through, and
    // since show_intro is 1 by now it leads to the field.
    title->callBackPopupExit(nullptr);
    touch({300, 300});
    stepFrames(40);
    EXPECT_NE(runningLayer<GameLayer>(), nullptr);
}

TEST_F(TitleTest, ShareRewardOnceWithTheSceneSavedAsPicture) {
    engine::Renderer::Options target;
    target.headless = true;
    // Saving the scene as a picture needs a renderer; headless provides one without a window.
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::create(target);
    ASSERT_TRUE(renderer);
    engine::Director::getInstance()->setRenderer(renderer.get());
    SceneMainTitle* title = runTitle();
    ASSERT_TRUE(title->isShareOffered());
    title->callBackRecommand(nullptr);
    EXPECT_FALSE(title->isShareOffered());
    EXPECT_EQ(store()->getIntegerForKey("recommand", 0), 1);
    EXPECT_EQ(store()->getDoubleForKey("m_choco", 0), 30);
    // file_size() throws when the file is missing, and the lower bound rules out an empty one
    // without tying the test to what the picture shows.
    EXPECT_GT(std::filesystem::file_size(engine::writablePath() + "imageNameToSave.png"), 1000u);
    // The desktop has no system share: the message says where the picture is.
    EXPECT_TRUE(title->isMsgPopupShown());
    EXPECT_EQ(title->getMsgText(), "사진을 저장했습니다:\n" + engine::writablePath() + "\nimageNameToSave.png");
    // The Director was given a bare pointer while the test owns the renderer, so the pointer is
    // cleared before the renderer is destroyed at the end of the test.
    engine::Director::getInstance()->setRenderer(nullptr);

    engine::Director::getInstance()->reset();
    // The stored recommand value outlasts the reset and keeps the offer away at the next start.
    EXPECT_FALSE(runTitle()->isShareOffered());
}

// The share offer's text, in each language of its own, stands beside the button's picture: its
// box starts right of the picture, stays on the screen, and the wrapped text fits the box.
TEST_F(TitleTest, TheShareOfferTextStandsBesideItsButton) {
    for (const char* lang : {"en", "ko", "ja", "zh"}) {
        SCOPED_TRACE(lang);
        engine::Director::getInstance()->reset();
        engine::setLanguageOverride(lang);
        SceneMainTitle* title = runTitle();
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(title->isShareOffered());
        engine::Menu* button = title->getShareButton();
        engine::Label* label = title->getShareLabel();
        ASSERT_NE(button, nullptr);
        ASSERT_NE(label, nullptr);
        // The code below takes the first child for the button's picture, which holds only while
        // the menu has a single item.
        ASSERT_EQ(button->getChildrenCount(), 1u);
        const engine::Node* picture = button->getChildren().front().get();
        // Positions are centres, so an edge lies half a width away: a picture at x 600 that is 80
        // wide ends at 640, and the text's box may not start before that.
        const float pictureRight = picture->getPosition().x + picture->getContentSize().width / 2;
        EXPECT_GT(picture->getContentSize().width, 0);
        const engine::Size box = label->getDimensions();
        const float boxLeft = label->getPosition().x - box.width / 2;
        EXPECT_GE(boxLeft, pictureRight);
        EXPECT_LE(boxLeft + box.width, 1184);
        EXPECT_FLOAT_EQ(label->getPosition().y, picture->getPosition().y);
        // Measured without a height limit at the box's width, the text shows the height it needs,
        // which the fixed box has to cover.
        auto measured = engine::Label::create(label->getString(), label->getFontName(), label->getFontSize(),
                                              {box.width, 0}, engine::TextHAlignment::Center);
        ASSERT_TRUE(measured);
        EXPECT_LE(measured->getContentSize().height, box.height);
    }
}

TEST_F(TitleTest, InstallRewardsPayTwentyFiveChocoPerHundredPoints) {
    // Only full hundreds count: 250 points hold two of them, which pays 50, where a plain
    // proportion would give 62.5.
    startServer({{"add-app", "alphaapp001", "Alpha", "re0.png", "https://example.org/alpha"},
                 {"install", kDeviceKey, "9hpzwdtmcxa", "alphaapp001", "--points", "250"}});
    runTitle();
    EXPECT_EQ(store()->getDoubleForKey("m_choco", 0), 50);
    engine::Director::getInstance()->reset();
    runTitle();  // the points were cleared once paid
    EXPECT_EQ(store()->getDoubleForKey("m_choco", 0), 50);
}

TEST_F(TitleTest, RewardPointsArePlainWholeNumbersUpToAMillion) {
    struct Case {
        const char* points;
        double choco;
    };
    // Only digits are taken, leading zeros included: 0400 is 400 points, four hundreds, so 100.
    // Any sign, space, point, exponent or hex prefix voids the whole value, so 400.0 does not pay
    // as 400. The limit itself is still good: 1000000 pays 250000 and 1000001 pays nothing.
    const Case cases[] = {
        {"nan", 0},      {"inf", 0},       {"1e400", 0},    {"-500", 0},   {"12abc", 0},      {"", 0},
        {"1e3", 0},      {"+400", 0},      {" 400", 0},     {"4 00", 0},   {"400.0", 0},      {"0x190", 0},
        {"1000001", 0},  {"1000000000", 0}, {"99999999999999999999", 0},   {"400", 100},      {"0400", 100},
        {"1000000", 250000},
    };
    std::string points;
    // The reward check alone gets the points, behind a status of 1 and a bar; other pages get a
    // bare 1. The reference lets each case set its points before the title is started.
    HttpTestServer peer([&points](const HttpTestServer::Request& r) {
        return HttpTestServer::reply(200, r.target == "/Client/RewardCheck.aspx" ? "1|" + points : "1");
    });
    pointAt(peer.port(), HttpTestServer::unusedPort());
    for (const Case& c : cases) {
        points = c.points;
        // Back to 0, so that a case is compared with its own reward and not with the sum so far.
        store()->setDoubleForKey("m_choco", 0);
        engine::Director::getInstance()->reset();
        runTitle();
        EXPECT_EQ(store()->getDoubleForKey("m_choco", 0), c.choco) << c.points;
    }
}

TEST_F(TitleTest, TheTitleIsFreedOnceItIsGoneAndItsRepliesAreIn) {
    LogCapture log;
    SceneMainTitle* title = runTitle();
    // Both popups are open when the Director is reset, so one that kept its title alive would
    // leave the destructor's log line out.
    title->callBackShowCupon(nullptr);
    title->showMsgPopup(true, "note");
    engine::Director::getInstance()->reset();
    // Replies still on their way may keep the title alive, so they are let in before the count.
    // The title pointer must not be used from the reset on.
    settle();
    EXPECT_EQ(log.countContaining("====== ~SceneMainTitle()"), 1);
}

TEST_F(TitleTest, EscapeClosesTheTitlesPopupsElseAsksThenQuits) {
    SceneMainTitle* title = runTitle();
    // Escape enters through the host's callback and is acted on in the game frame that follows.
    const auto escape = [] {
        HostCallbacks::escapeKey();
        stepGameFrame(kDt);
    };
    escape();
    ASSERT_TRUE(title->isExitPopupShown());
    EXPECT_FALSE(engine::Director::getInstance()->isEnding());
    escape();  // "no"
    EXPECT_FALSE(title->isExitPopupShown());

    title->showMsgPopup(true, "hello");
    escape();  // its OK closes it, and nothing else opens
    EXPECT_FALSE(title->isMsgPopupShown());
    EXPECT_FALSE(title->isExitPopupShown());

    title->callBackShowCupon(nullptr);
    escape();
    EXPECT_FALSE(title->isCuponPopupShown());
    EXPECT_FALSE(title->isExitPopupShown());

    escape();
    ASSERT_TRUE(title->isExitPopupShown());
    const engine::MenuItemImage* yes = nullptr;
    // The popup gives out only its cancel item, so "yes" is found as the menu's other child. This
    // relies on the menu holding just these two.
    for (const auto& item : title->getExitPopup().getMenu()->getChildren()) {
        if (item.get() != title->getExitPopup().getCancel())
            yes = dynamic_cast<const engine::MenuItemImage*>(item.get());
    }
    ASSERT_NE(yes, nullptr);
    touch(yes->getPosition());
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
    EXPECT_NE(runningLayer<SceneMainTitle>(), nullptr);  // the game never started
}

// The coupon popup's cancel: its close button, Escape and a tap outside it close it, send
// nothing and do not start the game; the heal button's popup names its kind.
TEST_F(TitleTest, TheCouponPopupCanBeCancelledAndNamesItsKind) {
    HttpTestServer peer([](const HttpTestServer::Request&) { return HttpTestServer::reply(200, "0"); });
    pointAt(HttpTestServer::unusedPort(), peer.port());
    SceneMainTitle* title = runTitle();
    // The three ways out, each run against a popup opened afresh by the loop.
    const std::function<void()> cancels[] = {
        [&] { touch(title->getCuponPopup().getCancel()->getPosition()); },
        [] {
            HostCallbacks::escapeKey();
            stepGameFrame(kDt);
        },
        [&] { touch({300, 650}); },
    };
    for (size_t i = 0; i < std::size(cancels); ++i) {
        SCOPED_TRACE(i);
        const auto& cancel = cancels[i];
        title->callBackShowHealCupon(nullptr);
        ASSERT_TRUE(title->isCuponPopupShown());
        ASSERT_NE(title->getCuponCaption(), nullptr);
        EXPECT_EQ(title->getCuponCaption()->getString(), "치료 쿠폰");
        // With a code typed in, a cancel that submitted it would leave a request at the peer.
        title->getCuponField()->insertText("HEAL0001");
        cancel();
        EXPECT_FALSE(title->isCuponPopupShown());
        EXPECT_FALSE(title->isSceneChanging());
        EXPECT_EQ(title->getCuponCaption(), nullptr);
    }
    // Requests are looked at only after settle(), so that one sent late would be seen too.
    settle();
    EXPECT_TRUE(peer.requests().empty());
    title->callBackShowCupon(nullptr);
    EXPECT_EQ(title->getCuponCaption()->getString(), "쿠폰");
    // Unlike {300, 650}, which lies outside the box and closes the popup.
    touch({592, 470});  // inside the box: the popup stays
    EXPECT_TRUE(title->isCuponPopupShown());
}
