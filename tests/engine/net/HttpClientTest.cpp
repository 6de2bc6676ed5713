/*
 * Runs the HTTP client against a small server on the loopback address and checks replies,
 * failures, threading and object lifetime. The route function turns each request target into a
 * fixed reply, including stalled, oversized and broken ones. Completions are handed over when the
 * main thread dispatches them, so a test must keep pumping after it sends: most go through fetch,
 * which sends and then pumps until the callback has run. The client is a single shared instance,
 * so each test waits for its requests to end or shuts the client down.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/Director.h"
#include "support/HttpTestServer.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// "/hello" is matched as a prefix so that a query string may follow, while the other targets must
// match exactly. Whatever is left, such as "/missing", gets the 404 at the end.
HttpTestServer::Reply route(const HttpTestServer::Request& request) {
    if (request.target.rfind("/hello", 0) == 0) return HttpTestServer::reply(200, "snow,1,2");
    if (request.target == "/echo") return HttpTestServer::reply(200, request.method + ":" + request.body);
    // Gives the client no reply to finish on, so a request to this target ends by its time limit
    // or by shutdown.
    if (request.target == "/hang") return HttpTestServer::Reply{"", true};
    if (request.target == "/big") return HttpTestServer::reply(200, std::string(100000, 'b'));
    if (request.target == "/big-unsized") {
        // No length is announced and the body ends when the connection closes. A size limit can
        // therefore only be enforced by counting the bytes as they arrive.
        return HttpTestServer::Reply{"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(100000, 'u')};
    }
    if (request.target == "/garbage") return HttpTestServer::Reply{std::string("\x01\x02\xff garbage\r\n\r\n", 15)};
    if (request.target == "/truncated") {
        // Promises 500 bytes but sends 13, so the status is received and the transfer still fails.
        return HttpTestServer::Reply{"HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\nonly a little"};
    }
    return HttpTestServer::reply(404, "not here");
}

// Pumps completions the way the frame loop does until `done` or a deadline passes.
template <class Predicate>
bool pumpUntil(Predicate done, int timeoutMs = 5000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the deadline, so a result that came with the last dispatch
    // still counts. The callbacks run inside dispatchCompleted, on the calling thread.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        HttpClient::getInstance()->dispatchCompleted();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// An empty result means that no completion arrived in time. A failed request still gives a
// response, with succeeded set to false, so callers check both.
std::optional<HttpResponse> fetch(HttpRequest request) {
    std::optional<HttpResponse> result;
    HttpClient::getInstance()->send(request, [&](const HttpResponse& r) { result = r; });
    if (!pumpUntil([&] { return result.has_value(); })) return std::nullopt;
    return result;
}

HttpRequest get(const std::string& url, const std::string& tag = "") {
    HttpRequest request;
    request.url = url;
    request.tag = tag;
    request.connectTimeoutMs = 1000;
    // Shorter than the 5000 ms that pumpUntil waits by default, so a request that times out still
    // reports back while fetch is pumping.
    request.totalTimeoutMs = 2000;
    return request;
}

std::string text(const HttpResponse& r) { return std::string(r.body.begin(), r.body.end()); }

// Reports its own destruction through a flag owned by the test, which must outlive the object.
class Requester : public engine::Ref {
public:
    explicit Requester(bool* destroyed) : m_destroyed(destroyed) {}
    ~Requester() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

}  // namespace

TEST(HttpClient, GetAndPostAgainstTheLoopbackServer) {
    HttpTestServer server(route);
    auto reply = fetch(get(server.url("/hello?id=" + HttpClient::urlEncode("a b&c")), "coupon"));
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->succeeded);
    EXPECT_EQ(reply->statusCode, 200);
    EXPECT_EQ(text(*reply), "snow,1,2");
    EXPECT_TRUE(reply->errorText.empty());
    EXPECT_EQ(reply->tag, "coupon");
    EXPECT_EQ(reply->url, server.url("/hello?id=a%20b%26c"));
    // The server lists requests in order of arrival, so index 0 is this one and index 1 the POST
    // below. The encoded "&" stays part of the id and does not start a second parameter.
    EXPECT_EQ(server.requests().at(0).target, "/hello?id=a%20b%26c");

    HttpRequest post = get(server.url("/echo"));
    post.method = HttpRequest::Method::Post;
    // The separators stay plain and just the value is encoded: "ü" is two bytes in UTF-8 and
    // becomes %C3%BC, "/" becomes %2F and "=" becomes %3D.
    post.body = "game=frostdig&key=" + HttpClient::urlEncode("ü/=");
    post.headers = {"X-Frostdig-Client: 1"};
    reply = fetch(post);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->succeeded);
    EXPECT_EQ(text(*reply), "POST:game=frostdig&key=%C3%BC%2F%3D");
    EXPECT_NE(server.requests().at(1).headers.find("X-Frostdig-Client: 1"), std::string::npos);

    // A header value cannot smuggle in further header lines.
    HttpRequest injected = get(server.url("/hello"));
    injected.headers = {"X-A: 1\r\nX-Injected: 1"};
    reply = fetch(injected);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->succeeded);
    // The count is still 2, so the request with the line break in its header failed without
    // reaching the server.
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST(HttpClient, FailuresAreReportedAsFailures) {
    HttpTestServer server(route);
    // A status of 0 means that no valid status was received. The entries with 200 fail later,
    // while the body is being read. "imed out" leaves off the first letter, so it matches with
    // either a capital or a small one.
    const struct {
        std::string url;
        long status;
        const char* errorPart;
        long totalTimeoutMs;
    } cases[] = {
        {server.url("/missing"), 404, "404", 2000},
        {"http://127.0.0.1:" + std::to_string(HttpTestServer::unusedPort()) + "/", 0, "", 2000},
        {server.url("/hang"), 0, "imed out", 300},
        {server.url("/garbage"), 0, "", 2000},
        {server.url("/truncated"), 200, "", 2000},
        {server.url("/big"), 200, "reply too large", 2000},
        {server.url("/big-unsized"), 200, "reply too large", 2000},
        {"file:///etc/passwd", 0, "only http and https", 2000},
        {"ftp://127.0.0.1/", 0, "only http and https", 2000},
        {"http://127.0.0.1:" + std::to_string(server.port()) + "\r\nX: y/hello", 0, "", 2000},
    };
    for (const auto& c : cases) {
        HttpRequest request = get(c.url, "t");
        request.totalTimeoutMs = c.totalTimeoutMs;
        // Below the 100000 bytes of the two big replies, so both exceed it, and far above the
        // other bodies.
        request.maxReplyBytes = 50000;
        auto start = std::chrono::steady_clock::now();
        auto reply = fetch(request);
        ASSERT_TRUE(reply) << c.url;
        EXPECT_FALSE(reply->succeeded) << c.url;
        EXPECT_EQ(reply->statusCode, c.status) << c.url;
        EXPECT_NE(reply->errorText.find(c.errorPart), std::string::npos) << c.url << ": " << reply->errorText;
        EXPECT_FALSE(reply->errorText.empty()) << c.url;
        EXPECT_EQ(reply->tag, "t");
        // The bound is lower than the usual 2000 ms limit, so a case that ended merely by running
        // out of time would fail here. "/hang" has its own limit of 300 ms for that reason.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500)) << c.url;
    }
}

TEST(HttpClient, CompletionsRunOnTheMainThreadInsideDispatch) {
    HttpTestServer server(route);
    const auto mainThread = std::this_thread::get_id();
    // These plain variables need no lock as long as the callbacks run on this thread, which is
    // what the test checks.
    int done = 0;
    bool insideDispatch = false;
    bool allOnMain = true;
    bool allInsideDispatch = true;
    for (int i = 0; i < 8; ++i) {
        // Odd numbers ask for "/hello" and even ones for "/missing", so four successes and four
        // failures must all be delivered.
        HttpClient::getInstance()->send(get(server.url(i % 2 ? "/hello" : "/missing")), [&](const HttpResponse&) {
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            allInsideDispatch = allInsideDispatch && insideDispatch;
            ++done;
        });
    }
    // Nothing is delivered without a dispatch, however long the replies have been in.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(done, 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (done < 8 && std::chrono::steady_clock::now() < deadline) {
        // Set just around the dispatch, so a callback started from anywhere else would see false.
        insideDispatch = true;
        HttpClient::getInstance()->dispatchCompleted();
        insideDispatch = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(done, 8);
    EXPECT_TRUE(allOnMain);
    EXPECT_TRUE(allInsideDispatch);
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 0u);
}

TEST(HttpClient, RequesterStaysAliveUntilItsReplyIsHandled) {
    HttpTestServer server(route);
    bool destroyed = false;
    bool aliveInCallback = false;
    bool called = false;
    {
        // The local pointer goes away with this block. From then on the reference held by the
        // client is what keeps the object alive.
        auto requester = engine::make<Requester>(&destroyed);
        HttpClient::getInstance()->send(get(server.url("/hello")), [&](const HttpResponse&) {
            aliveInCallback = !destroyed;
            called = true;
        }, requester);
    }
    EXPECT_FALSE(destroyed);
    ASSERT_TRUE(pumpUntil([&] { return called; }));
    EXPECT_TRUE(aliveInCallback);
    // The reference must be dropped once the callback has been handled, with no further request or
    // shutdown needed.
    EXPECT_TRUE(destroyed);
}

TEST(HttpClient, ShutdownDropsRequestsInFlightAndReleasesTheirRequesters) {
    HttpTestServer server(route);
    bool destroyed = false;
    bool called = false;
    // The requester is passed as a temporary, so the test keeps no reference and its destruction
    // depends on the client.
    HttpClient::getInstance()->send(get(server.url("/hang")), [&](const HttpResponse&) { called = true; },
                                    engine::make<Requester>(&destroyed));
    // Gives the request time to get under way, so that shutdown meets it in flight.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto start = std::chrono::steady_clock::now();
    HttpClient::getInstance()->shutdown();
    // Well under the request's 2000 ms limit, so shutdown has to abandon the transfer and not wait
    // for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    // Dispatching once more shows that no completion was left in the queue to call back later.
    HttpClient::getInstance()->dispatchCompleted();
    EXPECT_FALSE(called);
    EXPECT_TRUE(destroyed);

    // The client works again afterwards.
    auto reply = fetch(get(server.url("/hello")));
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->succeeded);
}

TEST(HttpClient, UrlEncodeKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(HttpClient::urlEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(HttpClient::urlEncode("a b+c&d=e/f?g#h"), "a%20b%2Bc%26d%3De%2Ff%3Fg%23h");
    // The explicit length is needed because the text starts with a zero byte. Bytes outside ASCII
    // are encoded one by one, so a three-byte character gives three escapes.
    EXPECT_EQ(HttpClient::urlEncode(std::string("\0\n\xED\x95\x9C", 5)), "%00%0A%ED%95%9C");
    EXPECT_EQ(HttpClient::urlEncode(""), "");
}

TEST(HttpClient, TheDirectorFrameDeliversReplies) {
    HttpTestServer server(route);
    // The Director is shared by the whole process, so it is reset before the test and again after
    // it.
    engine::Director::getInstance()->reset();
    bool called = false;
    HttpClient::getInstance()->send(get(server.url("/hello")), [&](const HttpResponse& r) { called = r.succeeded; });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!called && std::chrono::steady_clock::now() < deadline) {
        // dispatchCompleted is not called here, so the reply can arrive only if the frame step
        // itself dispatches.
        engine::Director::getInstance()->step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(called);
    engine::Director::getInstance()->reset();
}
