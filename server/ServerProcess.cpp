/*
 * Runs a program as a child process with its standard output on a pipe. The constructor keeps a
 * server running and reads its ports from the first line it prints, while run() collects the
 * output of a command until it ends. Both use spawn(), and both children are reaped with waitpid,
 * the server's in stop().
 */
#include "ServerProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kStartTimeoutMs = 10000;

std::vector<char*> argvOf(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Forks and runs the program with stdout on a pipe; the child's pid and the pipe's read end.
pid_t spawn(const std::string& program, const std::vector<std::string>& args, int& readFd) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::vector<char*> argv = argvOf(program, args);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // The parent must drop its copy of the write end, or reading would never reach end of file
    // after the child exits.
    close(fds[1]);
    readFd = fds[0];
    return pid;
}

}  // namespace

ServerProcess::ServerProcess(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> all = args;
    for (const char* a : {"--bind", "127.0.0.1", "--promo-port", "0", "--web-port", "0"}) all.emplace_back(a);
    int fd = -1;
    m_pid = spawn(program, all, fd);
    if (m_pid <= 0) return;
    std::string line;
    pollfd p{fd, POLLIN, 0};
    // The line may arrive in pieces, so reading goes on until a newline, end of file or ten
    // seconds without data.
    while (line.find('\n') == std::string::npos && poll(&p, 1, kStartTimeoutMs) > 0) {
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    // Both ports must be read; otherwise the child is stopped and the ports are zeroed, so
    // running() is false.
    if (std::sscanf(line.c_str(), "frostdig-server: promotion port %d, web port %d", &m_promotionPort, &m_webPort) != 2) {
        m_promotionPort = m_webPort = 0;
        stop();
    }
}

ServerProcess::~ServerProcess() { stop(); }

int ServerProcess::stop() {
    if (m_pid <= 0) return -1;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ServerProcess::run(const std::string& program, const std::vector<std::string>& args, std::string* output) {
    int fd = -1;
    const pid_t pid = spawn(program, args, fd);
    if (pid <= 0) return -1;
    char buffer[512];
    ssize_t n = 0;
    // Output is drained before waitpid: a child blocked on a full pipe would never exit.
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
        if (output) output->append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
