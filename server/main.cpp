// frostdig-server: the coupon server and the cross-promotion network the game talks to.
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include "CommandLine.h"
#include "Routes.h"
#include "ServerDatabase.h"

namespace {

// Binds the listener; the port it got, or -1.
int bindListener(httplib::Server& server, const std::string& address, int port) {
    if (port == 0) return server.bind_to_any_port(address);
    return server.bind_to_port(address, port) ? port : -1;
}

}  // namespace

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

    std::unique_ptr<ServerDatabase> db = ServerDatabase::open(options.database, error);
    if (!db) {
        std::fprintf(stderr, "frostdig-server: cannot open %s: %s\n", options.database.c_str(), error.c_str());
        return 1;
    }

    // Signals are taken by sigwait below, not by the listener threads.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server promotion, web;
    configureListener(promotion);
    configureListener(web);
    installPromotionRoutes(promotion, *db);
    installWebRoutes(web, *db, options.iconFolder);
    const int promotionPort = bindListener(promotion, options.bindAddress, options.promotionPort);
    const int webPort = bindListener(web, options.bindAddress, options.webPort);
    if (promotionPort < 0 || webPort < 0) {
        std::fprintf(stderr, "frostdig-server: cannot listen on %s port %d\n", options.bindAddress.c_str(),
                     promotionPort < 0 ? options.promotionPort : options.webPort);
        return 1;
    }
    std::thread promotionThread([&] { promotion.listen_after_bind(); });
    std::thread webThread([&] { web.listen_after_bind(); });
    std::printf("frostdig-server: promotion port %d, web port %d\n", promotionPort, webPort);
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    promotion.stop();
    web.stop();
    promotionThread.join();
    webThread.join();
    return 0;
}
