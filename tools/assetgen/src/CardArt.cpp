/*
 * Draws the small pictures of the menu cards and the race markers onto a canvas the caller
 * supplies. For the two card families the entry's index is clamped and then picks both the plate
 * colour and the symbol, so their tables must stay in step. Plates are painted first and symbols
 * over them, since later drawing covers earlier. Positions come mostly from the canvas size, with
 * a few fixed pixel margins that suit the line widths used.
 */
#include "CardArt.h"

#include <algorithm>
#include <cmath>

#include "Figures.h"
#include "Glyphs.h"

namespace {

const Rgb kInk = Rgb::hex(0x1d1d22);
const Rgb kWhite = Rgb::hex(0xffffff);

// The framed panel of a card or box: a gradient face and a dark outline.
void plate(Canvas& c, double x, double y, double w, double h, Rgb fill) {
    // The outline is a fortieth of the shorter side but at least 2 px: 3 px on a 200 x 120 plate,
    // 2 px on a 64 x 64 one.
    const double lw = std::max(2.0, std::min(w, h) / 40);
    c.fillRounded(x, y, w, h, std::min(w, h) * 0.14, fill.scaled(1.3), fill.scaled(0.8), fill.scaled(0.4), lw);
}

// The arrow spans r above and below cy: the head fills the upper half, 0.8 r to each side, and the
// shaft the lower half, 0.35 r to each side.
void arrowUp(Canvas& c, double cx, double cy, double r, Rgb fill) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx + r * 0.8, cy);
    cairo_line_to(cr, cx + r * 0.35, cy);
    cairo_line_to(cr, cx + r * 0.35, cy + r);
    cairo_line_to(cr, cx - r * 0.35, cy + r);
    cairo_line_to(cr, cx - r * 0.35, cy);
    cairo_line_to(cr, cx - r * 0.8, cy);
    cairo_close_path(cr);
    c.setColor(fill);
    cairo_fill_preserve(cr);
    c.setColor(kInk);
    cairo_set_line_width(cr, std::max(1.0, r / 6));
    cairo_stroke(cr);
}

