/*
 * Drives the title screen's coupon popup from the typed code to the stored reward and checks the
 * message shown for it. redeem() opens the popup, types, submits and waits for the answer, so a
 * test reads as a list of codes and messages; openTitle() has to run first, because redeem() works
 * on m_title. Answers come from a server started with coupon commands or from an HttpTestServer
 * that sends fixed bodies and records what it was asked. Rewards are read back from the store, not
 * from the scene.
 */
#include "engine/render/TextField.h"
#include "scenes/NetworkSceneFixture.h"
#include "scenes/SceneMainTitle.h"

namespace {

// The amounts are those SNOW1111 is added with below; the two have to be changed together.
const std::string kPaidMessage = "1000코인, 20초코빵, 5강화석을 획득 하셨습니다.";
const std::string kAlreadyUsed = "이미 사용된 쿠폰입니다.";
const std::string kSameKind = "같은 종류의 쿠폰은 한번만 사용 가능합니다.";
const std::string kInvalid = "올바른 쿠폰 번호가 아닙니다.";
// Expected when a reply begins with 1 but its amounts are missing or unreadable.
const std::string kNotApplied = "쿠폰 적용에 실패 했습니다. 관리자에게 문의 하세요.";
// Expected for an empty body and for status 500 as well as for a port where nothing listens, so
// the player sees no difference between them.
const std::string kNoConnection = "서버 연결에 실패 했습니다.\n잠시 후에 다시 시도 해주세요.";

}  // namespace

class TitleCouponTest : public NetworkSceneFixture {
protected:
    void SetUp() override {
        NetworkSceneFixture::SetUp();
        // The value the title stores once the share reward is paid; it keeps the share offer out
        // of these tests.
        store()->setIntegerForKey("recommand", 1);
    }
    void openTitle() {
        m_title = SceneMainTitle::create();
        ASSERT_TRUE(m_title);
        settle();
    }
    // Types the code into the coupon popup, presses OK and waits for the answer; the message shown.
    std::string redeem(const std::string& code, bool heal = false) {
        // The message of an earlier redeem() is still up when the next one starts, so it is closed
        // before the popup is opened again.
        if (m_title->isMsgPopupShown()) m_title->callBackCloseMsgPopup(nullptr);
        heal ? m_title->callBackShowHealCupon(nullptr) : m_title->callBackShowCupon(nullptr);
        EXPECT_TRUE(m_title->isCuponPopupShown());
        m_title->getCuponField()->insertText(code);
        m_title->callBackGetCupon(nullptr);
        // Checked before settle(): OK has to close the popup at once, not when the answer arrives.
        EXPECT_FALSE(m_title->isCuponPopupShown());
        settle();
        return m_title->getMsgText();
    }
    // A reward that was never paid has no key and reads as 0.
    double stored(const char* key) { return store()->getDoubleForKey(key, 0); }

    engine::Ptr<SceneMainTitle> m_title;
};

TEST_F(TitleCouponTest, AgainstTheServer) {
    // SNOW1111 and SNOW2222 share the kind winter, which is why the second is refused once the
    // first is paid. HEAL0001 carries --heal and is redeemed through the other button.
    startServer({{"add-coupon", "SNOW1111", "winter", "1000", "20", "5"},
                 {"add-coupon", "SNOW2222", "winter", "500", "10", "2"},
                 {"add-coupon", "HEAL0001", "heal", "0", "3", "7", "--heal"}});
    openTitle();
    EXPECT_EQ(redeem("SNOW 11 11"), kPaidMessage);  // the spaces are not sent
    EXPECT_EQ(stored("m_coin"), 1000);
    EXPECT_EQ(stored("m_choco"), 20);
    EXPECT_EQ(stored("m_reinForce"), 5);
    EXPECT_EQ(store()->getIntegerForKey("coupon_used", 0), 1);

    EXPECT_EQ(redeem("SNOW1111"), kAlreadyUsed);
    EXPECT_EQ(redeem("SNOW2222"), kSameKind);
    EXPECT_EQ(redeem("NOSUCHCODE"), kInvalid);
    // Read as SQL, the quotes would make the condition true for any row; the code has to come back
    // as unknown instead.
    EXPECT_EQ(redeem("x' OR '1'='1"), kInvalid);
    EXPECT_EQ(stored("m_coin"), 1000);

    // Rewards add to what is there: m_choco goes from 20 to 23 and m_reinForce from 5 to 12. A
    // part of 0 is still named in the message.
    EXPECT_EQ(redeem("HEAL0001", true), "0코인, 3초코빵, 7강화석을 획득 하셨습니다.");
    EXPECT_EQ(redeem("HEAL0001", true), kAlreadyUsed);
    EXPECT_EQ(stored("m_choco"), 23);
    EXPECT_EQ(stored("m_reinForce"), 12);
}

TEST_F(TitleCouponTest, RequestsArePercentEncoded) {
    HttpTestServer peer([](const HttpTestServer::Request&) { return HttpTestServer::reply(200, "0"); });
    // pointAt() takes the port for the /Client/ pages first and the one for the coupon pages
    // second.
    pointAt(HttpTestServer::unusedPort(), peer.port());
    options()->setAndroidKey("dev&1 x");
    openTitle();
    // Spaces are dropped before the encoding, leaving AB&C=D/한; then &, = and / are escaped, and
    // the last character becomes its three UTF-8 bytes ED 95 9C. The user id keeps its space, as
    // %20.
    redeem("A B&C=D/한");
    redeem("H 1", true);
    const auto requests = peer.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/frostdig_coupon.php?id=AB%26C%3DD%2F%ED%95%9C&userid=dev%261%20x");
    // A heal coupon is asked for by its code alone, without a userid.
    EXPECT_EQ(requests[1].target, "/frostdig_healcoupon.php?id=H1");
}

