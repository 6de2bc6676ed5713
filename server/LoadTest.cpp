// A bounded load run: starts frostdig-server on 127.0.0.1 with a fresh database (SQLite, or
// PostgreSQL: a given one or a temporary one it starts), sends requests from kept-alive
// connections for a while, checks every answer and prints requests per second and latency.
#include <httplib.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LoadClients.h"
#include "PostgresInstance.h"
#include "ServerProcess.h"

namespace {

const char* const kUsage =
    "Usage: frostdig-server-loadtest [options]\n"
    "Starts frostdig-server on 127.0.0.1 with a fresh database, loads it and prints requests per\n"
    "second, the 50th and 99th percentile of the answer time, and the wrong answers (exit 1 if any,\n"
    "or if the burst is not answered whole or the server does not leave cleanly on SIGTERM).\n"
    "Options:\n"
    "  --connections N   kept-alive client connections, each sending one request at a time (default 16)\n"
    "  --duration S      seconds to run (default 5)\n"
    "  --scenario NAME   mixed: coupon and list requests in turn (default); list: list requests;\n"
    "                    coupon: a coupon the player has used already; redeem: a fresh player\n"
    "                    redeeming a coupon, one paid transaction per request\n"
    "  --engine NAME     sqlite (default) or postgresql\n"
    "  --pg URL          the PostgreSQL database to use, fresh and empty (the run adds its apps and coupon);\n"
    "                    default: a temporary PostgreSQL started for the run\n"
    "  --idle N          besides, hold N connections open, half idle, half sending a header byte a second\n"
    "  --burst N         after the run, open N connections at once, one coupon request on each, and\n"
    "                    count those answered within 60 s\n"
    "  --server PATH     the frostdig-server program (default: the one built beside this)\n"
    "  --server-arg ARG  one more argument for the server (may be given again)\n"
    "  --help            this text\n";

// The exact reply expected for the three apps fill() adds: title, key, icon and description of
// each, in the order they were added. A change to one needs the same change to the other.
const char* const kListAnswer = "1|Alpha&alphaapp001&alpha.png&first|Beta&betaapp0002&beta.png&second"
                                "|Gamma&gammaapp003&gamma.png&third";
// After the leading 1 come the kind and the three amounts that fill() gives the coupon LOADRUN.
const char* const kPaid = "1,load,100,5,1";

// The defaults here are repeated in the text of kUsage and must be kept equal to it. An empty pg
// with the postgresql engine means a temporary instance.
struct Options {
    int connections = 16;
    double duration = 5;
    std::string scenario = "mixed", engine = "sqlite", pg, server = FROSTDIG_SERVER_PATH;
    std::vector<std::string> serverArgs;
    int idle = 0;
    int burst = 0;
};

// Reads the options as pairs of name and value, applied in the order given, so a repeated option
// keeps its last value, except --server-arg, which collects them. Help is the one option without a
// value and ends the process at once. On false, the error says what was wrong and the options may
// be partly filled.
bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        // The comma sets the error and then returns false. This test comes before the name is
        // looked at, so an unknown option in last place is reported as needing a value.
        if (i + 1 >= argc) return error = arg + " needs a value (see --help)", false;
        const std::string value = argv[++i];
        char* end = nullptr;
        if (arg == "--connections" || arg == "--idle" || arg == "--burst") {
            const long n = std::strtol(value.c_str(), &end, 10);
            // The whole value must be a number: "12x" leaves end at the "x" and is refused.
            // Connections need at least 1, while 0 is allowed for the other two and turns them
            // off.
            if (*end || n < (arg == "--connections" ? 1 : 0) || n > 100000) return error = "bad number for " + arg, false;
            (arg == "--idle" ? o.idle : arg == "--burst" ? o.burst : o.connections) = static_cast<int>(n);
        } else if (arg == "--duration") {
            o.duration = std::strtod(value.c_str(), &end);
            if (*end || o.duration <= 0) return error = "bad --duration", false;
        } else if (arg == "--scenario") {
            if (value != "mixed" && value != "list" && value != "coupon" && value != "redeem")
                return error = "unknown scenario '" + value + "'", false;
            o.scenario = value;
        } else if (arg == "--engine") {
            if (value != "sqlite" && value != "postgresql") return error = "unknown engine '" + value + "'", false;
            o.engine = value;
        } else if (arg == "--pg") {
            o.pg = value;
            // A URL implies the engine. A later "--engine sqlite" still wins, and the URL then
            // goes unused.
            o.engine = "postgresql";
        } else if (arg == "--server") {
            o.server = value;
        } else if (arg == "--server-arg") {
            o.serverArgs.push_back(value);
        } else {
            return error = "unknown option '" + arg + "' (see --help)", false;
        }
    }
    return true;
}

