#pragma once
// Text between the game (UTF-8) and Java (UTF-16). Going through UTF-16 keeps characters
// outside the Basic Multilingual Plane and NUL intact, which Java's modified UTF-8 would not.
#include <string>

// Malformed UTF-8 bytes become U+FFFD.
std::u16string utf8ToUtf16(const std::string& text);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(const char16_t* text, size_t length);
