// Every popup of the game scene, in each text language, read by the layout check.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "hud/HudPopupKinds.h"
#include "layout/LayoutFixture.h"
#include "platform/DesktopHost.h"
#include "support/HttpTestServer.h"
#include "hud/CrossPromotionPopup.h"
#include "text/IdleTalk.h"
#include "units/Hero.h"
#include "world/SpecialSlots.h"

using LayoutPopups = LayoutFixture;

// Each kind gets its own fresh store and scene, so no popup or state left by the one before can
// show up in the picture.
TEST_P(LayoutPopups, EveryPopupReads) {
    for (const HudPopupKind& p : hudPopupKinds()) {
        SCOPED_TRACE(p.name);
        restart();
        startDrawnScene();
        p.show(m_hud, m_menu);
        expectReadable(p.name);
    }
}

TEST_P(LayoutPopups, EveryDayEventReads) {
    for (int kind = 0; kind <= 6; ++kind) {
        restart();
        startDrawnScene();
        m_hud->shopEventPopup(true, kind);
        // Without this, an event that failed to open would leave the plain field to be read, and
        // the test could pass without seeing the popup.
        ASSERT_TRUE(m_hud->getPopups().isShown(HudPopups::Event)) << kind;
        expectReadable("event-" + std::to_string(kind));
    }
}

TEST_P(LayoutPopups, TheEndOfTheRouteReads) {
    // An empty scene stands in for the real ending. The maker is static and outlives this test's
    // scene, so it is cleared again at the end.
    HudEnding::setEndingSceneMaker([] { return engine::Scene::create(); });
    startDrawnScene();
    // Puts the distance travelled at its maximum; the second of stepping that follows lets the
    // running game notice it and begin the ending.
    options()->setMovingSizeCur(options()->getMovingSizeMax());
    stepSeconds(1);
    ASSERT_TRUE(m_hud->isEnding());
    expectReadable("route-end");
    HudEnding::setEndingSceneMaker(nullptr);
}

TEST_P(LayoutPopups, TheFieldAtDayAndAtNightReads) {
    startDrawnScene();
    expectReadable("field-day");
    for (int day : {3, 8}) {
        restart();
        // Set after restart(), which makes the store fresh, and before the scene starts, so that
        // the scene is built for this day.
        options()->setPlayTimeDayCnt(day);
        startDrawnScene();
        stepSeconds(2);
        expectReadable("field-day-" + std::to_string(day));
    }
}

// GoogleTest applies this to the whole suite, so the tests defined below it also run once per
// language.
LAYOUT_LANGUAGES(LayoutPopups);

// Every idle-talk line of the soldiers on the field, in its bubble above a soldier.
TEST_P(LayoutPopups, TheSoldiersTalkReads) {
    startDrawnScene();
    const std::vector<Hero*> heroes = field().getHeroes();
    ASSERT_FALSE(heroes.empty());
    // Clears bubbles that are already up, so the one under test is not read together with another
    // soldier's.
    for (Hero* hero : heroes) hero->hideTalk();
    Hero* hero = heroes.front();
    hero->setPosition({600, 420});  // the bubble clear of the tab buttons
    for (int type = 0; type < 6; ++type) {
        // The fixture has set the language override by now, so the lines come in the language
        // under test.
        const IdleTalkList talk = idleTalkFor(engine::currentLanguage(), type);
        for (int i = 0; i < talk.count; ++i) {
            SCOPED_TRACE(talk.lines[i]);
            hero->showTalkMessage(talk.lines[i]);
            expectReadable("talk-" + std::to_string(type) + "-" + std::to_string(i));
        }
    }
}

// The cross-promotion list as a local server fills it with the longest texts the network may
// send: a title that wraps and a description of 300 bytes.
TEST_P(LayoutPopups, TheCrossPromotionListReads) {
    const std::string language = GetParam();
    const std::string sentence = language == "ko"   ? "눈길을 뚫고 병사들을 먹이고 밤을 지켜라. "
                                 : language == "ja" ? "道を掘り、部隊を養い、夜を守れ。"
                                                    : "Dig the road, feed the squad, hold the night. ";
    // Whole sentences only, so no multi-byte character is split; dots fill the rest. The English
    // sentence has 46 bytes: six make 276, a seventh would pass 300, and 24 dots are added.
    std::string description;
    while (description.size() + sentence.size() <= 300) description += sentence;
    description.resize(300, '.');
    // Three entries, the count awaited below: the first has the long title and description, the
    // last an empty description.
    const std::string list = "1|Snow Patrol: The Long Winter Road Home&alphaapp001&re0.png&" + description +
                             "|Choco Rush&betaapp0002&fri_0.png&Race for chocolate pies|Ice Fort&gammaapp003&X_0.png&";
    // The handler holds the list by reference; the list is declared first and so outlives the
    // server. Icons get a 404, and any other request gets the list.
    HttpTestServer server([&](const HttpTestServer::Request& request) {
        return request.target.find(".png") == std::string::npos ? HttpTestServer::reply(200, list)
                                                                 : HttpTestServer::reply(404, "");
    });
    DesktopSettings settings;
    settings.promotionHost = "127.0.0.1";
    settings.promotionPort = server.port();
    settings.iconPort = server.port();
    // The port is known only once the server exists, and the settings must be in place before the
    // popup asks for its list.
    DesktopHost::setSettings(settings);
    startDrawnScene();
    m_hud->showPopupTradewind(true);
    const CrossPromotionPopup* popup = hud().getCrossPromotion();
    ASSERT_NE(popup, nullptr);
    // The server answers in real time, not in game frames, so each round also sleeps 5 ms: at
    // least 1.5 seconds in all before giving up.
    for (int i = 0; i < 300 && popup->getTradewindCnt() < 3; ++i) {
        stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(popup->getTradewindCnt(), 3);
    stepSeconds(0.5f);  // the icon requests answered
    expectReadable("cross-promotion");
    // The settings are shared by the whole process, so the defaults are put back before the local
    // server goes away.
    DesktopHost::setSettings(DesktopSettings());
}
