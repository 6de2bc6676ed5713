/*
 * Checks the engine's process-wide services: language choice, random draws, clocks, number
 * parsing, the address opener, the data folder and the log. Expected values come from written-out
 * tables or from the C library run side by side. Much of the state under test belongs to the whole
 * process (environment, locale, fixed clock, opener command, console level), so tests undo what
 * they set or later ones would inherit it. The opener is observed through a generated script that
 * records its arguments, and the console through stderr redirected into a file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include <unistd.h>

#include "engine/app/Clock.h"
#include "engine/app/Language.h"
#include "engine/app/Log.h"
#include "engine/app/Numbers.h"
#include "engine/app/Random.h"
#include "engine/app/Url.h"
#include "engine/store/Store.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::Language;

// The language is the part before the territory or encoding, compared without regard to case, so
// "KO" and "es-ES" are found. It must match as a whole: "kor" and "k" do not count as Korean.
// Languages without a translation, the empty code and the locale names "C" and "POSIX" fall back
// to English.
TEST(Language, CodesMapToTheThirteenLanguages) {
    const struct {
        const char* code;
        Language expected;
    } cases[] = {
        {"en", Language::English},       {"zh_CN.UTF-8", Language::Chinese}, {"fr_FR", Language::French},
        {"it", Language::Italian},       {"de_DE.UTF-8", Language::German},  {"es-ES", Language::Spanish},
        {"nl_NL", Language::Dutch},      {"ru_RU.KOI8-R", Language::Russian}, {"ko_KR.UTF-8", Language::Korean},
        {"KO", Language::Korean},        {"ja_JP.eucJP", Language::Japanese}, {"hu", Language::Hungarian},
        {"pt_BR", Language::Portuguese}, {"ar_EG", Language::Arabic},        {"C", Language::English},
        {"POSIX", Language::English},    {"C.UTF-8", Language::English},     {"sv_SE", Language::English},
        {"kor", Language::English},      {"", Language::English},            {"k", Language::English},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::languageFromCode(c.code), c.expected) << c.code;
}

TEST(Language, OverrideThenLocaleVariablesInOrder) {
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    setenv("LANG", "ko_KR.UTF-8", 1);
    // An empty override means none, so the environment decides.
    engine::setLanguageOverride("");
    EXPECT_EQ(engine::currentLanguage(), Language::Japanese);  // an empty LC_ALL does not count
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(engine::currentLanguage(), Language::German);
    // Both stronger variables have to go before LANG is consulted.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(engine::currentLanguage(), Language::Korean);
    // LANG still says Korean here, so French can only come from the override.
    engine::setLanguageOverride("fr");
    EXPECT_EQ(engine::currentLanguage(), Language::French);
    engine::setLanguageOverride("");
    setenv("LANG", "C", 1);
    EXPECT_EQ(engine::currentLanguage(), Language::English);
    unsetenv("LANG");
}

// Draws alternate between the two generators, so an engine generator that shared the C library's
// state would lose every other number to lrand48 and fail. The seeds include zero, a negative one
// and the largest positive 32-bit value.
TEST(Random, SequenceMatchesTheCLibrary) {
    for (long seed : {0L, 1L, 42L, -7L, 1735000000L, 0x7FFFFFFFL}) {
        srand48(seed);
        engine::randomSeed(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(engine::randomNext(), lrand48()) << "seed " << seed << " draw " << i;
    }
}

TEST(Clock, SeamsFixTimeAndFallBackToTheSystem) {
    engine::LocalTime fixed;
    fixed.year = 2026;
    fixed.month = 2;
    fixed.day = 28;
    fixed.hour = 23;
    fixed.minute = 59;
    fixed.second = 58;
    fixed.weekday = 6;
    fixed.yearDay = 58;
    // The weekday counts from Sunday as 0 and the day of the year from 0, as in struct tm: 28
    // February is 31 + 28 - 1 = 58.
    engine::setLocalTime(fixed);
    engine::LocalTime read = engine::localTime();
    EXPECT_EQ(read.year, 2026);
    EXPECT_EQ(read.month, 2);
    // 23 * 3600 + 59 * 60 + 58 = 86398, two seconds before midnight.
    EXPECT_EQ(read.hour * 3600 + read.minute * 60 + read.second, 86398);
    engine::clearLocalTime();

    time_t now = time(nullptr);
    struct tm fields {};
    localtime_r(&now, &fields);
    read = engine::localTime();
    // struct tm counts years from 1900 and months from 0, while LocalTime holds the calendar year
    // and months 1 to 12. The day of the year keeps its zero base in both.
    EXPECT_EQ(read.year, fields.tm_year + 1900);
    EXPECT_EQ(read.month, fields.tm_mon + 1);
    EXPECT_GE(read.month, 1);
    EXPECT_LE(read.month, 12);
    EXPECT_EQ(read.yearDay, fields.tm_yday);

    engine::setProcessorClock(12345);
    EXPECT_EQ(engine::processorClock(), 12345);
    engine::clearProcessorClock();
    // Processor time moves on between the two readings, so the later one can only be required not
    // to be smaller.
    clock_t before = clock();
    EXPECT_GE(engine::processorClock(), before);
}

// The entire text must be a number: surrounding spaces, trailing characters and a lone sign are
// refused, and a refused text gives a result that tests as false.
TEST(Numbers, WholeFieldInCLocaleRules) {
    EXPECT_EQ(engine::parseInteger("0"), 0);
    EXPECT_EQ(engine::parseInteger("-42"), -42);
    EXPECT_EQ(engine::parseInteger("+7"), 7);
    // This is the largest signed 64-bit value; one more, in the list below, must be refused
    // instead of wrapping round.
    EXPECT_EQ(engine::parseInteger("9223372036854775807"), 9223372036854775807LL);
    for (const char* bad : {"", " 1", "1 ", "12abc", "0x10", "1.5", "+", "-", "+-1", "9223372036854775808", "١٢"}) {
        EXPECT_FALSE(engine::parseInteger(bad)) << bad;
    }
    EXPECT_EQ(engine::parseDouble("0.5"), 0.5);
    EXPECT_EQ(engine::parseDouble("-1e3"), -1000.0);
    EXPECT_EQ(engine::parseDouble(".25"), 0.25);
    EXPECT_EQ(engine::parseDouble("+3"), 3.0);
    EXPECT_EQ(engine::parseDouble("1234.99"), 1234.99);
    // strtod would take several of these, such as " 1", "nan", "inf" and "0x1p3". The engine's
    // rules are narrower, and a value beyond the range of double, such as 1e999, is refused and
    // not turned into infinity.
    for (const char* bad : {"", " 1", "1 ", "1,5", "1.5x", "nan", "inf", "-infinity", "1e999", "0x1p3", ".", "e5",
                            "1e", "--1"}) {
        EXPECT_FALSE(engine::parseDouble(bad)) << bad;
    }
    // Not a NUL-terminated view: only the view's characters count.
    std::string_view part = std::string_view("12345", 2);
    // The view covers two characters of "12345"; a parser that handed its pointer to strtol would
    // read on to 12345.
    EXPECT_EQ(engine::parseInteger(part), 12);
    EXPECT_EQ(engine::parseDouble(part), 12.0);
}

TEST(Numbers, UserLocaleDoesNotChangeTheRules) {
    // A null locale only asks for the current name. The name is copied because a later setlocale
    // call may overwrite the returned string.
    const char* previous = setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    TempFolder generated;
    if (!setlocale(LC_NUMERIC, "de_DE.UTF-8") && !setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        // Not installed: build one where only this process looks (needs the locale sources).
        std::string build = "localedef -i de_DE -f UTF-8 '" + generated.file("de_DE.UTF-8") + "' >/dev/null 2>&1";
        // A failed setlocale changes nothing, so the skips can leave without restoring the locale.
        if (std::system(build.c_str()) != 0) GTEST_SKIP() << "no comma-decimal locale available";
        // LOCPATH makes the C library look for locales in the temporary folder. It is needed only
        // while setlocale loads the locale, so it is removed straight after.
        setenv("LOCPATH", generated.path().c_str(), 1);
        const bool set = setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        unsetenv("LOCPATH");
        if (!set) GTEST_SKIP() << "no comma-decimal locale available";
    }
    // The user's locale is in force: the C library itself now reads "2.5" as 2.
    EXPECT_EQ(std::strtod("2.5", nullptr), 2.0);
    // With a comma locale in force the point must still be the decimal sign, and the comma must
    // still be refused.
    EXPECT_EQ(engine::parseDouble("2.5"), 2.5);
    EXPECT_FALSE(engine::parseDouble("2,5"));
    setlocale(LC_NUMERIC, saved.c_str());
}

namespace {

// An opener stand-in that writes its argument count and arguments, one per line.
std::string writeRecorder(const TempFolder& folder) {
    std::string script = folder.file("opener.sh");
    // The script writes to its own path plus ".out", which is where the tests look. The unnamed
    // stream closes at the end of this statement; a script still open for writing could not be
    // executed.
    std::ofstream(script) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.out\"\n";
    std::string chmod = "chmod +x '" + script + "'";
    EXPECT_EQ(std::system(chmod.c_str()), 0);
    return script;
}

// The opener runs as another process, so its output is polled for up to 400 * 5 ms = 2 seconds. A
// result counts only when it ends in a newline and has at least two lines, the count and one
// argument, so a half-written file is read again. On timeout the empty string makes the caller's
// comparison fail.
std::string waitForFile(const std::string& path) {
    for (int i = 0; i < 400; ++i) {
        std::ifstream in(path);
        std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!contents.empty() && contents.back() == '\n' && std::count(contents.begin(), contents.end(), '\n') >= 2) {
            return contents;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return "";
}

}  // namespace

TEST(UrlOpener, RefusesWhatIsNotAPlainWebAddress) {
    TempFolder folder;
    std::string recorder = writeRecorder(folder);
    engine::setUrlOpenerCommand(recorder);
    LogCapture log;
    // The groups are other schemes, a missing host, blanks and control characters, a missing or
    // damaged scheme, and characters with a meaning to a shell or in quoting.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "mailto:a@b.c",
                            "http://", "https:///path", "http://:80/", "http://exa mple.com/", "http://a.com/\nx",
                            "http://a.com/\x01", "", "example.com", "-http://a.com", "http//a.com", "https://a.com/`id`",
                            "https://a.com/$(id)", "https://a.com/a;reboot", "https://a.com/a|b", "https://a.com/\"x",
                            "https://a.com/'x'", "https://a.com/<x>", "https://a.com/a\\b"}) {
        EXPECT_FALSE(engine::openUrl(bad)) << bad;
    }
    // One line for each of the 22 refused addresses.
    EXPECT_EQ(log.size(), 22u);
    // A wrongly started opener would write its file a little later, so it gets a moment before the
    // file is looked for.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::ifstream(recorder + ".out").good());
    engine::setUrlOpenerCommand("");
}

TEST(UrlOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    TempFolder folder;
    std::string recorder = writeRecorder(folder);
    engine::setUrlOpenerCommand(recorder);
    // Parentheses, "*", "!" and "&" are allowed in an address but special to a shell; they arrive
    // unchanged only if no shell reads the command.
    const std::string tricky = "https://example.com/a(1)*!?q=a&r=b,c+d#top";
    ASSERT_TRUE(engine::openUrl(tricky));
    EXPECT_EQ(waitForFile(recorder + ".out"), "1\n" + tricky + "\n");
    // Without this the next wait could return at once with the first address's output.
    std::filesystem::remove(recorder + ".out");

    // The scheme is accepted in capitals, a user name and a port are allowed, and the address is
    // passed on without being normalised.
    ASSERT_TRUE(engine::openUrl("HTTP://user@Example.com:8080"));
    EXPECT_EQ(waitForFile(recorder + ".out"), "1\nHTTP://user@Example.com:8080\n");

    LogCapture log;
    // An opener that cannot be started must show in openUrl's own result, with one log line.
    engine::setUrlOpenerCommand(folder.file("no-such-opener"));
    EXPECT_FALSE(engine::openUrl("https://example.com/"));
    EXPECT_EQ(log.size(), 1u);
    engine::setUrlOpenerCommand("");
}

TEST(WritablePath, IsTheDataFolderWithASlash) {
    TempFolder folder;
    engine::Store::setDataDir(folder.path());
    EXPECT_EQ(engine::writablePath(), folder.path() + "/");
    engine::Store::setDataDir("");
}

// Reads what the engine writes to stderr while `body` runs.
template <typename Body>
std::string capturedStderr(const TempFolder& folder, Body body) {
    // The swap is made on the file descriptor, so output is caught however it is written. Flushing
    // first sends earlier buffered text to the real stderr, and the flush after the body sends its
    // text to the file before the descriptor is put back. Opening with "w" empties the file, so
    // one folder serves several captures.
    std::fflush(stderr);
    const int saved = dup(fileno(stderr));
    FILE* target = std::fopen(folder.file("stderr.txt").c_str(), "w");
    dup2(fileno(target), fileno(stderr));
    body();
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    close(saved);
    std::fclose(target);
    std::ifstream in(folder.file("stderr.txt"));
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Log, ConsoleShowsWarningsWhileFileAndSinkGetEveryLine) {
    TempFolder folder;
    LogCapture capture;
    engine::setLogToFile(folder.file("frostdig.log").c_str());
    const std::string quiet = capturedStderr(folder, [] {
        engine::logDebug("===== GAME INIT END");
        engine::log(engine::LogLevel::Info, "no audio device");
        engine::log(engine::LogLevel::Warn, "image not found: %s", "a.png");
        engine::log(engine::LogLevel::Error, "value %d and %s", 7, "text");
    });
    const std::string verbose = capturedStderr(folder, [] {
        // The level is lowered for this one line and put back to Warn, the level the first capture
        // relied on.
        engine::setConsoleLogLevel(engine::LogLevel::Debug);
        engine::logDebug("=== MAKE HERO %d", 3);
        engine::setConsoleLogLevel(engine::LogLevel::Warn);
    });
    // The log file is let go before it is read back.
    engine::setLogToFile(nullptr);
    EXPECT_EQ(quiet, "[W] image not found: a.png\n[E] value 7 and text\n");
    EXPECT_EQ(verbose, "[D] === MAKE HERO 3\n");
    // Four lines from the first capture and one from the second. The sink gets the bare text,
    // while console and file add the level letter.
    ASSERT_EQ(capture.size(), 5u);
    EXPECT_EQ(capture.lines()[0], "===== GAME INIT END");
    EXPECT_EQ(capture.lines()[3], "value 7 and text");
    std::ifstream in(folder.file("frostdig.log"));
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(contents,
              "[D] ===== GAME INIT END\n[I] no audio device\n[W] image not found: a.png\n[E] value 7 and text\n"
              "[D] === MAKE HERO 3\n");
}

TEST(Log, SecretsShowTooLittleToUse) {
    // Only a short beginning and the length appear: one character of two, four of sixteen, and
    // still four of seventeen. An empty secret stays empty.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"ab", "a... (2 characters)"},
        {"0123456789abcdef", "0123... (16 characters)"},
        {"headless-player-7", "head... (17 characters)"},
    };
    for (const auto& [secret, shown] : cases) EXPECT_EQ(engine::redacted(secret), shown) << secret;
}

TEST(Log, LinesFromManyThreadsStayWhole) {
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) engine::log(engine::LogLevel::Debug, "thread %d line %d %s", t, i, "tail");
        });
    }
    // All threads must have finished before the lines are counted: 4 * 200 = 800. Two lines run
    // together would upset the count or an ending.
    for (auto& thread : threads) thread.join();
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 800u);
    for (const auto& line : lines) EXPECT_EQ(line.substr(line.size() - 4), "tail");
}
