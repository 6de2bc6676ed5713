/*
 * Serves HTTP/1 on a set of io_context loops. A Listener accepts sockets on the first loop and
 * gives them to the loops in turn, where a Connection repeats wait, read, handle and write until
 * the peer, a timeout or a stop ends it. Pending handlers hold a shared_ptr to their connection
 * and so keep it alive. Connection state has no lock, so other threads reach it through post(),
 * and each io_context must be run by a single thread. The Registry is shared by the loops; its
 * lists sit behind a mutex and enforce the connection cap.
 */
#include "HttpServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <list>
#include <mutex>
#include <optional>
#include <vector>

#include "FormBody.h"

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

class Connection;
using ConnectionPtr = std::shared_ptr<Connection>;
using ConnectionList = std::list<ConnectionPtr>;

// The connection whose handler runs on this thread now: its answer may be written at once.
thread_local const Connection* t_answering = nullptr;

// Every open connection, in two lists: those waiting for (or still reading) a request, oldest
// first, and those whose request is being answered.
class Registry {
public:
    explicit Registry(size_t limit) : m_limit(limit) {}

    // Takes a new connection; at the cap the oldest idle one is handed back in `evicted` to be
    // closed, and when none is idle the new one is refused.
    bool admit(const ConnectionPtr& c, ConnectionPtr& evicted);
    void markIdle(Connection* c);
    void markBusy(Connection* c);
    void remove(Connection* c);
    // Sets the stopping flag; the idle connections, to be closed.
    std::vector<ConnectionPtr> stop();
    bool stopping() const { return m_stopping.load(std::memory_order_relaxed); }
    size_t size() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_idle.size() + m_busy.size();
    }

private:
    const size_t m_limit;
    mutable std::mutex m_mutex;
    ConnectionList m_idle, m_busy;
    std::atomic<bool> m_stopping{false};
};

// One accepted socket; every handler runs on the one thread of its loop.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, HttpServer::Shared& shared, std::shared_ptr<HttpHandler> handler);

    void start() { waitForRequest(); }
    // Closes the socket now; the connection goes when its last handler has run.
    void close();
    void post(std::function<void()> work) { asio::post(m_socket.get_executor(), std::move(work)); }

    // The registry's bookkeeping, changed under its lock.
    ConnectionList::iterator place;
    bool idle = true;
    // While false, `place` is not valid and the registry leaves the connection alone.
    bool registered = false;

private:
    void waitForRequest();
    void readRequest();
    void onRead(const error_code& ec);
    void reply(HttpReply answer, bool keepAlive);
    void onWritten(const error_code& ec, bool keepAlive);
    // Closes the connection when `timeout` passes before the next arm() or disarm().
    void arm(std::chrono::milliseconds timeout);
    void disarm();

    tcp::socket m_socket;
    asio::steady_timer m_timer;
    HttpServer::Shared& m_shared;
    std::shared_ptr<HttpHandler> m_handler;
    boost::beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    // A member because async_write uses it until onWritten() runs; so a request must be answered
    // just once.
    http::response<http::string_body> m_response;
    unsigned m_version = 11;
    unsigned m_deadline = 0;
    bool m_closed = false;
};

class Listener : public std::enable_shared_from_this<Listener> {
public:
    Listener(HttpServer::Shared& shared, std::shared_ptr<HttpHandler> handler);
    int open(const std::string& address, int port, std::string& error);
    void accept();
    void close();

private:
    void onAccept(const error_code& ec, tcp::socket socket);

    HttpServer::Shared& m_shared;
    std::shared_ptr<HttpHandler> m_handler;
    tcp::acceptor m_acceptor;
    asio::steady_timer m_retry;
};

}  // namespace

