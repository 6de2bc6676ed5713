#pragma once
// Finds assets by their relative path ("SceneGame/tent.png") along a search path, and reads files.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Folders searched in order. A relative folder is taken from the current folder at the time
    // it is set, so the full paths handed out stay valid and can be read again.
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return m_paths; }
    // Changes with every change of the search path: what was found under the old one may be stale.
    unsigned getSearchPathsVersion() const { return m_pathsVersion; }

    // The full path of an existing file, or "" when no search folder has it. A file once found is
    // remembered until the search path changes (sprites made every frame ask again and again); a
    // file not found is looked for again next time.
    std::string fullPathFor(const std::string& relative) const;
    bool exists(const std::string& relative) const { return !fullPathFor(relative).empty(); }
    // The same for an asset that may have a version in a language: "lang/<code>/<relative>"
    // (code "ko", "ja", ...) when a search folder has it, else `relative` itself.
    std::string fullPathForLanguage(const std::string& relative, const std::string& languageCode) const;
    // Whole file contents; nullopt when missing or unreadable (at most maxBytes).
    std::optional<std::string> readAll(const std::string& relative, size_t maxBytes = 64u << 20) const;

    // The default search path: --assets / FROSTDIG_ASSETS, then "assets" beside the executable,
    // then the install prefix's share folder (share/frostdig/assets, or share/games/frostdig for a
    // program in games/).
    static std::vector<std::string> defaultSearchPaths(const std::string& commandLineAssets);

private:
    std::vector<std::string> m_paths;
    mutable std::unordered_map<std::string, std::string> m_found;
    unsigned m_pathsVersion = 0;
};

}  // namespace engine
