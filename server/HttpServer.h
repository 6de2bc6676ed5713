#pragma once
// HTTP/1.1 listeners on event loops (Boost.Beast on Boost.Asio): a connection costs a socket and
// a little memory, not a thread. Each connection has deadlines: for reading a whole request
// (headers and body) and writing its reply, and for waiting idle between kept-alive requests. The
// number of open connections is capped; at the cap the oldest idle connection is closed for a new
// one. Stopping closes the listeners and idle connections and lets requests in flight finish.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace boost::asio {
class io_context;
}

struct HttpRequest {
    std::string method;
    std::string path;   // percent-decoded
    std::string query;  // as sent, after '?'
    std::string body;
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
};

// Called once per reply, from any thread.
using HttpRespond = std::function<void(HttpReply)>;
// Runs on the event loop: must not block; slow work goes elsewhere and answers through `respond`.
using HttpHandler = std::function<void(const HttpRequest& request, HttpRespond respond)>;

struct HttpLimits {
    size_t maxBodyBytes = 4096;    // a larger body is answered 413
    size_t maxHeaderBytes = 8192;  // larger headers are answered 400
    std::chrono::milliseconds requestTimeout{10000};  // to read a whole request, and to write a reply
    std::chrono::milliseconds idleTimeout{5000};      // between requests on a kept-alive connection
    size_t maxConnections = 10000;
    int backlog = 4096;  // pending connections the kernel holds for accept
};

class HttpServer {
public:
    // Listeners accept on the first loop; connections are dealt out over all of them in turn, each
    // loop run by one thread.
    HttpServer(std::vector<boost::asio::io_context*> loops, const HttpLimits& limits);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on address:port (0 picks a free port); the port, or -1 with `error` set.
    int listen(const std::string& address, int port, HttpHandler handler, std::string& error);
    // Stops accepting, closes connections that wait for a request, and closes the others once
    // their reply is written. Safe from any thread.
    void beginStop();
    // Connections open now.
    size_t connections() const;

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};
