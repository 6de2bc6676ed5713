#pragma once
// Checks of the generated pictures: captions that leave their frames, and different files that
// show the same picture without being listed as meant to.
#include <string>
#include <vector>

#include "Manifest.h"

// The clear space a caption keeps from the edge of a w x h frame.
double captionMargin(double w, double h);

// Draws every entry in memory and reports each caption that does not sit inside its frame with a
// margin, or that had to shrink below a readable size. Returns the number of problems.
int checkCaptions(const std::vector<AssetEntry>& entries, unsigned threads);

// Reports every group of picture files under assetDir with identical pixels that no line of
// `allowedFile` lists together (one group per line, paths relative to assetDir). Returns the number of problems.
int checkSamePictures(const std::string& allowedFile, const std::string& assetDir);
