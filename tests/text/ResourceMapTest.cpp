/*
 * Checks how the game's texts are looked up by language and index, and how idle talk is chosen.
 * The fixture writes small plist files into a temp folder, makes that folder the search path and
 * asks the ResourceMap singleton for texts, so what a test did not write does not exist. Because
 * the singleton keeps what it has read, it is reset around each fixture test, and several tests
 * change or delete files to see which texts are kept. The plain IdleTalk tests need no files and
 * call idleTalkFor() directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Language.h"
#include "engine/app/Random.h"
#include "engine/core/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "text/IdleTalk.h"
#include "text/ResourceMap.h"

namespace {

using Texts = std::map<std::string, std::map<int, std::string>>;  // language name -> index -> text

// Builds one dictionary per language with the index as a decimal string key. Texts go in
// unescaped, so they must not contain characters such as & or <.
std::string plistFor(const Texts& texts) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [language, entries] : texts) {
        xml += "<key>" + language + "</key>\n<dict>\n";
        for (const auto& [index, text] : entries)
            xml += "<key>" + std::to_string(index) + "</key><string>" + text + "</string>\n";
        xml += "</dict>\n";
    }
    return xml + "</dict>\n</plist>\n";
}

// Text files in a temp asset folder, found through the search path as the game finds its own.
class ResourceMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The output streams in writeFile() do not create folders, so "local" has to exist first.
        std::filesystem::create_directories(m_assets.file("local"));
        engine::FileUtils::getInstance()->setSearchPaths({m_assets.path()});
        // Texts kept from an earlier test would hide the files this one writes.
        ResourceMap::getInstance()->resetForTests();
    }
    void TearDown() override {
        engine::setLanguageOverride("");
        ResourceMap::getInstance()->resetForTests();
    }
    void writeFile(const std::string& relative, const Texts& texts) {
        std::ofstream(m_assets.file(relative)) << plistFor(texts);
    }
    void removeFile(const std::string& relative) { std::filesystem::remove(m_assets.file(relative)); }

    ResourceMap& texts() { return *ResourceMap::getInstance(); }

    // GoogleTest builds a new fixture object for each test, so each gets its own empty folder.
    TempFolder m_assets;
};

const Texts kMenuTexts = {
    {"kLanguageKorean", {{0, "병사"}, {1, "상점"}}},
    {"kLanguageJapanese", {{0, "兵士"}, {1, "ショップ"}}},
    {"kLanguageEnglish", {{0, "Soldiers"}, {1, "Shop"}}},
};

// Korean and Japanese have their own texts here; the other codes, the unknown "xx" among them,
// must give English. "ja_JP.UTF-8" shows that a region and encoding after the language do no harm.
// The map is not reset between cases, so a change of language alone has to switch the texts.
TEST_F(ResourceMapTest, FilesAreReadInTheDeviceTextLanguageWithEnglishForTheRest) {
    writeFile("local/bottom_menu.plist", kMenuTexts);
    struct Case {
        const char* code;
        const char* lan;
        const char* tab0;
    };
    const Case cases[] = {
        {"ko", "kLanguageKorean", "병사"},     {"ja_JP.UTF-8", "kLanguageJapanese", "兵士"},
        {"en", "kLanguageEnglish", "Soldiers"}, {"fr", "kLanguageEnglish", "Soldiers"},
        {"nl", "kLanguageEnglish", "Soldiers"}, {"zh", "kLanguageEnglish", "Soldiers"},
        {"xx", "kLanguageEnglish", "Soldiers"},
    };
    for (const Case& c : cases) {
        engine::setLanguageOverride(c.code);
        EXPECT_EQ(texts().getLan(), c.lan) << c.code;
        EXPECT_EQ(texts().getTabName(0), c.tab0) << c.code;
    }
}

TEST_F(ResourceMapTest, AnythingMissingReadsAsEmptyText) {
    writeFile("local/bottom_menu.plist", {{"kLanguageEnglish", {{0, "Soldiers"}}}});
    // Holds Korean only, so the English lookup below must not fall back to another language's
    // text.
    writeFile("local/warn.plist", {{"kLanguageKorean", {{0, "경고"}}}});
    // Cut off in the middle of a key, so the XML cannot be parsed.
    std::ofstream(m_assets.file("local/tip.plist")) << "<plist><dict><key>kLanguage";
    engine::setLanguageOverride("en");

    EXPECT_EQ(texts().getTabName(7), "");     // index without an entry
    EXPECT_EQ(texts().getTabName(-1), "");
    EXPECT_EQ(texts().getWarnMsg(0), "");     // no entry for the language
    EXPECT_EQ(texts().getPauseName(0), "");   // no file
    EXPECT_EQ(texts().getTip(0), "");         // damaged file
    EXPECT_EQ(texts().getCommonMsg(0), "");
    // Asked last, to show that the failed lookups did not disturb a good entry.
    EXPECT_EQ(texts().getTabName(0), "Soldiers");
}

TEST_F(ResourceMapTest, EachFileIsReadOncePerTextLanguage) {
    writeFile("local/bottom_menu.plist", kMenuTexts);
    engine::setLanguageOverride("en");
    EXPECT_EQ(texts().getTabName(1), "Shop");
    // Kept after the first read: a changed or removed file is not read again in the same language.
    writeFile("local/bottom_menu.plist", {{"kLanguageEnglish", {{1, "Store"}}}, {"kLanguageKorean", {{1, "가게"}}}});
    // "Store" here would mean the file was read again.
    EXPECT_EQ(texts().getTabName(1), "Shop");
    EXPECT_EQ(texts().getTabName(0), "Soldiers");
    removeFile("local/bottom_menu.plist");
    EXPECT_EQ(texts().getTabName(1), "Shop");
    // Another language is its own read.
    writeFile("local/bottom_menu.plist", {{"kLanguageKorean", {{1, "가게"}}}});
    engine::setLanguageOverride("ko");
    EXPECT_EQ(texts().getTabName(1), "가게");
    engine::setLanguageOverride("en");
    // The file now has no English at all, so "Shop" can only come from the first read: loading
    // Korean did not push the English texts out.
    EXPECT_EQ(texts().getTabName(1), "Shop");
}

// Common messages are kept per index and not per language, unlike the tab names in the test above.
TEST_F(ResourceMapTest, CommonMessageIsKeptAfterTheFirstRead) {
    writeFile("local/commonMsg.plist", {{"kLanguageEnglish", {{2, "Revive your soldiers?"}}}});
    engine::setLanguageOverride("en");
    EXPECT_EQ(texts().getCommonMsg(2), "Revive your soldiers?");
    removeFile("local/commonMsg.plist");
    EXPECT_EQ(texts().getCommonMsg(2), "Revive your soldiers?");
    // The slot holds the text it first read, whatever the language later.
    engine::setLanguageOverride("ko");
    EXPECT_EQ(texts().getCommonMsg(2), "Revive your soldiers?");
}

// A message keeps at most 99 bytes, and a UTF-8 character is never split. 150 letters become 99;
// 40 Korean characters are 120 bytes and become 33, exactly 99 bytes; 98 letters plus one 3-byte
// character would be 101, so that character goes and 98 remain; 99 letters fit untouched.
TEST_F(ResourceMapTest, LongCommonMessagesAreCutOnACharacterBoundary) {
    std::string korean40;
    for (int i = 0; i < 40; ++i) korean40 += "눈";  // 3 bytes each
    const std::string ascii98(98, 'a');
    writeFile("local/commonMsg.plist", {{"kLanguageEnglish",
                                         {{0, std::string(150, 'x')},
                                          {1, korean40},
                                          {3, ascii98 + "눈"},
                                          {4, std::string(99, 'y')}}}});
    engine::setLanguageOverride("en");

    EXPECT_EQ(texts().getCommonMsg(0), std::string(99, 'x'));
    std::string korean33;
    for (int i = 0; i < 33; ++i) korean33 += "눈";
    EXPECT_EQ(texts().getCommonMsg(1), korean33);
    EXPECT_EQ(texts().getCommonMsg(3), ascii98);  // the last character did not fit whole
    EXPECT_EQ(texts().getCommonMsg(4), std::string(99, 'y'));
    // A second read must return the same cut text.
    EXPECT_EQ(texts().getCommonMsg(3), ascii98);
}

TEST_F(ResourceMapTest, EventTextsComeFromTheFileOfTheirType) {
    const char* files[] = {"local/event_stopWork.plist", "local/event_die.plist",
                           "local/event_goOut.plist", "local/event_disease.plist"};
    // Each file uses the same index 5 with a different text, so a mix-up of files shows in the
    // result.
    for (int type = 0; type < 4; ++type)
        writeFile(files[type], {{"kLanguageEnglish", {{5, "event " + std::to_string(type)}}}});
    engine::setLanguageOverride("en");
    LogCapture log;

    for (int type = 0; type < 4; ++type) EXPECT_EQ(texts().getEventMsg(type, 5), "event " + std::to_string(type));
    EXPECT_EQ(texts().getEventMsg(4, 5), "");
    EXPECT_EQ(texts().getEventMsg(-1, 5), "");
    // Each lookup logs once, even for type 4, which has no file. The space after the 5 keeps an
    // index such as 50 from matching.
    EXPECT_EQ(log.countContaining("=== GET EVENT 0, 5 "), 1);
    EXPECT_EQ(log.countContaining("=== GET EVENT 4, 5 "), 1);
}

TEST_F(ResourceMapTest, TabItemNamesFollowTheTab) {
    writeFile("local/quest_name.plist", {{"kLanguageEnglish", {{1, "Quest"}}}});
    writeFile("local/mission_name.plist", {{"kLanguageEnglish", {{1, "Mission"}}}});
    writeFile("local/item_name.plist", {{"kLanguageEnglish", {{1, "Item"}}}});
    engine::setLanguageOverride("en");
    EXPECT_EQ(texts().getTabItemName(2, 1), "Quest");
    EXPECT_EQ(texts().getTabItemName(3, 1), "Mission");
    EXPECT_EQ(texts().getTabItemName(4, 1), "Item");
    // Tabs without a name file give this fixed Korean text, even though the language is English.
    EXPECT_EQ(texts().getTabItemName(0, 1), "아몰라신병");
    EXPECT_EQ(texts().getTabItemName(5, 1), "아몰라신병");
}

// With a std::string on the left, == compares the characters and not the pointers.
bool listHas(const IdleTalkList& list, const std::string& line) {
    for (int i = 0; i < list.count; ++i)
        if (line == list.lines[i]) return true;
    return false;
}

TEST(IdleTalk, EveryLanguageHasItsCountOfLines) {
    using engine::Language;
    const int koreanCounts[] = {34, 23, 17, 20, 13, 10};
    for (int type = 0; type < 6; ++type) EXPECT_EQ(idleTalkFor(Language::Korean, type).count, koreanCounts[type]);
    // Types outside 0 to 5 share the fallback of a single line, negative ones too.
    for (int type : {-1, 6, 7, 23}) EXPECT_EQ(idleTalkFor(Language::Korean, type).count, 1) << type;
    for (Language language : {Language::English, Language::Chinese, Language::French, Language::Italian,
                              Language::German, Language::Spanish, Language::Russian, Language::Japanese,
                              Language::Hungarian, Language::Portuguese}) {
        // Outside Korean the type makes no difference to the count; type 7, beyond the Korean
        // lists, still gives ten lines.
        for (int type : {0, 3, 7}) EXPECT_EQ(idleTalkFor(language, type).count, 10);
    }
    // An empty list is a valid result, so callers must check the count before picking a line.
    for (Language language : {Language::Dutch, Language::Arabic}) EXPECT_EQ(idleTalkFor(language, 0).count, 0);
}

TEST(IdleTalk, ListsHoldTheirKnownLines) {
    using engine::Language;
    struct Case {
        Language language;
        int type;
        std::vector<std::string> lines;
    };
    // Mostly samples from each list, found at any position; the English entry names all ten of its
    // lines.
    const Case cases[] = {
        {Language::Korean, 0, {"앗! 집에 총을 두고 왔다!", "건빵이 이렇게 맛나다니…", "머리가 커서 하이바가 안맞아!"}},
        {Language::Korean, 1, {"잘 못 들었습니다!", "PX 가고 싶다!", "주특기 삽질~"}},
        {Language::Korean, 2, {"또 휴가가고파~!", "오늘도 짬밥 먹고 힘내자!"}},
        {Language::Korean, 3, {"야~! 삽질은 각이야! 각이 안나오자너!", "내 밑에 집합!"}},
        {Language::Korean, 4, {"떨어지는 낙엽도 조심하자!", "삽질은 요령이야."}},
        {Language::Korean, 5, {"움직이면 쏜다! 화랑~!!! 화랑~!!!", "체력은 국력이다~!!!"}},
        {Language::Korean, 9, {"이런 젠장! 신병교육이 삽질이라니."}},
        {Language::English, 0,
         {"My head is just too big for this helmet", "I did not hear you!", "My specialty is shoveling",
          "Please let me go on my leave.", "Shoveling is a national power", "Move your butt, you slowpoke",
          "This mission is impossible!", "what kind of mad general come up with such idea?",
          "Should I just AWOL and run away?", "How does this help the national security?"}},
        {Language::Chinese, 0, {"头盔太小。", "这是不可能完成的任务！"}},
        {Language::French, 0, {"Casque est trop petit.", "Il est mission impossible!"}},
        {Language::Italian, 0, {"Casco è troppo piccolo.", "E 'missione impossibile!"}},
        {Language::German, 0, {"Helm zu klein ist.", "Es ist unmöglich Mission!"}},
        {Language::Spanish, 0, {"Casco es demasiado pequeño.", "Es misión imposible!"}},
        {Language::Russian, 0, {"Шлем слишком мал.", "Это невыполнимая миссия!"}},
        {Language::Japanese, 0, {"ヘルメットが小さすぎる。", "不可能な任務だ！"}},
        {Language::Hungarian, 0, {"Sisak túl kicsi.", "Lehetetlen küldetés!"}},
        {Language::Portuguese, 0, {"Capacete é muito pequeno.", "É missão impossível!"}},
    };
    for (const Case& c : cases) {
        const IdleTalkList list = idleTalkFor(c.language, c.type);
        for (const std::string& line : c.lines) EXPECT_TRUE(listHas(list, line)) << line;
    }
    // The ten themes run in the same order everywhere: the helmet first, mission impossible last.
    EXPECT_STREQ(idleTalkFor(Language::German, 0).lines[0], "Helm zu klein ist.");
    EXPECT_STREQ(idleTalkFor(Language::German, 0).lines[9], "Es ist unmöglich Mission!");
}

TEST_F(ResourceMapTest, IdleTalkIsDrawnFromTheListOfTheDeviceLanguage) {
    engine::randomSeed(7);
    engine::setLanguageOverride("ko");
    std::set<std::string> said;
    // With ten lines, the chance that 400 even draws miss a given one is 0.9 to the power 400, far
    // below one in a billion. The fixed seed makes the outcome repeatable as well.
    for (int i = 0; i < 400; ++i) said.insert(texts().getMent(5));
    EXPECT_EQ(said.size(), 10u);  // every line of the list comes up
    // The count of ten alone would not show that the lines belong to this list.
    for (const std::string& line : said) EXPECT_TRUE(listHas(idleTalkFor(engine::Language::Korean, 5), line));
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(listHas(idleTalkFor(engine::Language::Korean, 0), texts().getMent(0)));
    EXPECT_EQ(texts().getMent(7), "이런 젠장! 신병교육이 삽질이라니.");

    engine::setLanguageOverride("nl");
    // Dutch has no lines, so getMent() must return empty text instead of drawing from an empty
    // list.
    for (int type : {0, 5, 7}) EXPECT_EQ(texts().getMent(type), "");

    engine::setLanguageOverride("fr");
    // The two choices of language differ: file texts fall back to English for French, while idle
    // talk has French lines of its own.
    EXPECT_EQ(texts().getLan(), "kLanguageEnglish");
    for (int type : {0, 7}) EXPECT_TRUE(listHas(idleTalkFor(engine::Language::French, 0), texts().getMent(type)));
}

// Type 7 in Korean has a single line, so there is nothing to draw. If getMent() used the generator
// anyway, the next number after seed 3 would be the second of the sequence and not `first`. A
// needless draw would shift later random results.
TEST_F(ResourceMapTest, AFixedLineTakesNoRandomDraw) {
    engine::setLanguageOverride("ko");
    engine::randomSeed(3);
    const long first = engine::randomNext();
    engine::randomSeed(3);
    texts().getMent(7);
    EXPECT_EQ(engine::randomNext(), first);
}

}  // namespace
