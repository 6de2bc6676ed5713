// A save that cannot be written is still loaded: the player sees the saved day and coins, the
// store says it can only keep changes in memory (which the HUD tells as "cannot save"), and the
// save and its backup stay as they were. Each case runs in a child process, which may take a
// mount namespace of its own: root ignores file permissions, so a read-only folder is a
// read-only bind mount there, and a full disk a small tmpfs filled up.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "StateFixture.h"

namespace {

constexpr int kSkipped = 77;
constexpr int kSavedDay = 7;
constexpr double kSavedCoins = 4321;

std::string bytesOf(const std::string& path) {
    if (!std::filesystem::is_regular_file(path)) return "";
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool privateMounts() {
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

struct Way {
    const char* name;
    // Run in the child before the save is written (false: cannot be simulated here).
    std::function<bool(const std::string& folder)> prepare;
    // Run after: makes the save unwritable (false: cannot be simulated here).
    std::function<bool(const std::string& folder)> block;
};

bool nothing(const std::string&) { return true; }

const Way kWays[] = {
    {"read-only folder", nothing,
     [](const std::string& folder) {
         if (geteuid() != 0) return chmod(folder.c_str(), 0555) == 0;
         return privateMounts() && mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
     }},
    {"folder in place of the file", nothing,
     [](const std::string& folder) {
         const std::string file = folder + "/frostdig.db";
         std::filesystem::remove(file);
         std::filesystem::remove(file + "-wal");
         std::filesystem::remove(file + "-shm");
         return mkdir(file.c_str(), 0700) == 0;
     }},
    {"file-size limit", nothing,
     [](const std::string&) {
         struct rlimit limit {};
         getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = 4096;
         return setrlimit(RLIMIT_FSIZE, &limit) == 0;
     }},
    {"full disk",
     [](const std::string& folder) {
         return privateMounts() && mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=512k") == 0;
     },
     [](const std::string& folder) {
         const int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
         if (fd < 0) return false;
         static const char block[4096] = {};
         while (write(fd, block, sizeof block) > 0) {
         }
         const bool full = errno == ENOSPC;
         close(fd);
         return full;
     }},
};

class UnwritableSaveTest : public StateFixture {
protected:
    // In the child: writes a save with its backup, blocks writing, loads it again. "" when all
    // held, else what did not.
    std::string loadBlocked(const Way& way) {
        const std::string folder = m_folder.path() + "/data";
        std::filesystem::create_directory(folder);
        if (!way.prepare(folder)) _exit(kSkipped);
        engine::Store::setDataDir(folder);
        loadForPlay();
        options()->setPlayTimeDayCnt(kSavedDay);
        options()->setCoin(kSavedCoins);
        options()->saveData();
        restart();
        engine::Store::getInstance();  // opened sound with a game: the backup is taken
        restart();
        if (!way.block(folder)) _exit(kSkipped);
        const std::string file = folder + "/frostdig.db";
        const std::string save = bytesOf(file);
        const std::string backup = bytesOf(file + ".bak");
        if (backup.empty()) return "no backup was taken";

        options()->loadData();
        if (options()->getPlayTimeDayCnt() != kSavedDay) return "day " + std::to_string(options()->getPlayTimeDayCnt());
        if (options()->getCoin() != kSavedCoins) return "coins " + std::to_string(options()->getCoin());
        if (store()->condition() != engine::StoreCondition::MemoryOnly) return "the store does not say it cannot save";
        options()->setRunEnough(true);
        options()->setCoin(1);
        options()->saveData();
        if (options()->getCoin() != 1) return "a change is not kept in memory";
        restart();
        if (bytesOf(file) != save) return "the save changed";
        if (bytesOf(file + ".bak") != backup) return "the backup changed";
        return "";
    }
};

TEST_F(UnwritableSaveTest, ASaveThatCannotBeWrittenIsLoadedAndLeftAsItIs) {
    for (const Way& way : kWays) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            std::string failure;
            try {
                failure = loadBlocked(way);
            } catch (const std::exception& error) {
                failure = error.what();
            }
            if (!failure.empty() && write(fds[1], failure.data(), failure.size()) < 0) _exit(2);
            _exit(failure.empty() ? 0 : 1);
        }
        close(fds[1]);
        std::string failure;
        char buffer[512];
        for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) failure.append(buffer, size_t(got));
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << way.name << ": ended by signal " << WTERMSIG(status);
        chmod((m_folder.path() + "/data").c_str(), 0700);
        std::filesystem::remove_all(m_folder.path() + "/data");
        if (WEXITSTATUS(status) == kSkipped) {
            std::printf("%s: cannot be simulated here, not checked\n", way.name);
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(status), 0) << way.name << ": " << failure;
    }
}

}  // namespace
