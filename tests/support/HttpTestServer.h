#pragma once
// A small HTTP server on 127.0.0.1 for tests: binds a free port, answers each request with what
// the handler returns (raw bytes, so replies may be malformed on purpose), or never answers.
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class HttpTestServer {
public:
    struct Request {
        std::string method;
        std::string target;  // path and query
        std::string headers;
        std::string body;
    };
    struct Reply {
        std::string bytes;   // sent as they are, then the connection closes
        bool hang = false;   // keep the connection open without answering until the server stops
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit HttpTestServer(Handler handler);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return m_port; }
    std::string url(const std::string& target) const;
    std::vector<Request> requests() const;

    // A well-formed reply with Content-Length.
    static Reply reply(int status, const std::string& body, const std::string& contentType = "text/plain");
    // A port on 127.0.0.1 that nothing listens on (bound, then released).
    static int unusedPort();

private:
    void acceptLoop();
    void serve(int fd);

    Handler m_handler;
    int m_listenFd = -1;
    int m_stopPipe[2] = {-1, -1};
    int m_port = 0;
    std::thread m_acceptThread;
    mutable std::mutex m_mutex;
    std::vector<std::thread> m_connections;
    std::vector<Request> m_requests;
};
