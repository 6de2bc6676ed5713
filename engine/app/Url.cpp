#include "engine/app/Url.h"

#include <spawn.h>
#include <sys/wait.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cctype>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/app/Log.h"
#include "engine/store/Store.h"

extern char** environ;

namespace engine {
namespace {

// Shell metacharacters are refused (addresses may come from server replies); '&', '(' and ')'
// stay, as queries use them, and no shell ever sees the address anyway.
constexpr const char* kRefusedCharacters = "`$;|<>\\\"'{}^";

std::mutex g_mutex;
std::string g_command;
std::vector<pid_t> g_children;

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The address as it may appear in a log line: control characters shown as '?', at most 200 bytes.
std::string printable(const std::string& url) {
    std::string shown = url.substr(0, 200);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return shown;
}

// Openers started earlier are collected here, so none lingers as a zombie.
void reapFinishedChildren() {
    std::vector<pid_t> running;
    for (pid_t pid : g_children) {
        if (waitpid(pid, nullptr, WNOHANG) == 0) running.push_back(pid);
    }
    g_children.swap(running);
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
    size_t hostStart;
    if (startsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else if (startsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else {
        return false;
    }
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F || std::strchr(kRefusedCharacters, c)) return false;
    }
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string authority = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    size_t at = authority.rfind('@');
    std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host[0] != ':';
}

bool openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        log(LogLevel::Warn, "refusing to open address (only http and https with a host): %s", printable(url).c_str());
        return false;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    reapFinishedChildren();
#ifdef __EMSCRIPTEN__
    // In a page the browser itself opens the address, in a new tab.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
#else
    std::string command = g_command.empty() ? "xdg-open" : g_command;
    std::string argument = url;
    char* argv[] = {command.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, command.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        log(LogLevel::Warn, "cannot start %s to open an address: %s", command.c_str(), std::strerror(error));
        return false;
    }
    g_children.push_back(pid);
    return true;
#endif
}

void setUrlOpenerCommand(const std::string& command) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_command = command;
}

std::string writablePath() {
    std::string dir = Store::dataDir();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace engine
