// Every asset path the game code names, and every picture of the manifest, exists in the generated tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRepo = fs::path(__FILE__).parent_path() / "../..";
const fs::path kAssets = FROSTDIG_ASSET_DIR;

// One row covers first..last, both ends included. With words given, each word is combined with
// each index; without them the pattern has no "%s".
struct PatternRange {
    const char* pattern;
    int first, last;
    std::vector<std::string> words;  // what a "%s" in the pattern stands for
};

// Index ranges the game asks of its "%d" paths (and the words of its "%s" paths).
const PatternRange kPatternRanges[] = {
    {"SceneGame/%s_map%d.png", 1, 5, {"day", "night"}},
    {"SceneGame/day_map%d.png", 1, 5, {}},
    {"SceneGame/night_map%d.png", 1, 5, {}},
    {"SceneGameEnding/ending%d.png", 0, 2, {}},
    {"SceneIntro/%dpage.jpg", 1, 5, {}},
    {"SceneGameHeroIcon/armor_%d-0.png", 1, 23, {}},
    {"SceneGameHeroIcon/armor_%d-1.png", 17, 19, {}},
    {"SceneGameHeroIcon/class_%d.png", 1, 14, {}},
    {"SceneGameQuestIcon/quest_%d-0.png", 0, 16, {}},
    {"SceneGameMissionIcon/mission_%d-0.png", 0, 14, {}},
    {"SceneGameShop/shop_%d-0.png", 0, 11, {}},
    {"SceneGameInappIcon/inapp_%d-0.png", 0, 12, {}},
    {"SceneGameTowerIcon/tower%d.png", 1, 4, {}},
    {"SceneGameReinforce/reinforce%d.png", 0, 6, {}},
    {"SceneGameReinforce/reinforceBtn%d.png", 0, 5, {}},
    {"SceneGamePopup/event_cut%d.png", 1, 4, {}},
    {"SceneGameEvent/event_msgbox%d.png", 1, 3, {}},
    {"sound/backmusic_%d.mp3", 0, 8, {}},
};

// A file that cannot be opened reads as an empty string, so callers see missing content rather
// than an error.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the first "%d" only. The pattern must contain one: otherwise pos is npos and replace()
// throws std::out_of_range.
std::string expand(const std::string& pattern, int i) {
    std::string s = pattern;
    size_t pos = s.find("%d");
    return s.replace(pos, 2, std::to_string(i));
}

// Words form the outer loop and indices the inner one: "SceneGame/%s_map%d.png" with 1..5 and two
// words gives ten paths, day_map1 to day_map5, then night_map1 to night_map5.
std::vector<std::string> expandAll(const PatternRange& r) {
    std::vector<std::string> out;
    // A row without words still needs one pass of the loop, so a single placeholder word stands
    // in.
    std::vector<std::string> words = r.words.empty() ? std::vector<std::string>{""} : r.words;
    for (const std::string& w : words) {
        std::string base = r.pattern;
        if (size_t pos = base.find("%s"); pos != std::string::npos) base.replace(pos, 2, w);
        for (int i = r.first; i <= r.last; ++i) out.push_back(expand(base, i));
    }
    return out;
}

// Relative asset paths named by string literals in the game sources; fragments without a folder
// (suffixes joined at run time) and absolute paths (the writable folder) are not assets.
std::set<std::string> literalPaths(std::vector<std::string>& unresolved) {
    // A set, because the same asset may be named in several sources and needs one check only.
    std::set<std::string> out;
    // The whole literal between the quotes must consist of path characters and end in one of the
    // extensions, so a message that merely mentions a file name among other words does not match.
    // Group 1 is the path without its quotes.
    const std::regex literal("\"([A-Za-z0-9_%./-]+\\.(png|jpg|plist|mp3|ttc))\"");
    for (auto& f : fs::recursive_directory_iterator(kRepo / "src")) {
        std::string ext = f.path().extension().string();
        if (!f.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::string text = readFile(f.path());
        // The iterator and its matches point into text, which therefore has to stay alive and
        // unchanged for the whole loop.
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            std::string path = (*it)[1];
            if (path.find('/') == std::string::npos || path[0] == '/') continue;
            if (path.find('%') == std::string::npos) {
                out.insert(path);
                continue;
            }
            bool known = false;
            // The literal is compared with the table's pattern as written, not with its expansion.
            // That is why "day_map%d" and "night_map%d" have rows of their own beside "%s_map%d".
            for (const PatternRange& r : kPatternRanges)
                if (path == r.pattern) {
                    for (const std::string& p : expandAll(r)) out.insert(p);
                    known = true;
                }
            // An unknown pattern is handed back with its source file's name instead of being
            // dropped, so the test can fail for it. A new "%d" or "%s" path in the game needs a
            // row in kPatternRanges.
            if (!known) unresolved.push_back(path + " (" + f.path().filename().string() + ")");
        }
    }
    return out;
}

// Picture paths of the manifest, "%d" patterns expanded over their range=first..last.
std::vector<std::string> manifestPaths() {
    std::vector<std::string> out;
    std::istringstream in(readFile(kRepo / "tools/assetgen/manifest.txt"));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream tokens(line);
        std::string path;
        // Extraction skips leading blanks and fails on an empty line; path[0] is read only after
        // it has succeeded.
        if (!(tokens >> path) || path[0] == '#') continue;
        if (path.find("%d") == std::string::npos) {
            out.push_back(path);
            continue;
        }
        std::smatch m;
        // The match refers into line, so m must be used before the next getline overwrites it.
        // Both bounds may be negative.
        if (!std::regex_search(line, m, std::regex("range=(-?\\d+)\\.\\.(-?\\d+)"))) {
            // Reported without stopping, so one run lists every pattern that lacks a range.
            ADD_FAILURE() << "pattern without a range in the manifest: " << path;
            continue;
        }
        // Both ends are included: range=0..2 yields three paths, and a range whose first exceeds
        // its last yields none.
        for (int i = std::stoi(m[1]); i <= std::stoi(m[2]); ++i) out.push_back(expand(path, i));
    }
    return out;
}

