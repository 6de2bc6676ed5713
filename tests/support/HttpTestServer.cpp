/*
 * Each connection is served on its own thread, started by one accept thread: it reads a single
 * request, records it, calls the handler, sends the returned bytes and closes. The stop pipe ties
 * the threads together: the destructor writes one byte that nobody reads, so a poll on the read
 * end wakes and keeps waking until the pipe is closed. m_mutex guards the recorded requests and
 * the list of connection threads. The handler runs outside that lock and may run on several
 * threads at once, so state it shares needs its own guard.
 */
#include "support/HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Returns the bound socket and sets `port`, or returns -1 and leaves `port` untouched. The socket
// is not listening yet.
int bindLoopback(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname() below reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Waits for data on `fd` or for the stop pipe; false when stopping or on timeout.
bool waitReadable(int fd, int stopFd, int timeoutMs) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) <= 0) return false;
    // A stop wins even when data is waiting too. An error or hang-up on `fd` also counts as
    // readable, so the caller's next read or accept is what notices it.
    return (fds[1].revents == 0) && (fds[0].revents != 0);
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

HttpTestServer::HttpTestServer(Handler handler) : m_handler(std::move(handler)) {
    // A failed step returns without an accept thread. The destructor allows for that by testing
    // the descriptors and joinable().
    if (pipe(m_stopPipe) != 0) return;
    m_listenFd = bindLoopback(m_port);
    if (m_listenFd < 0 || listen(m_listenFd, 16) != 0) return;
    m_acceptThread = std::thread([this] { acceptLoop(); });
}

HttpTestServer::~HttpTestServer() {
    if (m_stopPipe[1] >= 0 && write(m_stopPipe[1], "x", 1) < 0) std::abort();
    // The accept thread must end first: after this join nothing can add to m_connections while it
    // is swapped out.
    if (m_acceptThread.joinable()) m_acceptThread.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        connections.swap(m_connections);
    }
    // Joined without the lock, because serve() takes m_mutex to record its request and would
    // otherwise deadlock. The descriptors are closed last, since these threads still poll the stop
    // pipe.
    for (std::thread& t : connections) t.join();
    if (m_listenFd >= 0) close(m_listenFd);
    for (int fd : m_stopPipe) {
        if (fd >= 0) close(fd);
    }
}

std::string HttpTestServer::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + target;
}

std::vector<HttpTestServer::Request> HttpTestServer::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

HttpTestServer::Reply HttpTestServer::reply(int status, const std::string& body, const std::string& contentType) {
    Reply r;
    r.bytes = "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Type: " + contentType +
              "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    return r;
}

int HttpTestServer::unusedPort() {
    int port = 0;
    int fd = bindLoopback(port);
    if (fd >= 0) close(fd);
    return port;
}

void HttpTestServer::acceptLoop() {
    while (waitReadable(m_listenFd, m_stopPipe[0], -1)) {
        int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(m_mutex);
        // The thread object stays in the list after its connection closes, until the destructor
        // joins it.
        m_connections.emplace_back([this, fd] { serve(fd); });
    }
}

void HttpTestServer::serve(int fd) {
    std::string data;
    size_t headerEnd = std::string::npos;
    size_t wanted = 0;
    char buffer[4096];
    while (true) {
        if (headerEnd == std::string::npos) {
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                std::string head = lower(data.substr(0, headerEnd));
                size_t at = head.find("content-length:");
                // `wanted` is the size of the whole request. With headerEnd 60 and
                // "Content-Length: 5" it is 60 + 4 + 5 = 69; 4 is the blank line's "\r\n\r\n" and
                // 15 the length of "content-length:". Without that header the body counts as
                // empty.
                wanted = headerEnd + 4 + (at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + 15, nullptr, 10));
            }
        }
        if (headerEnd != std::string::npos && data.size() >= wanted) break;
        // The five seconds apply to each wait, not to the whole request. A request that stays
        // incomplete is neither recorded nor given to the handler.
        if (!waitReadable(fd, m_stopPipe[0], 5000)) {
            close(fd);
            return;
        }
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            close(fd);
            return;
        }
        data.append(buffer, static_cast<size_t>(got));
    }
    Request request;
    size_t lineEnd = data.find("\r\n");
    std::string line = data.substr(0, lineEnd);
    size_t space1 = line.find(' ');
    size_t space2 = line.find(' ', space1 + 1);
    request.method = line.substr(0, space1);
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
    // position 4.
    request.target = line.substr(space1 + 1, space2 - space1 - 1);
    request.headers = data.substr(lineEnd + 2, headerEnd - lineEnd - 2);
    request.body = data.substr(headerEnd + 4);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded before the handler runs, so a client that already has its answer will find its
        // request in requests().
        m_requests.push_back(request);
    }
    Reply reply = m_handler(request);
    if (reply.hang) {
        pollfd stop = {m_stopPipe[0], POLLIN, 0};
        poll(&stop, 1, -1);
    } else {
        for (size_t sent = 0; sent < reply.bytes.size();) {
            // send() may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client
            // that has hung up into an error return instead of a SIGPIPE that would end the test
            // program.
            ssize_t put = send(fd, reply.bytes.data() + sent, reply.bytes.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) break;
            sent += static_cast<size_t>(put);
        }
    }
    close(fd);
}
