// Wrapping by the Unicode line-breaking rules: Japanese keeps closing marks and Katakana words on
// their line, Korean and English break between words, and a word wider than a line is cut.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/LineBreak.h"

namespace {

using engine::wrapLines;
using Lines = std::vector<std::string>;

// A fixed-pitch font: ASCII 5 pixels, every other character 10.
int pitchWidth(std::string_view s) {
    int w = 0;
    for (unsigned char c : s) {
        if (c < 0x80) w += 5;
        else if ((c & 0xC0) != 0x80) w += 10;
    }
    return w;
}

struct WrapCase {
    const char* name;
    const char* language;
    std::string text;
    int maxWidth;
    Lines lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksWhereTheRulesAllow) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(wrapLines(c.text, c.language, c.maxWidth, pitchWidth), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Wrapping,
    ::testing::Values(
        // The splash warning: "ストレッチ" stays whole and "！" stays with the word before it.
        WrapCase{"SplashWarning", "ja",
                 "このゲームには過度な雪かきが含まれています。\n本物の雪かきの前には必ずストレッチを！", 140,
                 {"このゲームには過度な雪かきが", "含まれています。", "本物の雪かきの前には必ず", "ストレッチを！"}},
        WrapCase{"ExclamationNeverStartsALine", "ja", "お金が足りません！", 80, {"お金が足りませ", "ん！"}},
        WrapCase{"PeriodAndCommaStayBehind", "ja", "はい、そうです。", 20, {"は", "い、", "そう", "で", "す。"}},
        WrapCase{"KoreanBreaksBetweenWords", "ko", "친구에게 추천해주세요. 초코빵 30개 지급.", 100,
                 {"친구에게", "추천해주세요. 초코빵", "30개 지급."}},
        WrapCase{"EnglishBreaksAtSpaces", "en", "Recommend this game to your friends", 60,
                 {"Recommend", "this game to", "your friends"}},
        WrapCase{"ALongWordIsCut", "en", "Supercalifragilistic", 30, {"Superc", "alifra", "gilist", "ic"}},
        WrapCase{"AKatakanaWordWiderThanALineIsCut", "ja", "チュートリアル", 40, {"チュート", "リアル"}},
        WrapCase{"LineFeedsAlwaysBreak", "en", "one\n\ntwo\r\nthree", 0, {"one", "", "two", "three"}},
        WrapCase{"NoTextNoLines", "ja", "", 100, {}}),
    [](const ::testing::TestParamInfo<WrapCase>& param) { return std::string(param.param.name); });

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// At every width, no Japanese line starts with a mark that must follow the text before it or
// ends with an opening bracket, and a Katakana word that fits on a line is never split.
TEST(WrappingJapanese, NoLineStartsWithAClosingMarkAtAnyWidth) {
    const std::string text = "兵士たちが寒さに疲れてスコップを置いてしまった！チョコパイ100個で士気を上げますか？"
                             "「はい」、「いいえ」。ゲーム、スタート！";
    for (int width = 60; width <= 300; width += 10) {
        const Lines lines = wrapLines(text, "ja", width, pitchWidth);
        std::string joined;
        for (const std::string& line : lines) {
            for (const char* mark : {"！", "？", "。", "、", "ー", "」", "ッ", "ョ"})
                EXPECT_FALSE(startsWith(line, mark)) << "width " << width << ": \"" << line << "\"";
            for (const char* part : {"コップ", "ョコパイ", "コパイ", "パイ", "ーム", "タート", "ート"})
                EXPECT_FALSE(startsWith(line, part)) << "width " << width << ": \"" << line << "\"";
            EXPECT_EQ(line.find("「", line.size() >= 3 ? line.size() - 3 : 0), std::string::npos) << line;
            EXPECT_LE(pitchWidth(line), width) << "\"" << line << "\"";
            joined += line;
        }
        EXPECT_EQ(joined, text) << "width " << width;
    }
}

TEST(LineBreakKinds, OneEntryPerByteAndMandatoryAtTheEnd) {
    const std::string text = "ゲーム！ ok";
    const auto kinds = engine::lineBreaks(text, "ja");
    ASSERT_EQ(kinds.size(), text.size());
    EXPECT_EQ(kinds.back(), engine::LineBreakKind::Mandatory);
    // Inside a three-byte character nothing may break.
    EXPECT_EQ(kinds[0], engine::LineBreakKind::None);
    EXPECT_EQ(kinds[1], engine::LineBreakKind::None);
    // After "ゲーム！ " (the space) a line may end; between the letters of "ok" not.
    const size_t space = text.find(' ');
    EXPECT_EQ(kinds[space], engine::LineBreakKind::Allowed);
    EXPECT_EQ(kinds[space + 1], engine::LineBreakKind::None);
}

// Broken UTF-8 (a text cut in the middle of a character, stray bytes) is wrapped without losing a
// byte and without reading past the text.
TEST(WrappingBrokenText, KeepsEveryByte) {
    const std::string text = "\xff\xfe ok \xe3\x81 \x80\x80 ストレ\xe3";
    auto withoutBlanks = [](const std::string& s) {
        std::string out;
        for (char c : s)
            if (c != ' ') out += c;
        return out;
    };
    for (int width = 5; width <= 60; width += 5) {
        std::string joined;
        for (const std::string& line : engine::wrapLines(text, "ja", width, pitchWidth)) joined += line;
        EXPECT_EQ(withoutBlanks(joined), withoutBlanks(text)) << "width " << width;
    }
}

}  // namespace
