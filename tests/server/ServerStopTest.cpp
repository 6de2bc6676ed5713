#include <signal.h>

#include <future>

#include "ServerFixture.h"

// A request held up in the database is still answered after SIGTERM, and nothing new is taken.
class ServerStopTest : public ServerFixture {};
INSTANTIATE_TEST_SUITE_P(Engines, ServerStopTest, ::testing::Values(Engine::Postgres), engineName);

TEST_P(ServerStopTest, SigtermFinishesTheRequestsInFlight) {
    ASSERT_EQ(command({"add-coupon", "HELD-0001", "held", "3", "2", "1", "--uses", "5"}), 0);
    start();
    // Another session holds the coupon's row: the redemption waits for it inside its transaction.
    PGconn* holder = PQconnectdb(db().c_str());
    ASSERT_EQ(PQstatus(holder), CONNECTION_OK);
    PQclear(PQexec(holder, "BEGIN"));
    PQclear(PQexec(holder, "SELECT 1 FROM coupons WHERE code = 'HELD-0001' FOR UPDATE"));
    auto answer = std::async(std::launch::async, [&] { return get("/frostdig_coupon.php?id=HELD-0001&userid=p1"); });
    ASSERT_EQ(answer.wait_for(std::chrono::milliseconds(400)), std::future_status::timeout);

    ASSERT_EQ(kill(m_server->pid(), SIGTERM), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(get("/frostdig_coupon.php?id=HELD-0001&userid=p2"), "<no reply>");  // no longer listening
    PQclear(PQexec(holder, "ROLLBACK"));
    EXPECT_EQ(answer.get(), "1,held,3,2,1");
    EXPECT_EQ(m_server->stop(), 0);
    PQfinish(holder);
}

// With the database gone, coupons and rewards are server errors (the game shows its connection
// failure), not answers; the lists from memory go on.
TEST_P(ServerStopTest, ADatabaseThatIsGoneIsAServerErrorNotAnAnswer) {
    ASSERT_EQ(command({"add-coupon", "GONE-0001", "gone", "3", "2", "1"}), 0);
    ASSERT_EQ(command({"add-app", "alphaapp001", "Alpha", "alpha.png", "https://example.org/alpha"}), 0);
    start();
    m_postgres->stop();
    EXPECT_EQ(get("/frostdig_coupon.php?id=GONE-0001&userid=p1"), "<503>");
    EXPECT_EQ(get("/frostdig_healcoupon.php?id=GONE-0001"), "<503>");
    EXPECT_EQ(post("/Client/RewardCheck.aspx", "UserKey=p1&AppKey=9hpzwdtmcxa&RewardClear=1"), "<503>");
    EXPECT_EQ(post("/Client/GetList.aspx", "UserKey=p1&AppKey=9hpzwdtmcxa"), "1|Alpha&alphaapp001&alpha.png&");
}
