/*
 * Builds the settings in layers: the member defaults, then each line of the configuration file
 * that holds a usable value, then two environment variables. readFile hands the file line by line
 * to applyLine, which splits key from value and passes most values through a helper that checks
 * them. A rejected value is logged and leaves the earlier one standing, so one bad line does not
 * stop the rest from loading.
 */
#include "platform/DesktopSettings.h"

#include <cstdlib>
#include <fstream>

#include "engine/app/Log.h"
#include "engine/app/Numbers.h"

namespace {

std::string trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r");
    // Text made only of blanks has no first character to keep and yields "". '\r' counts as a
    // blank so that files with CRLF line ends read the same.
    if (begin == std::string::npos) return "";
    const size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

void applyStoreMode(DesktopSettings& settings, const std::string& mode, const char* source) {
    if (mode == "test") {
        settings.testStore = true;
    } else if (mode == "off") {
        settings.testStore = false;
    } else {
        // The mode set by an earlier layer stays: with "store = test" in the file,
        // FROSTDIG_STORE=on logs this and testStore remains true.
        engine::log(engine::LogLevel::Warn, "=== unknown store mode \"%s\" in %s (use test or off)", mode.c_str(), source);
    }
}

void applyPort(int& port, const std::string& key, const std::string& value, const std::string& path) {
    const auto number = engine::parseInteger(value);
    // The empty result of a failed parse is tested before it is dereferenced, and the range check
    // keeps the cast to int below from losing digits. 0 and 65536 are both refused.
    if (!number || *number < 1 || *number > 65535) {
        engine::log(engine::LogLevel::Warn, "=== bad port \"%s\" for %s in %s", value.c_str(), key.c_str(), path.c_str());
        return;
    }
    port = static_cast<int>(*number);
}

void applyText(std::string& target, const std::string& key, const std::string& value, const std::string& path) {
    if (value.empty()) {
        engine::log(engine::LogLevel::Warn, "=== empty %s in %s ignored", key.c_str(), path.c_str());
        return;
    }
    target = value;
}

void applyLine(DesktopSettings& settings, const std::string& line, const std::string& path) {
    // '#' cuts the line wherever it stands, even inside a value: "store = test # note" becomes
    // "store = test". Without a '#', find gives npos and the whole line is kept.
    const std::string content = trimmed(line.substr(0, line.find('#')));
    if (content.empty()) return;
    // Only the first '=' separates, so a value may contain more of them: "app_key = a=b" gives the
    // value "a=b".
    const size_t equals = content.find('=');
    if (equals == std::string::npos) {
        engine::log(engine::LogLevel::Warn, "=== ignored line in %s: %s", path.c_str(), content.c_str());
        return;
    }
    const std::string key = trimmed(content.substr(0, equals));
    const std::string value = trimmed(content.substr(equals + 1));
    // Keys are compared exactly, case included; a key that matches no branch is passed over
    // without a log line.
    if (key == "store") {
        applyStoreMode(settings, value, path.c_str());
    } else if (key == "share_url") {
        settings.shareUrl = value;
    } else if (key == "promo_host") {
        applyText(settings.promotionHost, key, value, path);
    } else if (key == "promo_port") {
        applyPort(settings.promotionPort, key, value, path);
    } else if (key == "icon_port") {
        applyPort(settings.iconPort, key, value, path);
    } else if (key == "app_key") {
        applyText(settings.appKey, key, value, path);
    } else if (key == "coupon_host") {
        applyText(settings.couponHost, key, value, path);
    } else if (key == "coupon_port") {
        applyPort(settings.couponPort, key, value, path);
    } else if (key == "common_coupon") {
        applyText(settings.commonCoupon, key, value, path);
    } else if (key == "device_key") {
        applyText(settings.deviceKey, key, value, path);
    }
}

}  // namespace

DesktopSettings DesktopSettings::readFile(const std::string& path) {
    DesktopSettings settings;
    std::ifstream file(path);
    // Lines apply in file order, so the last valid line for a repeated key wins. A file that
    // cannot be opened leaves the stream failed and the loop never starts.
    std::string line;
    while (file && std::getline(file, line)) applyLine(settings, line, path);
    return settings;
}

std::string DesktopSettings::configFilePath() {
    // A variable that is set but empty counts as unset, here and in read().
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/frostdig/frostdig.conf";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/frostdig/frostdig.conf";
    return "";
}

DesktopSettings DesktopSettings::read() {
    const std::string path = configFilePath();
    DesktopSettings settings = path.empty() ? DesktopSettings{} : readFile(path);
    // Applied after the file so that the environment overrides it.
    if (const char* mode = std::getenv("FROSTDIG_STORE"); mode && *mode) applyStoreMode(settings, mode, "FROSTDIG_STORE");
    if (const char* url = std::getenv("FROSTDIG_SHARE_URL"); url && *url) settings.shareUrl = url;
    return settings;
}
