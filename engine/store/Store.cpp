#include "engine/store/Store.h"

#include <SDL.h>
#include <signal.h>

#include <csignal>
#include <cstring>
#include <cstdlib>
#include <mutex>
#include <map>
#include <set>
#include <vector>

#include "engine/app/Log.h"
#include "engine/store/StoreDatabase.h"
#include "engine/store/StoreFiles.h"
#include "engine/store/StoreValue.h"

namespace engine {
namespace {

constexpr const char* kFileName = "frostdig.db";

std::string g_dataDirOverride;
std::unique_ptr<Store> g_instance;
void (*g_commitListener)() = nullptr;

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Past a file-size limit the kernel sends SIGXFSZ, whose default ends the process: ignored, the
// write fails instead and the store keeps the values for a later flush. A handler someone else
// installed stays.
void ignoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) std::signal(SIGXFSZ, SIG_IGN);
    });
}

bool sameValue(const StoreValue& a, const StoreValue& b) {
    return a.type == b.type && a.integer == b.integer && std::memcmp(&a.real, &b.real, sizeof a.real) == 0 &&
           a.text == b.text;
}

}  // namespace

struct Store::Impl {
    std::string path;
    std::string backupPath;
    StoreDatabase db;
    std::map<std::string, StoreValue> values;
    std::set<std::string> dirty;
    // Set when a backup that may still be good could not be restored: it must not be replaced.
    bool keepBackup = false;
    // What opening found; a failing flush reads as memory only until a flush succeeds again.
    StoreCondition openCondition = StoreCondition::Sound;
    bool flushFailing = false;

    StoreCondition condition() const {
        return flushFailing || !db.isOpen() ? StoreCondition::MemoryOnly : openCondition;
    }

    void reportIfChanged(StoreCondition before) {
        const StoreCondition now = condition();
        if (now == before) return;
        log(now == StoreCondition::Sound ? LogLevel::Info : LogLevel::Error, "store %s: condition %s", path.c_str(),
            describe(now));
    }

    // A value equal to the one held (same type, same bits) changes nothing and is not written
    // again: a save that sets every key writes only those that changed.
    void set(const std::string& key, StoreValue value) {
        auto it = values.find(key);
        if (it != values.end() && sameValue(it->second, value)) return;
        if (it == values.end()) values.emplace(key, std::move(value));
        else it->second = std::move(value);
        dirty.insert(key);
    }

    const StoreValue* find(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }

    // Opens the file. A missing or empty file with a backup beside it, or a damaged one, gives
    // way to the backup (or an empty store); nothing is overwritten, and the backup is taken
    // again only from a store that opened sound and holds values.
    void openOrRecover() {
        std::string error;
        StoreDatabase::Result result = StoreDatabase::Result::Failed;
        if (fileSize(path) <= 0 && fileExists(backupPath)) {
            result = replaceEmpty();
        } else {
            result = db.open(path, values, error);
            if (result == StoreDatabase::Result::Damaged) result = recover(error);
        }
        if (result != StoreDatabase::Result::Ok) {
            log(LogLevel::Error, "store %s cannot be opened (%s); values are kept in memory only", path.c_str(),
                error.c_str());
            openCondition = StoreCondition::MemoryOnly;
            log(LogLevel::Error, "store %s: condition %s", path.c_str(), describe(condition()));
            return;
        }
        std::string backupError;
        if (!keepBackup && !values.empty() && !db.backupTo(backupPath, backupError)) {
            log(LogLevel::Warn, "store backup %s not written: %s", backupPath.c_str(), backupError.c_str());
        }
        log(openCondition == StoreCondition::Sound ? LogLevel::Debug : LogLevel::Error, "store %s: condition %s",
            path.c_str(), describe(condition()));
    }

    // The file is missing or holds no bytes while a backup exists: the backup comes back.
    StoreDatabase::Result replaceEmpty() {
        if (!fileExists(path)) return restoreBackup("was missing", "");
        std::string movedTo = moveDamagedAside(path);
        if (movedTo.empty()) {
            log(LogLevel::Error, "store %s is empty and could not be moved aside", path.c_str());
            return StoreDatabase::Result::Failed;
        }
        return restoreBackup("was empty", movedTo);
    }

