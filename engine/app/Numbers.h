#pragma once
// Numbers read from outside text (server replies, files): C-locale rules whatever the user's
// locale. The whole field must be the number: surrounding spaces, trailing junk, an empty field,
// a non-finite or out-of-range value all give nullopt.
#include <optional>
#include <string_view>

namespace engine {

std::optional<long long> parseInteger(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

}  // namespace engine
