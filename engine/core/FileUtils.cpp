/*
 * Turns asset names into full paths and reads files whole. The search folders are tried in order
 * and the first regular file wins; hits are remembered in m_found until the folder list changes.
 * Reading and the language lookup both go through fullPathFor, so its check for ".." covers them
 * as well.
 */
#include "engine/core/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/app/Log.h"

namespace engine {

namespace {

// stat follows symbolic links, so a link to a regular file counts. Folders, missing files and
// failed calls give false.
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A name with a ".." component could climb out of the asset folders.
bool climbsOut(const std::string& path) {
    // Compares whole components, split at either kind of slash: "a/../b" is caught, while "a..b"
    // and "..." pass.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

std::string executableDir() {
    char buf[4096];
    // readlink writes no terminating zero, so the string is built from the returned length. On
    // failure the result is empty and the caller leaves out the folders next to the program.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    std::string path(buf, size_t(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = [] {
        auto* f = new FileUtils();
        f->setSearchPaths(defaultSearchPaths(""));
        return f;
    }();
    return instance;
}

namespace {

// Also takes out "." and "..": a full path handed out with ".." in it would be refused when read.
std::string absoluteFolder(const std::string& folder) {
    // An empty entry stays empty, and fullPathFor skips it, instead of turning into the current
    // directory.
    if (folder.empty()) return folder;
    std::error_code ignored;
    // "/opt/bin/../share" becomes "/opt/share". This works on the text alone and does not resolve
    // links; if no absolute path can be made, the folder is kept as given.
    const std::filesystem::path full = std::filesystem::absolute(folder, ignored).lexically_normal();
    return full.empty() ? folder : full.string();
}

}  // namespace

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    for (std::string& path : paths) path = absoluteFolder(path);
    m_paths = std::move(paths);
    // Remembered paths may point into folders no longer listed, or hide a file in a folder that
    // now comes first.
    m_found.clear();
    ++m_pathsVersion;
}

void FileUtils::addSearchPath(const std::string& path) {
    // Appended last, so files in the earlier folders take precedence.
    m_paths.push_back(absoluteFolder(path));
    m_found.clear();
    ++m_pathsVersion;
}

std::string FileUtils::fullPathFor(const std::string& relative) const {
    if (relative.empty()) return "";
    if (climbsOut(relative)) {
        log(LogLevel::Warn, "file: refusing a path that leaves the asset folders: %s", relative.c_str());
        return "";
    }
    // An absolute path skips the folders and the cache, so a result handed out earlier can be
    // passed in again.
    if (relative.front() == '/') return isRegularFile(relative) ? relative : "";
    if (auto it = m_found.find(relative); it != m_found.end()) return it->second;
    for (const std::string& dir : m_paths) {
        if (dir.empty()) continue;
        std::string candidate = dir.back() == '/' ? dir + relative : dir + "/" + relative;
        // Only hits are stored. A name not found is searched for again next time, so a file that
        // appears later is noticed.
        if (isRegularFile(candidate)) return m_found.emplace(relative, candidate).first->second;
    }
    return "";
}

// For "de" and "a.png" this tries "lang/de/a.png" in all folders before the plain name in any.
// English goes straight to the plain name.
std::string FileUtils::fullPathForLanguage(const std::string& relative, const std::string& languageCode) const {
    if (!relative.empty() && relative.front() != '/' && !languageCode.empty() && languageCode != "en") {
        const std::string inLanguage = fullPathFor("lang/" + languageCode + "/" + relative);
        if (!inLanguage.empty()) return inLanguage;
    }
    return fullPathFor(relative);
}

// An empty file gives an empty string, while nullopt means it was not found, is too large or could
// not be read.
std::optional<std::string> FileUtils::readAll(const std::string& relative, size_t maxBytes) const {
    const std::string path = fullPathFor(relative);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log(LogLevel::Warn, "file: cannot open %s", path.c_str());
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // The size is checked before memory is reserved. A negative value means that finding the size
    // failed, and is tested first because the unsigned conversion would hide it.
    if (size < 0 || uint64_t(size) > maxBytes) {
        log(LogLevel::Warn, "file: %s is larger than %zu bytes", path.c_str(), maxBytes);
        return std::nullopt;
    }
    in.seekg(0, std::ios::beg);
    std::string data(size_t(size), '\0');
    // A read that comes up short counts as a failure, so no partial data is returned.
    if (size > 0 && !in.read(data.data(), size)) {
        log(LogLevel::Warn, "file: cannot read %s", path.c_str());
        return std::nullopt;
    }
    return data;
}

// The order is the precedence: command line, environment variable, then folders located from the
// program. None is checked for existence; a missing folder simply yields no hits.
std::vector<std::string> FileUtils::defaultSearchPaths(const std::string& commandLineAssets) {
    std::vector<std::string> paths;
    if (!commandLineAssets.empty()) paths.push_back(commandLineAssets);
    if (const char* env = std::getenv("FROSTDIG_ASSETS"); env && *env) paths.push_back(env);
    const std::string exeDir = executableDir();
    if (!exeDir.empty()) {
        paths.push_back(exeDir + "/assets");
        paths.push_back(exeDir + "/../share/frostdig/assets");
        // Installed as a Debian game: the program in /usr/games, its data in /usr/share/games.
        paths.push_back(exeDir + "/../share/games/frostdig");
    }
    return paths;
}

}  // namespace engine
