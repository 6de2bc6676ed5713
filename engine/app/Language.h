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
Language languageFromCode(const std::string& code); // anything unknown is English
std::string languageCode(Language language);        // "en", "ko", "ja", ...

}  // namespace engine
