#pragma once
// The server's command line: listener options, or one operator command on the database.
#include <optional>
#include <string>
#include <vector>

struct ServerOptions {
    std::string database = "frostdig-server.db";
    std::string iconFolder = "icons";
    std::string bindAddress = "127.0.0.1";
    int promotionPort = 9696;
    int webPort = 80;
    int threads = 0;           // event-loop threads; 0: up to 4, one per core
    int workers = 8;           // threads (and PostgreSQL connections) for database work
    long long maxConnections = 0;  // 0: as many as the descriptor limit allows
    double requestTimeout = 10;    // seconds to read a request or write a reply
    double idleTimeout = 5;        // seconds a kept-alive connection may wait for its next request
    bool help = false;
    // Empty: serve. Otherwise the command word and its words.
    std::vector<std::string> command;
};

extern const char* const kServerUsage;

// Fills `out`; on a mistake sets `error` and returns false.
bool parseServerArguments(int argc, char** argv, ServerOptions& out, std::string& error);
// Runs an operator command against the database; prints what it did. Exit status.
int runServerCommand(const ServerOptions& options);
// The database location as it may be shown: a password in a PostgreSQL address is hidden.
std::string shownLocation(const std::string& location);
