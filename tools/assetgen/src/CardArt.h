#pragma once
// Pictures that explain the menu's cards: the reinforcement options, the free-play boxes, the
// player's pie in the race and the plate under a tower's refill time.
#include "Canvas.h"
#include "Manifest.h"

// One badge per reinforcement option (index 0..5), each with its own colour and symbol.
void drawReinforceIcon(Canvas& c, const AssetEntry& e);
// A free-play box (index 0 roulette, 1 race, 2 and 3 offer walls) with its game drawn in the part
// above the button.
void drawMiniGameCard(Canvas& c, const AssetEntry& e);
// The player's pie: the race's pie inside a bright ring.
void drawPlayerPie(Canvas& c, const AssetEntry& e);
// The arrow that rides above the player's pie.
void drawPlayerMark(Canvas& c, const AssetEntry& e);
// A dark rounded plate with a faint clock face, for white digits laid on top.
void drawTimePlate(Canvas& c, const AssetEntry& e);
