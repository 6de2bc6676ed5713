/*
 * Puts two kinds of load on a server at the loopback address. Held connections belong to one
 * background thread, which polls them all, feeds the dribbling ones and replaces those that close;
 * the socket list has no lock, so nothing else may touch it while that thread runs, and readers
 * get atomic counters. The burst runs on the caller's thread instead, with non-blocking sockets
 * and a single poll loop that takes each client from connecting through sending to the end of its
 * reply.
 */
#include "LoadClients.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>

namespace {

// What a dribbling connection sends, a byte at a time: a request that never ends.
const char kDribble[] = "GET /frostdig_coupon.php?id=SLOW&userid=slow HTTP/1.1\r\nHost: x\r\nX-Pad: ";

}  // namespace

IdleConnections::IdleConnections(int port, int count) : m_port(port) {
    // The list must be complete before the thread starts. A connect that fails leaves -1 in its
    // slot, and run() tries that slot again.
    for (int i = 0; i < count; ++i) m_sockets.push_back(connect());
    m_thread = std::thread([this] { run(); });
}

IdleConnections::~IdleConnections() {
    m_stop = true;
    // The join comes before the closing because run() closes and replaces descriptors itself; it
    // may take one poll wait, about 100 ms.
    m_thread.join();
    for (int fd : m_sockets) {
        if (fd >= 0) close(fd);
    }
}

int IdleConnections::connect() const {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(m_port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

void IdleConnections::run() {
    std::vector<size_t> sent(m_sockets.size(), 0);
    auto nextByte = std::chrono::steady_clock::now();
    while (!m_stop) {
        std::vector<pollfd> fds;
        int open = 0;
        for (int fd : m_sockets) {
            // poll() skips negative descriptors, so a slot holding -1 can stay in and the indexes
            // of fds and m_sockets keep matching.
            fds.push_back({fd, POLLIN, 0});
            open += fd >= 0 ? 1 : 0;
        }
        m_open = open;
        poll(fds.data(), fds.size(), 100);
        const bool dribble = std::chrono::steady_clock::now() >= nextByte;
        if (dribble) nextByte += std::chrono::seconds(1);
        for (size_t i = 0; i < m_sockets.size(); ++i) {
            int& fd = m_sockets[i];
            bool closed = fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
            // Odd slots dribble: of 5 connections, 1 and 3 send bytes while 0, 2 and 4 stay
            // silent.
            if (!closed && dribble && i % 2 == 1) {
                // The size less one leaves out the closing NUL. After its last character the text
                // starts over, and as it holds no empty line the headers never end.
                const char byte = kDribble[sent[i] % (sizeof kDribble - 1)];
                closed = send(fd, &byte, 1, MSG_NOSIGNAL) != 1;
                ++sent[i];
            }
            if (!closed) continue;
            // Whatever came (the server's close, or an answer to a timed-out request) ends it.
            if (fd >= 0) {
                close(fd);
                ++m_reopened;
            }
            fd = connect();
            sent[i] = 0;
        }
    }
}

BurstResult burst(int port, int count, const std::string& request, std::chrono::seconds timeout) {
    struct Client {
        int fd = -1;
        bool sent = false, done = false;
        std::string reply;
    };
    std::vector<Client> clients(static_cast<size_t>(count));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto start = std::chrono::steady_clock::now();
    for (Client& c : clients) {
        c.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        // A non-blocking connect normally reports EINPROGRESS; its real outcome is read later,
        // once the socket is writable.
        if (c.fd < 0 || (connect(c.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS))
            c.done = true;
    }
    BurstResult result;
    const auto end = start + timeout;
    while (std::chrono::steady_clock::now() < end) {
        std::vector<pollfd> fds;
        std::vector<Client*> waiting;
        for (Client& c : clients) {
            if (c.done) continue;
            fds.push_back({c.fd, static_cast<short>(c.sent ? POLLIN : POLLOUT), 0});
            waiting.push_back(&c);
        }
        if (fds.empty()) break;
        poll(fds.data(), fds.size(), 100);
        for (size_t i = 0; i < fds.size(); ++i) {
            Client& c = *waiting[i];
            if (fds[i].revents == 0) continue;
            if (!c.sent) {
                int error = 0;
                socklen_t size = sizeof error;
                getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &error, &size);
                // The request has to go out in a single send; a short count ends this client as
                // unanswered.
                c.sent = error == 0 && send(c.fd, request.data(), request.size(), MSG_NOSIGNAL) ==
                                           static_cast<ssize_t>(request.size());
                c.done = !c.sent;
                continue;
            }
            char buffer[4096];
            const ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                c.reply.append(buffer, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EAGAIN) continue;
            // Only the end of the stream or an error finishes a reply, which is why the request
            // should ask the server to close.
            c.done = true;
            if (c.reply.rfind("HTTP/1.1 200", 0) == 0) {
                ++result.served;
                // Replies finish in the order of time, so the last one written here is the
                // slowest.
                result.slowestMs =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            }
        }
    }
    for (Client& c : clients) {
        if (c.fd >= 0) close(c.fd);
    }
    return result;
}
