// Frame-loop steps whose units arrive with later work: until then they have nothing to run.
#include "world/GameLayer.h"

// Jail and hospital countdowns: filled with the special states.
void GameLayer::runcheckSpecial(float) {}
// Event bonus timers: filled with the day events.
void GameLayer::runcheckEventBonus(float) {}
// Bonus coin grant on Korean devices: filled with the day events; no grant shown yet.
bool GameLayer::setCheckBonusCoin() { return false; }
// Taps on coin carts, item boxes and soldiers: filled with the field items.
void GameLayer::setClickEvent(engine::Vec2) {}