class AssetTree : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so a build without the tree reports
        // skipped tests rather than hundreds of missing files.
        if (!fs::is_directory(kAssets)) GTEST_SKIP() << "no generated asset tree at " << kAssets;
    }
};

TEST_F(AssetTree, EveryPathTheCodeNamesExists) {
    std::vector<std::string> unresolved;
    std::set<std::string> paths = literalPaths(unresolved);
    for (const std::string& p : unresolved) ADD_FAILURE() << "\"%d\" path without a known index range: " << p;
    for (const std::string& p : paths) EXPECT_TRUE(fs::exists(kAssets / p)) << "missing asset " << p;
}

TEST_F(AssetTree, EveryManifestPictureExistsAndEveryPatternRangeIsCovered) {
    std::vector<std::string> pictures = manifestPaths();
    // Fatal, because an unreadable manifest gives an empty list and the loop below would then pass
    // without checking anything.
    ASSERT_GT(pictures.size(), 400u);
    for (const std::string& p : pictures) EXPECT_TRUE(fs::exists(kAssets / p)) << "missing picture " << p;
    // Checks the table itself against the tree, including rows that no literal in the sources
    // matched.
    for (const PatternRange& r : kPatternRanges)
        for (const std::string& p : expandAll(r)) EXPECT_TRUE(fs::exists(kAssets / p)) << "missing " << p;
}

// Every picture whose words are English (a caption, a title, a button sheet's row) has a Korean and
// a Japanese version in the tree; the title pictures, one per language by name, and the pause
// sign "II" are the exceptions.
TEST_F(AssetTree, EveryPictureWithWordsHasKoreanAndJapaneseVersions) {
    // A key counts as having words when two ASCII letters stand side by side in the first word of
    // its value: text="Day" matches, title=100 does not. The class excludes blanks and quotes, so
    // the search cannot run on into the next key.
    const std::regex englishWords("\\b(text|texts|title|row\\d+)=\"?[^ \"]*[A-Za-z]{2}");
    std::istringstream in(readFile(kRepo / "tools/assetgen/manifest.txt"));
    std::string line;
    int withWords = 0;
    while (std::getline(in, line)) {
        std::istringstream tokens(line);
        std::string path;
        // rfind with position 0 is a prefix test: it looks for a match at the start of the path
        // only.
        if (!(tokens >> path) || path[0] == '#' || path.rfind("SceneMainTitle/title-", 0) == 0) continue;
        // "II" is two adjacent letters and would satisfy the expression, hence the explicit
        // exception.
        if (!std::regex_search(line, englishWords) || line.find("text=\"II\"") != std::string::npos) continue;
        std::smatch m;
        // Starts as the path itself; a pattern with a range replaces it by its expansion.
        std::vector<std::string> paths{path};
        if (path.find("%d") != std::string::npos && std::regex_search(line, m, std::regex("range=(-?\\d+)\\.\\.(-?\\d+)"))) {
            paths.clear();
            for (int i = std::stoi(m[1]); i <= std::stoi(m[2]); ++i) paths.push_back(expand(path, i));
        }
        for (const std::string& p : paths) {
            // Counts expanded pictures, not manifest lines, so a pattern over 1..5 adds five.
            ++withWords;
            for (const char* code : {"ko", "ja"})
                EXPECT_TRUE(fs::exists(kAssets / "lang" / code / p)) << p << " has no version in " << code;
        }
    }
    // Catches an expression that no longer matches the manifest's syntax, which would otherwise
    // leave nothing to check.
    EXPECT_GT(withWords, 100);
}

TEST_F(AssetTree, EveryParticleTextureIsBesideItsEmitter) {
    // In a property list a value directly follows its key, so the texture name is the string
    // element after this key, with only white space between.
    const std::regex texture("<key>textureFileName</key>\\s*<string>([^<]+)</string>");
    int emitters = 0;
    for (auto& f : fs::recursive_directory_iterator(kAssets)) {
        // The prefix is tested on the path relative to the tree, so only a "local" folder at the
        // top is left out, not one deeper down.
        if (f.path().extension() != ".plist" || fs::relative(f.path(), kAssets).string().rfind("local/", 0) == 0) continue;
        std::string text = readFile(f.path());
        std::smatch m;
        // A property list without a texture key is not taken for an emitter and is not counted.
        if (!std::regex_search(text, m, texture)) continue;
        ++emitters;
        EXPECT_TRUE(fs::exists(f.path().parent_path() / m[1].str())) << f.path() << " needs " << m[1];
    }
    EXPECT_GT(emitters, 0);
}

TEST_F(AssetTree, FontResolvesToAFreeCjkFace) {
    fs::path font = kAssets / "fonts/Thonburi-Bold.ttc";
    ASSERT_TRUE(fs::exists(font));
    // canonical() follows symbolic links, so the name checked is that of the file finally reached,
    // not the Thonburi name the tree uses. It throws for a missing file, hence the fatal check
    // before it.
    std::string target = fs::canonical(font).string();
    EXPECT_NE(target.find("CJK"), std::string::npos) << target;
    std::ifstream in(font, std::ios::binary);
    // Zeroed first, so a file shorter than four bytes fails the comparison instead of reading
    // uninitialised memory. "ttcf" is the tag that opens a TrueType collection.
    char tag[4] = {};
    in.read(tag, 4);
    EXPECT_EQ(std::string(tag, 4), "ttcf");
}

}  // namespace
