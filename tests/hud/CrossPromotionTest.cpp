#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <map>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hud/CrossPromotionPopup.h"
#include "hud/GameUILayerAccess.h"
#include "platform/GameStateLock.h"
#include "platform/HostCallbacks.h"
#include "scenes/NetworkSceneFixture.h"
#include "world/GameLayer.h"

namespace {

// A w x h picture as SDL_image writes it.
std::string pngPicture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 30, 160, 90, 255));
    std::string bytes(size_t(w) * size_t(h) * 4 + 4096, '\0');
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    IMG_SavePNG_RW(s, rw, 0);
    bytes.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return bytes;
}

}  // namespace

class CrossPromotionTest : public NetworkSceneFixture {
protected:
    void SetUp() override {
        NetworkSceneFixture::SetUp();
        options()->loadData();
    }
    void startGame() {
        engine::Director::getInstance()->runWithScene(GameLayer::scene());
        stepFrames(1);
        m_hud = runningLayer<GameUILayer>();
        ASSERT_NE(m_hud, nullptr);
    }
    CrossPromotionPopup* popup() { return GameUILayerAccess(*m_hud).getCrossPromotion(); }
    void open() {
        m_hud->showPopupTradewind(true);
        settle();
    }
    // Opens and closes the list, which asks for the reward; the choco gained.
    double rewardOnClose() {
        const double before = options()->getChoco();
        open();
        popup()->callBackPopupTradewindExit();
        settle();
        return options()->getChoco() - before;
    }

    GameUILayer* m_hud = nullptr;
};

TEST_F(CrossPromotionTest, ThreeAppsWithIconsAndAClick) {
    startServer({{"add-app", "alphaapp001", "Alpha", "re0.png", "https://example.org/alpha", "--description", "One"},
                 {"add-app", "betaapp0002", "Beta", "fri_0.png", "http://example.org/beta"},
                 {"add-app", "gammaapp003", "Gamma", "X_0.png", "https://example.org/gamma"}});
    startGame();
    open();
    CrossPromotionPopup* list = popup();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isShown());
    EXPECT_EQ(list->getTradewindCnt(), 3);
    EXPECT_EQ(list->getTradewindIcon(), 3);
    for (int row = 0; row < 3; ++row) {
        ASSERT_NE(list->getRowBar(row), nullptr);
        ASSERT_NE(list->getRowIcon(row), nullptr) << row;
        EXPECT_NEAR(list->getRowIcon(row)->boundingBox().size.width, 66, 0.5);
        EXPECT_EQ(list->getRowIcon(row)->getPositionY(), list->getRowBar(row)->getPositionY());
    }
    for (int row = 3; row < CrossPromotionPopup::kRows; ++row) EXPECT_EQ(list->getRowBar(row), nullptr);
    EXPECT_EQ(list->getRowTitle(1)->getString(), "Beta");
    EXPECT_EQ(list->getRowAppKey(2), "gammaapp003");

    GameUILayerAccess(*m_hud).setCheckClickTradewind({592, 634 - 90 * 4});  // below the rows
    GameUILayerAccess(*m_hud).setCheckClickTradewind({592, 634 - 90});      // the second row
    settle();
    EXPECT_EQ(openedLinks(1), std::vector<std::string>{"http://example.org/beta"});

    list->callBackPopupTradewindExit();
    EXPECT_FALSE(list->isShown());
    EXPECT_EQ(list->getRowBar(0), nullptr);
}

TEST_F(CrossPromotionTest, InstallsPayFifteenChocoPerHundredPoints) {
    startServer({{"add-app", "alphaapp001", "Alpha", "re0.png", "https://example.org/alpha"}});
    startGame();
    for (const auto& [points, choco] : std::vector<std::pair<int, double>>{{99, 0}, {100, 15}, {199, 15}, {200, 30}}) {
        ASSERT_EQ(serverCommand({"install", kDeviceKey, "9hpzwdtmcxa", "alphaapp001", "--points", std::to_string(points)}), 0);
        EXPECT_EQ(rewardOnClose(), choco) << points;
        EXPECT_EQ(rewardOnClose(), 0) << points;  // cleared once reported
    }
    EXPECT_EQ(store()->getDoubleForKey("m_choco", 0), 60);  // the field saved after each payment
}

