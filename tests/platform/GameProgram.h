#pragma once
// The game program as a child process: run to its end with its output, or started and stopped by
// the test, with extra environment variables.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class GameProgram {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // The program is built beside the tests folder.
    static std::string path() {
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        return (self.parent_path().parent_path() / "frostdig").string();
    }

    GameProgram(const std::vector<std::string>& args, const Environment& environment = {}) {
        int fds[2];
        if (pipe(fds) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(fds[1], STDOUT_FILENO);
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
            const std::string program = path();
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(fds[1]);
        m_output = fds[0];
    }
    ~GameProgram() { stop(); }
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    // Waits for the end; the exit status (-1 when killed by a signal), `output` gets all it wrote.
    int wait(std::string* output = nullptr) {
        char buffer[4096];
        ssize_t n = 0;
        while (m_output >= 0 && (n = read(m_output, buffer, sizeof buffer)) > 0) {
            if (output) output->append(buffer, static_cast<size_t>(n));
        }
        if (m_output >= 0) close(m_output);
        m_output = -1;
        if (m_pid <= 0) return -1;
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Asks the game to stop (as a desktop's shutdown does) and waits for it.
    int stop(std::string* output = nullptr) {
        if (m_pid > 0) kill(m_pid, SIGTERM);
        return wait(output);
    }

private:
    pid_t m_pid = -1;
    int m_output = -1;
};
