/*
 * Draws small vector icons onto a cairo-backed canvas, each picked by a text key and placed by a
 * centre and a radius. Nearly all coordinates are multiples of the radius with y growing downward,
 * so one recipe serves any size. A branch either hands the work to a ready-made figure or builds a
 * cairo path, fills it and strokes it, with two local helpers for the common cases. Parts are
 * painted back to front, so the order of calls decides what covers what. Colour, line width and
 * current path live in the shared cairo context and carry over from one step to the next.
 */
#include "Glyphs.h"

#include <algorithm>
#include <cmath>

#include "Figures.h"

namespace {

// Shared outline colour; many icons use it, so a change here shows across the set, though some
// shapes such as the igloo and the medal disc pass their own outline colour.
const Rgb kInk = Rgb::hex(0x1d1d22);
const Rgb kWhite = Rgb::hex(0xffffff);

// Strokes one straight segment. The closing cairo_stroke empties the path, but the move at the
// start does not, so a path left unpainted by the caller would be stroked along with it. The width
// and colour set here stay on the context afterwards.
void line(Canvas& c, double x0, double y0, double x1, double y1, double w, Rgb col) {
    cairo_move_to(c.cr(), x0, y0);
    cairo_line_to(c.cr(), x1, y1);
    cairo_set_line_width(c.cr(), w);
    c.setColor(col);
    cairo_stroke(c.cr());
}

// Fills the current path, then outlines it in ink.
void fillAndOutline(Canvas& c, Rgb fill, double width) {
    c.setColor(fill);
    // The preserving fill keeps the path so that the stroke below can reuse it; a plain cairo_fill
    // would empty it and no outline would appear. The stroke is centred on the edge, so half of
    // its width covers the fill.
    cairo_fill_preserve(c.cr());
    c.setColor(kInk);
    cairo_set_line_width(c.cr(), width);
    cairo_stroke(c.cr());
}

}  // namespace

