#pragma once
// Writing the asset tree: pictures from the manifest, copied text/particle inputs, the font link, the sounds.
#include <string>
#include <vector>

#include "Manifest.h"

// Draws one entry into outDir; returns false (and says why) when it cannot.
bool renderEntry(const AssetEntry& e, const std::string& outDir, std::string& error);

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
