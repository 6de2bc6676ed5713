#pragma once
// The asset manifest: one picture per line, "path size recipe key=value ...".
// A path with "%d" takes range=first..last and yields one entry per index; "{i}" in an option
// value is replaced by the index, "{j}" by the index plus the entry's shift=N. A size of "-" lets the recipe choose (unit sheets).
#include <map>
#include <string>
#include <vector>

struct AssetEntry {
    std::string path;
    int width = 0, height = 0;
    std::string recipe;
    std::map<std::string, std::string> options;
    int index = 0;
    int line = 0;

    std::string opt(const std::string& key, const std::string& fallback = "") const;
    double num(const std::string& key, double fallback) const;
};

struct ManifestResult {
    std::vector<AssetEntry> entries;
    std::vector<std::string> errors;
};

ManifestResult parseManifest(const std::string& text);
ManifestResult loadManifest(const std::string& file);
