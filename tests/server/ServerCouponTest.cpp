/*
 * Sends coupon requests to a running server and compares the replies: who may redeem what, codes
 * that hold SQL, and requests that are too large. SetUp() adds the coupons before it starts the
 * server, anew for each test, so what one test redeems does not reach the next. A reply is 1 with
 * the reward, 0 for an unknown code, 2 for a used one and 3 for a kind the player has already had;
 * a number in angle brackets is an HTTP error status.
 */
#include "ServerFixture.h"

class ServerCouponTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // A failed ASSERT in the base SetUp() returns from that function only, so it has to be
        // asked about here before the commands run.
        if (HasFatalFailure()) return;
        ASSERT_EQ(command({"add-coupon", "SNOW-1111", "winter", "1000", "20", "5"}), 0);
        ASSERT_EQ(command({"add-coupon", "SNOW-2222", "winter", "500", "10", "2"}), 0);
        ASSERT_EQ(command({"add-coupon", "ONCE-0001", "event", "1", "2", "3", "--uses", "1"}), 0);
        ASSERT_EQ(command({"add-coupon", "HEAL-0001", "heal", "0", "0", "7", "--heal"}), 0);
        start();
    }
};
FROSTDIG_ON_BOTH_ENGINES(ServerCouponTest);

TEST_P(ServerCouponTest, PaysOncePerPlayerAndKind) {
    EXPECT_EQ(get("/frostdig_coupon.php?id=SNOW-1111&userid=player1"), "1,winter,1000,20,5");
    EXPECT_EQ(get("/frostdig_coupon.php?id=SNOW-1111&userid=player1"), "2");
    // player1 has already had a winter coupon, so this one gives 3; it is not spent by that, and
    // player2 is still paid.
    EXPECT_EQ(get("/frostdig_coupon.php?id=SNOW-2222&userid=player1"), "3");
    EXPECT_EQ(get("/frostdig_coupon.php?id=SNOW-2222&userid=player2"), "1,winter,500,10,2");
    EXPECT_EQ(get("/frostdig_coupon.php?id=NOPE&userid=player1"), "0");
    EXPECT_EQ(get("/frostdig_coupon.php?id=SNOW-1111"), "0");  // no player id
    // A one-use coupon is spent for everybody once redeemed.
    EXPECT_EQ(get("/frostdig_coupon.php?id=ONCE-0001&userid=player1"), "1,event,1,2,3");
    EXPECT_EQ(get("/frostdig_coupon.php?id=ONCE-0001&userid=player2"), "2");
    // Heal coupons live apart: not redeemable as game coupons and the other way round.
    EXPECT_EQ(get("/frostdig_coupon.php?id=HEAL-0001&userid=player1"), "0");
    EXPECT_EQ(get("/frostdig_healcoupon.php?id=SNOW-1111"), "0");
    EXPECT_EQ(get("/frostdig_healcoupon.php?id=HEAL-0001"), "1,heal,0,0,7");
    // No player is named in a heal request, so the coupon is used up for whoever asks next.
    EXPECT_EQ(get("/frostdig_healcoupon.php?id=HEAL-0001"), "2");
}

TEST_P(ServerCouponTest, SqlInCodesChangesNothing) {
    // Decoded, the third is SNOW-1111'--, which would redeem a real coupon if its quote ended the
    // string, and the fourth is a lone %, which would match any code in a LIKE.
    for (const char* code : {"x%27%20OR%20%271%27%3D%271", "a%27%3B%20DROP%20TABLE%20coupons%3B--",
                             "SNOW-1111%27--", "%25", "%22%29%3B"}) {
        EXPECT_EQ(get(std::string("/frostdig_coupon.php?userid=p&id=") + code), "0") << code;
    }
    // A user id with quotes is just another player. That it is paid, and p after it, shows that
    // the codes above left the coupon and its table alone.
    EXPECT_EQ(get("/frostdig_coupon.php?id=SNOW-1111&userid=x%27%20OR%20%271%27%3D%271"), "1,winter,1000,20,5");
    EXPECT_EQ(get("/frostdig_coupon.php?id=SNOW-1111&userid=p"), "1,winter,1000,20,5");
}

TEST_P(ServerCouponTest, RefusesOversizedRequests) {
    EXPECT_EQ(get("/frostdig_coupon.php?userid=p&id=" + std::string(300, 'A')), "<400>");
    EXPECT_EQ(post("/Client/GetList.aspx", "UserKey=u&AppKey=k&pad=" + std::string(5000, 'x')), "<413>");
    // The coupon and the player are fine here; the length of the address alone gets it refused. An
    // oversized body gives 413 instead.
    EXPECT_EQ(get("/frostdig_coupon.php?id=SNOW-1111&userid=big&pad=" + std::string(9000, 'x')), "<400>");
    EXPECT_EQ(get("/nothing/here"), "<404>");
    EXPECT_EQ(post("/frostdig_coupon.php", "id=SNOW-1111&userid=p"), "<404>");  // wrong port and method
}