void wheel(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    const uint32_t cols[] = {0xf0c030, 0xe04040, 0x40a040, 0x9040c0, 0x3070d0, 0x707070};
    for (int i = 0; i < 6; ++i) {
        // Angles grow clockwise on the picture and -M_PI / 2 is straight up, so the first
        // 60-degree slice starts under the pointer. Starting each path at the centre turns the arc
        // into a wedge.
        const double a0 = -M_PI / 2 + i * M_PI / 3, a1 = a0 + M_PI / 3;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
        c.setColor(Rgb::hex(cols[i]));
        cairo_fill_preserve(cr);
        c.setColor(kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    c.setColor(Rgb::hex(0xffd23a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The pointer at the top.
    cairo_move_to(cr, cx - 6, cy - r - 6);
    // The pointer's base lies 6 px above the rim and its tip 6 px inside it, so callers must leave
    // that room over the wheel.
    cairo_line_to(cr, cx + 6, cy - r - 6);
    cairo_line_to(cr, cx, cy - r + 6);
    cairo_close_path(cr);
    c.setColor(kWhite);
    cairo_fill_preserve(cr);
    c.setColor(kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Three lanes of snow with pies sliding towards a chequered finish line.
void race(Canvas& c, double x, double y, double w, double h) {
    cairo_t* cr = c.cr();
    c.roundedRect(x, y, w, h, 6);
    c.setColor(Rgb::hex(0xe8f0f8));
    cairo_fill(cr);
    const double finish = x + w * 0.82, cell = h / 6;
    for (int i = 0; i < 6; ++i) {
        // Each row paints one half-cell block, and i % 2 shifts it sideways; the snow left bare
        // forms the light squares. With h = 60 the blocks are 5 px wide and 10 px high.
        cairo_rectangle(cr, finish + (i % 2) * cell / 2, y + i * cell, cell / 2, cell);
        c.setColor(kInk);
        cairo_fill(cr);
    }
    // Both tables are shares of the panel, one pair per lane. Each share in ahead stays below the
    // finish line's 0.82.
    const double lanes[] = {0.22, 0.5, 0.78}, ahead[] = {0.5, 0.7, 0.35};
    for (int i = 0; i < 3; ++i) {
        const double py = y + h * lanes[i], px = x + w * ahead[i];
        for (int k = 1; k <= 3; ++k) {
            c.setColor(Rgb::hex(0x8aa0b8), 0.7);
            // The speed marks start 17, 24 and 31 px left of the pie's centre, trailing behind as
            // it moves right.
            cairo_rectangle(cr, px - 10 - k * 7, py - 1, 4, 2);
            cairo_fill(cr);
        }
        drawChocoPie(c, px, py, h * 0.13);
    }
}

}  // namespace

void drawReinforceIcon(Canvas& c, const AssetEntry& e) {
    const double w = c.width(), h = c.height();
    // Attack, morale, speed, double coins, choco luck, stone luck.
    const uint32_t fills[] = {0x9a2a2a, 0x2a7a3a, 0x2a5a9a, 0x9a7a1a, 0x6a3a1a, 0x4a4a7a};
    // An index outside 0 to 5 takes the nearest end instead of reading past the six-entry tables
    // here and below.
    const int i = std::clamp(e.index, 0, 5);
    plate(c, 1, 1, w - 2, h - 2, Rgb::hex(fills[i]));
    const double cx = w / 2, cy = h * 0.47, r = std::min(w, h) * 0.3;
    const char* glyphs[] = {"target", "note", "boot", "coin", "choco", "stone"};
    drawGlyph(c, glyphs[i], cx, cy, r);
    // A corner badge says which way the option moves its number.
    const double bx = w * 0.76, by = h * 0.76, br = std::min(w, h) * 0.15;
    if (i == 0 || i == 1 || i == 2) arrowUp(c, bx, by, br, Rgb::hex(0x7aff7a));
    if (i == 4 || i == 5) drawGlyph(c, "star", bx, by, br * 1.2);
    if (i == 3) {
        c.circle(bx, by, br * 1.25, Rgb::hex(0x1d1d22), Rgb::hex(0xffe060), 2);
        // A square frame whose radius is half its side is a circle, so the caption is checked
        // against the round badge. With br = 15 the frame is 36 px wide with radius 18, inside the
        // disc of radius 18.75.
        c.setTextFrame(bx - br * 1.2, by - br * 1.2, br * 2.4, br * 2.4, br * 1.2);
        c.text("x2", bx - br, by - br * 0.8, br * 2, br * 1.6, br * 1.4, Rgb::hex(0xffe060));
        // The frame stays in force until cleared, and later captions would be measured against
        // this badge.
        c.clearTextFrame();
    }
}

void drawMiniGameCard(Canvas& c, const AssetEntry& e) {
    const double w = c.width(), h = c.height();
    const uint32_t fills[] = {0x6a3a2a, 0x2a5a3a, 0x2a5a6a, 0x4a2a6a};
    // Index 1 gives the wheel, 2 the race, 3 the box and 4 the star; values outside that range
    // take the nearest of these.
    const int i = std::clamp(e.index - 1, 0, 3);  // the boxes are numbered from 1
    plate(c, 0, 0, w, h, Rgb::hex(fills[i]));
    // The button covers the lower part of the box (from 15 below its centre); the game sits above.
    const double top = 8, bottom = h / 2 + 10, cx = w / 2, cy = (top + bottom) / 2, r = (bottom - top) / 2;
    // The 3 px shift and the smaller radius make room for the pointer: its base comes to top + 1
    // and the rim to bottom - 1.
    if (i == 0) wheel(c, cx, cy + 3, r - 4);
    if (i == 1) race(c, w * 0.1, top + 2, w * 0.8, bottom - top - 4);
    if (i == 2) drawGlyph(c, "box", cx, cy, r * 0.85);
    if (i == 3) drawGlyph(c, "star", cx, cy, r * 0.9);
}

void drawPlayerPie(Canvas& c, const AssetEntry&) {
    const double w = c.width(), h = c.height();
    // The pie as large as the others (they collide by picture size), inside a bright ring.
    drawChocoPie(c, w / 2, h / 2, std::min(w, h) * 0.46);
    // The ring is 3 px wide and centred on its path, so an inset of 1.5 lets it touch the
    // picture's edge without being cut.
    c.ellipse(w / 2, h / 2, w / 2 - 1.5, h / 2 - 1.5);
    c.setColor(Rgb::hex(0x40ff60));
    cairo_set_line_width(c.cr(), 3);
    cairo_stroke(c.cr());
}

void drawPlayerMark(Canvas& c, const AssetEntry&) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    // The triangle points down; its 2 px inset leaves room for the outline's outer half.
    cairo_move_to(cr, 2, 2);
    cairo_line_to(cr, w - 2, 2);
    cairo_line_to(cr, w / 2, h - 2);
    cairo_close_path(cr);
    c.setColor(Rgb::hex(0x40ff60));
    cairo_fill_preserve(cr);
    c.setColor(kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawTimePlate(Canvas& c, const AssetEntry&) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    // The 1 px inset keeps a clear border around the plate, and the 2 px outline lies inside the
    // box given here.
    c.fillRounded(1, 1, w - 2, h - 2, h * 0.35, Rgb::hex(0x3a2424), Rgb::hex(0x1e1212), Rgb::hex(0xd07030), 2);
    // A faint clock face behind the digits.
    const double r = h * 0.36;
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
    c.setColor(Rgb::hex(0xd07030), 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}
