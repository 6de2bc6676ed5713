#pragma once
// Opened fonts by (file, size). A font file is looked up through FileUtils; when the asset is
// missing, fontconfig supplies a face that has Hangul, Kana and Latin; a file that is there but
// cannot be opened is an error.
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
    static FontCache* getInstance();
    // Nullptr and one log line when no font can be opened.
    TTF_Font* font(const std::string& fontFile, int pointSize);
    // Whether `fontFile` gives a font, checked once per file by opening it at the first size
    // asked: a label is made without opening its own size until it is measured or drawn.
    bool canOpen(const std::string& fontFile, int pointSize);
    void purge();

private:
    FontCache() = default;
    ~FontCache() { purge(); }
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
    std::map<std::string, bool> m_usable;
};

}  // namespace engine
