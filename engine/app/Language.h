#pragma once
// The device language, from --lang or the locale (LC_ALL, LC_MESSAGES, LANG).
#include <string>

namespace engine {

enum class Language {
    English, Chinese, French, Italian, German, Spanish, Dutch, Russian,
    Korean, Japanese, Hungarian, Portuguese, Arabic
};

Language currentLanguage();
void setLanguageOverride(const std::string& code);  // "ko", "ja_JP.UTF-8", ...; "" clears it
// Counts the calls of setLanguageOverride: a cache keyed by language rechecks it when this moves.
// The locale variables are taken as fixed once the program runs.
unsigned languageOverrideVersion();
Language languageFromCode(const std::string& code); // anything unknown is English
std::string languageCode(Language language);        // "en", "ko", "ja", ...

}  // namespace engine
