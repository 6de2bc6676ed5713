#pragma once
// The sheet block of the (kind, action) a unit last showed, looked up again only when either
// changes, and the frame of it shown (-1: none yet), set again only when it changes.
#include <algorithm>
#include <limits>

#include "engine/core/Types.h"

struct SheetBlock {
    int type = -1, action = -1;
    int shown = -1;
    int columns = 0, rows = 0;
    engine::Size frame;
    engine::Vec2 start;
    int lastFrame = -1;  // the animation stops at this frame; below 0, it runs through
    // Worked out by measure() for the per-frame step: the frame count (columns times rows) as a
    // float, and the highest frame shown (the last frame, or no limit; -1, the "none" of shown,
    // when the sheet has no block for the action, so the frame due never differs from it).
    float frameCount = 0;
    int highestShown = -1;

    bool isFor(int kind, int act) const { return type == kind && action == act; }

    // Takes the block of (kind, act) as its sheet lays it out; no frame of it is shown yet.
    void take(int kind, int act, int blockColumns, int blockRows, engine::Size frameSize, engine::Vec2 origin,
              int stopFrame) {
        type = kind;
        action = act;
        shown = -1;
        columns = blockColumns;
        rows = blockRows;
        frame = frameSize;
        start = origin;
        lastFrame = stopFrame;
        measure();
    }

    void measure() {
        const bool drawable = columns > 0 && rows > 0 && frame.width > 0 && frame.height > 0;
        frameCount = float(columns * rows);
        highestShown = !drawable ? -1 : lastFrame >= 0 ? lastFrame : std::numeric_limits<int>::max();
    }

    // Takes the frame due at `clock` of an animation `time` long as the one shown; false when it
    // already is, or when the sheet has no block for the action (the unit keeps its last frame).
    bool advance(float clock, float time) {
        const float ratio = time > 0 ? clock / time : 1;
        const int index = std::min(ratio < 1 ? int(ratio * frameCount) : 0, highestShown);
        if (index == shown) return false;
        shown = index;
        return true;
    }

    // Where the frame shown sits in the sheet.
    engine::Rect shownRect() const {
        return engine::Rect(start.x + float(shown % columns) * frame.width,
                            start.y + float(shown / columns) * frame.height, frame.width, frame.height);
    }
};
