// frostdig-server: the coupon server and the cross-promotion network the game talks to.
#include <sys/resource.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>
#include <vector>

#include "ActivityCounts.h"
#include "AppCatalog.h"
#include "CommandLine.h"
#include "HttpServer.h"
#include "Routes.h"
#include "ServerDatabase.h"

namespace asio = boost::asio;

namespace {

// After SIGTERM, requests in flight get this long before the loop stops regardless.
constexpr std::chrono::milliseconds kStopGrace{4000};
// How often the app list is read again and the counted starts and clicks are written.
constexpr std::chrono::milliseconds kHousekeeping{1000};
// Descriptors kept back from connections: listeners, database, icon files, the process itself.
constexpr long long kReservedDescriptors = 64;

// Raises the open-file limit to what the system allows; the connections that fit in it.
long long connectionRoom(int workers) {
    // Zeroed first, so if getrlimit fails the limit reads 0 and the floor of 16 below applies.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        // Read back, so the room is worked out from the limit in force, whether or not setrlimit
        // was granted.
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    // Two more descriptors are kept back per worker. With a limit of 4096 and 4 workers the room
    // is 4096 - 64 - 8 = 4024; a very low limit still gives 16.
    return std::max(16LL, static_cast<long long>(limit.rlim_cur) - kReservedDescriptors - 2LL * workers);
}

// Fractions of a millisecond are cut off: 2.5 becomes 2500 ms, 0.0004 becomes 0.
std::chrono::milliseconds millis(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
}

// Every second: the apps read again and the counts written, one round at a time, off the loop.
class Housekeeping {
public:
    Housekeeping(asio::io_context& io, asio::thread_pool& workers, ServerDatabase& db, AppCatalog& catalog,
                 ActivityCounts& counts)
        : m_timer(io), m_workers(workers), m_db(db), m_catalog(catalog), m_counts(counts) {}
    // Arms the timer for one round; the handler calls start() again, which keeps the rounds
    // coming. The handler holds `this`, so the object has to outlive the loop's run.
    void start() {
        m_timer.expires_after(kHousekeeping);
        m_timer.async_wait([this](const boost::system::error_code& ec) {
            // stop() cancels the wait, which arrives here as an error and ends the chain, as
            // nothing arms the timer again.
            if (ec) return;
            // exchange() sets the flag and tells whether it was set already. While the last round
            // is still busy on a worker, this tick is skipped rather than queued behind it.
            if (!m_running.exchange(true)) {
                asio::post(m_workers, [this] {
                    m_catalog.refresh(m_db);
                    m_counts.flush(m_db);
                    m_running = false;
                });
            }
            start();
        });
    }
    void stop() { m_timer.cancel(); }

private:
    asio::steady_timer m_timer;
    asio::thread_pool& m_workers;
    ServerDatabase& m_db;
    AppCatalog& m_catalog;
    ActivityCounts& m_counts;
    std::atomic<bool> m_running{false};
};

}  // namespace

