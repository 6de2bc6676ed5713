/*
 * Pairs each request with its callback by a numeric id and runs the callbacks on the main thread.
 * send() stores the callback, then passes the request to the worker or records an immediate
 * refusal; dispatchCompleted(), hooked into the frame, collects both kinds of result and looks up
 * their ids.
 */
#include "engine/net/HttpClient.h"

#include <map>

#include "engine/core/Director.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/HttpWorker.h"

namespace engine {

struct HttpClient::Pending {
    HttpCallback callback;
    Ptr<Ref> keepAlive;
};

struct HttpClient::Impl {
    // Null until the first request that can be fetched, and again after shutdown().
    std::unique_ptr<HttpWorker> worker;
    // Main thread only: the callbacks and keep-alive handles never reach the worker.
    std::map<uint64_t, Pending> pending;
    // Refusals wait here for a dispatch, so a callback does not run inside its own send().
    std::vector<std::pair<uint64_t, HttpResponse>> refused;
    // Not reset by shutdown(), so an id is not reused for a later request.
    uint64_t nextId = 1;
    int frameHook = 0;
};

HttpClient* HttpClient::getInstance() {
    static HttpClient instance;
    return &instance;
}

// The client is made on first use, and with it libcurl is loaded.
HttpClient::HttpClient() : m_impl(std::make_unique<Impl>()) { curlLibrary(); }

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::send(const HttpRequest& request, HttpCallback callback, Ptr<Ref> keepAlive) {
    // Registered afresh with every request, so a director reset between tests cannot lose it.
    Director* director = Director::getInstance();
    if (m_impl->frameHook) director->removeFrameHook(m_impl->frameHook);
    m_impl->frameHook = director->addFrameHook([this] { dispatchCompleted(); });
    uint64_t id = m_impl->nextId++;
    m_impl->pending[id] = Pending{std::move(callback), std::move(keepAlive)};
    const bool web = request.url.rfind("http://", 0) == 0 || request.url.rfind("https://", 0) == 0;
    if (!web || !curlLibrary()) {
        HttpResponse response;
        response.errorText = web ? "libcurl cannot be loaded" : "only http and https addresses are fetched";
        response.url = request.url;
        response.tag = request.tag;
        m_impl->refused.emplace_back(id, std::move(response));
        return;
    }
    if (!m_impl->worker) m_impl->worker = std::make_unique<HttpWorker>();
    m_impl->worker->submit(id, request);
}

void HttpClient::dispatchCompleted() {
    std::vector<std::pair<uint64_t, HttpResponse>> finished;
    // Swapped into a local list, because a callback may call send() and add a refusal while the
    // loop runs; that one waits for the next dispatch.
    finished.swap(m_impl->refused);
    if (m_impl->worker) {
        auto fromWorker = m_impl->worker->takeFinished();
        for (auto& entry : fromWorker) finished.push_back(std::move(entry));
    }
    for (auto& [id, response] : finished) {
        auto it = m_impl->pending.find(id);
        // A callback that calls shutdown() empties the map, and the remaining responses are then
        // skipped here.
        if (it == m_impl->pending.end()) continue;
        // Taken out first: the callback may send new requests; keepAlive dies after the callback.
        Pending entry = std::move(it->second);
        m_impl->pending.erase(it);
        if (entry.callback) entry.callback(response);
    }
}

size_t HttpClient::pendingCount() const { return m_impl->pending.size(); }

void HttpClient::shutdown() {
    if (m_impl->frameHook) Director::getInstance()->removeFrameHook(m_impl->frameHook);
    m_impl->frameHook = 0;
    m_impl->worker.reset();
    m_impl->refused.clear();
    std::map<uint64_t, Pending> dropped;
    // The map is already empty when the keep-alive objects are released, so destructors that reach
    // the client see no pending requests.
    dropped.swap(m_impl->pending);
}

std::string HttpClient::urlEncode(const std::string& value) {
    const CurlLibrary* curl = curlLibrary();
    char* escaped = curl ? curl->easyEscape(nullptr, value.data(), static_cast<int>(value.size())) : nullptr;
    if (!escaped) return "";
    std::string result = escaped;
    // The buffer was allocated by libcurl and must go back through its own free function.
    curl->free(escaped);
    return result;
}

}  // namespace engine
