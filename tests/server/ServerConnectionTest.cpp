/*
 * Checks how the server keeps, times out, caps and drops connections, and how it stops while
 * clients are still attached. Raw sockets play clients that stay silent or never finish a request,
 * and ordinary coupon requests show that the server still answers beside them. SetUp() only adds a
 * coupon; each test calls start() itself, because the limits are given as options there.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "LoadClients.h"
#include "ServerFixture.h"

namespace {

// Connects over loopback. The caller owns the descriptor and has to close it; when connect() fails
// it is closed here and -1 is returned.
int connectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// True when the server closed the connection within `ms` (and sent nothing before).
bool closedWithin(int fd, int ms) {
    // A connection closed by the peer counts as readable, and recv() then returns 0. Silence for
    // the whole time, a byte of data and a reset all give false.
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return false;
    char byte = 0;
    return recv(fd, &byte, 1, 0) == 0;
}

}  // namespace

// The listener on one event loop: how connections are held, timed out, capped and stopped does
// not depend on the engine.
class ServerConnectionTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        ASSERT_EQ(command({"add-coupon", "SNOW-1111", "winter", "1000", "20", "5"}), 0);
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, ServerConnectionTest, ::testing::Values(Engine::Sqlite), engineName);

TEST_P(ServerConnectionTest, IdleAndDribblingClientsLeaveRoomForOthers) {
    start();
    IdleConnections held(m_server->webPort(), 600);
    // Gives the server time to take in all 600 before open() is asked whether any was dropped.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(held.open(), 600);
    EXPECT_EQ(get("/frostdig_coupon.php?id=SNOW-1111&userid=p1"), "1,winter,1000,20,5");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(get("/frostdig_coupon.php?id=SNOW-1111&userid=p1"), "2");
    EXPECT_EQ(post("/Client/GameStart.aspx", "UserKey=p1&AppKey=9hpzwdtmcxa"), "1");
}

TEST_P(ServerConnectionTest, SlowRequestsAndIdleConnectionsAreClosedOnTime) {
    // The waits of 3 seconds below are far longer than these limits, which leaves room for a slow
    // machine.
    start({"--request-timeout", "0.5", "--idle-timeout", "0.3"});
    const int idle = connectTo(m_server->webPort());
    const int dribbling = connectTo(m_server->webPort());
    ASSERT_GE(idle, 0);
    ASSERT_GE(dribbling, 0);
    // These 28 bytes stop inside the request line, so the server is left waiting for the rest.
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE.
    ASSERT_EQ(send(dribbling, "GET /frostdig_coupon.php?id=", 28, MSG_NOSIGNAL), 28);
    EXPECT_TRUE(closedWithin(idle, 3000));
    EXPECT_TRUE(closedWithin(dribbling, 3000));
    close(idle);
    close(dribbling);
    // A kept-alive client that goes on asking in time is served throughout.
    httplib::Client client("127.0.0.1", m_server->webPort());
    client.set_keep_alive(true);
    // Each pause of 100 ms is under the idle limit of 0.3 seconds, while five of them add up to
    // more than it, so the idle time has to start afresh with every request.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bodyOf(client.Get("/frostdig_coupon.php?id=NOPE&userid=p")), "0");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

TEST_P(ServerConnectionTest, AtTheCapTheOldestIdleConnectionMakesRoom) {
    start({"--max-connections", "3"});
    std::vector<int> fds;
    for (int i = 0; i < 3; ++i) {
        fds.push_back(connectTo(m_server->webPort()));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // an order of arrival
    }
    // The three idle connections fill the cap, so this request can be served only if one of them
    // goes.
    EXPECT_EQ(get("/frostdig_coupon.php?id=SNOW-1111&userid=p1"), "1,winter,1000,20,5");
    // The first to connect has been idle longest and has to be the one dropped; the newest must
    // still be open.
    EXPECT_TRUE(closedWithin(fds[0], 2000));
    EXPECT_FALSE(closedWithin(fds[2], 200));
    for (int fd : fds) close(fd);
}

TEST_P(ServerConnectionTest, SigtermLeavesWithinFiveSecondsWhateverClientsDo) {
    start();
    IdleConnections held(m_server->webPort(), 400);
    // One client in the middle of sending its headers, one waiting for nothing.
    const int partial = connectTo(m_server->promotionPort());
    // The 38 bytes are a request line with no headers after it, so this request is unfinished when
    // the server is told to stop.
    ASSERT_EQ(send(partial, "POST /Client/GameStart.aspx HTTP/1.1\r\n", 38, MSG_NOSIGNAL), 38);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(get("/frostdig_coupon.php?id=SNOW-1111&userid=p1"), "1,winter,1000,20,5");
    const auto before = std::chrono::steady_clock::now();
    // The 400 idle connections and the unfinished request are still open here, so none of them may
    // hold up the exit.
    EXPECT_EQ(m_server->stop(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    close(partial);
}
