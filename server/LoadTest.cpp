// A bounded load run: starts frostdig-server on 127.0.0.1 with a fresh database, sends coupon and
// list requests from 16 connections, checks every answer and prints requests per second.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ServerProcess.h"

namespace {

constexpr int kConnections = 16;
constexpr int kRequestsPerConnection = 1300;  // half coupon, half list: 20,800 in all
const char* const kListAnswer = "1|Alpha&alphaapp001&alpha.png&first|Beta&betaapp0002&beta.png&second"
                                "|Gamma&gammaapp003&gamma.png&third";

bool load(const std::string& program, const std::string& db) {
    for (const char* app : {"alphaapp001 Alpha alpha.png https://example.org/a --description first",
                            "betaapp0002 Beta beta.png https://example.org/b --description second",
                            "gammaapp003 Gamma gamma.png https://example.org/c --description third"}) {
        std::vector<std::string> args = {"--db", db, "add-app"};
        std::string words = app;
        size_t start = 0;
        while (start < words.size()) {
            const size_t end = words.find(' ', start);
            args.push_back(words.substr(start, end == std::string::npos ? std::string::npos : end - start));
            start = end == std::string::npos ? words.size() : end + 1;
        }
        if (ServerProcess::run(program, args) != 0) return false;
    }
    return ServerProcess::run(program, {"--db", db, "add-coupon", "LOADRUN", "load", "100", "5", "1"}) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : FROSTDIG_SERVER_PATH;
    std::string folder = (std::filesystem::temp_directory_path() / "frostdig-load-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    const std::string db = folder + "/load.db";
    int status = 1;
    if (!load(program, db)) {
        std::fprintf(stderr, "load: could not fill the database\n");
    } else {
        ServerProcess server(program, {"--db", db, "--icons", folder});
        if (!server.running()) {
            std::fprintf(stderr, "load: the server did not start\n");
        } else {
            std::atomic<int> wrong{0}, done{0};
            const auto start = std::chrono::steady_clock::now();
            std::vector<std::thread> threads;
            for (int c = 0; c < kConnections; ++c) {
                threads.emplace_back([&, c] {
                    httplib::Client web("127.0.0.1", server.webPort());
                    httplib::Client promotion("127.0.0.1", server.promotionPort());
                    web.set_keep_alive(true);
                    web.set_tcp_nodelay(true);
                    promotion.set_tcp_nodelay(true);
                    promotion.set_keep_alive(true);
                    const std::string user = "loaduser" + std::to_string(c);
                    for (int i = 0; i < kRequestsPerConnection; ++i) {
                        bool ok = false;
                        if (i % 2 == 0) {
                            auto res = web.Get("/frostdig_coupon.php?id=LOADRUN&userid=" + user);
                            ok = res && res->status == 200 && res->body == (i == 0 ? "1,load,100,5,1" : "2");
                        } else {
                            auto res = promotion.Post("/Client/GetList.aspx", "UserKey=" + user + "&AppKey=9hpzwdtmcxa",
                                                      "application/x-www-form-urlencoded");
                            ok = res && res->status == 200 && res->body == kListAnswer;
                        }
                        if (!ok) ++wrong;
                        ++done;
                    }
                });
            }
            for (std::thread& t : threads) t.join();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("load: %d requests from %d connections in %.2f s: %.0f requests per second, %d wrong answers\n",
                        done.load(), kConnections, seconds, done.load() / seconds, wrong.load());
            status = wrong.load() == 0 && server.stop() == 0 ? 0 : 1;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
