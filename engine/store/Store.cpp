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

std::string& contentKey() {
    static std::string key;
    return key;
}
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
    // Opened without a writable file: flushes are not tried.
    bool readOnly = false;

    bool holdsContent(const std::map<std::string, StoreValue>& held) const {
        const std::string& key = contentKey();
        if (key.empty()) return !held.empty();
        auto it = held.find(key);
        return it != held.end() && it->second.toInteger(0) > 0;
    }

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

    // Opens the file. A missing or empty file with a backup beside it, a damaged one, or a sound
    // one holding no content beside a backup that does, gives way to the backup (or an empty
    // store); nothing is overwritten, and the backup is taken again only from a store that opened
    // sound and holds content. A file that cannot be opened for writing is read as it stands.
    void openOrRecover() {
        std::string error;
        StoreDatabase::Result result = StoreDatabase::Result::Failed;
        if (!fileExists(path)) moveStaleLogAside();
        if (fileSize(path) == 0 || (!fileExists(path) && fileExists(backupPath))) {
            result = replaceEmpty();
        } else {
            result = db.open(path, values, error);
            if (result == StoreDatabase::Result::Damaged) result = recover(error);
            else if (result == StoreDatabase::Result::Ok && !holdsContent(values)) result = replaceContentless();
        }
        if (result != StoreDatabase::Result::Ok) {
            openReadOnly(error);
            return;
        }
        std::string backupError;
        if (!keepBackup && holdsContent(values) && !db.backupTo(backupPath, backupError)) {
            log(LogLevel::Warn, "store backup %s not written: %s", backupPath.c_str(), backupError.c_str());
        }
        log(openCondition == StoreCondition::Sound ? LogLevel::Debug : LogLevel::Error, "store %s: condition %s",
            path.c_str(), describe(condition()));
    }

    // The file cannot be opened for writing (a read-only folder, a folder in its place, no room):
    // its values, else the backup's, are read without touching either, and no flush is tried.
    void openReadOnly(const std::string& why) {
        db.close();
        readOnly = true;
        openCondition = StoreCondition::MemoryOnly;
        std::string error;
        const char* source = "nothing";
        for (const auto& [from, name] : {std::pair{path, "the file"}, std::pair{backupPath, "the backup"}}) {
            values.clear();
            if (fileExists(from) && StoreDatabase::readOnly(from, values, error) == StoreDatabase::Result::Ok) {
                source = name;
                break;
            }
        }
        log(LogLevel::Error, "store %s cannot be written (%s); read %s, changes are kept in memory only", path.c_str(),
            why.c_str(), source);
        log(LogLevel::Error, "store %s: condition %s", path.c_str(), describe(condition()));
    }

    // A log without its database would be replayed onto the backup copied into place; it belongs
    // to no file that is left, so it is set aside (never deleted).
    void moveStaleLogAside() {
        if (!fileExists(path + "-wal") && !fileExists(path + "-shm")) return;
        const std::string movedTo = moveLogAside(path);
        if (movedTo.empty()) {
            log(LogLevel::Error, "store %s is missing and its log could not be moved aside", path.c_str());
        } else {
            log(LogLevel::Error, "store %s was missing beside its log; moved the log to %s", path.c_str(),
                movedTo.c_str());
        }
    }

    // The file is missing or holds no bytes: the backup comes back, or the empty file is set
    // aside (to be told) and the store starts empty.
    StoreDatabase::Result replaceEmpty() {
        if (!fileExists(path)) return restoreBackup("was missing", "");
        std::string movedTo = moveDamagedAside(path);
        if (movedTo.empty()) {
            log(LogLevel::Error, "store %s is empty and could not be moved aside", path.c_str());
            return StoreDatabase::Result::Failed;
        }
        return restoreBackup("was empty", movedTo);
    }

    // A sound file without content beside a backup with content: the file is set aside and the
    // backup comes back.
    StoreDatabase::Result replaceContentless() {
        std::map<std::string, StoreValue> backupValues;
        std::string error;
        if (!fileExists(backupPath) ||
            StoreDatabase::readOnly(backupPath, backupValues, error) != StoreDatabase::Result::Ok ||
            !holdsContent(backupValues)) {
            return StoreDatabase::Result::Ok;
        }
        db.close();
        std::string movedTo = moveDamagedAside(path);
        if (movedTo.empty()) {
            log(LogLevel::Error, "store %s holds no content and could not be moved aside", path.c_str());
            return db.open(path, values, error);
        }
        return restoreBackup("held no content", movedTo);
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
        if (readOnly) return false;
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

    bool checkpoint() {
        std::string error;
        if (readOnly || !db.isOpen()) return false;
        if (db.checkpoint(error)) return true;
        log(LogLevel::Warn, "store %s: checkpoint failed (%s)", path.c_str(), error.c_str());
        return false;
    }

    bool refreshBackup() {
        if (!db.isOpen() || keepBackup || !flush() || !holdsContent(values)) return false;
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

bool Store::hasChanges() const { return !m_impl->dirty.empty(); }

bool Store::refreshBackup() { return m_impl->refreshBackup(); }

bool Store::checkpoint() { return m_impl->checkpoint(); }

void Store::setContentKey(const std::string& key) { contentKey() = key; }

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
