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
    bool help = false;
    // Empty: serve. Otherwise the command word and its words.
    std::vector<std::string> command;
};

extern const char* const kServerUsage;

// Fills `out`; on a mistake sets `error` and returns false.
bool parseServerArguments(int argc, char** argv, ServerOptions& out, std::string& error);
// Runs an operator command against the database; prints what it did. Exit status.
int runServerCommand(const ServerOptions& options);
