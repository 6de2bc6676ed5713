#pragma once
// The launcher icon: a soldier of the game with a shovelful of snow, in the hicolor sizes.
#include <string>
#include <vector>

// The square sizes a desktop looks for in the hicolor theme.
const std::vector<int>& appIconSizes();

// Writes OUTDIR/<n>x<n>/apps/<name>.png for every size; returns how many could not be written.
int writeAppIcons(const std::string& outDir, const std::string& name);
