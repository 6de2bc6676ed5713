#pragma once
// The player state, as the game's source files reach it.
#include "state/UserOptions.h"

inline UserOptions* options() { return UserOptions::getInstance(); }
