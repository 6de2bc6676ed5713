/*
 * Fires many requests at the same moment at two server processes that share one database, and
 * checks that coupons and install points are paid no more often than they may be. The setup stores
 * the coupons and the app first, then launches both servers; race() releases all its threads
 * together and returns the answers by request number. Which request wins is left to timing, so the
 * tests count or add up answers. The base's m_server stays empty here, so requests go through
 * getFrom and postTo, not get and post.
 */
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ServerFixture.h"

// Two server processes on one database, and many clients at once.
class ServerRaceTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(command({"add-coupon", "FIFTY-0001", "launch", "10", "1", "0", "--uses", "50"}), 0);
        ASSERT_EQ(command({"add-coupon", "OPEN-0001", "open", "5", "0", "0"}), 0);
        ASSERT_EQ(command({"add-coupon", "OPEN-0002", "open", "7", "0", "0"}), 0);
        ASSERT_EQ(command({"add-app", "alphaapp001", "Alpha", "alpha.png", "https://example.org/alpha"}), 0);
        m_servers[0] = launch();
        m_servers[1] = launch();
        ASSERT_TRUE(m_servers[0]->running() && m_servers[1]->running());
    }

    // Runs `count` requests at once, alternating between the two servers; their answers.
    std::vector<std::string> race(int count, const std::function<std::string(const ServerProcess&, int)>& request) {
        // Sized up front: each thread writes only its own slot, so the answers need no lock.
        std::vector<std::string> answers(static_cast<size_t>(count));
        std::mutex mutex;
        std::condition_variable go;
        bool started = false;
        std::vector<std::thread> threads;
        for (int i = 0; i < count; ++i) {
            threads.emplace_back([&, i] {
                {
                    std::unique_lock<std::mutex> lock(mutex);
                    // The predicate lets a thread that arrives after notify_all go straight on.
                    // The lock ends with this block, before the request, or the requests would run
                    // one by one.
                    go.wait(lock, [&] { return started; });
                }
                answers[static_cast<size_t>(i)] = request(*m_servers[i % 2], i);
            });
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            started = true;
        }
        go.notify_all();
        for (std::thread& t : threads) t.join();
        return answers;
    }
    static int countOf(const std::vector<std::string>& answers, const std::string& answer) {
        return static_cast<int>(std::count(answers.begin(), answers.end(), answer));
    }

    std::unique_ptr<ServerProcess> m_servers[2];
};
FROSTDIG_ON_BOTH_ENGINES(ServerRaceTest);

TEST_P(ServerRaceTest, ACappedCouponPaysExactlyItsUsesAcrossServers) {
    const auto answers = race(300, [](const ServerProcess& s, int i) {
        return getFrom(s, "/frostdig_coupon.php?id=FIFTY-0001&userid=racer" + std::to_string(i));
    });
    EXPECT_EQ(countOf(answers, "1,launch,10,1,0"), 50);
    EXPECT_EQ(countOf(answers, "2"), 250);
}

TEST_P(ServerRaceTest, OnePlayerRacingBothServersIsPaidOnce) {
    // Of every four requests, 0 and 1 take the first code and 2 and 3 the second, so each code is
    // asked of both servers.
    const auto answers = race(100, [](const ServerProcess& s, int i) {
        // Half ask for the one code, half for another code of the same kind.
        return getFrom(s, std::string("/frostdig_coupon.php?id=") + (i % 4 < 2 ? "OPEN-0001" : "OPEN-0002") +
                              "&userid=racer");
    });
    EXPECT_EQ(countOf(answers, "1,open,5,0,0") + countOf(answers, "1,open,7,0,0"), 1);
    EXPECT_EQ(countOf(answers, "2") + countOf(answers, "3"), 99);
}

TEST_P(ServerRaceTest, InstallPointsArePaidOnceWhenAskedAtOnce) {
    for (int i = 0; i < 4; ++i) ASSERT_EQ(command({"install", "racer", "9hpzwdtmcxa", "alphaapp001"}), 0);
    const auto answers = race(40, [](const ServerProcess& s, int) {
        return postTo(s, "/Client/RewardCheck.aspx", "UserKey=racer&AppKey=9hpzwdtmcxa&RewardClear=1");
    });
    long long paid = 0;
    for (const std::string& a : answers) {
        // Checked before the sum, which reads the number after these two characters. Four installs
        // at 100 make 400, whether one request gets it all or several share it.
        ASSERT_EQ(a.rfind("1|", 0), 0u) << a;
        paid += std::atoll(a.c_str() + 2);
    }
    EXPECT_EQ(paid, 400);
}