TEST_F(CrossPromotionTest, MalformedListsAndLateReplies) {
    std::string list;
    std::atomic<int> iconsInFlight{0}, mostInFlight{0}, icons{0};
    HttpTestServer peer([&](const HttpTestServer::Request& r) {
        if (r.target.rfind("/Icon/", 0) == 0) {
            const int now = ++iconsInFlight;
            if (now > mostInFlight) mostInFlight = now;
            ++icons;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            --iconsInFlight;
            return HttpTestServer::reply(200, "not an image");
        }
        if (r.target == "/Client/Click.aspx") return HttpTestServer::reply(200, "1|javascript:alert(1)");
        return HttpTestServer::reply(200, list);
    });
    pointAt(peer.port(), peer.port());
    startGame();

    // A record with three fields is skipped and the next fills its row; icons that are no image
    // leave their rows without one, and load one after another.
    list = "1|Short&k1&i1|Alpha&alphaapp001&a.png&One|Beta&betaapp0002&b.png&Two";
    open();
    EXPECT_EQ(popup()->getTradewindCnt(), 2);
    EXPECT_EQ(popup()->getRowAppKey(0), "alphaapp001");
    EXPECT_EQ(popup()->getRowIcon(0), nullptr);
    EXPECT_EQ(icons.load(), 2);
    EXPECT_EQ(mostInFlight.load(), 1);
    // A click whose link is not http or https opens nothing.
    GameUILayerAccess(*m_hud).setCheckClickTradewind({592, 634});
    settle();
    EXPECT_TRUE(openedLinks(0).empty());
    popup()->showPopupTradewind(false);

    // Eight apps: seven rows keep their texts, no icon is asked for.
    list = "1";
    for (int i = 0; i < 8; ++i) list += "|App" + std::to_string(i) + "&key" + std::to_string(i) + "&i.png&d";
    icons = 0;
    open();
    EXPECT_EQ(popup()->getRowTitle(6)->getString(), "App6");
    EXPECT_EQ(popup()->getTradewindCnt(), 0);
    EXPECT_EQ(icons.load(), 0);
    popup()->showPopupTradewind(false);

    // Fields longer than 99 bytes are cut on a character boundary; a bad status fills nothing.
    std::string longKey(98, 'k');
    longKey += "한글";
    list = "1|T&" + longKey + "&i.png&d";
    open();
    EXPECT_EQ(popup()->getRowAppKey(0), std::string(98, 'k'));
    popup()->showPopupTradewind(false);
    list = "0|A&k&i&d";
    open();
    EXPECT_EQ(popup()->getTradewindCnt(), 0);
    popup()->showPopupTradewind(false);

    // A list arriving after the popup closed changes nothing.
    list = "1|Alpha&alphaapp001&a.png&One";
    icons = 0;
    m_hud->showPopupTradewind(true);
    popup()->showPopupTradewind(false);
    settle();
    EXPECT_EQ(popup()->getTradewindCnt(), 0);
    EXPECT_EQ(icons.load(), 0);
}

TEST_F(CrossPromotionTest, AListArrivingAfterTheGameSceneWentChangesNothing) {
    HttpTestServer peer([](const HttpTestServer::Request& r) {
        if (r.target == "/Client/GetList.aspx") std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return HttpTestServer::reply(200, "1|Alpha&alphaapp001&a.png&One");
    });
    pointAt(peer.port(), peer.port());
    startGame();
    m_hud->showPopupTradewind(true);
    engine::Ptr<GameUILayer> hud(m_hud);  // the list lives as long as its HUD
    CrossPromotionPopup* list = popup();
    engine::Director::getInstance()->reset();  // the game scene and its HUD go
    m_hud = nullptr;
    // The reset took the client's frame hook with it: hand the reply over directly once it is in.
    engine::HttpClient* client = engine::HttpClient::getInstance();
    for (int i = 0; i < 1000 && client->pendingCount() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        client->dispatchCompleted();
    }
    EXPECT_EQ(client->pendingCount(), 0u);
    EXPECT_FALSE(list->isShown());
    EXPECT_EQ(list->getTradewindCnt(), 0);
    EXPECT_EQ(list->getRowTitle(0), nullptr);
}

