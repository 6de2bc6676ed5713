/*
 * Checks how property list XML becomes a tree of PlistValue, from text in memory and from files.
 * One well-formed document serves several tests: it is read value by value, cut in half as a
 * broken input, and written to temporary folders for the loader. Bad input of any listed kind must
 * give an empty dictionary and a single log line naming the source. LogCapture objects count those
 * lines, so each has to exist before the call it watches. The search path test changes a shared
 * FileUtils instance and puts its paths back at the end.
 */
#include "engine/data/PropertyList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::PlistValue;

namespace {

// The tests below look up these keys and values literally, so a change here needs a matching
// change there. The spaces around 2.5e1 and the line breaks inside the data element are part of
// what is tested.
const char* kGoodPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>kLanguageKorean</key>
    <dict>
        <key>0</key><string>눈을 치워라 &amp; &lt;전진&gt;</string>
        <key>1</key><string><![CDATA[a <b> c]]></string>
    </dict>
    <key>maxParticles</key><integer>-120</integer>
    <key>speed</key><real> 2.5e1 </real>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>when</key><date>2013-01-02T03:04:05Z</date>
    <key>blob</key><data>
        SGVs
        bG8=
    </data>
    <key>list</key><array><string>x</string><integer>2</integer><array/><dict/></array>
    <key>empty</key><string></string>
</dict>
</plist>)";

// Builds balanced arrays inside one another: depth 2 gives two opening and two closing tags within
// plist. Depth is then the one thing that can make the result unacceptable.
std::string nested(int depth) {
    std::string xml = "<plist>";
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return xml + "</plist>";
}

}  // namespace

TEST(PropertyList, ReadsEveryValueKindNested) {
    LogCapture log;
    PlistValue root = engine::parsePlist(kGoodPlist, "good.plist");
    ASSERT_TRUE(root.isDict());
    EXPECT_EQ(root["kLanguageKorean"]["0"].asString(), "눈을 치워라 & <전진>");
    EXPECT_EQ(root["kLanguageKorean"]["1"].asString(), "a <b> c");
    EXPECT_EQ(root["maxParticles"].type(), PlistValue::Type::Integer);
    EXPECT_EQ(root["maxParticles"].asInt(), -120);
    EXPECT_EQ(root["speed"].asDouble(), 25.0);
    EXPECT_EQ(root["speed"].asInt(), 25);
    EXPECT_TRUE(root["on"].asBool());
    // The fallback is true, so a false result proves that the stored value was read.
    EXPECT_FALSE(root["off"].asBool(true));
    EXPECT_EQ(root["when"].asString(), "2013-01-02T03:04:05Z");
    // The data element comes back as its encoded text, with the white space between its two lines
    // removed.
    EXPECT_EQ(root["blob"].asString(), "SGVsbG8=");
    ASSERT_EQ(root["list"].asArray().size(), 4u);
    EXPECT_EQ(root["list"].asArray()[1].asInt(), 2);
    EXPECT_TRUE(root["list"].asArray()[3].isDict());
    EXPECT_TRUE(root.has("empty"));
    EXPECT_TRUE(root["missing"].isNone());
    // Looking up a missing key gives a none value that can be indexed again, so a chain of lookups
    // needs no check at each level.
    EXPECT_TRUE(root["missing"]["deeper"].isNone());
    // A dictionary is no number, so the caller's fallback of 9 is returned.
    EXPECT_EQ(root["kLanguageKorean"].asInt(9), 9);
    EXPECT_EQ(log.size(), 0u);
}

TEST(PropertyList, LenientReadsOfStrings) {
    PlistValue root = engine::parsePlist(
        "<plist><dict><key>n</key><string>42</string><key>r</key><string>0.5</string>"
        "<key>t</key><string>snow</string></dict></plist>",
        "strings");
    // Text that holds a number can be read as one. "snow" cannot, so the reads below return their
    // fallback of -1.
    EXPECT_EQ(root["n"].asInt(), 42);
    EXPECT_EQ(root["r"].asDouble(), 0.5);
    EXPECT_EQ(root["t"].asDouble(-1), -1);
    EXPECT_EQ(root["t"].asInt(-1), -1);
}