// Compares the key with each known name in turn and runs the first branch that matches. An unknown
// or empty key falls through all of them, draws nothing and reports nothing. The radius is
// expected to be positive, and callers should not count on their colour or line width surviving
// the call.
void drawGlyph(Canvas& c, const std::string& g, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    if (g == "coin") {
        drawCoin(c, cx, cy, r);
    } else if (g == "choco") {
        drawChocoPie(c, cx, cy, r);
    } else if (g == "stone") {
        drawStone(c, cx, cy, r);
    } else if (g == "clock") {
        // The lower limit of 1.0 keeps outlines visible on tiny icons: a radius of 5 would give
        // 0.71 and is raised to 1.0, while a radius of 21 gives 3.0.
        c.circle(cx, cy, r, kWhite, kInk, std::max(1.0, r / 7));
        // The long hand points straight up and the short one to the right, which reads as three
        // o'clock.
        line(c, cx, cy, cx, cy - r * 0.65, std::max(1.0, r / 8), kInk);
        line(c, cx, cy, cx + r * 0.45, cy, std::max(1.0, r / 8), kInk);
    } else if (g == "heal" || g == "cross") {
        c.circle(cx, cy, r, kWhite, Rgb::hex(0xb01818), std::max(1.0, r / 8));
        line(c, cx, cy - r * 0.55, cx, cy + r * 0.55, r * 0.35, Rgb::hex(0xd42a2a));
        line(c, cx - r * 0.55, cy, cx + r * 0.55, cy, r * 0.35, Rgb::hex(0xd42a2a));
    } else if (g == "angry") {
        c.circle(cx, cy, r, Rgb::hex(0xff5a3a), kInk, std::max(1.0, r / 8));
        // The outer end of each brow is higher than the inner one (0.45 against 0.2 of the radius
        // above the centre), and that slant makes the frown.
        line(c, cx - r * 0.55, cy - r * 0.45, cx - r * 0.1, cy - r * 0.2, r * 0.14, kInk);
        line(c, cx + r * 0.55, cy - r * 0.45, cx + r * 0.1, cy - r * 0.2, r * 0.14, kInk);
        line(c, cx - r * 0.35, cy + r * 0.45, cx + r * 0.35, cy + r * 0.45, r * 0.14, kInk);
    } else if (g == "star") {
        drawStar(c, cx, cy, r, r * 0.45, 5, Rgb::hex(0xffd23a), Rgb::hex(0x9a6a0a));
    } else if (g == "x") {
        c.circle(cx, cy, r, Rgb::hex(0xc83232), kInk, std::max(1.0, r / 8));
        line(c, cx - r * 0.4, cy - r * 0.4, cx + r * 0.4, cy + r * 0.4, r * 0.22, kWhite);
        line(c, cx + r * 0.4, cy - r * 0.4, cx - r * 0.4, cy + r * 0.4, r * 0.22, kWhite);
    } else if (g == "next" || g == "prev") {
        // The sign mirrors one triangle for both directions: with 1 the tip lies 0.7 radius to the
        // right of the centre, with -1 the same distance to the left.
        double d = g == "next" ? 1 : -1;
        cairo_move_to(cr, cx - d * r * 0.5, cy - r * 0.7);
        cairo_line_to(cr, cx + d * r * 0.7, cy);
        cairo_line_to(cr, cx - d * r * 0.5, cy + r * 0.7);
        cairo_close_path(cr);
        c.setColor(Rgb::hex(0xffe9a8));
        cairo_fill_preserve(cr);
        c.setColor(kInk);
        cairo_set_line_width(cr, std::max(1.0, r / 9));
        cairo_stroke(cr);
    } else if (g == "hammer") {
        // A claw hammer: the steel head crosses the wooden handle.
        line(c, cx - r * 0.5, cy + r * 0.85, cx + r * 0.22, cy - r * 0.45, r * 0.24, kInk);
        // Same segment as the ink stroke before it but narrower, 0.16 against 0.24 of the radius,
        // which leaves an ink rim of 0.04 on each long side. Swapping the two strokes would hide
        // the wood.
        line(c, cx - r * 0.5, cy + r * 0.85, cx + r * 0.22, cy - r * 0.45, r * 0.16, Rgb::hex(0xa8703a));
        cairo_save(cr);
        cairo_translate(cr, cx + r * 0.25, cy - r * 0.5);
        // The handle runs 0.72 across and 1.3 up, so this angle, about 29 degrees, turns the
        // head's own vertical axis onto the handle and the head sits square across it. If the
        // handle's end points change, these two numbers must follow.
        cairo_rotate(cr, std::atan2(0.72, 1.3));
        // From here the head is described in units of the radius. A radius of zero would make the
        // matrix non-invertible and put the cairo context into an error state, which stops later
        // drawing too.
        cairo_scale(cr, r, r);
        cairo_move_to(cr, 0.62, -0.22);
        cairo_line_to(cr, 0.62, 0.22);
        cairo_line_to(cr, 0.22, 0.22);
        cairo_line_to(cr, 0.16, 0.14);
        cairo_line_to(cr, -0.2, 0.14);
        cairo_curve_to(cr, -0.45, 0.14, -0.62, 0.3, -0.72, 0.45);
        cairo_curve_to(cr, -0.7, 0.1, -0.5, -0.14, -0.2, -0.16);
        cairo_line_to(cr, 0.16, -0.16);
        cairo_line_to(cr, 0.22, -0.22);
        cairo_close_path(cr);
        // Cairo keeps path points already transformed, so the head stays in place after the
        // restore. Restoring before the outline matters because the pen width is scaled too: with
        // a radius of 20, a width of 2 would come out as 40.
        cairo_restore(cr);
        fillAndOutline(c, Rgb::hex(0xa8b2bc), std::max(1.0, r / 10));
        line(c, cx + r * 0.55, cy - r * 0.62, cx + r * 0.68, cy - r * 0.4, r * 0.06, kWhite);
    } else if (g == "snow") {
        for (int i = 0; i < 3; ++i) {
            // Three full diameters at 0, 60 and 120 degrees give the six arms of the flake.
            double a = i * M_PI / 3;
            line(c, cx - std::cos(a) * r, cy - std::sin(a) * r, cx + std::cos(a) * r, cy + std::sin(a) * r, r / 6,
                 Rgb::hex(0xdff2ff));
        }
    } else if (g == "tower") {
        c.roundedRect(cx - r * 0.4, cy - r * 0.8, r * 0.8, r * 1.6, r * 0.1);
        c.setColor(Rgb::hex(0x7a6a5a));
        cairo_fill(cr);
        line(c, cx, cy - r * 0.3, cx + r * 0.9, cy - r * 0.3, r * 0.22, kInk);
    } else if (g == "sound" || g == "mute") {
        cairo_move_to(cr, cx - r * 0.7, cy - r * 0.3);
        cairo_line_to(cr, cx - r * 0.3, cy - r * 0.3);
        cairo_line_to(cr, cx + r * 0.2, cy - r * 0.75);
        cairo_line_to(cr, cx + r * 0.2, cy + r * 0.75);
        cairo_line_to(cr, cx - r * 0.3, cy + r * 0.3);
        cairo_line_to(cr, cx - r * 0.7, cy + r * 0.3);
        cairo_close_path(cr);
        c.setColor(kWhite);
        cairo_fill(cr);
        // The speaker body is common to both names; only the last stroke differs, a red slash
        // across the whole icon for mute or a short upright bar in front of the cone for sound.
        if (g == "mute")
            line(c, cx - r * 0.8, cy + r * 0.8, cx + r * 0.8, cy - r * 0.8, r * 0.16, Rgb::hex(0xff4040));
        else
            line(c, cx + r * 0.45, cy - r * 0.35, cx + r * 0.45, cy + r * 0.35, r * 0.12, kWhite);
    } else if (g == "lock") {
        c.roundedRect(cx - r * 0.55, cy - r * 0.1, r * 1.1, r * 0.9, r * 0.15);
        c.setColor(Rgb::hex(0xe0b030));
        cairo_fill(cr);
        // An arc is joined by a straight line to the current point if there is one; starting a new
        // sub-path rules that out.
        cairo_new_sub_path(cr);
        // With y pointing down, the sweep from pi to 2 pi passes over the top, so this is the
        // upper half circle. Its ends lie at the top edge of the body, 0.1 radius above the
        // centre.
        cairo_arc(cr, cx, cy - r * 0.1, r * 0.38, M_PI, 2 * M_PI);
        cairo_set_line_width(cr, r * 0.16);
        c.setColor(Rgb::hex(0x9aa3ad));
        cairo_stroke(cr);
    } else if (g == "shovel") {
        line(c, cx - r * 0.6, cy - r * 0.8, cx + r * 0.25, cy + r * 0.25, r * 0.16, Rgb::hex(0x8a5a2b));
        cairo_save(cr);
        cairo_translate(cr, cx + r * 0.35, cy + r * 0.35);
        cairo_rotate(cr, M_PI / 4);
        c.roundedRect(-r * 0.3, -r * 0.1, r * 0.6, r * 0.75, r * 0.2);
        c.setColor(Rgb::hex(0xb8c0c8));
        cairo_fill_preserve(cr);
        c.setColor(kInk);
        // A rotation and a shift do not scale the pen, so unlike the hammer head this outline can
        // be stroked before the restore.
        cairo_set_line_width(cr, std::max(1.0, r / 12));
        cairo_stroke(cr);
        cairo_restore(cr);
    } else if (g == "boot") {
        cairo_move_to(cr, cx - r * 0.4, cy - r * 0.8);
        cairo_line_to(cr, cx + r * 0.15, cy - r * 0.8);
        cairo_line_to(cr, cx + r * 0.15, cy + r * 0.1);
        cairo_line_to(cr, cx + r * 0.8, cy + r * 0.3);
        cairo_line_to(cr, cx + r * 0.8, cy + r * 0.7);
        cairo_line_to(cr, cx - r * 0.4, cy + r * 0.7);
        cairo_close_path(cr);
        c.setColor(Rgb::hex(0x5a3a22));
        cairo_fill_preserve(cr);
        c.setColor(kInk);
        cairo_set_line_width(cr, std::max(1.0, r / 12));
        cairo_stroke(cr);
    } else if (g == "flame") {
        drawBurst(c, cx, cy + r * 0.2, r * 0.9, 0.1, Rgb::hex(0xffd040), Rgb::hex(0xff4010));
        // Painted after the burst and centred 0.2 radius higher, so the burst shows mostly around
        // and below it.
        drawStar(c, cx, cy, r * 0.8, r * 0.35, 7, Rgb::hex(0xffa020), Rgb::hex(0xc03000));
    } else if (g == "shield") {
        cairo_move_to(cr, cx, cy - r * 0.85);
        cairo_line_to(cr, cx + r * 0.75, cy - r * 0.55);
        cairo_curve_to(cr, cx + r * 0.75, cy + r * 0.3, cx + r * 0.3, cy + r * 0.7, cx, cy + r * 0.9);
        // Mirror image of the curve above, with its control points in reverse order because it
        // runs from the bottom tip back up. Both curves must change together to keep the shield
        // symmetrical.
        cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.7, cx - r * 0.75, cy + r * 0.3, cx - r * 0.75, cy - r * 0.55);
        cairo_close_path(cr);
        c.setColor(Rgb::hex(0x5a7a9a));
        cairo_fill_preserve(cr);
        c.setColor(kInk);
        cairo_set_line_width(cr, std::max(1.0, r / 10));
        cairo_stroke(cr);
        drawStar(c, cx, cy, r * 0.35, r * 0.15, 5, Rgb::hex(0xffd23a), kInk);
    } else if (g == "note") {
        c.circle(cx - r * 0.35, cy + r * 0.5, r * 0.25, kWhite, kInk, std::max(0.8, r / 14));
        c.circle(cx + r * 0.45, cy + r * 0.35, r * 0.25, kWhite, kInk, std::max(0.8, r / 14));
        // The stems run just inside the right edge of their heads: the left head ends at -0.35 +
        // 0.25 = -0.10 and its stem is at -0.12, the right head ends at 0.70 with its stem at
        // 0.68.
        line(c, cx - r * 0.12, cy + r * 0.5, cx - r * 0.12, cy - r * 0.7, r * 0.12, kWhite);
        line(c, cx + r * 0.68, cy + r * 0.35, cx + r * 0.68, cy - r * 0.85, r * 0.12, kWhite);
        // The beam runs between the upper ends of the two stems, so its end points must stay equal
        // to theirs.
        line(c, cx - r * 0.12, cy - r * 0.7, cx + r * 0.68, cy - r * 0.85, r * 0.2, kWhite);
    } else if (g == "light") {
        c.circle(cx, cy - r * 0.15, r * 0.55, Rgb::hex(0xfff4a0), kInk, std::max(1.0, r / 12));
        c.roundedRect(cx - r * 0.25, cy + r * 0.4, r * 0.5, r * 0.4, r * 0.08);
        c.setColor(Rgb::hex(0x9aa3ad));
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i) {
            // Five rays at -180, -135, -90, -45 and 0 degrees cover the upper half and leave the
            // side with the socket free. They start at 0.7 radius from the bulb's centre, clear of
            // the bulb itself at 0.55.
            double a = -M_PI + i * M_PI / 4;
            line(c, cx + std::cos(a) * r * 0.7, cy - r * 0.15 + std::sin(a) * r * 0.7, cx + std::cos(a) * r * 0.95,
                 cy - r * 0.15 + std::sin(a) * r * 0.95, r * 0.08, Rgb::hex(0xfff4a0));
        }
    } else if (g == "book") {
        c.roundedRect(cx - r * 0.75, cy - r * 0.6, r * 1.5, r * 1.2, r * 0.08);
        c.setColor(Rgb::hex(0x3a5a9a));
        cairo_fill_preserve(cr);
        c.setColor(kInk);
        cairo_set_line_width(cr, std::max(1.0, r / 12));
        cairo_stroke(cr);
        line(c, cx, cy - r * 0.6, cx, cy + r * 0.6, r * 0.08, kWhite);
        for (int i = 0; i < 3; ++i) {
            // Rows of print lie at -0.3, 0 and 0.3 of the radius; the next call mirrors each row
            // onto the right page across the spine.
            line(c, cx - r * 0.6, cy - r * 0.3 + i * r * 0.3, cx - r * 0.15, cy - r * 0.3 + i * r * 0.3, r * 0.06, kWhite);
            line(c, cx + r * 0.15, cy - r * 0.3 + i * r * 0.3, cx + r * 0.6, cy - r * 0.3 + i * r * 0.3, r * 0.06, kWhite);
        }
    } else if (g == "eye") {
        c.ellipse(cx, cy, r * 0.85, r * 0.45);
        c.setColor(kWhite);
        cairo_fill_preserve(cr);
        c.setColor(kInk);
        cairo_set_line_width(cr, std::max(1.0, r / 10));
        cairo_stroke(cr);
        c.circle(cx, cy, r * 0.3, Rgb::hex(0x3a7a3a), kInk, 0);
        c.circle(cx, cy, r * 0.12, kInk, kInk, 0);
    } else if (g == "fish") {
        c.ellipse(cx - r * 0.1, cy, r * 0.6, r * 0.32);
        c.setColor(Rgb::hex(0x7ab0d8));
        cairo_fill_preserve(cr);
        c.setColor(kInk);
        cairo_set_line_width(cr, std::max(1.0, r / 12));
        cairo_stroke(cr);
        // The tail's tip starts at 0.45, inside the body, whose right end is at -0.1 + 0.6 = 0.5,
        // so no gap shows between them.
        cairo_move_to(cr, cx + r * 0.45, cy);
        cairo_line_to(cr, cx + r * 0.85, cy - r * 0.35);
        cairo_line_to(cr, cx + r * 0.85, cy + r * 0.35);
        cairo_close_path(cr);
        c.setColor(Rgb::hex(0x5a90b8));
        cairo_fill(cr);
        c.circle(cx - r * 0.4, cy - r * 0.05, r * 0.07, kInk, kInk, 0);
    } else if (g == "mail") {
        c.roundedRect(cx - r * 0.8, cy - r * 0.5, r * 1.6, r * 1.0, r * 0.08);
        c.setColor(Rgb::hex(0xf4ecd8));
        cairo_fill_preserve(cr);
        c.setColor(kInk);
        cairo_set_line_width(cr, std::max(1.0, r / 12));
        cairo_stroke(cr);
        // The flap is an open path with no colour or width of its own: it uses the ink and pen
        // left by the envelope's outline, so a call that changes either must not be put in
        // between.
        cairo_move_to(cr, cx - r * 0.8, cy - r * 0.5);
        cairo_line_to(cr, cx, cy + r * 0.1);
        cairo_line_to(cr, cx + r * 0.8, cy - r * 0.5);
        cairo_stroke(cr);
    } else if (g == "igloo") {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy + r * 0.5, r * 0.85, M_PI, 2 * M_PI);
        // Closing the half circle draws the straight floor line, which the outline needs; a fill
        // alone would close the shape by itself.
        cairo_close_path(cr);
        c.setColor(Rgb::hex(0xeef6ff));
        cairo_fill_preserve(cr);
        c.setColor(Rgb::hex(0x6a80a0));
        cairo_set_line_width(cr, std::max(1.0, r / 12));
        cairo_stroke(cr);
        line(c, cx - r * 0.8, cy + r * 0.1, cx + r * 0.8, cy + r * 0.1, r * 0.05, Rgb::hex(0x6a80a0));
        cairo_new_sub_path(cr);
        // The doorway shares the dome's centre, so both stand on the same floor line. It is filled
        // without an explicit close because cairo closes open sub-paths when filling.
        cairo_arc(cr, cx, cy + r * 0.5, r * 0.3, M_PI, 2 * M_PI);
        c.setColor(Rgb::hex(0x2a3a5a));
        cairo_fill(cr);
    } else if (g == "sled") {
        c.roundedRect(cx - r * 0.75, cy - r * 0.25, r * 1.5, r * 0.35, r * 0.08);
        c.setColor(Rgb::hex(0xc03030));
        cairo_fill(cr);
        line(c, cx - r * 0.85, cy + r * 0.45, cx + r * 0.7, cy + r * 0.45, r * 0.1, kInk);
        line(c, cx + r * 0.7, cy + r * 0.45, cx + r * 0.9, cy + r * 0.25, r * 0.1, kInk);
        line(c, cx - r * 0.45, cy + r * 0.1, cx - r * 0.45, cy + r * 0.45, r * 0.08, kInk);
        line(c, cx + r * 0.35, cy + r * 0.1, cx + r * 0.35, cy + r * 0.45, r * 0.08, kInk);
    } else if (g == "pot") {
        c.roundedRect(cx - r * 0.7, cy - r * 0.3, r * 1.4, r * 0.95, r * 0.2);
        c.setColor(Rgb::hex(0x5a5a62));
        cairo_fill_preserve(cr);
        c.setColor(kInk);
        cairo_set_line_width(cr, std::max(1.0, r / 12));
        cairo_stroke(cr);
        // The three lumps sit 0.35 radius apart with a diameter of 0.44, so each overlaps the one
        // before. They come after the pot and reach down to -0.18, below its top edge at -0.3, so
        // they appear in front of the rim.
        for (int i = 0; i < 3; ++i) c.circle(cx - r * 0.35 + i * r * 0.35, cy - r * 0.4, r * 0.22, Rgb::hex(0xc8a060), kInk, r / 16);
    } else if (g == "log") {
        c.roundedRect(cx - r * 0.8, cy - r * 0.3, r * 1.5, r * 0.6, r * 0.3);
        c.setColor(Rgb::hex(0x8a5a2b));
        cairo_fill(cr);
        // The cut end is as tall as the log (radius 0.3 against a height of 0.6) and lies over its
        // right end, reaching from 0.3 to 0.9.
        c.circle(cx + r * 0.6, cy, r * 0.3, Rgb::hex(0xd8b078), kInk, r / 14);
    } else if (g == "heart") {
        cairo_move_to(cr, cx, cy + r * 0.8);
        cairo_curve_to(cr, cx - r * 1.2, cy - r * 0.1, cx - r * 0.5, cy - r * 1.0, cx, cy - r * 0.35);
        // Mirrors the left lobe about the centre line: the first curve climbs from the bottom tip
        // to the notch, and this one returns to the tip and closes the outline.
        cairo_curve_to(cr, cx + r * 0.5, cy - r * 1.0, cx + r * 1.2, cy - r * 0.1, cx, cy + r * 0.8);
        c.setColor(Rgb::hex(0xe03050));
        cairo_fill_preserve(cr);
        c.setColor(kInk);
        cairo_set_line_width(cr, std::max(1.0, r / 12));
        cairo_stroke(cr);
    } else if (g == "wall") {
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // Bricks 0.5 wide at a pitch of 0.57 leave joints of 0.07, and rows 0.35 high at a
                // pitch of 0.4 leave 0.05. Just the middle row is odd and shifts right by 0.2; its
                // last brick runs from -0.85 + 1.14 + 0.2 = 0.49 to 0.99, still within the radius.
                c.roundedRect(cx - r * 0.85 + col * r * 0.57 + (row % 2) * r * 0.2, cy - r * 0.6 + row * r * 0.4, r * 0.5,
                              r * 0.35, r * 0.05);
                c.setColor(Rgb::hex(0xa06040));
                cairo_fill(cr);
            }
    } else if (g == "box") {
        c.roundedRect(cx - r * 0.8, cy - r * 0.5, r * 1.6, r * 1.2, r * 0.12);
        c.setColor(Rgb::hex(0xb0782a));
        cairo_fill_preserve(cr);
        c.setColor(kInk);
        cairo_set_line_width(cr, std::max(1.0, r / 10));
        cairo_stroke(cr);
        // The ribbon comes after the outline and therefore crosses it at the edges of the box.
        line(c, cx, cy - r * 0.5, cx, cy + r * 0.7, r * 0.25, Rgb::hex(0xe03030));
        line(c, cx - r * 0.8, cy, cx + r * 0.8, cy, r * 0.25, Rgb::hex(0xe03030));
    } else if (g == "floppy") {
        // A save disk: body, metal shutter, paper label.
        cairo_move_to(cr, cx - r * 0.75, cy - r * 0.75);
        cairo_line_to(cr, cx + r * 0.5, cy - r * 0.75);
        cairo_line_to(cr, cx + r * 0.75, cy - r * 0.5);
        cairo_line_to(cr, cx + r * 0.75, cy + r * 0.75);
        cairo_line_to(cr, cx - r * 0.75, cy + r * 0.75);
        cairo_close_path(cr);
        fillAndOutline(c, Rgb::hex(0x2a4a8a), std::max(1.0, r / 10));
        c.roundedRect(cx - r * 0.4, cy - r * 0.75, r * 0.75, r * 0.5, r * 0.04);
        fillAndOutline(c, Rgb::hex(0xb8c0c8), std::max(0.8, r / 16));
        // The slot is painted in the body colour so that it looks like an opening in the shutter;
        // keep the two colours equal.
        cairo_rectangle(cr, cx + r * 0.12, cy - r * 0.68, r * 0.14, r * 0.36);
        c.setColor(Rgb::hex(0x2a4a8a));
        cairo_fill(cr);
        c.roundedRect(cx - r * 0.55, cy + r * 0.05, r * 1.1, r * 0.62, r * 0.05);
        fillAndOutline(c, Rgb::hex(0xf4f0e4), std::max(0.8, r / 16));
        for (int i = 0; i < 2; ++i)
            line(c, cx - r * 0.4, cy + r * (0.25 + 0.2 * i), cx + r * 0.4, cy + r * (0.25 + 0.2 * i), r * 0.05,
                 Rgb::hex(0x8a9aa8));
    } else if (g == "check") {
        c.circle(cx, cy, r, Rgb::hex(0x3aa040), kInk, std::max(1.0, r / 8));
        // Both arms belong to one path, so cairo joins them at the elbow. Two separate segments
        // with this thick pen would leave a notch there.
        cairo_move_to(cr, cx - r * 0.5, cy);
        cairo_line_to(cr, cx - r * 0.12, cy + r * 0.4);
        cairo_line_to(cr, cx + r * 0.55, cy - r * 0.45);
        cairo_set_line_width(cr, r * 0.24);
        c.setColor(kWhite);
        cairo_stroke(cr);
    } else if (g == "up") {
        cairo_move_to(cr, cx, cy - r * 0.85);
        cairo_line_to(cr, cx + r * 0.75, cy);
        cairo_line_to(cr, cx + r * 0.3, cy);
        cairo_line_to(cr, cx + r * 0.3, cy + r * 0.8);
        cairo_line_to(cr, cx - r * 0.3, cy + r * 0.8);
        cairo_line_to(cr, cx - r * 0.3, cy);
        cairo_line_to(cr, cx - r * 0.75, cy);
        cairo_close_path(cr);
        fillAndOutline(c, Rgb::hex(0x60e060), std::max(1.0, r / 9));
    } else if (g == "target") {
        const uint32_t rings[] = {0xd83030, 0xffffff, 0xd83030, 0xffffff};
        // Discs are painted from large to small, with radii 0.9, 0.68, 0.46 and 0.24, and each
        // leaves a band of the previous one visible. In the opposite order the largest would hide
        // the rest. The outermost disc alone gets an outline width.
        for (int i = 0; i < 4; ++i) c.circle(cx, cy, r * (0.9 - 0.22 * i), Rgb::hex(rings[i]), kInk, i == 0 ? r / 10 : 0);
        c.circle(cx, cy, r * 0.14, Rgb::hex(0xd83030), kInk, 0);
        // The four cross-hair strokes stop at 0.45 radius from the centre, so the middle of the
        // target stays uncovered.
        line(c, cx - r, cy, cx - r * 0.45, cy, r * 0.08, kInk);
        line(c, cx + r * 0.45, cy, cx + r, cy, r * 0.08, kInk);
        line(c, cx, cy - r, cx, cy - r * 0.45, r * 0.08, kInk);
        line(c, cx, cy + r * 0.45, cx, cy + r, r * 0.08, kInk);
    } else if (g == "camo") {
        // A helmet in camouflage colours with a leafy twig.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy + r * 0.3, r * 0.75, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillAndOutline(c, Rgb::hex(0x5a7a3a), std::max(1.0, r / 10));
        cairo_save(cr);
        cairo_new_sub_path(cr);
        // The clip shape is a little smaller than the helmet, 0.72 against 0.75, so the patches
        // stay inside the dome and leave most of its outline visible.
        cairo_arc(cr, cx, cy + r * 0.3, r * 0.72, M_PI, 2 * M_PI);
        // Clipping uses up the path and can only narrow the drawing area, so the save before it is
        // what allows it to be undone.
        cairo_clip(cr);
        const double blobs[][3] = {{-0.4, 0.05, 0.2}, {0.1, -0.2, 0.22}, {0.45, 0.1, 0.18}, {-0.05, 0.2, 0.15}};
        for (int i = 0; i < 4; ++i) {
            // Table entries are x, y and size in units of the radius, stretched 1.4 times
            // sideways: the first patch is centred at -0.4, 0.05 with half-axes 0.28 and 0.2.
            c.ellipse(cx + blobs[i][0] * r, cy + blobs[i][1] * r, blobs[i][2] * r * 1.4, blobs[i][2] * r);
            c.setColor(Rgb::hex(i % 2 ? 0x3a4a22 : 0x8a7a4a));
            cairo_fill(cr);
        }
        // Lifts the clip. Without this the brim and the twig below, and later drawing on the same
        // canvas, would be cut to the dome.
        cairo_restore(cr);
        // The brim spans 0.25 to 0.45 and so covers the flat base of the dome at 0.3.
        c.roundedRect(cx - r * 0.95, cy + r * 0.25, r * 1.9, r * 0.2, r * 0.08);
        fillAndOutline(c, Rgb::hex(0x4a6a2a), std::max(1.0, r / 12));
        for (int i = 0; i < 3; ++i) {
            c.ellipse(cx - r * 0.45 + i * r * 0.2, cy - r * 0.55 - i * r * 0.1, r * 0.14, r * 0.07);
            c.setColor(Rgb::hex(0x3a8a2a));
            cairo_fill(cr);
        }
    } else if (g == "dumbbell") {
        line(c, cx - r * 0.8, cy, cx + r * 0.8, cy, r * 0.14, Rgb::hex(0x8a949e));
        for (int side = -1; side <= 1; side += 2)
            for (int k = 0; k < 2; ++k) {
                // The inner plate is at 0.45 and 1.2 high, the outer one at 0.65 and 0.9 high. The
                // height is twice the upward offset in both cases (0.6 and 0.45), which keeps the
                // plates centred on the bar.
                double x = cx + side * r * (0.45 + 0.2 * k);
                c.roundedRect(x - r * 0.09, cy - r * (0.6 - 0.15 * k), r * 0.18, r * (1.2 - 0.3 * k), r * 0.05);
                fillAndOutline(c, Rgb::hex(0x3a3a44), std::max(1.0, r / 14));
            }
    } else if (g == "potato") {
        c.ellipse(cx - r * 0.1, cy + r * 0.1, r * 0.7, r * 0.5);
        fillAndOutline(c, Rgb::hex(0xc89a5a), std::max(1.0, r / 12));
        // The spots step right from -0.45 to 0.39 and alternate between -0.05 and 0.25 in height,
        // so they look scattered without any randomness.
        for (int i = 0; i < 4; ++i) c.circle(cx - r * 0.45 + i * r * 0.28, cy + r * (i % 2 ? 0.25 : -0.05), r * 0.05, Rgb::hex(0x7a5a2a), kInk, 0);
        // The peel curling off under a little knife.
        cairo_move_to(cr, cx + r * 0.5, cy - r * 0.15);
        cairo_curve_to(cr, cx + r * 0.9, cy - r * 0.1, cx + r * 0.9, cy + r * 0.5, cx + r * 0.6, cy + r * 0.7);
        cairo_set_line_width(cr, r * 0.1);
        c.setColor(Rgb::hex(0x9a6a32));
        cairo_stroke(cr);
        line(c, cx + r * 0.3, cy - r * 0.3, cx + r * 0.85, cy - r * 0.8, r * 0.12, Rgb::hex(0xc8d0d8));
        // The knife's handle begins slightly before the blade's end, 0.82 against 0.85, so the two
        // overlap.
        line(c, cx + r * 0.82, cy - r * 0.77, cx + r * 0.95, cy - r * 0.92, r * 0.16, Rgb::hex(0x6a4020));
    } else if (g == "shirt") {
        // The washing line goes first so that the shirt and the pegs cover it. Its height equals
        // that of the shoulders, 0.7 above the centre.
        line(c, cx - r, cy - r * 0.7, cx + r, cy - r * 0.7, r * 0.05, kInk);
        cairo_move_to(cr, cx - r * 0.3, cy - r * 0.7);
        cairo_line_to(cr, cx - r * 0.8, cy - r * 0.4);
        cairo_line_to(cr, cx - r * 0.6, cy - r * 0.1);
        cairo_line_to(cr, cx - r * 0.4, cy - r * 0.2);
        cairo_line_to(cr, cx - r * 0.4, cy + r * 0.8);
        cairo_line_to(cr, cx + r * 0.4, cy + r * 0.8);
        cairo_line_to(cr, cx + r * 0.4, cy - r * 0.2);
        cairo_line_to(cr, cx + r * 0.6, cy - r * 0.1);
        cairo_line_to(cr, cx + r * 0.8, cy - r * 0.4);
        cairo_line_to(cr, cx + r * 0.3, cy - r * 0.7);
        // The neckline: with its control points at -0.5, the curve dips to -0.55 in the middle,
        // 0.15 below the shoulders.
        cairo_curve_to(cr, cx + r * 0.15, cy - r * 0.5, cx - r * 0.15, cy - r * 0.5, cx - r * 0.3, cy - r * 0.7);
        cairo_close_path(cr);
        fillAndOutline(c, Rgb::hex(0x8ab8e8), std::max(1.0, r / 12));
        for (int side = -1; side <= 1; side += 2) {
            // Pegs reach from -0.85 to -0.55, evenly above and below the line at -0.7, and sit
            // over the two shoulder corners at 0.3 on either side.
            c.roundedRect(cx + side * r * 0.3 - r * 0.06, cy - r * 0.85, r * 0.12, r * 0.3, r * 0.03);
            fillAndOutline(c, Rgb::hex(0xd8a040), std::max(0.8, r / 16));
        }
    } else if (g == "broom") {
        line(c, cx + r * 0.7, cy - r * 0.85, cx - r * 0.1, cy + r * 0.2, r * 0.14, Rgb::hex(0x9a6a32));
        cairo_move_to(cr, cx - r * 0.05, cy + r * 0.05);
        cairo_line_to(cr, cx + r * 0.2, cy + r * 0.3);
        cairo_line_to(cr, cx - r * 0.3, cy + r * 0.95);
        cairo_line_to(cr, cx - r * 0.9, cy + r * 0.45);
        cairo_close_path(cr);
        fillAndOutline(c, Rgb::hex(0xe0c060), std::max(1.0, r / 12));
        // The straws fan out towards the slanted lower edge of the brush: the first ends at -0.45,
        // 0.83 and the third at -0.75, 0.59, both close to the edge from -0.3, 0.95 to -0.9, 0.45.
        // Moving those corners means adjusting the factors here.
        for (int i = 1; i < 4; ++i)
            line(c, cx - r * (0.05 + 0.02 * i), cy + r * (0.1 + 0.06 * i), cx - r * (0.3 + 0.15 * i), cy + r * (0.95 - 0.12 * i),
                 r * 0.04, Rgb::hex(0x9a7a2a));
        for (int i = 0; i < 3; ++i) c.circle(cx - r * (0.5 - 0.35 * i), cy + r * 0.85, r * 0.07, Rgb::hex(0xdff2ff), kInk, 0);
    } else if (g == "ski") {
        for (int side = -1; side <= 1; side += 2) {
            // Each ski is a wide ink stroke with a narrower coloured one on top. Finishing one ski
            // before starting the next lets the blue one cross cleanly over the red one, ink rim
            // included.
            line(c, cx - side * r * 0.75, cy - r * 0.85, cx + side * r * 0.6, cy + r * 0.8, r * 0.2, kInk);
            line(c, cx - side * r * 0.75, cy - r * 0.85, cx + side * r * 0.6, cy + r * 0.8, r * 0.13,
                 Rgb::hex(side < 0 ? 0xd83030 : 0x3070d0));
        }
        for (int side = -1; side <= 1; side += 2) {
            line(c, cx + side * r * 0.35, cy - r * 0.7, cx + side * r * 0.2, cy + r * 0.85, r * 0.06, Rgb::hex(0x9aa3ad));
            c.circle(cx + side * r * 0.21, cy + r * 0.7, r * 0.1, Rgb::hex(0x9aa3ad), kInk, 0);
        }
    } else if (g == "festival") {
        drawBurst(c, cx + r * 0.35, cy - r * 0.35, r * 0.45, 0.3, Rgb::hex(0xfff08a), Rgb::hex(0xff5a8a));
        drawBurst(c, cx - r * 0.45, cy - r * 0.5, r * 0.32, 0.3, Rgb::hex(0xc0f0ff), Rgb::hex(0x3a8ae0));
        cairo_move_to(cr, cx - r * 0.95, cy + r * 0.05);
        cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.35, cx + r * 0.3, cy + r * 0.35, cx + r * 0.95, cy + r * 0.05);
        cairo_set_line_width(cr, r * 0.05);
        c.setColor(kInk);
        cairo_stroke(cr);
        const uint32_t flags[] = {0xe04040, 0xf0c030, 0x40a040, 0x3070d0, 0x9040c0};
        for (int i = 0; i < 5; ++i) {
            // Flag centres fall at 0.1, 0.3, 0.5, 0.7 and 0.9 of the string's length from left to
            // right. That is a pitch of 0.38 radius for flags 0.3 wide, so neighbours do not
            // touch.
            double t = (i + 0.5) / 5.0, x = cx - r * 0.95 + t * r * 1.9;
            // A sine stands in for the sag of the curved string: at the middle it gives 0.05 +
            // 0.22 = 0.27, while the curve itself is at 0.275. If the control points of the string
            // change, the 0.22 must be matched again or the flags will float off it.
            double y = cy + r * 0.05 + std::sin(t * M_PI) * r * 0.22;
            cairo_move_to(cr, x - r * 0.15, y);
            cairo_line_to(cr, x + r * 0.15, y);
            cairo_line_to(cr, x, y + r * 0.4);
            cairo_close_path(cr);
            fillAndOutline(c, Rgb::hex(flags[i]), std::max(0.8, r / 18));
        }
        drawSnowLump(c, cx, cy + r * 0.82, r * 0.9, r * 0.12, 0);
    } else if (g == "medal") {
        for (int side = -1; side <= 1; side += 2) {
            // Each ribbon starts on its own side and ends across the centre line, since the lower
            // corner uses the opposite sign: the left one goes from -0.55..-0.15 at the top to
            // -0.15..0.2 below. The blue one is drawn second and lies over the red.
            cairo_move_to(cr, cx + side * r * 0.55, cy - r * 0.9);
            cairo_line_to(cr, cx + side * r * 0.15, cy - r * 0.9);
            cairo_line_to(cr, cx - side * r * 0.2, cy + r * 0.05);
            cairo_line_to(cr, cx + side * r * 0.15, cy + r * 0.05);
            cairo_close_path(cr);
            fillAndOutline(c, Rgb::hex(side < 0 ? 0xd03030 : 0x3060c0), std::max(0.8, r / 14));
        }
        // The disc's upper edge is at 0.35 - 0.5 = -0.15, above the ribbons' lower ends at 0.05,
        // so it hides them; it has to be drawn after them.
        c.circle(cx, cy + r * 0.35, r * 0.5, Rgb::hex(0xf0c030), Rgb::hex(0x8a6a0a), std::max(1.0, r / 10));
        drawStar(c, cx, cy + r * 0.35, r * 0.3, r * 0.13, 5, Rgb::hex(0xfff4b0), Rgb::hex(0x8a6a0a));
    } else if (g == "podium") {
        // Each row holds the horizontal centre, the top edge and the place, the first two in units
        // of the radius. The place serves just to choose gold, silver or bronze.
        const double steps[][3] = {{-0.6, 0.35, 2}, {0.0, -0.05, 1}, {0.6, 0.55, 3}};
        for (const auto& st : steps) {
            // The height is derived from the top edge so that all the blocks end at 0.85: the
            // winner's is 0.85 + 0.05 = 0.9 high, the third one 0.3. Width and spacing are both
            // 0.6, so they stand side by side without gaps.
            c.roundedRect(cx + st[0] * r - r * 0.3, cy + st[1] * r, r * 0.6, r * (0.85 - st[1]), r * 0.04);
            fillAndOutline(c, Rgb::hex(st[2] == 1 ? 0xf0c030 : st[2] == 2 ? 0xc0c8d0 : 0xc08040), std::max(1.0, r / 12));
        }
        drawStar(c, cx, cy - r * 0.45, r * 0.35, r * 0.15, 5, Rgb::hex(0xffd23a), Rgb::hex(0x9a6a0a));
    } else if (g == "people") {
        for (int k = 0; k < 2; ++k) {
            // The first figure is on the left and slightly higher; the second is lower and painted
            // later, so it stands in front where they overlap.
            double x = cx + (k ? r * 0.32 : -r * 0.32), y = cy + (k ? r * 0.1 : -r * 0.05);
            Rgb coat = Rgb::hex(k ? 0x3a8ad0 : 0xe07a3a);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y + r * 0.75, r * 0.45, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fillAndOutline(c, coat, std::max(1.0, r / 12));
            c.circle(x, y, r * 0.28, Rgb::hex(0xf4d0a8), kInk, std::max(1.0, r / 12));
        }
    } else if (g == "question") {
        c.circle(cx, cy, r, Rgb::hex(0x3a9a5a), kInk, std::max(1.0, r / 8));
        cairo_new_sub_path(cr);
        // The hook runs clockwise from 189 degrees, at the left, over the top to 423 degrees,
        // which is 63 degrees past a full turn and so at the lower right.
        cairo_arc(cr, cx, cy - r * 0.25, r * 0.32, M_PI * 1.05, M_PI * 2.35);
        // Continues the same path from the end of the hook to the stem's foot on the centre line,
        // so that hook and stem are stroked as one bent line.
        cairo_line_to(cr, cx, cy + r * 0.25);
        cairo_set_line_width(cr, r * 0.2);
        c.setColor(kWhite);
        cairo_stroke(cr);
        c.circle(cx, cy + r * 0.55, r * 0.12, kWhite, kInk, 0);
    } else if (g == "snowman") {
        drawSnowman(c, cx, cy + r * 0.95, r * 1.9, 0, false, false);
    } else if (g == "glove") {
        // A padded work glove, thumb out, with a cuff.
        c.roundedRect(cx - r * 0.45, cy - r * 0.55, r * 0.9, r * 1.0, r * 0.35);
        fillAndOutline(c, Rgb::hex(0xd07a2a), std::max(1.0, r / 10));
        c.ellipse(cx - r * 0.55, cy - r * 0.05, r * 0.22, r * 0.36);
        fillAndOutline(c, Rgb::hex(0xd07a2a), std::max(1.0, r / 10));
        for (int i = 0; i < 3; ++i)
            line(c, cx - r * 0.15 + i * r * 0.22, cy - r * 0.5, cx - r * 0.15 + i * r * 0.22, cy - r * 0.15, r * 0.05,
                 Rgb::hex(0x8a4a1a));
        // The cuff starts at 0.4 and the palm ends at 0.45, so drawing it last of the glove's
        // parts hides the palm's lower outline.
        c.roundedRect(cx - r * 0.5, cy + r * 0.4, r * 1.0, r * 0.42, r * 0.08);
        fillAndOutline(c, Rgb::hex(0x6a6a72), std::max(1.0, r / 10));
        drawStar(c, cx + r * 0.55, cy - r * 0.6, r * 0.25, r * 0.1, 4, Rgb::hex(0xfff4a0), Rgb::hex(0xc0a020));
    }
}
