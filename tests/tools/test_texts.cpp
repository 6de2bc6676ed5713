// The localized text files under tools/assetgen/texts/ against the table of their uses
// (tools/assetgen/text_uses.tsv): every asked-for index in all three languages, printf
// conversions exactly as the calling code passes its arguments, no stray '%' in plain texts.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Built from the path the compiler recorded for this source, so the tests read the texts in the
// source tree. If that path is relative, it resolves against the directory the tests run in.
const fs::path kAssetGenDir = fs::path(__FILE__).parent_path() / "../../tools/assetgen";
const fs::path kTextDir = kAssetGenDir / "texts";
const char* const kLanguages[] = {"kLanguageKorean", "kLanguageJapanese", "kLanguageEnglish"};

// One language of one group file: index -> text.
using TextTable = std::map<int, std::string>;

// What printf reads for one conversion.
enum class ArgKind { Int, Unsigned, Double, String, Char, Invalid };

// One row of the use table. The range first..last is inclusive, and its indices share the same
// conversions and byte limit. For plain rows args stays empty.
struct TextUse {
    std::string file;
    int first = 0;
    int last = 0;
    bool isFormat = false;
    std::vector<ArgKind> args;
    // Counted in bytes of UTF-8, not characters: a Korean syllable takes three.
    size_t maxBytes = 0;  // 0 = no limit
    int line = 0;
};

// Binary mode keeps line endings as they are on disk, which the byte comparison of the generated
// tree needs. A file that cannot be opened reads as an empty string, so existence has to be
// checked separately.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The conversions of a printf format, in order; "%%" is a literal and yields none.
// Length modifiers and '*' count as Invalid: no caller passes such arguments.
std::vector<ArgKind> formatArgs(const std::string& text) {
    std::vector<ArgKind> args;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // Steps past the '%'. If it was the last character, i now equals the size, the bounds
        // checks below all fail, and the conversion ends up as Invalid.
        ++i;
        if (i < text.size() && text[i] == '%') continue;
        while (i < text.size() && std::string("-+ #0").find(text[i]) != std::string::npos) ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        // After flags and width comes the optional precision. In "%5.1f" the 5 is skipped as
        // width, ".1" here, and 'f' is left as the conversion letter.
        if (i < text.size() && text[i] == '.') {
            ++i;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        }
        // '\0' stands for a text that ended inside a conversion. For "%ld" the letter seen here is
        // 'l', which gives one Invalid; the 'd' after it is then read as ordinary text.
        const char c = i < text.size() ? text[i] : '\0';
        if (c == 'd' || c == 'i') args.push_back(ArgKind::Int);
        else if (c == 'u' || c == 'x' || c == 'X' || c == 'o') args.push_back(ArgKind::Unsigned);
        else if (c != '\0' && std::string("fFeEgGaA").find(c) != std::string::npos) args.push_back(ArgKind::Double);
        else if (c == 's') args.push_back(ArgKind::String);
        else if (c == 'c') args.push_back(ArgKind::Char);
        else args.push_back(ArgKind::Invalid);
    }
    return args;
}

// Turns the list into words so that a failed comparison prints something readable, such as "int
// string". The names are indexed by the enum value, so their order must follow ArgKind.
std::string describe(const std::vector<ArgKind>& args) {
    static const char* const names[] = {"int", "unsigned", "double", "string", "char", "invalid"};
    std::string out;
    for (ArgKind a : args) out += std::string(out.empty() ? "" : " ") + names[static_cast<int>(a)];
    return out.empty() ? "none" : out;
}

// Checks the byte structure only: a lead byte announces the length and the right number of
// continuation bytes must follow. An empty string passes.
bool validUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the sequence length. 0xEA has 0xE as its upper four
        // bits, so n is 3; a stray continuation byte such as 0x80 matches no pattern and gives 0.
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length check must come before the loop, which reads up to s[i + n - 1].
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += n;
    }
    return true;
}