// Fills the database by running the server program once for each command and stops at the first
// that fails. In the redeem scenario every request expects to be paid, so the coupon must not run
// out of uses.
bool fill(const std::string& program, const std::string& db) {
    const std::vector<std::vector<std::string>> commands = {
        {"add-app", "alphaapp001", "Alpha", "alpha.png", "https://example.org/a", "--description", "first"},
        {"add-app", "betaapp0002", "Beta", "beta.png", "https://example.org/b", "--description", "second"},
        {"add-app", "gammaapp003", "Gamma", "gamma.png", "https://example.org/c", "--description", "third"},
        {"add-coupon", "LOADRUN", "load", "100", "5", "1"}};
    // Each command is copied, because the database option is put in front of its words.
    for (std::vector<std::string> words : commands) {
        words.insert(words.begin(), {"--db", db});
        if (ServerProcess::run(program, words) != 0) return false;
    }
    return true;
}

// What the client threads add up together. Each thread adds its own sums once, at its end, and
// main reads them after joining the threads; the mutex guards the vector only.
struct Totals {
    std::atomic<long long> done{0}, wrong{0};
    std::mutex mutex;
    std::vector<double> latencies;  // milliseconds
};

// The body of one client thread: sends one request at a time until the end time and compares each
// answer with the exact text expected. The time is checked only between requests, so the last one
// may finish after the end.
void client(const Options& o, const ServerProcess& server, int index, std::chrono::steady_clock::time_point end,
            Totals& totals) {
    // The two services listen on different ports, so each thread keeps one connection to each.
    httplib::Client web("127.0.0.1", server.webPort());
    httplib::Client promotion("127.0.0.1", server.promotionPort());
    for (httplib::Client* c : {&web, &promotion}) {
        c->set_keep_alive(true);
        c->set_tcp_nodelay(true);
        // A server that stays silent costs a wrong answer after 30 seconds instead of hanging the
        // run.
        c->set_read_timeout(30, 0);
    }
    const std::string user = "loaduser" + std::to_string(index);
    std::vector<double> latencies;
    long long wrong = 0;
    for (long long i = 0; std::chrono::steady_clock::now() < end; ++i) {
        // In the mixed scenario even requests redeem the coupon and odd ones ask for the list, so
        // request 0 is a coupon.
        const bool list = o.scenario == "list" || (o.scenario == "mixed" && i % 2 == 1);
        const auto start = std::chrono::steady_clock::now();
        bool ok = false;
        if (list) {
            auto res = promotion.Post("/Client/GetList.aspx", "UserKey=" + user + "&AppKey=9hpzwdtmcxa",
                                      "application/x-www-form-urlencoded");
            ok = res && res->status == 200 && res->body == kListAnswer;
        } else {
            const bool fresh = o.scenario == "redeem";
            // The "n" keeps names apart: thread 1 with request 11 gives loaduser1n11, thread 11
            // with request 1 gives loaduser11n1. Without it both would be loaduser111, and the
            // second would not be paid.
            const std::string player = fresh ? user + "n" + std::to_string(i) : user;
            auto res = web.Get("/frostdig_coupon.php?id=LOADRUN&userid=" + player);
            // A fresh player is paid every time. Otherwise the thread's one player is paid at
            // request 0, as the database starts empty of redemptions, and must get "2" from then
            // on.
            ok = res && res->status == 200 && res->body == (fresh || i == 0 ? kPaid : "2");
        }
        // Wrong and failed answers are timed too, so they count in the rate and the percentiles.
        latencies.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!ok) ++wrong;
    }
    totals.done += static_cast<long long>(latencies.size());
    totals.wrong += wrong;
    // The latencies were gathered in a local vector, so threads meet at this lock once and not at
    // each request.
    std::lock_guard<std::mutex> lock(totals.mutex);
    totals.latencies.insert(totals.latencies.end(), latencies.begin(), latencies.end());
}

// Sorts the caller's values in place and takes the one at index p times the count, rounded down.
// With 10 values, 0.50 gives index 5 and 0.99 gives 9.9, so index 9, the largest. The cap at the
// last index matters for p = 1, and no values give 0.
double percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

