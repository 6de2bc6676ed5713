/*
 * Drives the app promotion replies of a real server process over HTTP, on both engines. The setup
 * fills the app list with operator commands before the server starts; the tests then post forms to
 * the promotion port, fetch icons from the web port and compare whole bodies, where a status other
 * than 200 shows as "<status>". Installs are added by a separate command while the server runs, so
 * it has to see what another process wrote. The counting test stops the server before it measures
 * the database and reads the counts.
 */
#include <thread>

#include "ServerFixture.h"

class ServerPromotionTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // commands would still run against a PostgreSQL that never started.
        if (HasFatalFailure()) return;
        ASSERT_EQ(command({"add-app", "9hpzwdtmcxa", "Frostdig", "frost.png", "https://example.org/frostdig"}), 0);
        ASSERT_EQ(command({"add-app", "alphaapp001", "Alpha", "alpha.png", "https://example.org/alpha",
                           "--description", "The first one", "--points", "150"}), 0);
        ASSERT_EQ(command({"add-app", "betaapp0002", "Beta|Bar", "beta.png", "http://example.org/beta"}), 0);
        ASSERT_EQ(command({"add-app", "gammaapp003", "Gamma", "gamma.png", "https://example.org/gamma"}), 0);
        writeIcon("alpha.png", "PNGBYTES");
        start();
    }
};
FROSTDIG_ON_BOTH_ENGINES(ServerPromotionTest);

TEST_P(ServerPromotionTest, ListsTheOtherAppsInOrder) {
    // The requesting app is left out; '|' and '&' never reach a record.
    EXPECT_EQ(post("/Client/GetList.aspx", "UserKey=dev1&AppKey=9hpzwdtmcxa"),
              "1|Alpha&alphaapp001&alpha.png&The first one|Beta Bar&betaapp0002&beta.png&|Gamma&gammaapp003&gamma.png&");
    EXPECT_EQ(post("/Client/GetList.aspx", "UserKey=dev1"), "0");
}

TEST_P(ServerPromotionTest, ClickAnswersTheStoreLink) {
    EXPECT_EQ(post("/Client/Click.aspx", "UserKey=dev1&AppKey=9hpzwdtmcxa&DestAppKey=alphaapp001"),
              "1|https://example.org/alpha");
    EXPECT_EQ(post("/Client/Click.aspx", "UserKey=dev1&AppKey=9hpzwdtmcxa&DestAppKey=nothing"), "0");
}

TEST_P(ServerPromotionTest, InstallsEarnPointsClearedWhenReported) {
    // No --points here, so the app's own 150 count; with the explicit 100 of the next install dev1
    // has 250. Gamma has no points of its own, and dev2 gets 100 for it.
    ASSERT_EQ(command({"install", "dev1", "9hpzwdtmcxa", "alphaapp001"}), 0);
    ASSERT_EQ(command({"install", "dev1", "9hpzwdtmcxa", "gammaapp003", "--points", "100"}), 0);
    ASSERT_EQ(command({"install", "dev2", "9hpzwdtmcxa", "gammaapp003"}), 0);
    EXPECT_EQ(post("/Client/RewardCheck.aspx", "UserKey=dev1&AppKey=9hpzwdtmcxa"), "1|250");  // no clearing asked
    EXPECT_EQ(post("/Client/RewardCheck.aspx", "UserKey=dev1&AppKey=9hpzwdtmcxa&RewardClear=1"), "1|250");
    EXPECT_EQ(post("/Client/RewardCheck.aspx", "UserKey=dev1&AppKey=9hpzwdtmcxa&RewardClear=1"), "1|0");
    EXPECT_EQ(post("/Client/RewardCheck.aspx", "UserKey=dev2&AppKey=9hpzwdtmcxa&RewardClear=1"), "1|100");
    EXPECT_EQ(post("/Client/GameStart.aspx", "UserKey=dev1&AppKey=9hpzwdtmcxa"), "1");
}

TEST_P(ServerPromotionTest, IconsOnlyFromTheIconFolder) {
    // The file really exists, so a 404 below shows that the path was refused, not that nothing was
    // there.
    writeIcon("../secret.txt", "SECRET");  // lies beside the icon folder
    EXPECT_EQ(get("/Icon/alpha.png"), "PNGBYTES");
    for (const char* target : {"/Icon/..%2fsecret.txt", "/Icon/%2e%2e%2fsecret.txt", "/Icon/../secret.txt",
                               "/Icon/alpha.png%00.txt", "/Icon/..", "/Icon/%2fetc%2fpasswd", "/Icon/missing.png",
                               "/Icon/sub/alpha.png"}) {
        EXPECT_EQ(get(target), "<404>") << target;
    }
}

// Starts and clicks are counted per app and day; 10,000 starts leave the database about as large
// as it was.
TEST_P(ServerPromotionTest, StartsAndClicksAreCountedNotStored) {
    const long long before = databaseBytes();
    constexpr int kThreads = 4, kStartsEach = 2500;
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", m_server->promotionPort());
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            for (int i = 0; i < kStartsEach; ++i) {
                const std::string user = "player" + std::to_string(t * kStartsEach + i);
                // Odd starts name the known app, even ones a made-up key: 4 × 1250 = 5000 of each.
                // The made-up keys must share the one "(other)" line instead of adding a line
                // each.
                const std::string app = i % 2 ? "9hpzwdtmcxa" : "unknownapp" + std::to_string(i);
                if (bodyOf(client.Post("/Client/GameStart.aspx", "UserKey=" + user + "&AppKey=" + app,
                                       "application/x-www-form-urlencoded")) != "1")
                    ++wrong;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(post("/Client/Click.aspx", "UserKey=dev1&AppKey=9hpzwdtmcxa&DestAppKey=alphaapp001"),
                  "1|https://example.org/alpha");
    EXPECT_EQ(m_server->stop(), 0);  // writes what is still counted in memory
    // 100 KiB over 10,000 starts is about 10 bytes each, too little for a row per start.
    EXPECT_LT(databaseBytes() - before, 100 * 1024);

    std::string counts;
    ASSERT_EQ(command({"counts"}, &counts), 0);
    // The day is the 8 characters after "start "; taking it from the output spares the test a
    // clock of its own.
    const std::string day = counts.substr(6, 8);
    EXPECT_EQ(counts, "start " + day + " (other) 5000\nstart " + day + " 9hpzwdtmcxa 5000\nclick " + day +
                          " 9hpzwdtmcxa alphaapp001 3\n");
}
