/*
 * Checks the conversions between UTF-8 and UTF-16 with one table per direction, comparing each
 * result with an expected string. Malformed input has to come out as the replacement character
 * U+FFFD, neither failing nor vanishing.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/JavaStrings.h"

namespace {

TEST(JavaStrings, Utf8ToUtf16KeepsEveryCharacterAndReplacesMalformedBytes) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // Literals such as "\xFF" "a" are split because a hex escape would swallow the following a as
    // another digit. A malformed sequence yields one U+FFFD, not one per byte: the three bytes ED
    // A0 80 become a single replacement.
    const Case cases[] = {
        {"abc", u"abc"},
        {"키-눈", u"키-눈"},
        {"\xF0\x9D\x84\x9E", u"\xD834\xDD1E"},       // outside the BMP: a surrogate pair
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\xFF" "a", u"\xFFFD" "a"},                 // not a lead byte
        {"\xE2\x82", u"\xFFFD"},                     // cut short
        {"\xE2\x82" "a", u"\xFFFD" "a"},             // cut short before an ASCII byte
        {"\xC0\xAF", u"\xFFFD"},                     // overlong
        {"\xED\xA0\x80", u"\xFFFD"},                 // an encoded surrogate
        {"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
}

TEST(JavaStrings, Utf16ToUtf8JoinsPairsAndReplacesLoneSurrogates) {
    struct Case {
        std::u16string utf16;
        std::string utf8;
    };
    const Case cases[] = {
        {u"abc", "abc"},
        {u"키-🎮", "키-🎮"},
        {u"\xD83C", "\xEF\xBF\xBD"},
        {u"\xDFAE" "x", "\xEF\xBF\xBD" "x"},
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(utf16ToUtf8(c.utf16.data(), c.utf16.size()), c.utf8) << c.utf8;
}

}  // namespace
