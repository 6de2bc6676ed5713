// Texts with a number: the text files are data, so only their first number conversion is filled.
#include <gtest/gtest.h>

#include "hud/PopupText.h"

// Feeds format strings and values to the two text helpers and compares the whole result, including
// malformed and unsupported conversions, which must come through without being interpreted.
TEST(PopupText, OnlyTheFirstNumberConversionIsFilled) {
    const struct {
        const char* text;
        double value;
        const char* expected;
    } cases[] = {
        {"%0.0f seconds left", 19.6, "20 seconds left"},
        {"You received %0.0f choco pies!", 440, "You received 440 choco pies!"},
        {"%.2f km", 12.345, "12.35 km"},
        {"%d stones", 7.4, "7 stones"},
        {"100%% sure: %0.0f", 3, "100% sure: 3"},
        {"%s and %n stay as written: %0.0f", 5, "%s and %n stay as written: 5"},
        {"%0.0f then %0.0f", 1, "1 then %0.0f"},
        {"%.99999999999f", 1, "1.000000"},
        {"no number", 1, "no number"},
        {"trailing %", 1, "trailing %"},
    };
    // An oversized precision falls back to six decimals, %% becomes one percent sign, and a second
    // number conversion stays as written.
    for (const auto& c : cases) EXPECT_EQ(fillNumber(c.text, c.value), c.expected) << c.text;
}

TEST(PopupText, ClockTextShowsHoursMinutesSeconds) {
    EXPECT_EQ(clockText(43200), "12:00:00");
    EXPECT_EQ(clockText(3599), "00:59:59");
    // Time below zero shows as zero.
    EXPECT_EQ(clockText(-5), "00:00:00");
}