struct HttpServer::Shared {
    Shared(std::vector<asio::io_context*> l, const HttpLimits& h)
        : loops(std::move(l)), limits(h), registry(h.maxConnections) {}
    // The loop the next connection lives on.
    asio::io_context& nextLoop() { return *loops[next++ % loops.size()]; }
    // Must not be empty: nextLoop() takes a remainder by its size and Listener uses front().
    const std::vector<asio::io_context*> loops;
    // With 3 loops the picks go 0, 1, 2, 0; atomic because listen() and accept handlers may run on
    // different threads.
    std::atomic<size_t> next{0};
    const HttpLimits limits;
    Registry registry;
    std::mutex listenersMutex;
    std::vector<std::shared_ptr<Listener>> listeners;
};

namespace {

// ---- Registry ----------------------------------------------------------------------------

bool Registry::admit(const ConnectionPtr& c, ConnectionPtr& evicted) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Tested under the same lock stop() holds while setting it, so no connection can slip in after
    // stop() has copied the idle list.
    if (m_stopping) return false;
    if (m_idle.size() + m_busy.size() >= m_limit) {
        if (m_idle.empty()) return false;
        evicted = m_idle.front();
        m_idle.pop_front();
        // Its list node is gone, so this keeps its later close() from erasing `place` again.
        evicted->registered = false;
    }
    c->place = m_idle.insert(m_idle.end(), c);
    c->idle = true;
    c->registered = true;
    return true;
}

void Registry::markIdle(Connection* c) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!c->registered) return;
    // Splicing moves the node without copying, so `place` stays valid; landing at the back makes
    // this the last of the present idle connections to be evicted.
    m_idle.splice(m_idle.end(), c->idle ? m_idle : m_busy, c->place);
    c->idle = true;
}

void Registry::markBusy(Connection* c) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!c->registered || !c->idle) return;
    m_busy.splice(m_busy.end(), m_idle, c->place);
    c->idle = false;
}

void Registry::remove(Connection* c) {
    ConnectionPtr last;  // released after the lock
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!c->registered) return;
    last = *c->place;
    (c->idle ? m_idle : m_busy).erase(c->place);
    c->registered = false;
}

std::vector<ConnectionPtr> Registry::stop() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
    // These stay registered until their own close() removes them. Busy ones are left out; reply()
    // sees the flag and has them closed after the answer.
    return std::vector<ConnectionPtr>(m_idle.begin(), m_idle.end());
}

// ---- Connection --------------------------------------------------------------------------

Connection::Connection(tcp::socket socket, HttpServer::Shared& shared, std::shared_ptr<HttpHandler> handler)
    : m_socket(std::move(socket)),
      m_timer(m_socket.get_executor()),
      m_shared(shared),
      m_handler(std::move(handler)),
      m_buffer(shared.limits.maxHeaderBytes + shared.limits.maxBodyBytes + 1024) {}

void Connection::arm(std::chrono::milliseconds timeout) {
    // Cancelling a timer cannot recall a handler that is already queued. If this deadline is 5 and
    // disarm() has made it 6, the queued handler sees that they differ and leaves the connection
    // open.
    const unsigned generation = ++m_deadline;
    m_timer.expires_after(timeout);
    m_timer.async_wait([self = shared_from_this(), generation](const error_code& ec) {
        if (!ec && generation == self->m_deadline) self->close();
    });
}

void Connection::disarm() {
    ++m_deadline;
    m_timer.cancel();
}

// Must run on the connection's loop. Closing the socket ends pending operations with an error, and
// their handlers then let go of the connection. A second call returns at once.
void Connection::close() {
    if (m_closed) return;
    m_closed = true;
    error_code ignored;
    m_socket.shutdown(tcp::socket::shutdown_both, ignored);
    m_socket.close(ignored);
    m_timer.cancel();
    m_shared.registry.remove(this);
}

