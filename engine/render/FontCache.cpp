/*
 * Opens fonts on first use and keeps them until purge(), one handle for each pair of file and
 * size. font() tries the asset first and turns to a system face only when no path is found for it.
 * canOpen() goes through font() and remembers the answer by file name alone. The cache owns the
 * handles, so callers must not close them.
 */
#include "engine/render/FontCache.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include "engine/app/Log.h"
#include "engine/core/FileUtils.h"

namespace engine {
namespace {

struct FontFace {
    std::string path;
    int index = 0;
};

// The system face fontconfig picks for Korean text in bold.
FontFace systemFace() {
    FontFace face;
#ifndef __EMSCRIPTEN__  // a page has no system fonts: its font comes with the assets
    // On failure the path stays empty, and openFace() turns that into a null font.
    if (!FcInit()) return face;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans CJK KR:bold:lang=ko"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        // The string belongs to the match pattern, so it is copied into face.path before the
        // pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) face.path = reinterpret_cast<char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
#endif
    return face;
}

bool endsWith(const std::string& s, const char* suffix) {
    const std::string tail(suffix);
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TTF_Font* openFace(const FontFace& face, int size) {
    return face.path.empty() ? nullptr : TTF_OpenFontIndex(face.path.c_str(), size, face.index);
}

}  // namespace

FontCache* FontCache::getInstance() {
    static FontCache cache;
    return &cache;
}

TTF_Font* FontCache::font(const std::string& fontFile, int pointSize) {
    const auto key = std::make_pair(fontFile, pointSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log(LogLevel::Error, "font: SDL_ttf init failed: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = nullptr;
    const std::string path = FileUtils::getInstance()->fullPathFor(fontFile);
    if (!path.empty()) {
        // Noto CJK collections keep the Korean face at index 1; single-face files have only 0.
        if (endsWith(path, ".ttc")) font = openFace({path, 1}, pointSize);
        if (!font) font = openFace({path, 0}, pointSize);
        // Failures are not stored in m_fonts, so each further call tries to open the file and logs
        // again.
        if (!font) {
            log(LogLevel::Warn, "font unusable: %s (%s)", fontFile.c_str(), TTF_GetError());
            return nullptr;
        }
    } else {
        // The fontconfig search runs once, at the first missing file; later missing files share
        // its face but are still cached under their own names.
        static const FontFace fallback = systemFace();
        font = openFace(fallback, pointSize);
    }
    if (!font) {
        log(LogLevel::Warn, "font not found: %s", fontFile.c_str());
        return nullptr;
    }
    m_fonts[key] = font;
    return font;
}

bool FontCache::canOpen(const std::string& fontFile, int pointSize) {
    if (auto it = m_usable.find(fontFile); it != m_usable.end()) return it->second;
    const bool usable = font(fontFile, pointSize) != nullptr;
    m_usable[fontFile] = usable;
    return usable;
}

// Closes the fonts, so pointers font() returned earlier must not be used afterwards. Clearing
// m_usable lets files that failed before be tried again.
void FontCache::purge() {
    for (auto& entry : m_fonts) TTF_CloseFont(entry.second);
    m_fonts.clear();
    m_usable.clear();
}

}  // namespace engine
