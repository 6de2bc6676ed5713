#pragma once
// The clients of the load run: connections that hold a socket open doing nothing or sending one
// header byte a second, as idle and dribbling players do, opened again whenever the server
// closes them.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

class IdleConnections {
public:
    // Opens `count` connections to 127.0.0.1:port, half idle, half dribbling.
    IdleConnections(int port, int count);
    ~IdleConnections();
    IdleConnections(const IdleConnections&) = delete;
    IdleConnections& operator=(const IdleConnections&) = delete;

    // Connections open now, and how many times the server closed one.
    int open() const { return m_open.load(); }
    long long reopened() const { return m_reopened.load(); }

private:
    void run();
    int connect() const;

    const int m_port;
    std::vector<int> m_sockets;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_open{0};
    std::atomic<long long> m_reopened{0};
    std::thread m_thread;
};

struct BurstResult {
    int served = 0;          // answered 200
    double slowestMs = 0;    // from the first connect to the last answer
};

// Opens `count` connections to 127.0.0.1:port at once, sends `request` (which should ask the
// server to close) on each and waits up to `timeout` for every answer.
BurstResult burst(int port, int count, const std::string& request, std::chrono::seconds timeout);
