// Frame-loop steps whose units arrive with later work: until then they have nothing to run.
#include "world/GameLayer.h"

// Story staging on the field: filled with the story driver.
void GameLayer::runcheckScenario(float) {}