TEST_F(CrossPromotionTest, IconsOutsideTheBoundsOrWithBrokenChunksLeaveTheirRowEmpty) {
    const std::string good = pngPicture(40, 40);
    std::string spinning = good.substr(0, 33);  // the signature and IHDR, then a text chunk claiming 2 GB
    spinning += std::string("\x7f\xff\xff\xfftEXt", 8) + std::string(120, 'a');
    std::string badCrc = good;
    badCrc[badCrc.size() - 20] ^= 0x5A;  // inside the image data
    const std::map<std::string, std::string> icons = {
        {"/Icon/good.png", good}, {"/Icon/spin.png", spinning}, {"/Icon/huge.png", pngPicture(600, 600)},
        {"/Icon/crc.png", badCrc}, {"/Icon/edge.png", pngPicture(512, 512)}};
    HttpTestServer peer([&icons](const HttpTestServer::Request& r) {
        if (r.target == "/Client/GetList.aspx")
            return HttpTestServer::reply(200, "1|A&a&good.png&d|B&b&spin.png&d|C&c&huge.png&d|D&d&crc.png&d|E&e&edge.png&d");
        const auto icon = icons.find(r.target);
        return icon == icons.end() ? HttpTestServer::reply(404, "") : HttpTestServer::reply(200, icon->second);
    });
    pointAt(peer.port(), peer.port());
    startGame();
    open();
    ASSERT_EQ(popup()->getTradewindCnt(), 5);
    EXPECT_EQ(popup()->getTradewindIcon(), 5);
    const bool shown[] = {true, false, false, false, true};
    for (int row = 0; row < 5; ++row) EXPECT_EQ(popup()->getRowIcon(row) != nullptr, shown[row]) << row;
    EXPECT_NEAR(popup()->getRowIcon(4)->boundingBox().size.width, 66, 0.5);
}

// An empty list, a refused one and no server at all say so on the page instead of empty rows.
TEST_F(CrossPromotionTest, NoOffersOrNoNetworkSaySoOnThePage) {
    std::string list = "1";
    HttpTestServer peer([&list](const HttpTestServer::Request&) { return HttpTestServer::reply(200, list); });
    pointAt(peer.port(), peer.port());
    startGame();
    const std::string noOffers = "지금은 받을 수 있는 무료 초코가 없습니다.";
    const std::string unreachable = "서버에 연결할 수 없습니다.\n네트워크를 확인하고 다시 시도해 주세요.";
    struct Case {
        const char* reply;
        std::string note;
    };
    for (const Case& c : {Case{"1", noOffers}, Case{"0", unreachable}, Case{"1|Alpha&alphaapp001&a.png&One", ""}}) {
        SCOPED_TRACE(c.reply);
        list = c.reply;
        open();
        EXPECT_EQ(popup()->getEmptyNote(), c.note);
        EXPECT_EQ(popup()->getRowBar(0) != nullptr, c.note.empty());
        EXPECT_EQ(popup()->getRowBar(1), nullptr);
        popup()->showPopupTradewind(false);
    }

    pointAt(HttpTestServer::unusedPort(), HttpTestServer::unusedPort());
    open();
    EXPECT_EQ(popup()->getEmptyNote(), unreachable);
    for (int row = 0; row < CrossPromotionPopup::kRows; ++row) EXPECT_EQ(popup()->getRowBar(row), nullptr) << row;
    // Escape closes the list as its close button does.
    HostCallbacks::escapeKey();
    stepGameFrame(kDt);
    EXPECT_FALSE(popup()->isShown());
}
