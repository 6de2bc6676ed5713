#pragma once
// The client's worker thread: one libcurl multi handle, woken when work arrives.
// Finished transfers go to a queue the main thread drains; nothing here touches game objects.
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine {

class HttpWorker {
public:
    struct Transfer;

    HttpWorker();
    ~HttpWorker();  // stops and joins; unfinished transfers are dropped
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void submit(uint64_t id, const HttpRequest& request);
    // Takes every finished response (id, response) queued so far.
    std::vector<std::pair<uint64_t, HttpResponse>> takeFinished();

private:
    void run();
    void startQueued();
    void collectDone();
    void finish(Transfer* transfer, HttpResponse response);

    void* m_multi = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::deque<std::pair<uint64_t, HttpRequest>> m_queued;
    std::vector<std::pair<uint64_t, HttpResponse>> m_finished;
    std::vector<Transfer*> m_running;  // worker thread only
};

}  // namespace engine