// An empty field between two tabs is kept, but one after the last tab is dropped, because getline
// finds nothing more to read. That is why unused columns in the table are written as "-".
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    return fields;
}

// Parses text_uses.tsv; malformed rows are reported as failures and skipped.
std::vector<TextUse> loadUses() {
    std::vector<TextUse> uses;
    std::ifstream in(kAssetGenDir / "text_uses.tsv");
    // EXPECT rather than ASSERT, since ASSERT can only be used in functions returning void. With
    // no file the loop below reads nothing and the list comes back empty.
    EXPECT_TRUE(in.good()) << "missing " << (kAssetGenDir / "text_uses.tsv");
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so reported numbers match the line
        // in the file.
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        const auto f = splitTabs(line);
        // The five columns are file, index or range, plain or format, conversions, and byte limit.
        if (f.size() != 5 || (f[2] != "plain" && f[2] != "format")) {
            ADD_FAILURE() << "text_uses.tsv:" << lineNo << ": malformed row: " << line;
            continue;
        }
        TextUse use;
        use.file = f[0];
        use.line = lineNo;
        // "3-7" gives first 3 and last 7. For "5" there is no dash, substr up to npos takes the
        // whole field, and last is set equal to first.
        const auto dash = f[1].find('-');
        use.first = std::stoi(f[1].substr(0, dash));
        use.last = dash == std::string::npos ? use.first : std::stoi(f[1].substr(dash + 1));
        use.isFormat = f[2] == "format";
        // The expected conversions are written as a printf text and go through the same parser as
        // the localized texts, so both sides are compared in the same terms.
        if (f[3] != "-") use.args = formatArgs(f[3]);
        use.maxBytes = f[4] == "-" ? 0 : static_cast<size_t>(std::stoul(f[4]));
        // Refuses a reversed range, a format row without conversions and a plain row that names
        // some.
        if (use.last < use.first || (use.isFormat && use.args.empty()) || (!use.isFormat && f[3] != "-")) {
            ADD_FAILURE() << "text_uses.tsv:" << lineNo << ": inconsistent row: " << line;
            continue;
        }
        uses.push_back(use);
    }
    return uses;
}

// Loads one group file in the layout the game reads: root dict of language -> dict of
// decimal index -> string. Layout faults are reported as failures.
std::map<std::string, TextTable> loadGroup(const fs::path& path) {
    std::map<std::string, TextTable> langs;
    pugi::xml_document doc;
    const auto result = doc.load_file(path.c_str());
    if (!result) {
        ADD_FAILURE() << path.filename() << ": not XML: " << result.description();
        return langs;
    }
    const auto root = doc.child("plist").child("dict");
    if (!root) {
        ADD_FAILURE() << path.filename() << ": no <plist><dict> root";
        return langs;
    }
    // Keys and values are siblings in a plist dict, so a value is the node right after its key.
    // pugixml by default drops comments and whitespace between elements, so next_sibling() lands
    // on the value element.
    for (auto key = root.child("key"); key; key = key.next_sibling("key")) {
        const std::string lang = key.text().get();
        const auto table = key.next_sibling();
        // A missing node in pugixml is a null handle whose name is "", so a key without a value
        // fails here instead of crashing, and the inner loop finds no keys.
        EXPECT_STREQ(table.name(), "dict") << path.filename() << ": " << lang << " is not a dictionary";
        EXPECT_EQ(langs.count(lang), 0u) << path.filename() << ": " << lang << " twice";
        // The lookup creates the entry even if the dictionary turns out empty, so the language
        // still counts as present.
        TextTable& texts = langs[lang];
        for (auto k = table.child("key"); k; k = k.next_sibling("key")) {
            const std::string index = k.text().get();
            const auto value = k.next_sibling();
            // The empty key needs its own test: find_first_not_of returns npos for it too, and
            // std::stoi would throw on it.
            const bool decimal = !index.empty() && index.find_first_not_of("0123456789") == std::string::npos;
            EXPECT_TRUE(decimal) << path.filename() << ": " << lang << ": key '" << index << "' is not an index";
            EXPECT_STREQ(value.name(), "string") << path.filename() << ": " << lang << "/" << index;
            if (!decimal) continue;
            const int i = std::stoi(index);
            // Compared as numbers, so "7" and "07" count as the same index. After a duplicate the
            // later text wins.
            EXPECT_EQ(texts.count(i), 0u) << path.filename() << ": " << lang << "/" << index << " twice";
            texts[i] = value.text().get();
        }
    }
    return langs;
}

