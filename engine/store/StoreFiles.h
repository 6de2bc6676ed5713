#pragma once
// File moves for a damaged store: set it aside under a unique time-stamped name, bring back the backup.
#include <string>

namespace engine {

// Moves `path` (and its "-wal" and "-shm" companions) to "<path>.damaged-YYYYMMDD-HHMMSS", adding
// "-2", "-3", ... when that name is taken; nothing is ever overwritten. The new name, or "".
std::string moveDamagedAside(const std::string& path);

// Moves the "-wal" and "-shm" companions of `path` to "<path>.stale-YYYYMMDD-HHMMSS-wal" and
// "-shm", numbered like moveDamagedAside; the new base name, or "" when they could not be moved.
std::string moveLogAside(const std::string& path);

// Copies `from` to `to` (through a temporary file, synced, then renamed). False if it could not.
bool copyFileSafely(const std::string& from, const std::string& to);

bool fileExists(const std::string& path);
// Size in bytes; -1 when the file does not exist.
long long fileSize(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool makeDirectories(const std::string& dir);

}  // namespace engine
