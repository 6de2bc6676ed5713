// The HTTP client of the browser build: the browser's fetch (emscripten's fetch API) in place of
// libcurl and its worker thread. The browser runs each transfer on its own and reports back on
// the main thread; completions still wait for dispatchCompleted(), so callbacks run at the same
// point of the frame as on the desktop. Same rules: http and https only, the reply limit, the
// time-out and no line breaks in headers.
#ifdef __EMSCRIPTEN__

#include <emscripten/fetch.h>
#include <strings.h>

#include <cstring>
#include <map>

#include "engine/app/Log.h"
#include "engine/core/Director.h"
#include "engine/net/HttpClient.h"

namespace engine {

struct HttpClient::Pending {
    HttpCallback callback;
    Ptr<Ref> keepAlive;
};

namespace {

// One transfer in the browser's hands; owned by the fetch callbacks until it ends.
struct Transfer {
    uint64_t id = 0;
    uint64_t generation = 0;
    std::string url;
    std::string tag;
    std::string body;
    size_t maxBytes = 0;
    std::vector<std::string> headerStrings;
    std::vector<const char*> headerPointers;
};

// Finished transfers, drained on the main thread by dispatchCompleted().
std::vector<std::pair<uint64_t, HttpResponse>> g_finished;
// Raised by shutdown(): transfers of an earlier generation are dropped when they end.
uint64_t g_generation = 1;

bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

void finish(emscripten_fetch_t* fetch, bool transferred) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (transfer->generation == g_generation) {
        HttpResponse response;
        response.url = transfer->url;
        response.tag = transfer->tag;
        response.statusCode = fetch->status;
        const auto bytes = static_cast<size_t>(fetch->numBytes);
        if (transferred && bytes > transfer->maxBytes) {
            response.errorText = "reply too large";
        } else if (!transferred || fetch->status == 0) {
            // The browser tells a script no more than that no reply came.
            response.statusCode = 0;
            response.errorText = "no reply (refused, unreachable, blocked or timed out)";
        } else {
            if (fetch->data && bytes) response.body.assign(fetch->data, fetch->data + bytes);
            if (fetch->status < 200 || fetch->status > 299) {
                response.errorText = "HTTP status " + std::to_string(fetch->status);
            } else {
                response.succeeded = true;
            }
        }
        if (!response.succeeded)
            log(LogLevel::Warn, "http: %s failed: %s", transfer->url.c_str(), response.errorText.c_str());
        g_finished.emplace_back(transfer->id, std::move(response));
    }
    delete transfer;
    emscripten_fetch_close(fetch);
}

void onSuccess(emscripten_fetch_t* fetch) { finish(fetch, true); }
// The browser calls failed transfers, time-outs included, with status 0 or the server's status.
void onError(emscripten_fetch_t* fetch) { finish(fetch, fetch->status != 0); }

}  // namespace

struct HttpClient::Impl {
    std::map<uint64_t, Pending> pending;
    uint64_t nextId = 1;
    int frameHook = 0;
};

HttpClient* HttpClient::getInstance() {
    static HttpClient instance;
    return &instance;
}

HttpClient::HttpClient() : m_impl(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::send(const HttpRequest& request, HttpCallback callback, Ptr<Ref> keepAlive) {
    Director* director = Director::getInstance();
    if (m_impl->frameHook) director->removeFrameHook(m_impl->frameHook);
    m_impl->frameHook = director->addFrameHook([this] { dispatchCompleted(); });
    const uint64_t id = m_impl->nextId++;
    m_impl->pending[id] = Pending{std::move(callback), std::move(keepAlive)};

    auto refuse = [&](const char* why) {
        HttpResponse response;
        response.errorText = why;
        response.url = request.url;
        response.tag = request.tag;
        g_finished.emplace_back(id, std::move(response));
    };
    if (!startsWith(request.url, "http://") && !startsWith(request.url, "https://")) {
        refuse("only http and https addresses are fetched");
        return;
    }
    auto* transfer = new Transfer();
    transfer->id = id;
    transfer->generation = g_generation;
    transfer->url = request.url;
    transfer->tag = request.tag;
    transfer->body = request.body;
    transfer->maxBytes = request.maxReplyBytes;
    bool typed = false;
    for (const std::string& header : request.headers) {
        const size_t colon = header.find(':');
        if (hasLineBreak(header) || colon == std::string::npos) {
            delete transfer;
            refuse(colon == std::string::npos ? "header without a name refused" : "header with a line break refused");
            return;
        }
        std::string name = header.substr(0, colon);
        size_t valueStart = header.find_first_not_of(' ', colon + 1);
        typed = typed || strcasecmp(name.c_str(), "Content-Type") == 0;
        transfer->headerStrings.push_back(name);
        transfer->headerStrings.push_back(valueStart == std::string::npos ? "" : header.substr(valueStart));
    }
    // A POST body is a form unless the caller says otherwise, as the desktop client sends it.
    if (request.method == HttpRequest::Method::Post && !typed) {
        transfer->headerStrings.push_back("Content-Type");
        transfer->headerStrings.push_back("application/x-www-form-urlencoded");
    }
    for (const std::string& text : transfer->headerStrings) transfer->headerPointers.push_back(text.c_str());
    transfer->headerPointers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.method == HttpRequest::Method::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The browser has no separate connect phase to time: the whole transfer gets the longer limit.
    attr.timeoutMSecs = static_cast<unsigned long>(request.totalTimeoutMs > 0 ? request.totalTimeoutMs : 0);
    attr.requestHeaders = transfer->headerPointers.data();
    if (request.method == HttpRequest::Method::Post) {
        attr.requestData = transfer->body.data();
        attr.requestDataSize = transfer->body.size();
    }
    attr.userData = transfer;
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    emscripten_fetch(&attr, request.url.c_str());
}

void HttpClient::dispatchCompleted() {
    std::vector<std::pair<uint64_t, HttpResponse>> finished;
    finished.swap(g_finished);
    for (auto& [id, response] : finished) {
        auto it = m_impl->pending.find(id);
        if (it == m_impl->pending.end()) continue;
        Pending entry = std::move(it->second);
        m_impl->pending.erase(it);
        if (entry.callback) entry.callback(response);
    }
}

size_t HttpClient::pendingCount() const { return m_impl->pending.size(); }

void HttpClient::shutdown() {
    if (m_impl->frameHook) Director::getInstance()->removeFrameHook(m_impl->frameHook);
    m_impl->frameHook = 0;
    ++g_generation;
    g_finished.clear();
    std::map<uint64_t, Pending> dropped;
    dropped.swap(m_impl->pending);
}

std::string HttpClient::urlEncode(const std::string& value) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string result;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (unreserved) {
            result += c;
        } else {
            result += '%';
            result += kHex[byte >> 4];
            result += kHex[byte & 0xF];
        }
    }
    return result;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
