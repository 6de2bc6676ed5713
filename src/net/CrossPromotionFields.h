#pragma once
// Pieces shared by the reply readers of the coupon and cross-promotion servers: splitting at a
// separator, bounding a text field, reading an amount.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A stored text field holds at most this many bytes (a 100-byte buffer with its terminator).
constexpr size_t kReplyFieldBytes = 99;
// Amounts and points above this are not believed.
constexpr double kMaxReplyAmount = 1e9;

// The pieces between separators; "" gives one empty piece.
std::vector<std::string> splitFields(std::string_view text, char separator);
// At most kReplyFieldBytes bytes, cut on a UTF-8 character boundary.
std::string boundedField(const std::string& text);
// A whole decimal field read with C-locale rules, finite and from 0 to kMaxReplyAmount, else
// nothing; a fraction is dropped.
std::optional<double> parseReplyAmount(std::string_view text);
// The body without trailing line breaks and spaces, as servers often append them.
std::string_view trimReplyBody(std::string_view body);
