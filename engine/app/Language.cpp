/*
 * Turns a locale string into one of the supported languages and back through a single table. The
 * current language is worked out anew at each call: a non-empty override wins, then the first
 * locale variable that is set, and whatever the table does not know becomes English. The override
 * is shared between threads under a mutex.
 */
#include "engine/app/Language.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

std::mutex g_mutex;
std::string g_override;

struct CodeEntry {
    const char* code;
    Language language;
};

constexpr CodeEntry kCodes[] = {
    {"en", Language::English},   {"zh", Language::Chinese},    {"fr", Language::French},
    {"it", Language::Italian},   {"de", Language::German},     {"es", Language::Spanish},
    {"nl", Language::Dutch},     {"ru", Language::Russian},    {"ko", Language::Korean},
    {"ja", Language::Japanese},  {"hu", Language::Hungarian},  {"pt", Language::Portuguese},
    {"ar", Language::Arabic},
};

// The locale variables in the order POSIX gives them precedence for messages.
std::string localeFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

}  // namespace

Language languageFromCode(const std::string& code) {
    // "ja_JP.UTF-8", "pt-BR", "KO": only the leading two letters decide.
    if (code.size() < 2) return Language::English;
    // A third letter means a longer word and not a two-letter code: "fra" gives English, while
    // "fr_CA" goes on as "fr".
    if (code.size() > 2 && std::isalpha(static_cast<unsigned char>(code[2]))) return Language::English;
    std::string prefix;
    for (size_t i = 0; i < 2; ++i) prefix += static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
    for (const CodeEntry& entry : kCodes) {
        if (prefix == entry.code) return entry.language;
    }
    return Language::English;
}

std::string languageCode(Language language) {
    for (const CodeEntry& entry : kCodes) {
        if (entry.language == language) return entry.code;
    }
    return "en";
}

Language currentLanguage() {
    std::string code;
    {
        // The lock covers just the copy; the environment and the table are read without it.
        std::lock_guard<std::mutex> lock(g_mutex);
        code = g_override;
    }
    if (code.empty()) code = localeFromEnvironment();
    return languageFromCode(code);
}

void setLanguageOverride(const std::string& code) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_override = code;
}

}  // namespace engine
