/*
 * Turns an icon name into a path in two steps: the text of the name is checked first, then the
 * resolved file must be a regular one directly inside the resolved folder.
 */
#include "IconName.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxNameBytes = 128;

bool isPlainName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
    if (name.find("..") != std::string::npos) return false;
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> iconPath(const std::string& folder, const std::string& name) {
    if (!isPlainName(name)) return std::nullopt;
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error) return std::nullopt;
    const fs::path file = fs::canonical(root / name, error);
    // canonical() has followed links by now, so a link to /etc/hosts has the parent /etc and is
    // refused.
    if (error || file.parent_path() != root || !fs::is_regular_file(file, error)) return std::nullopt;
    return file.string();
}