    StoreDatabase::Result recover(const std::string& reason) {
        db.close();
        std::string movedTo = moveDamagedAside(path);
        if (movedTo.empty()) {
            log(LogLevel::Error, "store %s is damaged (%s) and could not be moved aside", path.c_str(), reason.c_str());
            return StoreDatabase::Result::Failed;
        }
        return restoreBackup("was damaged (" + reason + ")", movedTo);
    }

    // Brings the backup in place of a file that is gone (moved to `movedTo`, if anywhere), else
    // starts empty.
    StoreDatabase::Result restoreBackup(const std::string& what, const std::string& movedTo) {
        const std::string event = movedTo.empty() ? what : what + "; moved it to " + movedTo;
        std::string error;
        openCondition = StoreCondition::DamagedMovedAside;
        if (fileExists(backupPath)) {
            StoreDatabase::Result restored = StoreDatabase::Result::Failed;
            if (copyFileSafely(backupPath, path)) {
                restored = db.open(path, values, error);
                if (restored == StoreDatabase::Result::Ok) {
                    log(LogLevel::Error, "store %s %s and restored the last good copy %s", path.c_str(), event.c_str(),
                        backupPath.c_str());
                    openCondition = StoreCondition::RestoredFromBackup;
                    return StoreDatabase::Result::Ok;
                }
                // The restored copy did not open: it is only a copy, so drop it and start empty.
                db.close();
                std::remove(path.c_str());
                std::remove((path + "-wal").c_str());
                std::remove((path + "-shm").c_str());
            }
            // Only a backup known to be damaged may be replaced by the next one.
            keepBackup = restored != StoreDatabase::Result::Damaged;
        }
        values.clear();
        StoreDatabase::Result result = db.open(path, values, error);
        if (result == StoreDatabase::Result::Ok && keepBackup) {
            log(LogLevel::Error, "store %s %s and started empty (backup %s could not be restored and is kept)",
                path.c_str(), event.c_str(), backupPath.c_str());
        } else if (result == StoreDatabase::Result::Ok) {
            log(LogLevel::Error, "store %s %s and started empty (no good backup)", path.c_str(), event.c_str());
        }
        return result;
    }

    bool flush() {
        if (dirty.empty()) return true;
        const StoreCondition before = condition();
        std::string error;
        StoreDatabase::Result result = write(error);
        if (result == StoreDatabase::Result::Damaged) {
            std::map<std::string, StoreValue> current = values;
            if (recover(error) == StoreDatabase::Result::Ok) {
                // The values in memory are the newest: write all of them into the recovered file.
                values = std::move(current);
                for (const auto& entry : values) dirty.insert(entry.first);
                result = write(error);
            } else {
                values = std::move(current);
            }
        }
        // A failed write keeps every change in memory (still marked dirty) for the next flush.
        flushFailing = result != StoreDatabase::Result::Ok;
        if (flushFailing) log(LogLevel::Error, "store %s: flush failed (%s)", path.c_str(), error.c_str());
        reportIfChanged(before);
        if (flushFailing) return false;
        dirty.clear();
        if (g_commitListener) g_commitListener();
        return true;
    }

    StoreDatabase::Result write(std::string& error) {
        std::vector<std::pair<const std::string*, const StoreValue*>> rows;
        rows.reserve(dirty.size());
        for (const std::string& key : dirty) {
            auto it = values.find(key);
            if (it != values.end()) rows.emplace_back(&it->first, &it->second);
        }
        return db.write(rows, error);
    }

    bool refreshBackup() {
        if (!db.isOpen() || keepBackup || !flush() || values.empty()) return false;
        std::string error;
        if (db.check(error) != StoreDatabase::Result::Ok) {
            log(LogLevel::Error, "store %s failed its check (%s); backup %s not refreshed", path.c_str(), error.c_str(),
                backupPath.c_str());
            return false;
        }
        if (!db.backupTo(backupPath, error)) {
            log(LogLevel::Warn, "store backup %s not written: %s", backupPath.c_str(), error.c_str());
            return false;
        }
        return true;
    }
};

