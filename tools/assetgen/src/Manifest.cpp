/*
 * Turns manifest text into picture entries: a line is cut into tokens, the tokens are checked and
 * stored as an entry, and the entry is expanded first by its index range and then by language. The
 * index comes first so that {i} and {j} are also filled in the words of the language versions. A
 * bad line adds a message with its line number and no entry, and parsing goes on with the next
 * line.
 */
#include "Manifest.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

std::string AssetEntry::opt(const std::string& key, const std::string& fallback) const {
    auto it = options.find(key);
    return it == options.end() ? fallback : it->second;
}

// Reads the leading number as std::stod does, so "12px" gives 12. A value that does not start with
// a number, or is out of range, throws there and yields the fallback.
double AssetEntry::num(const std::string& key, double fallback) const {
    auto it = options.find(key);
    if (it == options.end()) return fallback;
    try {
        return std::stod(it->second);
    } catch (...) {
        return fallback;
    }
}

namespace {

// Splits on blanks; a double-quoted run (after "key=") stays one token without its quotes.
std::vector<std::string> tokenize(const std::string& line) {
    // `any` records that a token has begun, even an empty one, so a lone pair of quotes still
    // counts as a token. The input text="Buy now" becomes the single token text=Buy now.
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) out.push_back(cur);
    return out;
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the search text
    // is not replaced again. `from` must not be empty, as an empty text matches everywhere.
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
    return s;
}

// "text_ko" -> ("text", "ko"): an option that carries words (text, texts, title, a button sheet's
// rowN), in the language of a two-letter code.
bool splitLanguageOption(const std::string& key, std::string& base, std::string& code) {
    const size_t cut = key.rfind('_');
    // "text_ko" has length 7 and its last '_' at 4; the difference of 3 means exactly two
    // characters follow.
    if (cut == std::string::npos || key.size() - cut != 3) return false;
    base = key.substr(0, cut);
    code = key.substr(cut + 1);
    const bool sheetRow = base.size() > 3 && base.compare(0, 3, "row") == 0 &&
                          base.find_first_not_of("0123456789", 3) == std::string::npos;
    if (base != "text" && base != "texts" && base != "title" && !sheetRow) return false;
    return std::islower(static_cast<unsigned char>(code[0])) && std::islower(static_cast<unsigned char>(code[1]));
}

// The entry itself, and for each language named by an option such as text_ko=..., title_ja=... or row2_ko=...
// its version in that language: the same picture with those words, at "lang/<code>/<path>"
// (where the game's picture lookup looks first).
void addWithLanguages(std::vector<AssetEntry>& out, AssetEntry e) {
    std::map<std::string, std::map<std::string, std::string>> words;  // code -> option -> value
    for (auto it = e.options.begin(); it != e.options.end();) {
        std::string base, code;
        if (splitLanguageOption(it->first, base, code)) {
            words[code][base] = it->second;
            // Language options leave the entry before it is copied, so no version carries another
            // language's words. erase() hands back the next iterator because the old one is no
            // longer valid.
            it = e.options.erase(it);
        } else {
            ++it;
        }
    }
    out.push_back(e);
    for (const auto& [code, options] : words) {
        AssetEntry version = e;
        version.path = "lang/" + code + "/" + e.path;
        // Options without a value in this language keep the words of the base entry.
        for (const auto& [key, value] : options) version.options[key] = value;
        out.push_back(version);
    }
}

}  // namespace

ManifestResult parseManifest(const std::string& text) {
    ManifestResult result;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        result.errors.push_back("manifest line " + std::to_string(lineNo) + ": " + what);
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // A '#' opens a comment at the start of a line or after a blank; in fill=#3a8a3a it
        // follows '=' and stays part of the value.
        size_t hash = line.find('#');
        if (hash != std::string::npos && (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t'))
            line.erase(hash);
        std::vector<std::string> tok = tokenize(line);
        if (tok.empty()) continue;
        if (tok.size() < 3) {
            fail("needs path, size and recipe");
            continue;
        }
        AssetEntry e;
        e.path = tok[0];
        e.recipe = tok[2];
        e.line = lineNo;
        // A size of "-" skips the scan and leaves width and height at 0.
        if (tok[1] != "-" && std::sscanf(tok[1].c_str(), "%dx%d", &e.width, &e.height) != 2) {
            fail("bad size " + tok[1]);
            continue;
        }
        bool ok = true;
        for (size_t i = 3; i < tok.size(); ++i) {
            size_t eq = tok[i].find('=');
            if (eq == std::string::npos || eq == 0) {
                fail("option without '=': " + tok[i]);
                ok = false;
                break;
            }
            e.options[tok[i].substr(0, eq)] = tok[i].substr(eq + 1);
        }
        if (!ok) continue;
        if (e.path.find("%d") == std::string::npos) {
            addWithLanguages(result.entries, e);
            continue;
        }
        int first = 0, last = -1;
        if (std::sscanf(e.opt("range").c_str(), "%d..%d", &first, &last) != 2 || last < first) {
            fail("pattern " + e.path + " needs range=first..last");
            continue;
        }
        // Both ends count: range=1..3 gives three entries. With shift=-1, index 3 turns {i} into 3
        // and {j} into 2.
        for (int i = first; i <= last; ++i) {
            AssetEntry x = e;
            x.index = i;
            x.path = replaceAll(e.path, "%d", std::to_string(i));
            int shifted = i + static_cast<int>(e.num("shift", 0));
            for (auto& [key, value] : x.options) {
                value = replaceAll(value, "{i}", std::to_string(i));
                value = replaceAll(value, "{j}", std::to_string(shifted));
            }
            addWithLanguages(result.entries, x);
        }
    }
    return result;
}

ManifestResult loadManifest(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        ManifestResult r;
        r.errors.push_back("cannot read " + file);
        return r;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseManifest(ss.str());
}