// The server's handlers and the housekeeping refer, directly or through routes, to db, catalog,
// counts and workers, so those are declared earlier and destroyed later.
int main(int argc, char** argv) {
    ServerOptions options;
    std::string error;
    if (!parseServerArguments(argc, argv, options, error)) {
        std::fprintf(stderr, "frostdig-server: %s\nTry 'frostdig-server --help'.\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(kServerUsage, stdout);
        return 0;
    }
    if (!options.command.empty()) return runServerCommand(options);
    // Writing to a connection the peer has closed then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    const long long room = connectionRoom(options.workers);
    std::unique_ptr<ServerDatabase> db = ServerDatabase::open(options.database, options.workers, error);
    AppCatalog catalog;
    // The first read of the apps happens here, before any port is open, so a database that cannot
    // deliver them stops the start.
    if (!db || !catalog.refresh(*db)) {
        std::fprintf(stderr, "frostdig-server: cannot open %s: %s\n", shownLocation(options.database).c_str(),
                     error.c_str());
        return 1;
    }
    ActivityCounts counts;
    asio::thread_pool workers(static_cast<size_t>(options.workers));
    ServerRoutes routes(*db, catalog, counts, options.iconFolder,
                        [&workers](std::function<void()> work) { asio::post(workers, std::move(work)); });

    HttpLimits limits;
    limits.maxBodyBytes = kMaxRequestBytes;
    limits.requestTimeout = millis(options.requestTimeout);
    limits.idleTimeout = millis(options.idleTimeout);
    // An explicit maximum can only lower the room: with room for 4024, 500 stays 500, 10000
    // becomes 4024, and 0 or less also means 4024.
    limits.maxConnections = static_cast<size_t>(options.maxConnections > 0 ? std::min(options.maxConnections, room) : room);

    // One loop per thread; the first also takes the listeners, the signals and the housekeeping.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of 1 above.
    // Without a set number, 8 cores give 4 loops and 2 cores give 2.
    const int loopCount = options.threads > 0 ? options.threads : static_cast<int>(std::min(4u, cores));
    std::vector<std::unique_ptr<asio::io_context>> loops;
    std::vector<asio::io_context*> loopPointers;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
    for (int i = 0; i < loopCount; ++i) {
        loops.push_back(std::make_unique<asio::io_context>(1));
        loopPointers.push_back(loops.back().get());
        // Without a guard, run() would return as soon as a loop had nothing to do, which is how
        // the loops after the first may begin. They therefore end only through stop().
        keepRunning.push_back(asio::make_work_guard(*loops.back()));
    }
    asio::io_context& io = *loops.front();
    HttpServer server(loopPointers, limits);
    const int promotionPort = server.listen(options.bindAddress, options.promotionPort,
                                            [&routes](const HttpRequest& r, HttpRespond respond) { routes.promotion(r, respond); },
                                            error);
    // Not tried when the first port failed, so `error` still holds the message for the port named
    // below.
    const int webPort = promotionPort < 0 ? -1
                                          : server.listen(options.bindAddress, options.webPort,
                                                          [&routes](const HttpRequest& r, HttpRespond respond) {
                                                              routes.web(r, respond);
                                                          },
                                                          error);
    if (promotionPort < 0 || webPort < 0) {
        std::fprintf(stderr, "frostdig-server: cannot listen on %s port %d: %s\n", options.bindAddress.c_str(),
                     promotionPort < 0 ? options.promotionPort : options.webPort, error.c_str());
        return 1;
    }

    Housekeeping housekeeping(io, workers, *db, catalog, counts);
    housekeeping.start();
    // SIGTERM, SIGINT, SIGHUP: stop accepting, finish what is in flight, leave within the grace.
    asio::signal_set signals(io, SIGINT, SIGTERM, SIGHUP);
    asio::steady_timer drain(io);
    std::chrono::steady_clock::time_point stopBy;
    // Looks every 10 ms whether the connections are gone or stopBy has passed, then stops all
    // loops, which lets every run() below return. stopBy must be set before the first call.
    std::function<void()> waitForDrain = [&] {
        if (server.connections() == 0 || std::chrono::steady_clock::now() >= stopBy) {
            for (auto& loop : loops) loop->stop();
            return;
        }
        drain.expires_after(std::chrono::milliseconds(10));
        drain.async_wait([&](const boost::system::error_code&) { waitForDrain(); });
    };
    signals.async_wait([&](const boost::system::error_code& ec, int) {
        if (ec) return;
        stopBy = std::chrono::steady_clock::now() + kStopGrace;
        housekeeping.stop();
        server.beginStop();
        waitForDrain();
    });

    std::printf("frostdig-server: promotion port %d, web port %d\n", promotionPort, webPort);
    std::fflush(stdout);

    std::vector<std::thread> threads;
    for (size_t i = 1; i < loops.size(); ++i) threads.emplace_back([&loops, i] { loops[i]->run(); });
    io.run();
    for (std::thread& t : threads) t.join();
    // The loops are stopped, but posted work may still be running; join() waits for it. Only then
    // are the remaining counts written, so no housekeeping round can flush at the same time.
    workers.join();
    counts.flush(*db);
    return 0;
}
