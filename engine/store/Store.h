#pragma once
// The persistent key-value store: typed values by text key, with a default for missing keys.
// A set is visible to the next get at once; flush() commits everything set since the last flush
// in one transaction. One SQLite database (WAL) in the data folder backs it.
// A damaged database is moved aside with a time stamp and the last good copy restored (or the
// store starts empty); it is never overwritten. A missing or empty file beside a backup brings
// the backup back (a log left beside a missing file is moved aside first, so it cannot be replayed
// onto the copy), and so does a sound file that holds no content beside a backup that does. The
// backup ("<file>.bak") is taken at opening and by refreshBackup, only from a store that passed its
// check and holds content. A file that cannot be written is still read: its values are held in
// memory and no flush reaches the disk.
#include <memory>
#include <string>

namespace engine {

// What the store found and can do, for the game to tell the player (each change is also logged
// as "store <path>: condition <description>").
enum class StoreCondition {
    Sound,
    RestoredFromBackup,  // the file was missing, empty or damaged; the last good copy came back
    DamagedMovedAside,   // the file was damaged and set aside, with no good copy: started empty
    MemoryOnly,          // the file cannot be written: what could be read is held, changes live in memory only
};
const char* describe(StoreCondition condition);

class Store {
public:
    // The process-wide store, opened on first use in Store::dataDir().
    static Store* getInstance();
    // Where the store lives: --data-dir / FROSTDIG_DATA_DIR, else SDL's pref path for the app
    // (~/.local/share/frostdig/). Set before first use; tests point it at a temp folder.
    static void setDataDir(const std::string& dir);
    static std::string dataDir();
    // Closes the process-wide store (flushing it) so the next getInstance() opens it again.
    static void closeInstance();
    // The key whose integer value above 0 marks a store as holding content (the application's
    // data, not only settings written before it); none set: any value does. Set before opening.
    static void setContentKey(const std::string& key);
    // Called after every flush that committed changes, by any store; nullptr: none. A platform
    // that must copy the files elsewhere (the browser's IndexedDB) hooks in here.
    static void setCommitListener(void (*listener)());

    // How far a flush goes: Normal survives a killed process (the game's choice); SyncEachFlush
    // also survives a power cut, at the cost of a disk sync per flush.
    enum class Durability { Normal, SyncEachFlush };

    // Opens (or creates) the database file at `path`.
    static std::unique_ptr<Store> open(const std::string& path, Durability durability = Durability::Normal);
    ~Store();

    int getIntegerForKey(const std::string& key, int def = 0);
    float getFloatForKey(const std::string& key, float def = 0);
    double getDoubleForKey(const std::string& key, double def = 0);
    bool getBoolForKey(const std::string& key, bool def = false);
    std::string getStringForKey(const std::string& key, const std::string& def = "");

    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Commits what changed since the last flush. False (and a log line) if it could not; the
    // changes then stay in memory and the next flush tries them again.
    bool flush();
    // True when values were set since the last flush that the next flush would write.
    bool hasChanges() const;
    // Flushes, checks the database and copies it over the backup. False (and a log line) when
    // any step fails or the store holds no content.
    bool refreshBackup();
    // Moves the committed log into the database file without waiting for readers (a passive
    // checkpoint), so a lost log costs only what was flushed after it. False when it could not.
    bool checkpoint();
    StoreCondition condition() const;

    const std::string& path() const;

private:
    Store();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