Store::Store() : m_impl(std::make_unique<Impl>()) {}

Store::~Store() {
    if (m_impl->db.isOpen()) flush();
}

std::unique_ptr<Store> Store::open(const std::string& path, Durability durability) {
    std::unique_ptr<Store> store(new Store());
    store->m_impl->db.setSyncEachCommit(durability == Durability::SyncEachFlush);
    store->m_impl->path = path;
    store->m_impl->backupPath = path + ".bak";
    ignoreFileSizeSignal();
    std::string folder = folderOf(path);
    if (!folder.empty() && !makeDirectories(folder)) {
        log(LogLevel::Error, "store folder %s cannot be created", folder.c_str());
    }
    store->m_impl->openOrRecover();
    return store;
}

Store* Store::getInstance() {
    if (!g_instance) g_instance = open(dataDir() + kFileName);
    return g_instance.get();
}

void Store::closeInstance() { g_instance.reset(); }

void Store::setCommitListener(void (*listener)()) { g_commitListener = listener; }

void Store::setDataDir(const std::string& dir) { g_dataDirOverride = withSlash(dir); }

std::string Store::dataDir() {
    if (!g_dataDirOverride.empty()) return g_dataDirOverride;
    const char* fromEnvironment = std::getenv("FROSTDIG_DATA_DIR");
    if (fromEnvironment && *fromEnvironment) return withSlash(fromEnvironment);
    if (char* pref = SDL_GetPrefPath("", "frostdig")) {
        std::string dir = pref;
        SDL_free(pref);
        return withSlash(dir);
    }
    const char* home = std::getenv("HOME");
    return withSlash(std::string(home && *home ? home : ".") + "/.local/share/frostdig");
}

const std::string& Store::path() const { return m_impl->path; }

int Store::getIntegerForKey(const std::string& key, int def) {
    const StoreValue* v = m_impl->find(key);
    return v ? v->toInteger(def) : def;
}

float Store::getFloatForKey(const std::string& key, float def) {
    const StoreValue* v = m_impl->find(key);
    return v ? v->toFloat(def) : def;
}

double Store::getDoubleForKey(const std::string& key, double def) {
    const StoreValue* v = m_impl->find(key);
    return v ? v->toDouble(def) : def;
}

bool Store::getBoolForKey(const std::string& key, bool def) {
    const StoreValue* v = m_impl->find(key);
    return v ? v->toBool(def) : def;
}

std::string Store::getStringForKey(const std::string& key, const std::string& def) {
    const StoreValue* v = m_impl->find(key);
    return v ? v->toString(def) : def;
}

void Store::setIntegerForKey(const std::string& key, int value) { m_impl->set(key, StoreValue::ofInteger(value)); }
void Store::setFloatForKey(const std::string& key, float value) { m_impl->set(key, StoreValue::ofFloat(value)); }
void Store::setDoubleForKey(const std::string& key, double value) { m_impl->set(key, StoreValue::ofDouble(value)); }
void Store::setBoolForKey(const std::string& key, bool value) { m_impl->set(key, StoreValue::ofBool(value)); }
void Store::setStringForKey(const std::string& key, const std::string& value) {
    m_impl->set(key, StoreValue::ofString(value));
}

bool Store::flush() { return m_impl->flush(); }

bool Store::refreshBackup() { return m_impl->refreshBackup(); }

StoreCondition Store::condition() const { return m_impl->condition(); }

const char* describe(StoreCondition condition) {
    switch (condition) {
        case StoreCondition::Sound: return "sound";
        case StoreCondition::RestoredFromBackup: return "restored from the backup";
        case StoreCondition::DamagedMovedAside: return "damaged and moved aside";
        case StoreCondition::MemoryOnly: return "memory only";
    }
    return "unknown";
}

}  // namespace engine
