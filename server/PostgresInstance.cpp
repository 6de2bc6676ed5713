/*
 * Runs a private PostgreSQL server for the life of one object. The constructor calls start(),
 * which finds the binaries, makes a folder, runs initdb to its end, launches postgres and polls
 * until it answers; stop() clears up a failed try before the next. m_pid and m_folder record what
 * exists, so stop() works after a start that got only part of the way. Both programs go through
 * launch(), which sends their output to one log whose end is quoted in the error text.
 */
#include "PostgresInstance.h"

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSuperUser = "frostdig";
constexpr const char* kUnprivilegedUser = "nobody";
constexpr std::chrono::seconds kReadyTimeout{20};
constexpr std::chrono::seconds kStopTimeout{10};

// A port nobody listens on now (the kernel's pick for port 0).
int freePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // Stays 0 when bind or getsockname fails.
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// Runs `args` as the unprivileged user when this process is root, output into `log`. The pid.
pid_t launch(const std::vector<std::string>& args, const std::string& log, const passwd* user) {
    // Built before the fork. The pointers lead into `args`, which outlives this call, and execv
    // needs the closing null.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    // The parent leaves here, with -1 if fork failed; everything below runs in the child.
    if (pid != 0) return pid;
    // Opened before the user switch, so a root-owned log stays writable through the inherited
    // descriptor. Appending keeps initdb's output when postgres writes to the same file.
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
    }
    const int none = open("/dev/null", O_RDONLY);
    if (none >= 0) dup2(none, STDIN_FILENO);
    setpgid(0, 0);  // a terminal's Ctrl-C reaches the owner, who stops it in order
    // Groups go before the user id: after setuid the process would no longer have the right to
    // change them. If any step fails the child ends rather than run as root.
    if (user && (setgroups(0, nullptr) != 0 || setgid(user->pw_gid) != 0 || setuid(user->pw_uid) != 0)) _exit(126);
    execv(argv[0], argv.data());
    // Reached when execv fails. _exit skips the exit handlers and stdio buffers copied from the
    // parent.
    _exit(127);
}

int waitFor(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait, which is then repeated. A child ended by a signal gives -1,
    // so it cannot pass for exit status 0.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string tail(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        std::fclose(f);
    }
    // Keeps the last 600 bytes: of a 1000-byte log, bytes 400 to 999.
    return text.size() > 600 ? text.substr(text.size() - 600) : text;
}

}  // namespace

std::string PostgresInstance::binaryFolder() {
    // An empty variable counts as unset.
    if (const char* chosen = std::getenv("FROSTDIG_PG_BIN"); chosen && *chosen) return chosen;
    std::string best;
    std::error_code ec;
    // With `ec` a missing folder gives an empty loop instead of an exception, and the result stays
    // "".
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        const fs::path bin = entry.path() / "bin";
        if (!fs::exists(bin / "initdb", ec) || !fs::exists(bin / "postgres", ec)) continue;
        const std::string version = entry.path().filename().string();
        // Compares the folder names as numbers: 15 beats 9, while as text "9" would come out
        // higher.
        if (best.empty() || std::atoi(version.c_str()) > std::atoi(fs::path(best).parent_path().filename().c_str()))
            best = bin.string();
    }
    return best;
}

PostgresInstance::PostgresInstance(bool durable) {
    // Up to three tries, each with a new folder and port. stop() also resets m_pid after a
    // timeout, which is what lets the loop go on.
    for (int attempt = 0; attempt < 3 && !running(); ++attempt) {
        if (!start(durable)) stop();
    }
}

PostgresInstance::~PostgresInstance() { stop(); }

bool PostgresInstance::start(bool durable) {
    const std::string bin = binaryFolder();
    if (bin.empty()) {
        m_error = "no PostgreSQL server found (install Debian's postgresql package, or set FROSTDIG_PG_BIN)";
        return false;
    }
    std::string folder = (fs::temp_directory_path() / "frostdig-pg-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's writable buffer.
    if (!mkdtemp(folder.data())) {
        m_error = "cannot make a temp folder";
        return false;
    }
    // Recorded before the next steps, so that stop() removes the folder if one of them fails.
    m_folder = folder;
    const passwd* user = nullptr;
    if (geteuid() == 0) {
        user = getpwnam(kUnprivilegedUser);
        if (!user || chown(folder.c_str(), user->pw_uid, user->pw_gid) != 0) {
            m_error = "cannot hand " + folder + " to the user " + kUnprivilegedUser;
            return false;
        }
    }
    const std::string data = folder + "/data", log = folder + "/postgres.log";
    // "trust" lets url() connect without a password, and -N skips waiting for the new files to
    // reach the disk.
    const pid_t init = launch({bin + "/initdb", "-D", data, "-U", kSuperUser, "-A", "trust", "-E", "UTF8",
                               "--locale=C", "-N"},
                              log, user);
    if (waitFor(init) != 0) {
        m_error = "initdb failed: " + tail(log);
        return false;
    }
    m_port = freePort();
    const std::string fsync = durable ? "fsync=on" : "fsync=off";
    m_pid = launch({bin + "/postgres", "-D", data, "-p", std::to_string(m_port), "-k", folder, "-c",
                    "listen_addresses=127.0.0.1", "-c", fsync, "-c", durable ? "full_page_writes=on" : "full_page_writes=off",
                    "-c", "max_connections=300"},
                   log, user);
    const auto deadline = std::chrono::steady_clock::now() + kReadyTimeout;
    const std::string address = url();
    while (std::chrono::steady_clock::now() < deadline) {
        if (PQping(address.c_str()) == PQPING_OK) return true;
        int status = 0;
        // A server that has already exited ends the wait early. This call reaped it, so m_pid is
        // cleared to keep stop() from signalling a pid that may since belong to another process.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_error = "postgres did not come up on port " + std::to_string(m_port) + ": " + tail(log);
    return false;
}

std::string PostgresInstance::url(const std::string& database) const {
    return "postgresql://" + std::string(kSuperUser) + "@127.0.0.1:" + std::to_string(m_port) + "/" + database;
}

bool PostgresInstance::createDatabase(const std::string& name) {
    PGconn* c = PQconnectdb(url().c_str());
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        PGresult* r = PQexec(c, ("CREATE DATABASE \"" + name + "\"").c_str());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    // The message belongs to the connection, so it is copied before PQfinish frees it.
    if (!ok) m_error = PQerrorMessage(c);
    PQfinish(c);
    return ok;
}

void PostgresInstance::stop() {
    if (m_pid > 0) {
        kill(m_pid, SIGINT);  // fast shutdown: ends sessions, writes a checkpoint
        const auto deadline = std::chrono::steady_clock::now() + kStopTimeout;
        int status = 0;
        while (waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                // The negative pid addresses the whole process group that launch() set up with
                // setpgid, so the server's children in it end too.
                kill(-m_pid, SIGKILL);
                waitpid(m_pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        m_pid = -1;
    }
    if (!m_folder.empty()) {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
        // With m_pid at -1 and the folder name empty, a second stop(), such as the destructor's,
        // does nothing.
        m_folder.clear();
    }
}
