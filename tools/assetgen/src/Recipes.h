#pragma once
// Drawing recipes by manifest name.
#include <string>

#include "Canvas.h"
#include "Manifest.h"

using Recipe = void (*)(Canvas&, const AssetEntry&);

// Null when the manifest names a recipe that does not exist.
Recipe findRecipe(const std::string& name);

// Size of an entry whose manifest size is "-" (the unit sheets); false when the recipe has none.
bool recipeSize(const AssetEntry& e, int& width, int& height);