// Every group file ResourceMap reads.
const char* const kGroupFiles[] = {
    "intro.plist", "ending.plist", "endingNext.plist", "bottom_menu.plist", "pause_name.plist",
    "mission_name.plist", "quest_name.plist", "item_name.plist", "scenario_day1_sun.plist",
    "scenario_day1_dark.plist", "scenario_day2_12.plist", "scenario_common1.plist",
    "scenario_common2.plist", "scenario_common3.plist", "save_msg.plist", "warn.plist",
    "exitMsg.plist", "popupFindAwol.plist", "popupPassAd.plist", "popupInit.plist",
    "popupChocoWar.plist", "popupFaceBook.plist", "popupEventNew1.plist", "popupRoulette.plist",
    "popupSpecialMission.plist", "reinForce.plist", "pluspack.plist", "tip.plist",
    "popupDailyBonus.plist", "commonMsg.plist", "event_stopWork.plist", "event_die.plist",
    "event_goOut.plist", "event_disease.plist", "card_help.plist", "hostMsg.plist"};

TEST(TextFormatCheck, ReadsConversionsAsPrintfWould) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"plain words", "none"},
        {"100%% sure", "none"},
        {"%d soldiers", "int"},
        {"%0.0f seconds", "double"},
        {"%.0f coins, %.1f%% done", "double double"},
        {"%02d:%02d", "int int"},
        {"%s", "string"},
        {"%ld", "invalid"},
        {"50% off", "unsigned"},  // printf reads "% o" as an octal conversion
        {"ends with %", "invalid"},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(formatArgs(c.text)), c.expected) << c.text;
}

// Three sources have to agree: the fixed list above, the directory and the use table. The checks
// run in both directions, so a surplus file fails just as a missing one does.
TEST(TextFiles, EveryGroupFileExistsAndIsListedInTheUseTable) {
    const auto uses = loadUses();
    std::set<std::string> listed;
    // A set, because one file may have several rows.
    for (const auto& u : uses) listed.insert(u.file);
    std::set<std::string> expected(std::begin(kGroupFiles), std::end(kGroupFiles));
    for (const auto& name : expected) {
        EXPECT_TRUE(fs::is_regular_file(kTextDir / name)) << "missing text file " << name;
        EXPECT_EQ(listed.count(name), 1u) << name << " has no row in text_uses.tsv";
    }
    for (const auto& entry : fs::directory_iterator(kTextDir))
        EXPECT_EQ(expected.count(entry.path().filename().string()), 1u)
            << "text file no getter reads: " << entry.path().filename();
    for (const auto& name : listed) EXPECT_EQ(expected.count(name), 1u) << "text_uses.tsv names unknown " << name;
}