void Connection::waitForRequest() {
    if (m_closed) return;
    if (m_shared.registry.stopping()) return close();
    // The next request came with the last one, or is already waiting in the socket.
    error_code unread;
    if (m_buffer.size() > 0 || m_socket.available(unread) > 0) return readRequest();
    arm(m_shared.limits.idleTimeout);
    // Waits for data without reading it, so requestTimeout starts when the first bytes arrive. A
    // peer that hangs up also wakes this; the read then fails and onRead() closes.
    m_socket.async_wait(tcp::socket::wait_read, [self = shared_from_this()](const error_code& ec) {
        if (ec || self->m_closed) return;
        self->readRequest();
    });
}

void Connection::readRequest() {
    m_parser.emplace();
    m_parser->header_limit(static_cast<std::uint32_t>(m_shared.limits.maxHeaderBytes));
    m_parser->body_limit(m_shared.limits.maxBodyBytes);
    // One deadline covers the whole request, so a client that sends a byte at a time does not
    // extend it.
    arm(m_shared.limits.requestTimeout);
    http::async_read(m_socket, m_buffer, *m_parser,
                     [self = shared_from_this()](const error_code& ec, size_t) { self->onRead(ec); });
}

void Connection::onRead(const error_code& ec) {
    disarm();
    if (m_closed) return;
    // Has to come before the category test, which it would also pass. The rest of the body is
    // unread, so the connection cannot be reused.
    if (ec == http::error::body_limit) return reply({413, "", "text/plain"}, false);
    // Parse errors, oversized headers included, get a 400. The two exceptions mean the peer
    // stopped sending, and they fall through to close().
    if (ec && ec.category() == http::make_error_code(http::error::bad_target).category() &&
        ec != http::error::end_of_stream && ec != http::error::partial_message)
        return reply({400, "", "text/plain"}, false);
    if (ec) return close();

    // Leaves the idle list before the handler runs, so admit() does not pick this connection for
    // eviction while the answer is being made.
    m_shared.registry.markBusy(this);
    http::request<http::string_body> message = m_parser->release();
    m_version = message.version();
    HttpRequest request;
    request.method = std::string(message.method_string());
    const std::string target(message.target());
    // Split before decoding, so an encoded '?' stays in the path: "/a%3Fb?x=1" gives the path
    // "/a?b" and the query "x=1". The query stays encoded, as parseForm() expects.
    const size_t question = target.find('?');
    request.path = percentDecode(target.substr(0, question), false);
    if (question != std::string::npos) request.query = target.substr(question + 1);
    request.body = std::move(message.body());
    const bool keepAlive = message.keep_alive();
    auto self = shared_from_this();
    // Set just for the handler's own call: an answer given inside it is written directly, a later
    // one goes through post(), even on the same thread.
    t_answering = this;
    (*m_handler)(request, [self, keepAlive](HttpReply answer) {
        // Answered on the spot (on this connection's loop) or later from a worker.
        if (t_answering == self.get()) return self->reply(std::move(answer), keepAlive);
        self->post([self, keepAlive, answer = std::move(answer)]() mutable { self->reply(std::move(answer), keepAlive); });
    });
    t_answering = nullptr;
}

void Connection::reply(HttpReply answer, bool keepAlive) {
    if (m_closed) return;
    const bool keep = keepAlive && !m_shared.registry.stopping();
    m_response = {};
    // Set before keep_alive(), which picks the Connection header by version.
    m_response.version(m_version);
    m_response.result(static_cast<unsigned>(answer.status));
    m_response.set(http::field::content_type, answer.contentType);
    m_response.keep_alive(keep);
    m_response.body() = std::move(answer.body);
    // Sets Content-Length from the body, so it must follow the body assignment.
    m_response.prepare_payload();
    arm(m_shared.limits.requestTimeout);
    http::async_write(m_socket, m_response, [self = shared_from_this(), keep](const error_code& ec, size_t) {
        self->onWritten(ec, keep);
    });
}

void Connection::onWritten(const error_code& ec, bool keepAlive) {
    disarm();
    if (m_closed) return;
    if (ec || !keepAlive) return close();
    // Must come before waitForRequest(). A stop() that runs after this finds the connection in the
    // idle list; one that ran before it is noticed by the stopping() test there.
    m_shared.registry.markIdle(this);
    waitForRequest();
}