TEST_F(TitleCouponTest, MalformedRepliesPayNothing) {
    struct Case {
        std::string body;
        std::string message;
    };
    // A paying reply is 1, a kind and three amounts. One bad field has to hold back the whole
    // reward: in "1,kind,1,1,1e400" the last amount overflows a double, and the two good ones are
    // not paid either. A line break after the status is accepted.
    const std::vector<Case> cases = {
        {"1,kind,100", kNotApplied},          {"1,kind,nan,1,1", kNotApplied}, {"1,kind,1,inf,1", kNotApplied},
        {"1,kind,1,1,1e400", kNotApplied},    {"1,kind,-5,1,1", kNotApplied},  {"1,kind,1,0x10,1", kNotApplied},
        {"1,kind,1 ,1,1", kNotApplied},       {"garbage\x01\xff", kInvalid},   {"", kNoConnection},
        {"2\r\n", kAlreadyUsed},              {"3", kSameKind},
    };
    // The peer captures this by reference, so setting it before redeem() chooses the next reply.
    std::string body;
    HttpTestServer peer([&body](const HttpTestServer::Request&) { return HttpTestServer::reply(200, body); });
    pointAt(HttpTestServer::unusedPort(), peer.port());
    openTitle();
    for (const Case& c : cases) {
        body = c.body;
        EXPECT_EQ(redeem("CODE"), c.message) << c.body;
    }
    EXPECT_EQ(stored("m_coin"), 0);
    EXPECT_EQ(stored("m_choco"), 0);
    EXPECT_EQ(store()->getIntegerForKey("coupon_used", 0), 0);

    // The body alone would be a valid reward, so only the status can keep it from being paid.
    HttpTestServer broken([](const HttpTestServer::Request&) { return HttpTestServer::reply(500, "1,k,1,1,1"); });
    pointAt(HttpTestServer::unusedPort(), broken.port());
    EXPECT_EQ(redeem("CODE"), kNoConnection);
    pointAt(HttpTestServer::unusedPort(), HttpTestServer::unusedPort());  // nothing listens
    EXPECT_EQ(redeem("CODE"), kNoConnection);
    EXPECT_EQ(stored("m_coin"), 0);
}

TEST_F(TitleCouponTest, TheCommonCouponPaysOncePerInstallation) {
    // No server is started, so this payout cannot depend on an answer from one.
    openTitle();
    EXPECT_EQ(redeem("wintr gate7"), "20초코빵, 10강화석을 획득 하셨습니다.");
    EXPECT_EQ(redeem("wintrgate7"), "공용 쿠폰은 한번만 사용 가능합니다.");
    EXPECT_EQ(stored("m_choco"), 20);
    EXPECT_EQ(stored("m_reinForce"), 10);
    EXPECT_EQ(store()->getIntegerForKey("wintrgate7", 0), 1);

    // The code is a setting; the once-only key is named by it.
    DesktopSettings settings = DesktopHost::settings();
    settings.commonCoupon = "spring2027";
    DesktopHost::setSettings(settings);
    EXPECT_EQ(redeem("spring2027"), "20초코빵, 10강화석을 획득 하셨습니다.");
    EXPECT_EQ(redeem("wintrgate7"), kNoConnection);  // now an ordinary code for the server, which is not there
}

TEST_F(TitleCouponTest, ACodeLongerThanTheServerTakesIsRefusedWithoutARequest) {
    struct Case {
        std::string typed;
        bool heal;
        std::string message;
        size_t requests;
    };
    // 512 bytes as typed; a length taken before the spaces are removed would refuse it.
    std::string spaced;
    for (int i = 0; i < 256; ++i) spaced += "B ";
    const std::vector<Case> cases = {
        {std::string(256, 'A'), false, kAlreadyUsed, 1},
        {spaced, false, kAlreadyUsed, 1},  // 256 bytes once the spaces are gone
        {std::string(257, 'A'), false, kInvalid, 0},
        {std::string(399, 'A'), false, kInvalid, 0},
        {std::string(1000, 'A'), false, kInvalid, 0},
        {std::string(257, 'H'), true, kInvalid, 0},
        {std::string(256, 'H'), true, kAlreadyUsed, 1},
    };
    // Answers 2, already used, so the message shows too whether the server was asked: a code
    // refused by the game gives the invalid message instead.
    HttpTestServer peer([](const HttpTestServer::Request&) { return HttpTestServer::reply(200, "2"); });
    pointAt(HttpTestServer::unusedPort(), peer.port());
    openTitle();
    size_t before = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(redeem(c.typed, c.heal), c.message) << c.typed.size();
        // requests() gathers over the whole test, so each case is measured from the count before
        // it.
        EXPECT_EQ(peer.requests().size() - before, c.requests) << c.typed.size();
        before = peer.requests().size();
    }
}

// Two limits are tried: 64 characters for a code that can be added and 256 bytes for one that is
// sent.
TEST_F(TitleCouponTest, TheLongestCodesReachTheServer) {
    const std::string code(64, 'L');  // the longest code a coupon can be given
    startServer({{"add-coupon", code, "long", "7", "8", "9"}});
    openTitle();
    EXPECT_EQ(redeem(code), "7코인, 8초코빵, 9강화석을 획득 하셨습니다.");
    // The longest value a request may carry is still asked, and answered as no such coupon.
    EXPECT_EQ(redeem(std::string(256, 'L')), kInvalid);
}
