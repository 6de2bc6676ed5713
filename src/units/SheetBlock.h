#pragma once
// The sheet block of the (kind, action) a unit last showed, looked up again only when either
// changes, and the frame of it shown (-1: none yet), set again only when it changes.
#include "engine/core/Types.h"

struct SheetBlock {
    int type = -1, action = -1;
    int shown = -1;
    int columns = 0, rows = 0;
    engine::Size frame;
    engine::Vec2 start;
};
