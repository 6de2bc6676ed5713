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
    int frames = 0;         // columns times rows
    bool drawable = false;  // the sheet has a block for the action
    int lastFrame = -1;     // the animation stops at this frame; below 0, it runs through

    void measure() {
        frames = columns * rows;
        drawable = columns > 0 && rows > 0 && frame.width > 0 && frame.height > 0;
    }
};
