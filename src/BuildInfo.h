#pragma once
// Version of the game, for --version and logs.
const char* frostdigVersion();
