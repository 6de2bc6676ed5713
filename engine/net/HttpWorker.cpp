/*
 * Runs HTTP transfers on one thread with a libcurl multi handle. submit() queues a request under
 * the mutex and wakes the thread, whose loop starts queued requests, drives the transfers,
 * collects those that ended and then sleeps in poll. Results go through finish() into a second
 * list under the same mutex, which takeFinished() empties. The running list is touched by the
 * worker thread alone until the destructor has joined it.
 */
#include "engine/net/HttpWorker.h"

#include <algorithm>

#include "engine/net/CurlLibrary.h"

namespace engine {
namespace {

// A worker is only made once the library is loaded (HttpClient::send checks).
const CurlLibrary& curl() { return *curlLibrary(); }

}  // namespace

// State of one request, allocated in startQueued() and deleted by finish() or the worker's
// destructor. libcurl keeps raw pointers to this object, its error buffer and its header list, so
// it must not move or die while the easy handle is in use.
struct HttpWorker::Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    std::string tag;
    std::vector<char> body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list.
        if (easy) curl().easyCleanup(easy);
        if (headers) curl().slistFreeAll(headers);
    }
};

namespace {

CURLM* multiOf(void* handle) { return static_cast<CURLM*>(handle); }

// Called by libcurl from within multiPerform. With a limit of 10 and 8 bytes held, a piece of 2 is
// stored, while a piece of 3 makes 11 and stops the transfer, because libcurl treats a count other
// than the one offered as a write error.
size_t receive(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<HttpWorker::Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // aborts the transfer
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

HttpWorker::HttpWorker() {
    // Created before the thread starts, since run() uses it at once.
    m_multi = curl().multiInit();
    m_thread = std::thread([this] { run(); });
}

HttpWorker::~HttpWorker() {
    // The flag is set before the wake-up, so the thread sees it when poll returns. Only after the
    // join may this thread touch the running transfers; each is taken out of the multi handle
    // before its easy handle is freed, and the multi handle goes last.
    m_stopping = true;
    curl().multiWakeup(multiOf(m_multi));
    if (m_thread.joinable()) m_thread.join();
    for (Transfer* transfer : m_running) {
        curl().multiRemoveHandle(multiOf(m_multi), transfer->easy);
        delete transfer;
    }
    curl().multiCleanup(multiOf(m_multi));
}

void HttpWorker::submit(uint64_t id, const HttpRequest& request) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queued.emplace_back(id, request);
    }
    // curl_multi_wakeup may be called from another thread. A wake-up sent before poll begins makes
    // that poll return at once, so a request queued just after startQueued() does not wait out the
    // time limit.
    curl().multiWakeup(multiOf(m_multi));
}

std::vector<std::pair<uint64_t, HttpResponse>> HttpWorker::takeFinished() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::pair<uint64_t, HttpResponse>> finished;
    finished.swap(m_finished);
    return finished;
}

void HttpWorker::run() {
    while (!m_stopping) {
        startQueued();
        int running = 0;
        curl().multiPerform(multiOf(m_multi), &running);
        collectDone();
        if (m_stopping) break;
        // Sleeps for at most a second, and less when a socket is ready, a libcurl timer is due or
        // a wake-up arrives.
        curl().multiPoll(multiOf(m_multi), nullptr, 0, 1000, nullptr);
    }
}

void HttpWorker::startQueued() {
    std::deque<std::pair<uint64_t, HttpRequest>> queued;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The lock is held only for the swap. finish() below takes the same mutex, so keeping it
        // through the loop would deadlock on the first refused request.
        queued.swap(m_queued);
    }
    for (auto& [id, request] : queued) {
        auto* transfer = new Transfer();
        transfer->id = id;
        transfer->url = request.url;
        transfer->tag = request.tag;
        transfer->maxBytes = request.maxReplyBytes;
        for (const std::string& header : request.headers) {
            // A line break would end this header early and send the rest as another line. finish()
            // deletes the transfer along with the headers added so far, and the null pointer makes
            // the outer loop go on to the next request.
            if (hasLineBreak(header)) {
                HttpResponse response;
                response.errorText = "header with a line break refused";
                finish(transfer, std::move(response));
                transfer = nullptr;
                break;
            }
            transfer->headers = curl().slistAppend(transfer->headers, header.c_str());
        }
        if (!transfer) continue;
        transfer->easy = curl().easyInit();
        CURL* easy = transfer->easy;
        // libcurl copies this string, so it may outlive the local request. The options are
        // variadic, hence the long literals and curl_off_t casts: a plain int would be read with
        // the wrong size.
        curl().easySetopt(easy, CURLOPT_URL, request.url.c_str());
        curl().easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl().easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl().easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl().easySetopt(easy, CURLOPT_MAXREDIRS, 5L);
        // Keeps libcurl from using signals for time-outs, which is unsuitable away from the main
        // thread.
        curl().easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl().easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
        curl().easySetopt(easy, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
        // Stops a reply early when the server announces its size; receive() catches those that
        // give no length.
        curl().easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxReplyBytes));
        curl().easySetopt(easy, CURLOPT_WRITEFUNCTION, &receive);
        curl().easySetopt(easy, CURLOPT_WRITEDATA, transfer);
        curl().easySetopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        curl().easySetopt(easy, CURLOPT_PRIVATE, transfer);
        if (transfer->headers) curl().easySetopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        if (request.method == HttpRequest::Method::Post) {
            // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once.
            // Otherwise the body would be measured as a C string and cut at its first zero byte.
            curl().easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl().easySetopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        }
        if (curl().multiAddHandle(multiOf(m_multi), easy) != CURLM_OK) {
            HttpResponse response;
            response.errorText = "request could not be started";
            finish(transfer, std::move(response));
            continue;
        }
        m_running.push_back(transfer);
    }
}

void HttpWorker::collectDone() {
    int left = 0;
    while (CURLMsg* message = curl().multiInfoRead(multiOf(m_multi), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        // Gives back the pointer stored with CURLOPT_PRIVATE.
        curl().easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Read before the handle is removed, because removal invalidates the message.
        CURLcode result = message->data.result;
        curl().multiRemoveHandle(multiOf(m_multi), message->easy_handle);
        m_running.erase(std::remove(m_running.begin(), m_running.end(), transfer), m_running.end());

        HttpResponse response;
        curl().easyGetinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
        // Tested first: a transfer stopped by receive() also carries a write error, which would
        // otherwise hide the real reason.
        if (transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            response.errorText = "reply too large";
        } else if (result != CURLE_OK) {
            response.errorText = transfer->errorBuffer[0] ? transfer->errorBuffer : curl().easyStrerror(result);
        } else if (response.statusCode < 200 || response.statusCode > 299) {
            response.errorText = "HTTP status " + std::to_string(response.statusCode);
        } else {
            response.succeeded = true;
        }
        // Drops a partial body after a failed transfer. A complete reply with a bad status, such
        // as a 404 page, keeps its body.
        if (!response.succeeded && result != CURLE_OK) transfer->body.clear();
        finish(transfer, std::move(response));
    }
}

// Takes ownership of the transfer and deletes it, so the caller must already have removed it from
// the multi handle and the running list. The id, address and tag are copied out first, and the
// lock is taken only to append the result.
void HttpWorker::finish(Transfer* transfer, HttpResponse response) {
    response.url = transfer->url;
    response.tag = transfer->tag;
    response.body.swap(transfer->body);
    uint64_t id = transfer->id;
    delete transfer;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_finished.emplace_back(id, std::move(response));
}

}  // namespace engine
