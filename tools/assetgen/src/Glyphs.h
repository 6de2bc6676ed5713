#pragma once
// The small drawn symbols of icons and buttons (coin, shovel, clock, ...), by name.
#include <string>

#include "Canvas.h"

// Draws symbol `name` centred on (cx, cy) within radius r; an unknown name draws nothing.
void drawGlyph(Canvas& c, const std::string& name, double cx, double cy, double r);
