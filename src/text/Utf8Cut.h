#pragma once
// Shortening UTF-8 text without splitting a character.
#include <string>

// The longest prefix of `text` of at most `maxBytes` bytes that ends on a character boundary.
std::string utf8Prefix(const std::string& text, size_t maxBytes);