TEST(PropertyList, BadInputGivesAnEmptyDictionaryAndOneLogLine) {
    const std::string good = kGoodPlist;
    // The "garbage" input is built with an explicit length of 10 because its first byte is zero,
    // where a plain C string would already end.
    const struct {
        const char* name;
        std::string xml;
    } cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"garbage", std::string("\x00\xff\xfe<<>>&&\x01", 10)},
        {"unclosed", "<plist><dict><key>a</key><string>b</dict></plist>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"value without key", "<plist><dict><string>b</string></dict></plist>"},
        {"bad integer", "<plist><dict><key>a</key><integer>12abc</integer></dict></plist>"},
        {"huge integer", "<plist><dict><key>a</key><integer>99999999999999999999999</integer></dict></plist>"},
        {"infinite real", "<plist><dict><key>a</key><real>1e999</real></dict></plist>"},
        {"unknown element", "<plist><dict><key>a</key><blob/></dict></plist>"},
        {"element in string", "<plist><dict><key>a</key><string>x<b/></string></dict></plist>"},
        {"only plist", "<plist></plist>"},
        {"deep nesting", nested(100000)},
        {"nul in text", std::string("<plist><string>a\0b</string></plist>", 34)},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case keeps the count of one line from including earlier cases.
        // The case name is passed as the source name and must appear in that line.
        LogCapture log;
        PlistValue root = engine::parsePlist(c.xml, c.name);
        EXPECT_TRUE(root.isDict()) << c.name;
        EXPECT_TRUE(root.asDict().empty()) << c.name;
        EXPECT_EQ(log.size(), 1u) << c.name;
        EXPECT_EQ(log.countContaining(c.name), 1) << c.name;
    }
}

TEST(PropertyList, NestingUpToTheLimitIsFine) {
    // 200 levels pass while the 100000 of the test above are refused, so the limit lies between.
    // The root may be an array as well as a dictionary.
    PlistValue root = engine::parsePlist(nested(200), "deep but fine");
    EXPECT_TRUE(root.isArray());
}

TEST(PropertyList, LoadsFilesAndReportsMissingOnes) {
    TempFolder folder;
    const std::string path = folder.file("intro.plist");
    std::ofstream(path) << kGoodPlist;
    EXPECT_EQ(engine::loadPlistFile(path)["kLanguageKorean"]["1"].asString(), "a <b> c");

    LogCapture log;
    PlistValue missing = engine::loadPlistFile(folder.file("nope.plist"));
    EXPECT_TRUE(missing.isDict());
    EXPECT_TRUE(missing.asDict().empty());
    EXPECT_EQ(log.countContaining("nope.plist"), 1);
    EXPECT_EQ(log.size(), 1u);

    // A file that never ends is not read on and on.
    log.clear();
    EXPECT_TRUE(engine::loadPlistFile("/dev/zero").asDict().empty());
    EXPECT_EQ(log.size(), 1u);
}

TEST(PropertyList, RelativePathsResolveThroughTheAssetSearchPath) {
    TempFolder folder;
    std::filesystem::create_directories(folder.file("local"));
    std::ofstream(folder.file("local/intro.plist")) << kGoodPlist;
    auto* files = engine::FileUtils::getInstance();
    // FileUtils is one shared instance, so its paths are saved here and restored at the end, or
    // later tests would search this temporary folder.
    const auto savedPaths = files->getSearchPaths();
    // The first folder does not exist, so the file is found only if the search goes on to the
    // second.
    files->setSearchPaths({folder.file("nothing-here"), folder.path()});
    EXPECT_EQ(engine::loadPlistFile("local/intro.plist")["kLanguageKorean"]["1"].asString(), "a <b> c");
    LogCapture log;
    EXPECT_TRUE(engine::loadPlistFile("local/absent.plist").asDict().empty());
    EXPECT_EQ(log.countContaining("local/absent.plist"), 1);
    files->setSearchPaths(savedPaths);
}
