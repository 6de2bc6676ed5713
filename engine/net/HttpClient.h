#pragma once
// The asynchronous HTTP client: requests run on one worker thread (libcurl), completions are
// handed to their callbacks on the main thread by dispatchCompleted(), once per frame.
// Only http and https addresses are fetched (redirects included).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };

    std::string url;
    Method method = Method::Get;
    std::string body;                  // sent with POST (as a form unless a Content-Type header says otherwise)
    std::string tag;                   // handed back in the response
    std::vector<std::string> headers;  // "Name: value" lines
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    size_t maxReplyBytes = 8u << 20;   // a longer reply is cut off with "reply too large"
};

struct HttpResponse {
    bool succeeded = false;  // the transfer worked and the status is 2xx
    long statusCode = 0;     // 0 when no reply came
    std::vector<char> body;
    std::string errorText;   // empty when succeeded
    std::string url;
    std::string tag;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpWorker;

class HttpClient {
public:
    static HttpClient* getInstance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Main thread only. `keepAlive` is held until the callback has run, so a requester outlives
    // its reply. A request that cannot start still completes, with an error, on a later dispatch.
    void send(const HttpRequest& request, HttpCallback callback, Ptr<Ref> keepAlive = nullptr);

    // Runs the callbacks of finished requests; main thread. The client hooks it into the
    // director's frame (step 1) when a request is sent.
    void dispatchCompleted();
    // Requests sent and not yet handed to their callback.
    size_t pendingCount() const;

    // Stops the worker and joins it. Requests still in flight are dropped: their callbacks never
    // run and their keep-alive objects are released. A later send() starts a new worker.
    void shutdown();

    // Percent-encodes a query value (RFC 3986 unreserved characters stay as they are).
    static std::string urlEncode(const std::string& value);

private:
    HttpClient();
    struct Pending;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
