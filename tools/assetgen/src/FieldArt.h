#pragma once
// The field's pictures: the road panels (sky, ridge, packed snow) and the snow that covers them.
#include "Canvas.h"
#include "Manifest.h"

// A field panel. The ridge and the snow line meet every other panel at the same height on both
// sides, so panels tile in any order.
void field(Canvas& c, const AssetEntry& e);

// The drawn snow: a full panel (top line level at both sides) or, with edge=1, the front the
// soldiers dig at: a straight face at the picture's left side over the whole height.
void snowPanel(Canvas& c, const AssetEntry& e);