// ---- Listener ----------------------------------------------------------------------------

Listener::Listener(HttpServer::Shared& shared, std::shared_ptr<HttpHandler> handler)
    : m_shared(shared), m_handler(std::move(handler)), m_acceptor(*shared.loops.front()),
      m_retry(m_acceptor.get_executor()) {}

int Listener::open(const std::string& address, int port, std::string& error) {
    error_code ec;
    const auto ip = asio::ip::make_address(address, ec);
    if (ec) {
        error = "bad address '" + address + "'";
        return -1;
    }
    const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
    m_acceptor.open(endpoint.protocol(), ec);
    if (!ec) m_acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) m_acceptor.bind(endpoint, ec);
    if (!ec) m_acceptor.listen(m_shared.limits.backlog, ec);
    if (ec) {
        error = ec.message();
        return -1;
    }
    // Asks the socket, because port 0 lets the system choose one.
    return m_acceptor.local_endpoint().port();
}

void Listener::accept() {
    m_acceptor.async_accept(m_shared.nextLoop(),
                            [self = shared_from_this()](const error_code& ec, tcp::socket socket) {
                                self->onAccept(ec, std::move(socket));
                            });
}

void Listener::onAccept(const error_code& ec, tcp::socket socket) {
    // The is_open() test also covers an accept that finished, or a retry that fired, just before
    // the acceptor was closed.
    if (ec == asio::error::operation_aborted || !m_acceptor.is_open()) return;
    if (ec) {
        // Out of descriptors or memory: try again shortly rather than spin.
        m_retry.expires_after(std::chrono::milliseconds(50));
        m_retry.async_wait([self = shared_from_this()](const error_code& e) {
            if (!e) self->accept();
        });
        return;
    }
    error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);  // small replies must not wait for delayed acks
    auto connection = std::make_shared<Connection>(std::move(socket), m_shared, m_handler);
    ConnectionPtr evicted;
    if (m_shared.registry.admit(connection, evicted)) {
        // Posted because the evicted connection lives on its own loop, perhaps on another thread.
        if (evicted) evicted->post([evicted] { evicted->close(); });
        connection->post([connection] { connection->start(); });
    } else {
        connection->post([connection] { connection->close(); });
    }
    accept();
}

void Listener::close() {
    // Posted because beginStop() may run on another thread than the acceptor's.
    asio::post(m_acceptor.get_executor(), [self = shared_from_this()] {
        error_code ignored;
        self->m_acceptor.close(ignored);
        self->m_retry.cancel();
    });
}

}  // namespace

// ---- HttpServer --------------------------------------------------------------------------

HttpServer::HttpServer(std::vector<asio::io_context*> loops, const HttpLimits& limits)
    : m_shared(std::make_shared<Shared>(std::move(loops), limits)) {}

HttpServer::~HttpServer() = default;

int HttpServer::listen(const std::string& address, int port, HttpHandler handler, std::string& error) {
    // One handler object serves all connections of this port, so with several loops it can be
    // called from several threads at once.
    auto listener = std::make_shared<Listener>(*m_shared, std::make_shared<HttpHandler>(std::move(handler)));
    const int bound = listener->open(address, port, error);
    if (bound < 0) return -1;
    listener->accept();
    std::lock_guard<std::mutex> lock(m_shared->listenersMutex);
    m_shared->listeners.push_back(listener);
    return bound;
}

// Starts the stop and returns without waiting. Idle connections are closed, requests already with
// the handler may still get their reply, and connections() falls to 0 when all are gone.
void HttpServer::beginStop() {
    {
        std::lock_guard<std::mutex> lock(m_shared->listenersMutex);
        for (const auto& l : m_shared->listeners) l->close();
    }
    for (const ConnectionPtr& c : m_shared->registry.stop()) c->post([c] { c->close(); });
}

size_t HttpServer::connections() const { return m_shared->registry.size(); }
