#pragma once
// Writing the asset tree: pictures from the manifest, copied text/particle inputs, the font link, the sounds.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Manifest.h"

// Draws one entry in memory; null (and why) when it cannot.
std::unique_ptr<Canvas> drawEntry(const AssetEntry& e, std::string& error);

// Draws one entry into outDir; returns false (and says why) when it cannot.
bool renderEntry(const AssetEntry& e, const std::string& outDir, std::string& error);

// Runs `job` on every entry on `threads` workers; a false return is reported with its manifest line and counted.
int forEachEntry(const std::vector<AssetEntry>& entries, unsigned threads,
                 const std::function<bool(const AssetEntry&, std::string&)>& job);

// Renders every entry on `threads` workers; each file depends only on its entry, so the order does not matter.
int renderAll(const std::vector<AssetEntry>& entries, const std::string& outDir, unsigned threads);

// Copies texts/* to local/ and particles/** to the same relative paths.
int copyInputs(const std::string& sourceDir, const std::string& outDir);

// fonts/Thonburi-Bold.ttc -> a free CJK bold face found through fontconfig.
bool linkFont(const std::string& outDir);

// Runs make_sounds.sh when it exists.
int makeSounds(const std::string& sourceDir, const std::string& outDir);

// One or more PNGs with every picture of the tree and its path.
int writeContactSheet(const std::string& outPrefix, const std::string& assetDir);
