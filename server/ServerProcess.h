#pragma once
// Starts frostdig-server as a child process on free ports of 127.0.0.1 and stops it again;
// used by the server's tests and the load run.
#include <sys/types.h>

#include <string>
#include <vector>

class ServerProcess {
public:
    // Runs `program` with `args` plus "--bind 127.0.0.1 --promo-port 0 --web-port 0" and waits
    // for its ports line. running() is false when it did not come up.
    ServerProcess(const std::string& program, const std::vector<std::string>& args);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool running() const { return m_pid > 0 && m_promotionPort > 0 && m_webPort > 0; }
    int promotionPort() const { return m_promotionPort; }
    int webPort() const { return m_webPort; }
    pid_t pid() const { return m_pid; }
    // SIGTERM and wait; the exit status.
    int stop();

    // Runs the program to the end (a command); its exit status and what it printed.
    static int run(const std::string& program, const std::vector<std::string>& args, std::string* output = nullptr);

private:
    pid_t m_pid = -1;
    int m_promotionPort = 0;
    int m_webPort = 0;
};
