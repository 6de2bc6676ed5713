/*
 * Sets a store file and its "-wal" and "-shm" companions aside, copies files and creates folders
 * with POSIX calls. Both move functions pick one base name that is free for all three files, then
 * move file by file without replacing a target. Failures are returned as false, -1 or an empty
 * string, so callers have to look at the result.
 */
#include "engine/store/StoreFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

std::string timeStamp() {
    time_t now = time(nullptr);
    struct tm fields {};
    localtime_r(&now, &fields);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &fields);
    return buffer;
}

bool anyExists(const std::string& base) {
    return fileExists(base) || fileExists(base + "-wal") || fileExists(base + "-shm");
}

// A name counts as taken when any one of the three files has it, which keeps a set together. With
// base and base-2 taken, the result is base-3.
std::string freeName(const std::string& base) {
    std::string target = base;
    for (int counter = 2; anyExists(target); ++counter) target = base + "-" + std::to_string(counter);
    return target;
}

// rename() would replace an existing target; link()+unlink() refuses to.
bool moveWithoutReplacing(const std::string& from, const std::string& to) {
    if (link(from.c_str(), to.c_str()) == 0) return unlink(from.c_str()) == 0;
    if (errno == EEXIST) return false;
    // Other link errors, such as a file system without hard links, end in a plain rename once the
    // target is seen to be missing.
    if (fileExists(to)) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

bool fileExists(const std::string& path) {
    struct stat info {};
    // lstat does not follow symbolic links, so a link whose target is gone still makes its name
    // taken.
    return lstat(path.c_str(), &info) == 0;
}

long long fileSize(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

bool makeDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    // Starting at index 1 skips a leading slash: "/a/b" makes "/a", then "/a/b". The mkdir results
    // are ignored because existing parents fail too; the stat at the end decides.
    for (size_t slash = dir.find('/', 1); ; slash = dir.find('/', slash + 1)) {
        std::string part = dir.substr(0, slash);
        if (!part.empty()) mkdir(part.c_str(), 0700);
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    return stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string moveLogAside(const std::string& path) {
    const std::string target = freeName(path + ".stale-" + timeStamp());
    bool moved = true;
    for (const char* suffix : {"-wal", "-shm"}) {
        // The move stands left of && so that "-shm" is still tried after "-wal" failed.
        if (fileExists(path + suffix)) moved = moveWithoutReplacing(path + suffix, target + suffix) && moved;
    }
    return moved ? target : "";
}

std::string moveDamagedAside(const std::string& path) {
    const std::string target = freeName(path + ".damaged-" + timeStamp());
    if (!moveWithoutReplacing(path, target)) return "";
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fileExists(path + suffix)) moveWithoutReplacing(path + suffix, target + suffix);
    }
    return target;
}

bool copyFileSafely(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    // The temporary file lies beside the target, so the rename stays within one file system and
    // swaps the whole file in at once.
    std::string temporary = to + ".tmp";
    int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = out >= 0;
    char buffer[65536];
    while (ok) {
        ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < got;) {
            // write may take fewer bytes than offered; the loop goes on with the rest.
            ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            ok = put > 0;
            if (ok) done += put;
        }
    }
    ::close(in);
    if (out >= 0) {
        // fsync and close stand left of && so both run even after a failed copy, and the data is
        // synced before the rename.
        ok = ::fsync(out) == 0 && ok;
        ok = ::close(out) == 0 && ok;
    }
    ok = ok && std::rename(temporary.c_str(), to.c_str()) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

}  // namespace engine
