#include "ServerFixture.h"

class ServerPromotionTest : public ServerFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(command({"add-app", "9hpzwdtmcxa", "Frostdig", "frost.png", "https://example.org/frostdig"}), 0);
        ASSERT_EQ(command({"add-app", "alphaapp001", "Alpha", "alpha.png", "https://example.org/alpha",
                           "--description", "The first one", "--points", "150"}), 0);
        ASSERT_EQ(command({"add-app", "betaapp0002", "Beta|Bar", "beta.png", "http://example.org/beta"}), 0);
        ASSERT_EQ(command({"add-app", "gammaapp003", "Gamma", "gamma.png", "https://example.org/gamma"}), 0);
        writeIcon("alpha.png", "PNGBYTES");
        start();
    }
};

TEST_F(ServerPromotionTest, ListsTheOtherAppsInOrder) {
    // The requesting app is left out; '|' and '&' never reach a record.
    EXPECT_EQ(post("/Client/GetList.aspx", "UserKey=dev1&AppKey=9hpzwdtmcxa"),
              "1|Alpha&alphaapp001&alpha.png&The first one|Beta Bar&betaapp0002&beta.png&|Gamma&gammaapp003&gamma.png&");
    EXPECT_EQ(post("/Client/GetList.aspx", "UserKey=dev1"), "0");
}

TEST_F(ServerPromotionTest, ClickAnswersTheStoreLink) {
    EXPECT_EQ(post("/Client/Click.aspx", "UserKey=dev1&AppKey=9hpzwdtmcxa&DestAppKey=alphaapp001"),
              "1|https://example.org/alpha");
    EXPECT_EQ(post("/Client/Click.aspx", "UserKey=dev1&AppKey=9hpzwdtmcxa&DestAppKey=nothing"), "0");
}

TEST_F(ServerPromotionTest, InstallsEarnPointsClearedWhenReported) {
    ASSERT_EQ(command({"install", "dev1", "9hpzwdtmcxa", "alphaapp001"}), 0);
    ASSERT_EQ(command({"install", "dev1", "9hpzwdtmcxa", "gammaapp003", "--points", "100"}), 0);
    ASSERT_EQ(command({"install", "dev2", "9hpzwdtmcxa", "gammaapp003"}), 0);
    EXPECT_EQ(post("/Client/RewardCheck.aspx", "UserKey=dev1&AppKey=9hpzwdtmcxa"), "1|250");  // no clearing asked
    EXPECT_EQ(post("/Client/RewardCheck.aspx", "UserKey=dev1&AppKey=9hpzwdtmcxa&RewardClear=1"), "1|250");
    EXPECT_EQ(post("/Client/RewardCheck.aspx", "UserKey=dev1&AppKey=9hpzwdtmcxa&RewardClear=1"), "1|0");
    EXPECT_EQ(post("/Client/RewardCheck.aspx", "UserKey=dev2&AppKey=9hpzwdtmcxa&RewardClear=1"), "1|100");
    EXPECT_EQ(post("/Client/GameStart.aspx", "UserKey=dev1&AppKey=9hpzwdtmcxa"), "1");
}

TEST_F(ServerPromotionTest, IconsOnlyFromTheIconFolder) {
    writeIcon("../secret.txt", "SECRET");  // lies beside the icon folder
    EXPECT_EQ(get("/Icon/alpha.png"), "PNGBYTES");
    for (const char* target : {"/Icon/..%2fsecret.txt", "/Icon/%2e%2e%2fsecret.txt", "/Icon/../secret.txt",
                               "/Icon/alpha.png%00.txt", "/Icon/..", "/Icon/%2fetc%2fpasswd", "/Icon/missing.png",
                               "/Icon/sub/alpha.png"}) {
        EXPECT_EQ(get(target), "<404>") << target;
    }
}
