#pragma once
// Icon downloads name a file inside the icon folder, and nothing else.
#include <optional>
#include <string>

// The path of `name` in `folder` when the name is a plain file name (no "/", "\", NUL or "..",
// at most 128 bytes) of a regular file that really lies inside the folder; nothing otherwise.
std::optional<std::string> iconPath(const std::string& folder, const std::string& name);