// Lifts the soft limit on open files to the hard one, since each connection takes a descriptor.
// Processes started later inherit the limit, so this has to come before the server starts.
void raiseFileLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parse(argc, argv, o, error)) {
        std::fprintf(stderr, "loadtest: %s\n", error.c_str());
        // Wrong usage exits with 2, to be told from a failed run, which exits with 1.
        return 2;
    }
    raiseFileLimit();
    std::string folder = (std::filesystem::temp_directory_path() / "frostdig-load-XXXXXX").string();
    // mkdtemp() writes the folder's real name over the six X in place, so later paths must be
    // built after it.
    if (!mkdtemp(folder.data())) return 1;
    // Declared out here to outlive the server, which works on its database until the inner block
    // ends.
    std::unique_ptr<PostgresInstance> postgres;
    std::string db = folder + "/load.db";
    if (o.engine == "postgresql") {
        if (o.pg.empty()) {
            postgres = std::make_unique<PostgresInstance>(true);
            if (!postgres->running()) {
                std::fprintf(stderr, "loadtest: %s\n", postgres->error().c_str());
                return 1;
            }
            db = postgres->url();
        } else {
            db = o.pg;
        }
    }
    // Stays 1 unless the run gets to its end, so a failed filling or start falls through to the
    // removal of the folder and exits with 1.
    int status = 1;
    if (!fill(o.server, db)) {
        std::fprintf(stderr, "loadtest: could not fill the database\n");
    } else {
        std::vector<std::string> args = {"--db", db, "--icons", folder};
        args.insert(args.end(), o.serverArgs.begin(), o.serverArgs.end());
        ServerProcess server(o.server, args);
        if (!server.running()) {
            std::fprintf(stderr, "loadtest: the server did not start\n");
        } else {
            std::unique_ptr<IdleConnections> idle;
            if (o.idle > 0) {
                idle = std::make_unique<IdleConnections>(server.webPort(), o.idle);
                // Gives the server half a second to take the held connections before measuring
                // starts.
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
            Totals totals;
            const auto start = std::chrono::steady_clock::now();
            const auto end = start + std::chrono::milliseconds(static_cast<long long>(o.duration * 1000));
            std::vector<std::thread> threads;
            // The thread number is captured by value because the loop changes it; the rest may go
            // by reference, as the threads are joined before those variables end.
            for (int c = 0; c < o.connections; ++c)
                threads.emplace_back([&, c] { client(o, server, c, end, totals); });
            for (std::thread& t : threads) t.join();
            // The time really spent, not the duration asked for: the last requests can run past
            // the end, and they are counted in the rate.
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const double p50 = percentile(totals.latencies, 0.50), p99 = percentile(totals.latencies, 0.99);
            std::printf("load: %s on %s, %d connections, %.1f s: %.0f requests per second, p50 %.2f ms, p99 %.2f ms,"
                        " %lld wrong answers",
                        o.scenario.c_str(), o.engine.c_str(), o.connections, seconds,
                        static_cast<double>(totals.done.load()) / seconds, p50, p99, totals.wrong.load());
            if (idle)
                std::printf(", %d idle and dribbling connections held (%lld closed by the server and opened again)",
                            idle->open(), idle->reopened());
            bool burstAnswered = true;
            if (o.burst > 0) {
                const BurstResult b = burst(server.webPort(), o.burst,
                                            "GET /frostdig_coupon.php?id=LOADRUN&userid=burst HTTP/1.1\r\nHost: x\r\n"
                                            "Connection: close\r\n\r\n",
                                            std::chrono::seconds(60));
                std::printf(", a burst of %d connections at once: %d answered, the last after %.0f ms", o.burst, b.served,
                            b.slowestMs);
                // Every connection of the burst must get its 200; without a burst the flag stays
                // true.
                burstAnswered = b.served == o.burst;
            }
            // SIGTERM while the held connections are still there.
            const auto stopping = std::chrono::steady_clock::now();
            const int exitStatus = server.stop();
            std::printf(", SIGTERM to exit %.2f s\n",
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - stopping).count());
            // Let go only after the server has ended, so the time printed above covers a stop with
            // these connections open.
            idle.reset();
            // A run without a single request would have no wrong answers either, so at least one
            // must have been made for a 0.
            status = totals.wrong.load() == 0 && totals.done.load() > 0 && burstAnswered && exitStatus == 0 ? 0 : 1;
        }
    }
    // The error code keeps a folder that can't be removed from throwing or changing the exit
    // status.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