TEST(TextFiles, HoldExactlyTheThreeLanguagesWithTheSameIndices) {
    for (const char* name : kGroupFiles) {
        const auto langs = loadGroup(kTextDir / name);
        // These are ASSERTs because at() below throws if Korean is absent. Three entries with the
        // three expected names leave no room for a fourth language.
        ASSERT_EQ(langs.size(), 3u) << name;
        for (const char* lang : kLanguages) ASSERT_EQ(langs.count(lang), 1u) << name << " lacks " << lang;
        const TextTable& korean = langs.at("kLanguageKorean");
        for (const auto& [lang, texts] : langs) {
            // Equal size plus each index being found in Korean means both index sets are the same,
            // with no second pass from the Korean side.
            EXPECT_EQ(texts.size(), korean.size()) << name << ": " << lang << " differs from Korean";
            for (const auto& [index, text] : texts) {
                EXPECT_EQ(korean.count(index), 1u) << name << ": " << lang << "/" << index << " only";
                EXPECT_TRUE(validUtf8(text)) << name << ": " << lang << "/" << index;
            }
        }
    }
}

TEST(TextFiles, EveryUsedIndexExistsWithTheConversionsItsCallerPasses) {
    const auto uses = loadUses();
    std::map<std::string, std::map<std::string, TextTable>> groups;
    for (const auto& use : uses) {
        // Kept per file, so several rows for one file parse it once and its layout faults are
        // reported once in this test.
        if (!groups.count(use.file)) groups[use.file] = loadGroup(kTextDir / use.file);
        const auto& langs = groups[use.file];
        for (const char* lang : kLanguages) {
            const auto found = langs.find(lang);
            if (found == langs.end()) {
                ADD_FAILURE() << use.file << " lacks " << lang;
                continue;
            }
            for (int i = use.first; i <= use.last; ++i) {
                const std::string where = use.file + ": " + lang + "/" + std::to_string(i) +
                                          " (text_uses.tsv:" + std::to_string(use.line) + ")";
                const auto text = found->second.find(i);
                // An empty text counts as missing.
                if (text == found->second.end() || text->second.empty()) {
                    ADD_FAILURE() << where << ": missing or empty";
                    continue;
                }
                if (use.isFormat) {
                    // Kinds and order must both match: "%s %d" fails where "%d %s" is expected.
                    // Width and precision are not compared.
                    EXPECT_EQ(describe(formatArgs(text->second)), describe(use.args)) << where << ": " << text->second;
                } else {
                    // Even "%%" fails here, as a text that skips printf would show both signs.
                    EXPECT_EQ(text->second.find('%'), std::string::npos) << where << " is shown as is: " << text->second;
                }
                if (use.maxBytes > 0) {
                    EXPECT_LE(text->second.size(), use.maxBytes) << where << ": " << text->second;
                }
            }
        }
    }
}

TEST(TextFiles, EveryTextIsCoveredByTheUseTable) {
    // An unlisted text would escape the '%' check above.
    std::map<std::string, std::set<int>> covered;
    // Expands the ranges into single indices. Overlapping rows do no harm in a set, and a file
    // without rows gets an empty set below, so its texts all fail.
    for (const auto& use : loadUses())
        for (int i = use.first; i <= use.last; ++i) covered[use.file].insert(i);
    for (const char* name : kGroupFiles) {
        const auto langs = loadGroup(kTextDir / name);
        for (const auto& [lang, texts] : langs)
            for (const auto& entry : texts)
                EXPECT_EQ(covered[name].count(entry.first), 1u) << name << ": " << lang << "/" << entry.first;
    }
}

TEST(TextFiles, GeneratedTreeCarriesThemUnchanged) {
    const fs::path local = fs::path(FROSTDIG_ASSET_DIR) / "local";
    // The tree is a product of the asset generator and may not have been built, so its absence
    // skips the test instead of failing it.
    if (!fs::is_directory(local)) GTEST_SKIP() << "no generated asset tree at " << local;
    for (const char* name : kGroupFiles) {
        // Checked first, because readFile returns an empty string for a missing file and would
        // report a misleading difference.
        ASSERT_TRUE(fs::is_regular_file(local / name)) << "generated tree lacks local/" << name;
        EXPECT_EQ(readFile(local / name), readFile(kTextDir / name)) << "local/" << name << " differs from its source";
    }
}

}  // namespace
