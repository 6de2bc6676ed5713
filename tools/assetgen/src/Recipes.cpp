/*
 * Draws the pictures of the manifest: a recipe name is looked up in a table, and the function
 * found there paints one entry onto a canvas through cairo. The recipes take their sizes from the
 * canvas and their colours, words and variants from the entry's options, with defaults for absent
 * ones; for a range of pictures the entry's index selects the variant. Shapes are painted back to
 * front, so the order of calls within a recipe decides what covers what. Pen settings such as
 * dash, clip and scale stay in the cairo context, so code that changes them puts them back before
 * drawing anything they should not affect. The sheets for heroes, enermies and people also have
 * their size looked up by type, for entries that leave it to the recipe.
 */
#include "Recipes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "CardArt.h"
#include "Checks.h"
#include "FieldArt.h"
#include "Figures.h"
#include "Glyphs.h"
#include "Sheets.h"

namespace {

const Rgb kInk = Rgb::hex(0x1d1d22);
const Rgb kWhite = Rgb::hex(0xffffff);

// Declared ahead of its definition because color() below already needs it.
std::string pick(const std::string& list, int index, const std::string& fallback);

// A colour option; "fills=#a,#b,..." gives each picture of a range its own fill, by index.
Rgb color(const AssetEntry& e, const char* key, uint32_t fallback) {
    std::string value = e.opt(key);
    // Only the key "fill" consults the list. The plain fill option is the fallback for an index
    // past the list's end, and the caller's default colour goes to parseColor behind both.
    if (std::string(key) == "fill") value = pick(e.opt("fills"), e.index, value);
    return parseColor(value, Rgb::hex(fallback));
}

void line(Canvas& c, double x0, double y0, double x1, double y1, double w, Rgb col) {
    // Stroking consumes the path, so a call leaves nothing behind that the next shape could pick
    // up. Width and colour stay set in the context.
    cairo_move_to(c.cr(), x0, y0);
    cairo_line_to(c.cr(), x1, y1);
    cairo_set_line_width(c.cr(), w);
    c.setColor(col);
    cairo_stroke(c.cr());
}

// These three adapt the sheet painters, which take a type number, to the signature the recipe
// table stores.
void heroSheet(Canvas& c, const AssetEntry& e) { drawHeroSheet(c, static_cast<int>(e.num("type", 0))); }
void enermySheet(Canvas& c, const AssetEntry& e) { drawEnermySheet(c, static_cast<int>(e.num("type", 0))); }
void peopleSheet(Canvas& c, const AssetEntry& e) { drawPeopleSheet(c, static_cast<int>(e.num("type", 0))); }

// Popup boxes, card backgrounds and slots: a framed panel, optionally titled.
void panel(Canvas& c, const AssetEntry& e) {
    double w = c.width(), h = c.height();
    Rgb fill = color(e, "fill", 0x2f4a6a);
    // The outline is a fortieth of the shorter side but at least 2 px: a 400 x 200 box gets border
    // 5 and radius 24, and a side below 80 px falls back to 2.
    double border = std::max(2.0, std::min(w, h) / 40);
    double radius = std::min(w, h) * 0.12;
    c.fillRounded(0, 0, w, h, radius, fill.scaled(1.25), fill.scaled(0.8), fill.scaled(0.45), border);
    c.roundedRect(border * 2, border * 2, w - border * 4, h - border * 4, radius * 0.8);
    // A faint white line two borders in from the edge. On the 400 x 200 box it runs 10 px inside
    // with radius 19.2, so its corners follow those of the outline.
    c.setColor(kWhite, 0.18);
    cairo_set_line_width(c.cr(), std::max(1.0, border / 2));
    cairo_stroke(c.cr());
    // A title is read from across the room: it may not shrink below 24 px.
    c.setTextFrame(border * 2, border * 2, w - border * 4, h - border * 4, radius * 0.8, 24);
    std::string title = e.opt("title");
    if (!title.empty()) {
        // A title band of a fifth of the box, from 30 to 56 high; band=N sets it where buttons
        // close under the title leave less room.
        // It keeps clear of the frame's edge: Hangul and Kanji ink the whole band.
        double th = e.opt("band").empty() ? std::clamp(h * 0.2, 30.0, 56.0) : e.num("band", 56);
        // The side margin is the larger of 8% of the width and the end of the inner line's rounded
        // corner. At 400 x 200 that is max(32, 29.2) = 32, which leaves a title 336 px wide and,
        // without band=N, 40 px high.
        double side = std::max(w * 0.08, border * 2 + radius * 0.8);
        double top = std::max(border * 3, border * 2 + captionMargin(w - border * 4, h - border * 4));
        c.text(title, side, top, w - 2 * side, th, th * 0.85, color(e, "ink", 0xffe9a8), true);
    }
}

// The tutorial's pointer boxes: a bright frame that leaves the HUD element inside it visible.
void highlight(Canvas& c, const AssetEntry& e) {
    double w = c.width(), h = c.height();
    double border = std::clamp(std::min(w, h) / 16, 3.0, 6.0);
    double radius = std::min(w, h) * 0.18;
    // A stroke is centred on its path, so the path is inset by half the border; the outer edge of
    // the line then lies on the picture's edge instead of being cut off.
    c.roundedRect(border / 2, border / 2, w - border, h - border, radius);
    c.setColor(color(e, "fill", 0xffd840), 0.12);
    // The path is kept for the outline that follows. The fill has 12% opacity, which is what lets
    // the element behind it show.
    cairo_fill_preserve(c.cr());
    c.setColor(color(e, "fill", 0xffd840));
    cairo_set_line_width(c.cr(), border);
    cairo_stroke(c.cr());
}

void paper(Canvas& c, const AssetEntry& e) {
    double w = c.width(), h = c.height();
    c.fillRounded(0, 0, w, h, 10, Rgb::hex(0xfbf3dc), Rgb::hex(0xeadcb4), Rgb::hex(0x8a6a3a), 3);
    for (double y = h * 0.25; y < h * 0.9; y += 22) line(c, w * 0.08, y, w * 0.92, y, 1, Rgb::hex(0xd8c89a));
    c.setTextFrame(3, 3, w - 6, h - 6, 8, 24);
    std::string title = e.opt("title");
    if (!title.empty()) c.text(title, w * 0.1, 8, w * 0.8, std::min(44.0, h * 0.12), 34, Rgb::hex(0x6a3a1a));
}

void button(Canvas& c, const AssetEntry& e) {
    double w = c.width(), h = c.height();
    // A menu tab has four pictures: selected, selected pressed, not selected, not selected pressed.
    bool tab = e.opt("tab") == "1";
    // For a tab, an odd index is pressed and an index of 2 or more is unselected, so its range has
    // to start at 0. For other buttons pressed=1 decides, and the index only serves to choose from
    // fills.
    bool pressed = tab ? e.index % 2 == 1 : e.num("pressed", 0) > 0;
    bool unselected = tab && e.index >= 2;
    Rgb fill = color(e, "fill", 0x3a8a3a);
    // Greying comes before the pressed darkening, so index 3 gets both: mixed towards grey, scaled
    // by 0.8 and then by 0.72.
    if (unselected) fill = fill.mix(Rgb::hex(0x50545a), 0.65).scaled(0.8);
    if (pressed) fill = fill.scaled(0.72);
    double r = std::min(h * 0.45, 18.0);
    double lw = std::max(2.0, h / 18);
    // The body is 2 px shorter than the picture. It covers 0 to h - 2 at rest and 2 to h when
    // pressed, so it moves down without being cut off.
    double top = pressed ? 2 : 0;
    c.fillRounded(0, top, w, h - 2, r, fill.scaled(1.35), fill.scaled(0.85), fill.scaled(0.4), lw);
    // The frame for the text is the area inside the outline, and it moves down with the pressed
    // body.
    c.setTextFrame(lw, top + lw, w - 2 * lw, h - 2 - 2 * lw, r - lw);
    double left = std::max(h * 0.18, r * 0.6);
    if (!e.opt("glyph").empty()) {
        drawGlyph(c, e.opt("glyph"), h * 0.55, h / 2, h * 0.36);
        // The glyph spans 0.19 h to 0.91 h from the left, so text that starts at h clears it.
        left = h * 1.0;
    }
    // Clearance above and below the text is the outline plus a tenth of the body, at least 2 px.
    // At h = 52 the outline is 2.9 and the pad 7.9, which leaves a band of about 34 px for text of
    // size 25.
    double pad = lw + std::max(2.0, (h - 2) * 0.1);
    // An unselected tab has a fixed grey ink; the ink option applies to the other states.
    Rgb ink = unselected ? Rgb::hex(0xc4c8d0) : color(e, "ink", 0xffffff);
    c.text(e.opt("text"), left, top + pad, w - left - std::max(h * 0.18, r * 0.6), h - 2 - 2 * pad, (h - 2) * 0.5, ink,
           true);
}

// Button sheet: rows of cells; each row is "colour|caption|mark" (the mark a glyph at the right end, for
// rows whose caption the game lays on top), pressed copies sit at x = cell width.
void buttonSheet(Canvas& c, const AssetEntry& e) {
    int cw = static_cast<int>(e.num("cellw", 142)), ch = static_cast<int>(e.num("cellh", 50));
    // Whole cells only: a sheet 284 wide with cells of 142 has two columns, normal and pressed.
    // cellw must not be 0.
    int cols = c.width() / cw;
    for (int row = 0; row * ch < c.height(); ++row) {
        // A row without its own option is drawn as a plain grey button with no caption.
        std::string spec = e.opt("row" + std::to_string(row), "#7a7a7a|");
        // "#3a8a3a|Buy|coin" splits at the first bar into the colour and "Buy|coin", and that
        // splits again into caption and mark. Without a bar the whole text is the colour.
        size_t bar = spec.find('|');
        Rgb fill = parseColor(spec.substr(0, bar), Rgb::hex(0x7a7a7a));
        std::string caption = bar == std::string::npos ? "" : spec.substr(bar + 1);
        size_t markBar = caption.find('|');
        std::string mark = markBar == std::string::npos ? "" : caption.substr(markBar + 1);
        // The mark has to be copied out before the caption is cut at the bar, since it is taken
        // from the same string.
        if (markBar != std::string::npos) caption.resize(markBar);
        for (int col = 0; col < cols; ++col) {
            // pressedrows needs a comma on both sides of a number, as in ",1,3,". Searching for
            // ",1," then finds row 1 but not row 11. Rows listed there look pressed in the first
            // column too.
            bool pressed = col > 0 || e.opt("pressedrows").find("," + std::to_string(row) + ",") != std::string::npos;
            Rgb f = pressed ? fill.scaled(0.72) : fill;
            double x = col * cw, y = row * ch;
            // The body is 3 px shorter than its cell. It starts 1 px down at rest and 2 px down
            // when pressed, so either way at least 1 px stays free above and below and
            // neighbouring cells do not touch.
            double top = y + 1 + (pressed ? 1 : 0);
            c.fillRounded(x + 1, top, cw - 2, ch - 3, 14, f.scaled(1.35), f.scaled(0.85), f.scaled(0.4), 2.5);
            // The outline is 2.5 px wide, so the frame starts that far inside the body and its
            // corner radius drops from 14 to 11.5.
            c.setTextFrame(x + 3.5, top + 2.5, cw - 7, ch - 8, 11.5);
            if (!caption.empty()) c.text(caption, x + 12, top + 6, cw - 24, ch - 15, 22, kWhite, true);
            // In a 142 x 50 cell the mark is centred 25 px from the right edge with radius 15.
            if (!mark.empty()) drawGlyph(c, mark, x + cw - ch * 0.5, top + (ch - 3) / 2, ch * 0.3);
        }
    }
}

void caption(Canvas& c, const AssetEntry& e) {
    double w = c.width(), h = c.height();
    // The margin is 4% of the shorter side, held between 2 and 6 px, plus half a pixel. At 200 x
    // 50 it is 2.5, which leaves a text box of 195 x 45.
    double m = std::clamp(std::min(w, h) * 0.04, 2.0, 6.0) + 0.5;
    c.setTextFrame(0, 0, w, h, 0);
    c.text(e.opt("text"), m, m, w - 2 * m, h - 2 * m, h * 0.8, color(e, "ink", 0xffffff), true);
}

// Item `index` of a comma-separated list, or the fallback when the list is empty or too short.
std::string pick(const std::string& list, int index, const std::string& fallback) {
    // For "a,b,c" index 1 steps past one comma and returns "b", while index 3 finds no third comma
    // and returns the fallback. An empty item, as in "a,,c", is returned empty and not replaced.
    // The index is the range's own number, so with range=1..3 the first picture takes the second
    // item.
    if (list.empty()) return fallback;
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = list.find(',', start);
        if (start == std::string::npos) return fallback;
        ++start;
    }
    size_t end = list.find(',', start);
    return list.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Round or square badge with a drawn glyph and an optional word under it.
void icon(Canvas& c, const AssetEntry& e) {
    double w = c.width(), h = c.height();
    std::string g = pick(e.opt("glyphs"), e.index, e.opt("glyph"));
    std::string label = pick(e.opt("texts"), e.index, e.opt("text"));
    bool plate = e.opt("plate", "1") == "1";
    // The inside of the plate's outline (or the whole picture without a plate) holds glyph and word.
    double lw = std::max(1.5, std::min(w, h) / 24), radius = std::min(w, h) * 0.22;
    double ix0 = 0, iy0 = 0, ix1 = w, iy1 = h, ir = 0;
    if (plate) {
        Rgb fill = color(e, "fill", 0x35506e);
        c.fillRounded(1, 1, w - 2, h - 2, radius, fill.scaled(1.3), fill.scaled(0.85), fill.scaled(0.4), lw);
        // The plate is inset by 1 px and its outline lies inside that. On a 64 x 64 icon the
        // outline is 2.67 wide, so the usable area runs from 3.67 to 60.33 with a corner radius of
        // about 11.4.
        ix0 = iy0 = 1 + lw;
        ix1 = w - 1 - lw;
        iy1 = h - 1 - lw;
        ir = radius - lw;
    }
    c.setTextFrame(ix0, iy0, ix1 - ix0, iy1 - iy0, ir);
    // Height kept for the word: 28% beside a glyph, 80% when the word stands alone, at least 14
    // px. room=1 without a word still reserves 40%, which moves the glyph up and makes it smaller.
    double textH = label.empty() ? (e.opt("room") == "1" ? h * 0.4 : 0) : std::max(14.0, h * (g.empty() ? 0.8 : 0.28));
    double r = std::min(w, h - textH) * (plate ? 0.36 : 0.46);
    // The glyph is centred in what the word leaves over. On a 64 x 64 plate with a word, textH is
    // 17.9, the centre lies at y = 23 and the radius is 16.6.
    if (!g.empty()) drawGlyph(c, g, w / 2, (h - textH) / 2, r);
    if (label.empty()) return;
    // The word's band keeps a margin from the outline and stays clear of the rounded corners.
    double m = std::clamp(std::min(ix1 - ix0, iy1 - iy0) * 0.04, 2.0, 6.0) + 1;
    // A word under a glyph sits on the bottom margin; a word alone is centred vertically, but its
    // band may not pass that margin.
    double bandBottom = g.empty() ? std::min((h + textH) / 2, iy1 - m) : iy1 - m;
    double bandTop = std::max(iy0 + m, bandBottom - textH);
    // Moving in by the margin shrinks the corner radius by the same amount, so the arc keeps its
    // centre. Above cornerTop the sides are straight and need no inset.
    double cr = std::max(0.0, ir - m), cornerTop = iy1 - m - cr;
    double inset = 0;
    if (bandBottom > cornerTop && cr > 0) {
        // At depth dy into a corner of radius cr the side has moved in by cr - sqrt(cr² - dy²):
        // nothing at depth 0, the full radius at depth cr. Capping dy at cr keeps the root's
        // argument from going negative.
        double dy = std::min(cr, bandBottom - cornerTop);
        inset = cr - std::sqrt(cr * cr - dy * dy);
    }
    if (bandTop < iy0 + m + cr && cr > 0) {
        double dy = std::min(cr, iy0 + m + cr - bandTop);
        // The band has one inset for both ends, so the corner that bites deeper, top or bottom,
        // decides. On the 64 x 64 plate with a glyph the bottom one gives about 8.1, and the word
        // runs from x = 15.1 to 48.9.
        inset = std::max(inset, cr - std::sqrt(cr * cr - dy * dy));
    }
    double left = ix0 + m + inset, right = ix1 - m - inset;
    c.text(label, left, bandTop, right - left, bandBottom - bandTop, textH * 0.8, color(e, "ink", 0xffffff), true);
}

void digits(Canvas& c, const AssetEntry& e) {
    std::string chars = e.opt("chars", "0123456789");
    // One cell per byte, so chars has to consist of single-byte characters. The cells follow the
    // order of the string: the ten default digits in a picture 200 wide get 20 px each.
    int cells = static_cast<int>(chars.size());
    double cw = static_cast<double>(c.width()) / cells;
    for (int i = 0; i < cells; ++i)
        c.text(chars.substr(i, 1), i * cw, 1, cw, c.height() - 2, c.height() * 1.4, color(e, "ink", 0xffffff), true, "0");
}

// The recipe name "text" is a second way to reach caption().
void glyphText(Canvas& c, const AssetEntry& e) { caption(c, e); }

void bar(Canvas& c, const AssetEntry& e) {
    double w = c.width(), h = c.height();
    Rgb fill = color(e, "fill", 0x40c040);
    // back=1 gives the dark trough with fixed colours, where the fill option has no effect;
    // otherwise the bar itself is drawn. Both have a radius of half the height, which makes the
    // ends round.
    bool back = e.opt("back") == "1";
    if (back)
        c.fillRounded(0, 0, w, h, h / 2, Rgb::hex(0x202428), Rgb::hex(0x3a4048), Rgb::hex(0x0a0a0a), std::max(1.0, h / 8));
    else
        c.fillRounded(0, 0, w, h, h / 2, fill.scaled(1.4), fill.scaled(0.8), fill.scaled(0.5), std::max(0.8, h / 10));
    c.setTextFrame(0, 0, w, h, h / 2);
    // The text is inset by half the height on both sides, which keeps it out of the round ends.
    if (!e.opt("text").empty()) c.text(e.opt("text"), h / 2, 2, w - h, h - 4, h * 0.7, kWhite, true);
}

void chunk(Canvas& c, const AssetEntry& e) {
    // The index only changes the last argument, in steps of 0.05, so the pictures of a range
    // differ in that value and not in size.
    drawSnowLump(c, c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 1, c.height() / 2.0 - 1, 0.05 * e.index);
}

void tent(Canvas& c, const AssetEntry&) {
    double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    cairo_move_to(cr, w * 0.5, h * 0.08);
    cairo_line_to(cr, w * 0.96, h * 0.98);
    cairo_line_to(cr, w * 0.04, h * 0.98);
    cairo_close_path(cr);
    // The gradient runs across the width, so the left side of the tent is lighter than the right.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.35, 0.45, 0.25);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.22, 0.3, 0.16);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this one can be released while the
    // path is still waiting for its outline.
    cairo_pattern_destroy(g);
    c.setColor(kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The dark entrance is a second, narrower triangle on the same base line, painted over the
    // body.
    cairo_move_to(cr, w * 0.5, h * 0.35);
    cairo_line_to(cr, w * 0.64, h * 0.98);
    cairo_line_to(cr, w * 0.36, h * 0.98);
    cairo_close_path(cr);
    c.setColor(Rgb::hex(0x1a2212));
    cairo_fill(cr);
    drawSnowLump(c, w * 0.5, h * 0.12, w * 0.12, h * 0.05, 0);
    c.text("HQ", w * 0.1, h * 0.5, w * 0.22, h * 0.2, h * 0.14, Rgb::hex(0xffe9a8));
    // The pole continues from the tent's tip to the top edge of the picture, and the flag hangs to
    // its right.
    line(c, w * 0.5, h * 0.08, w * 0.5, 0, 2, kInk);
    cairo_rectangle(cr, w * 0.5, 0, w * 0.14, h * 0.07);
    c.setColor(Rgb::hex(0xd03030));
    cairo_fill(cr);
}

// The stone tower in a w x 200 design box; the brick rows fit the width whole.
void drawTowerBody(Canvas& c, double w) {
    double h = 200;
    cairo_t* cr = c.cr();
    // The count is rounded so that whole bricks of about 20 units fill the wall: at w = 120 the
    // wall is 96 wide, 96 / 20 rounds to 5, and a brick is 19.2. Narrow towers still get two.
    int bricks = std::max(2, static_cast<int>(std::lround(w * 0.8 / 20)));
    double bw = w * 0.8 / bricks;
    cairo_save(cr);
    cairo_rectangle(cr, w * 0.1, 0, w * 0.8, h);
    // The clip cuts the bricks that stick out of the wall where a row is shifted.
    cairo_clip(cr);
    // Rows are 14 apart and alternate by the parity of y / 14: y = 60 gives 4 and no shift, y = 74
    // gives 5 and a shift of half a brick to the left.
    for (double y = h * 0.3; y < h; y += 14)
        for (double x = (static_cast<int>(y) / 14 % 2) * -bw / 2; x < w * 0.8; x += bw) {
            c.roundedRect(w * 0.1 + x, y, bw - 1, 13, 2);
            c.setColor(Rgb::hex(0x8a7a68));
            cairo_fill_preserve(cr);
            c.setColor(Rgb::hex(0x4a4038));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    // The clip has to end here because the ledge and battlements that follow are wider than the
    // wall.
    cairo_restore(cr);
    c.roundedRect(w * 0.02, h * 0.2, w * 0.96, h * 0.12, 3);
    c.setColor(Rgb::hex(0x5a4a3a));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, w * (0.04 + 0.25 * i), h * 0.1, w * 0.16, h * 0.11);
        c.setColor(Rgb::hex(0x6a5a4a));
        cairo_fill(cr);
    }
    drawSnowLump(c, w * 0.5, h * 0.1, w * 0.46, h * 0.03, 0);
}

// The field tower: drawn at its own width so narrow towers keep square bricks.
void tower(Canvas& c, const AssetEntry&) {
    cairo_save(c.cr());
    // Only the height is scaled to the 200 units of the design box; the width is passed on
    // unscaled and decides the number of bricks.
    cairo_scale(c.cr(), 1.0, c.height() / 200.0);
    drawTowerBody(c, c.width());
    cairo_restore(c.cr());
}

// One frame of a tower gun inside the cell (x, y, cw, ch); t is the firing phase.
void drawWeaponCell(Canvas& c, int kind, double x, double y, double cw, double ch, double t, bool firing, bool flash) {
    // The barrels slide back along half a sine wave: 0 at t = 0, 3 px at t = 0.5, and on the way
    // back after that. The gun's body stays put.
    double recoil = firing ? std::sin(t * M_PI) * 3 : 0;
    cairo_save(c.cr());
    cairo_rectangle(c.cr(), x, y, cw, ch);
    // The clip keeps the muzzle flash from spilling into the next cell of the sheet.
    cairo_clip(c.cr());
    double bx = x + cw * 0.3 - recoil, by = y + ch * 0.55;
    Rgb metal = kind == 0 ? Rgb::hex(0x5a6a4a) : kind == 1 ? Rgb::hex(0x4a5a6a) : kind == 2 ? Rgb::hex(0x6a5a3a) : Rgb::hex(0x3a3a44);
    c.fillRounded(x + cw * 0.08, y + ch * 0.45, cw * 0.42, ch * 0.45, 6, metal.scaled(1.3), metal.scaled(0.8), kInk, 1.5);
    int barrels = kind == 1 ? 4 : kind == 3 ? 1 : 2;
    double thick = kind == 3 ? ch * 0.22 : ch * 0.09;
    for (int b = 0; b < barrels; ++b) {
        // Offsets are symmetrical around the centre line: four barrels lie at -1.5, -0.5, 0.5 and
        // 1.5 steps, a single one at 0. A step is 1.3 barrel widths, which leaves a gap between
        // them.
        double off = (b - (barrels - 1) / 2.0) * thick * 1.3;
        // The ink line goes first and is 1.5 px thicker, so 0.75 px of it shows on either side of
        // the metal as an outline.
        line(c, bx, by + off, x + cw * 0.92 - recoil, by + off, thick + 1.5, kInk);
        line(c, bx, by + off, x + cw * 0.92 - recoil, by + off, thick, metal.scaled(1.1));
    }
    if (flash) drawStar(c, x + cw * 0.95 - recoil, by, ch * 0.2, ch * 0.08, 7, Rgb::hex(0xffe27a), Rgb::hex(0xff7a00));
    cairo_restore(c.cr());
}

// Tower guns: 4 x 3 cells, rows 0-1 firing frames, row 2 column 0 at rest.
void weapon(Canvas& c, const AssetEntry& e) {
    int kind = static_cast<int>(e.num("kind", 0));
    double cw = c.width() / 4.0, ch = c.height() / 3.0;
    // Integer division by 4 picks the row. The phase runs from 0 to 7/8 over both rows, so the
    // recoil peaks in cell 4, and the even cells show the flash.
    for (int cell = 0; cell < 8; ++cell)
        drawWeaponCell(c, kind, (cell % 4) * cw, (cell / 4) * ch, cw, ch, cell / 8.0, true, cell % 2 == 0);
    // The other three cells of the last row are left unpainted.
    drawWeaponCell(c, kind, 0, 2 * ch, cw, ch, 0, false, false);
}

void drawTowerBody(Canvas& c, double w);

// Tower card icon: the tower with the gun of that card.
void towerIcon(Canvas& c, const AssetEntry& e) {
    double w = c.width(), h = c.height();
    Rgb fill = color(e, "fill", 0x4a5a6a);
    c.fillRounded(1, 1, w - 2, h - 2, 14, fill.scaled(1.3), fill.scaled(0.8), fill.scaled(0.4), 2);
    cairo_save(c.cr());
    // Translating before scaling keeps the offset in picture pixels. The 120 x 200 tower then
    // covers 30% of the width and 62% of the height.
    cairo_translate(c.cr(), w * 0.12, h * 0.3);
    cairo_scale(c.cr(), w * 0.3 / 120.0, h * 0.62 / 200.0);
    drawTowerBody(c, 120);
    cairo_restore(c.cr());
    // Without a kind option the index counts from 1: a range of 1..4 gives kinds 0 to 3, and the
    // number printed on the card is the index again.
    int kind = static_cast<int>(e.num("kind", e.index - 1));
    drawWeaponCell(c, kind, w * 0.28, h * 0.12, w * 0.66, h * 0.45, 0, false, false);
    c.setTextFrame(3, 3, w - 6, h - 6, 12);
    c.text(std::to_string(kind + 1), w * 0.7, h * 0.64, w * 0.2, h * 0.26, h * 0.3, Rgb::hex(0xffe9a8), true);
}

// The coin cart of the field: a little wagon heaped with coins.
void cart(Canvas& c, const AssetEntry&) {
    double w = c.width(), h = c.height();
    // Coins come first, alternating between two heights, so the box drawn next hides their lower
    // parts and they look heaped inside it.
    for (int i = 0; i < 5; ++i) drawCoin(c, w * (0.25 + 0.12 * i), h * (0.35 - 0.08 * (i % 2)), h * 0.16);
    c.fillRounded(w * 0.08, h * 0.4, w * 0.84, h * 0.36, 4, Rgb::hex(0xa06a32), Rgb::hex(0x6a4420), kInk, 1.5);
    for (double x : {w * 0.28, w * 0.72}) {
        c.circle(x, h * 0.8, h * 0.15, Rgb::hex(0x3a3a3a), kInk, 1);
        c.circle(x, h * 0.8, h * 0.05, Rgb::hex(0x9aa3ad), kInk, 0);
    }
}

void missile(Canvas& c, const AssetEntry& e) {
    std::string kind = e.opt("kind", "basic");
    double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    // A rounded body whose radius is half its height, shared by the kinds below that draw a shell
    // or a rocket.
    auto bullet = [&](double x, double y, double bw, double bh, Rgb col) {
        c.fillRounded(x, y, bw, bh, bh / 2, col.scaled(1.4), col, kInk, 1);
    };
    if (kind == "basic") {
        bullet(1, h * 0.25, w - 2, h * 0.5, Rgb::hex(0xe8c040));
    } else if (kind == "large") {
        // Two frames side by side.
        for (int f = 0; f < 2; ++f) {
            double x = f * w / 2;
            drawBurst(c, x + w * 0.14, h / 2, h * (f ? 0.5 : 0.4), 0.2, Rgb::hex(0xffe070), Rgb::hex(0xff6010));
            bullet(x + w * 0.12, h * 0.3, w * 0.36, h * 0.4, Rgb::hex(0x8a9aa8));
        }
    } else if (kind == "rocket") {
        // Two frames stacked: top and bottom half.
        for (int f = 0; f < 2; ++f) {
            double y = f * h / 2;
            drawBurst(c, w * 0.15, y + h / 4, h * (f ? 0.22 : 0.17), 0.2, Rgb::hex(0xffe070), Rgb::hex(0xff6010));
            bullet(w * 0.2, y + h * 0.15, w * 0.75, h * 0.2, Rgb::hex(0x6a7a5a));
            cairo_move_to(cr, w * 0.95, y + h * 0.15);
            cairo_line_to(cr, w, y + h * 0.25);
            cairo_line_to(cr, w * 0.95, y + h * 0.35);
            c.setColor(Rgb::hex(0xc03030));
            cairo_fill(cr);
        }
    } else if (kind == "rock") {
        // A circle on the shorter side, so a rock stays round in a picture that is not square.
        c.circle(w / 2, h / 2, std::min(w, h) / 2 - 1, Rgb::hex(0x7a6a5a), kInk, 1);
    } else {
        drawSnowLump(c, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 0.1);
    }
}

// cols x rows frames of a blast growing and fading.
void effectSheet(Canvas& c, const AssetEntry& e) {
    int cols = static_cast<int>(e.num("cols", 3)), rows = static_cast<int>(e.num("rows", 3));
    std::string kind = e.opt("kind", "fire");
    double cw = static_cast<double>(c.width()) / cols, ch = static_cast<double>(c.height()) / rows;
    int n = cols * rows;
    for (int i = 0; i < n; ++i) {
        // t runs from 0 in the first frame to 1 in the last, so the sheet needs at least two
        // frames; with one, the divisor would be 0.
        double t = static_cast<double>(i) / (n - 1);
        double cx = (i % cols) * cw + cw / 2, cy = (i / cols) * ch + ch / 2;
        // The root makes the blast grow quickly at first: the radius is 0.15 of the shorter cell
        // side at t = 0, already 0.315 at t = 0.25, and 0.48 at the end, just under half the cell.
        double r = std::min(cw, ch) * (0.15 + 0.33 * std::sqrt(t));
        if (kind == "snow") {
            for (int k = 0; k < 7; ++k) {
                // Seven lumps stand on a flattened ring that turns a little with t and sinks by
                // 15% of the cell height. They shrink as they fly, and the added 1 keeps their
                // radius from reaching 0.
                double a = k * 2 * M_PI / 7 + t;
                drawSnowLump(c, cx + std::cos(a) * r, cy + std::sin(a) * r * 0.8 + t * ch * 0.15,
                             std::max(1.0, (1 - t) * cw * 0.09 + 1), std::max(1.0, (1 - t) * ch * 0.08 + 1), 0.1);
            }
        } else {
            drawBurst(c, cx, cy, r, t, Rgb::hex(0xffd040), Rgb::hex(0xff5010));
            // Smoke joins in past 40% of the time, with an opacity that starts near 0 and reaches
            // 0.6 in the last frame.
            if (t > 0.4) {
                c.setColor(Rgb::hex(0x505050), (t - 0.4));
                c.ellipse(cx, cy - r * 0.3, r * 0.8, r * 0.6);
                cairo_fill(c.cr());
            }
        }
    }
}

// Event visitors: cols x rows frames of a walking/dancing figure.
void figureSheet(Canvas& c, const AssetEntry& e) {
    int cols = static_cast<int>(e.num("cols", 4)), rows = static_cast<int>(e.num("rows", 2));
    std::string kind = e.opt("kind");
    double cw = static_cast<double>(c.width()) / cols, ch = static_cast<double>(c.height()) / rows;
    for (int i = 0; i < cols * rows; ++i) {
        // The phase starts again in each row and stops short of 1. With four columns the stride is
        // 0, 1, 0, -1, so the row can repeat without showing the same frame twice in succession.
        double t = static_cast<double>(i % cols) / cols;
        double x = (i % cols) * cw, y = (i / cols) * ch;
        cairo_save(c.cr());
        cairo_rectangle(c.cr(), x, y, cw, ch);
        // Limbs and props that reach past the cell are cut here, so they do not show up in the
        // neighbouring frame.
        cairo_clip(c.cr());
        FigureStyle s;
        Pose p;
        p.stride = std::sin(t * 2 * M_PI);
        if (kind == "idol") {
            s.coat = Rgb::hex(0xff5aa0);
            s.hat = Rgb::hex(0xffd23a);
            s.hatKind = Hat::Beret;
            s.tool = Tool::None;
            // The dance uses i and not t, so it takes eight frames to come round, which is the
            // whole of the default 4 x 2 sheet. The bob is the absolute value of the same wave and
            // rises twice in that time.
            p.arm = 1.6 * std::sin(i * M_PI / 4);
            p.bob = std::fabs(std::sin(i * M_PI / 4)) * 3;
            drawStar(c, x + cw * 0.2, y + ch * 0.2, ch * 0.08, ch * 0.03, 5, Rgb::hex(0xfff08a), Rgb::hex(0xd0a000));
            drawPerson(c, x + cw / 2, y + ch - 2, ch * 0.8, false, s, p);
        } else if (kind == "biker") {
            drawVehicle(c, x + cw / 2, y + ch - 1, cw * 0.85, ch * 0.8, i >= cols, VehicleKind::Snowmobile,
                        Rgb::hex(0xd02a2a), t, false, false);
        } else if (kind == "teacher") {
            s.coat = Rgb::hex(0x5a3a7a);
            s.hatKind = Hat::Bare;
            s.tool = Tool::Cane;
            // In the first row the arm swings between 0.7 and 1.7; in later rows it is held at
            // 0.3, and the direction flag is set.
            p.arm = i < cols ? 1.2 + 0.5 * std::sin(t * 2 * M_PI) : 0.3;
            drawPerson(c, x + cw / 2, y + ch - 2, ch * 0.85, i >= cols, s, p);
        } else {
            s.coat = Rgb::hex(0x55703c);
            p.arm = 1.0;
            drawPerson(c, x + cw / 2, y + ch - 2, ch * 0.85, false, s, p);
        }
        cairo_restore(c.cr());
    }
}

// A soldier of the given type on a card background: the recruit card icons.
void heroIcon(Canvas& c, const AssetEntry& e) {
    double w = c.width(), h = c.height();
    bool locked = e.opt("locked") == "1";
    // A locked card ignores the fill option and is grey.
    Rgb fill = locked ? Rgb::hex(0x404040) : color(e, "fill", 0x3d5a7a);
    c.fillRounded(1, 1, w - 2, h - 2, 12, fill.scaled(1.3), fill.scaled(0.8), fill.scaled(0.4), 2);
    int type = static_cast<int>(e.num("type", 0));
    drawHeroPortrait(c, type, w / 2, h * 0.9, h * 0.72);
    // The veil goes over the finished portrait and the lock on top of it, so the lock keeps its
    // full brightness.
    if (locked) {
        c.setColor(Rgb::hex(0x000000), 0.45);
        c.roundedRect(1, 1, w - 2, h - 2, 12);
        cairo_fill(c.cr());
        drawGlyph(c, "lock", w / 2, h / 2, h * 0.25);
    }
}

void figure(Canvas& c, const AssetEntry& e) {
    double w = c.width(), h = c.height();
    FigureStyle s;
    s.coat = color(e, "fill", 0x55703c);
    // The hat is derived from the coat, so the single fill option recolours both.
    s.hat = s.coat.scaled(1.2);
    s.tool = Tool::None;
    Pose p;
    p.arm = e.num("arm", 0.4);
    drawPerson(c, w / 2, h - 2, h - 4, e.opt("left") == "1", s, p);
}

void ghost(Canvas& c, const AssetEntry&) {
    double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    cairo_move_to(cr, w * 0.1, h * 0.95);
    // A cubic curve does not reach its control points: they lie at 0.1 h, but the top of the head
    // comes out at about 0.31 h, above the eyes at 0.4 h.
    cairo_curve_to(cr, w * 0.05, h * 0.1, w * 0.95, h * 0.1, w * 0.9, h * 0.95);
    // The hem goes back from right to left in a zigzag: x = 0.8, 0.6, 0.4 and 0.2 of the width,
    // with y alternating between 0.82 and 0.95 of the height.
    for (int i = 0; i < 4; ++i) cairo_line_to(cr, w * (0.9 - 0.2 * i - 0.1), h * (i % 2 ? 0.95 : 0.82));
    cairo_close_path(cr);
    c.setColor(Rgb::hex(0xf0f4ff), 0.85);
    cairo_fill_preserve(cr);
    c.setColor(Rgb::hex(0x8090b0));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    c.circle(w * 0.38, h * 0.4, w * 0.07, kInk, kInk, 0);
    c.circle(w * 0.62, h * 0.4, w * 0.07, kInk, kInk, 0);
}

// A talk bubble: the body holds the label the game centres a little above the middle, so it
// reaches nearly the full height; the tail takes the last ten pixels.
void bubble(Canvas& c, const AssetEntry&) {
    double w = c.width(), h = c.height();
    // The body starts at y = 1, so its lower edge lies at h - 10.
    double body = h - 11;
    c.fillRounded(1, 1, w - 2, body, std::min(h * 0.25, 22.0), kWhite, Rgb::hex(0xeef2f8), kInk, 2);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, w * 0.44, body - 1);
    cairo_line_to(cr, w * 0.5, h - 1);
    cairo_line_to(cr, w * 0.56, body - 1);
    c.setColor(Rgb::hex(0xeef2f8));
    // The tail starts 2 px above the body's lower edge and its fill covers the outline there. The
    // path is left open on purpose of the stroke: filling closes it, but stroking draws just the
    // two slanted sides, so no line crosses the mouth of the tail.
    cairo_fill_preserve(cr);
    c.setColor(kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Story pages, endings, event cuts and the title: a scene of the base, by subject.
void scene(Canvas& c, const AssetEntry& e) {
    std::string subject = pick(e.opt("subjects"), e.index, e.opt("subject", "base"));
    // The entry is constant, so the options meant for field() are set on a copy. The night subject
    // forces night on, while other subjects pass on the entry's own option.
    AssetEntry fieldEntry = e;
    fieldEntry.options["night"] = subject == "night" ? "1" : e.opt("night");
    fieldEntry.options["horizon"] = "0.36";
    // The field is the backdrop and has to come before the figures.
    field(c, fieldEntry);
    double w = c.width(), h = c.height();
    int n = e.index;
    int crowd = static_cast<int>(e.num("crowd", 4));
    double figure = h * 0.26;
    double ground = h * 0.66;  // above the caption band the story pages print their text in
    // Since 5 and 7 share no factor, seven soldiers in a row get seven different types: picture 0
    // runs 0, 5, 3, 1, 6, 4, 2. The picture's index shifts where the sequence starts.
    auto soldierType = [&](int i) { return (i * 5 + n * 3) % 7; };
    if (subject == "dig" || subject == "stopwork") {
        cairo_save(c.cr());
        cairo_translate(c.cr(), w * 0.55, h * 0.3);
        cairo_scale(c.cr(), (w * 0.45) / 360.0, (h * 0.45) / 310.0);
        // The snow gets a fresh entry, so the scene's own options do not reach snowPanel().
        AssetEntry snow;
        snow.options["night"] = "0";
        // The panel is painted at 360 x 310 on a canvas of its own and then placed as an image,
        // scaled to 45% of the scene's width and height.
        Canvas tmp(360, 310);
        snowPanel(tmp, snow);
        cairo_set_source_surface(c.cr(), tmp.surface(), 0, 0);
        cairo_paint(c.cr());
        cairo_restore(c.cr());
        for (int i = 0; i < crowd; ++i) {
            FigureStyle st;
            Pose p;
            p.crouch = 0.6;
            p.lean = 0.4;
            p.arm = (i % 2) ? -0.6 : 0.6;
            p.load = i % 2;
            bool idle = subject == "stopwork" && i % 2 == 0;
            // In "stopwork" the soldiers with an even number drop the digging pose for the default
            // one, while the others keep working.
            if (idle) p = Pose{};
            drawPerson(c, w * (0.12 + 0.09 * i), ground + h * 0.04 * (i % 2), figure, false, st, p);
        }
    } else if (subject == "intruders") {
        // Half the crowd plus one, so the default of 4 puts three soldiers on the left and leaves
        // the right to the intruders.
        for (int i = 0; i < crowd / 2 + 1; ++i) drawHeroPortrait(c, soldierType(i), w * (0.12 + 0.1 * i), ground, figure);
        drawSnowman(c, w * 0.72, ground + h * 0.03, h * 0.42, 0.3, true, true);
        drawAnimal(c, w * 0.88, ground + h * 0.04, h * 0.34, h * 0.36, Animal::Yeti, 0.2, true, true);
    } else if (subject == "night") {
        Canvas tmp(150, 130);
        tent(tmp, e);
        cairo_save(c.cr());
        // The tent picture is moved up by its own scaled height, so its lower edge rests on the
        // ground line.
        cairo_translate(c.cr(), w * 0.3, ground - h * 0.42);
        cairo_scale(c.cr(), w * 0.4 / 150.0, h * 0.42 / 130.0);
        cairo_set_source_surface(c.cr(), tmp.surface(), 0, 0);
        cairo_paint(c.cr());
        cairo_restore(c.cr());
        c.circle(w * 0.82, h * 0.14, h * 0.07, Rgb::hex(0xfff8d0), Rgb::hex(0xd8d0a0), 2);
        for (int i = 0; i < 3; ++i)
            c.text("z", w * (0.62 + 0.04 * i), h * (0.42 - 0.06 * i), w * 0.05, h * 0.08, h * 0.06, kWhite, true);
    } else if (subject == "sick") {
        for (int i = 0; i < crowd; ++i) drawHeroPortrait(c, soldierType(i), w * (0.15 + 0.2 * i), ground, figure);
        drawGlyph(c, "heal", w * 0.5, h * 0.4, h * 0.12);
    } else {
        for (int i = 0; i < crowd; ++i) {
            // The crowd is spread evenly from 12% to 88% of the width; four soldiers stand at
            // 0.12, 0.373, 0.627 and 0.88. The lower bound of 1 avoids a division by zero when
            // there is a single soldier.
            double x = w * (0.12 + 0.76 * i / std::max(1, crowd - 1));
            drawHeroPortrait(c, soldierType(i), x, ground + h * 0.05 * (i % 2), figure);
        }
        // The stars are scattered over the upper half by remainders of fixed steps and not by
        // random numbers, so a picture comes out the same on every run.
        if (subject == "victory")
            for (int i = 0; i < 24; ++i)
                drawStar(c, std::fmod(97.0 * i + 31, w), std::fmod(53.0 * i + 17, h * 0.5), h * 0.025, h * 0.01, 5,
                         Rgb::hex((i % 3) ? 0xffd23a : 0xff6a8a), kInk);
    }
    if (e.opt("snowman") == "1") drawSnowman(c, w * 0.85, ground + h * 0.05, h * 0.35, 0.2, false, true);
    std::string title = e.opt("title");
    // The dark band and the title come last, so they lie over whatever the subject has drawn
    // there.
    if (!title.empty()) {
        c.setColor(Rgb::hex(0x000000), 0.35);
        c.roundedRect(w * 0.1, h * 0.06, w * 0.8, h * 0.16, 12);
        cairo_fill(c.cr());
        c.setTextFrame(w * 0.1, h * 0.06, w * 0.8, h * 0.16, 12);
        c.text(title, w * 0.12, h * 0.07, w * 0.76, h * 0.14, h * 0.1, Rgb::hex(0xffe9a8), true);
    }
}

// The route map: snowy country on a paper map, the road the base travels (the marker's route
// points), the base where it starts and the goal flag where it leaves the map.
// The route's eight points from the top-left corner of the route map (1100 x 720).
constexpr double kRoutePoints[8][2] = {{412, 52},  {492, 143}, {608, 172}, {638, 282},
                                       {585, 372}, {605, 500}, {736, 545}, {824, 657}};

void routeMap(Canvas& c, const AssetEntry& e) {
    double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    // A winter map in dusk tones, so the game's white label reads on it.
    c.fillRounded(0, 0, w, h, 16, Rgb::hex(0x56687c), Rgb::hex(0x3e4e60), Rgb::hex(0x2a3440), 4);
    cairo_save(cr);
    c.roundedRect(4, 4, w - 8, h - 8, 13);
    // The clip keeps river, mountains, trees and road off the map's frame.
    cairo_clip(cr);
    // A frozen river winding down the left part.
    cairo_move_to(cr, w * 0.18, 0);
    cairo_curve_to(cr, w * 0.32, h * 0.3, w * 0.05, h * 0.55, w * 0.22, h);
    cairo_set_line_width(cr, 18);
    c.setColor(Rgb::hex(0xa8c8e8));
    // The same path is stroked twice, wide and then narrow, so the wider stroke remains as a
    // darker bank; the first stroke therefore has to keep it.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 8);
    c.setColor(Rgb::hex(0xd8ecfa));
    cairo_stroke(cr);
    // Mountain ranges with snow caps, and pine forests.
    for (int i = 0; i < 14; ++i) {
        double x = std::fmod(131.0 * i + 60, w * 0.9) + w * 0.05, y = std::fmod(89.0 * i + 70, h * 0.8) + h * 0.12;
        // On a map 1100 wide, mountains closer than 60 px to x = 605 move 220 px to the right.
        if (std::fabs(x - w * 0.55) < 60 && y > h * 0.05) x += w * 0.2;
        double s = 22 + (i % 3) * 9;
        cairo_move_to(cr, x - s, y + s * 0.6);
        cairo_line_to(cr, x, y - s * 0.7);
        cairo_line_to(cr, x + s, y + s * 0.6);
        cairo_close_path(cr);
        c.setColor(Rgb::hex(0x9a9aa8));
        cairo_fill_preserve(cr);
        c.setColor(Rgb::hex(0x5a5a6a));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // The snow cap is a small triangle with the same peak, and its lower corners lie almost on
        // the slopes.
        cairo_move_to(cr, x - s * 0.35, y - s * 0.22);
        cairo_line_to(cr, x, y - s * 0.7);
        cairo_line_to(cr, x + s * 0.35, y - s * 0.22);
        cairo_close_path(cr);
        c.setColor(Rgb::hex(0xffffff));
        cairo_fill(cr);
    }
    for (int i = 0; i < 40; ++i) {
        double x = std::fmod(53.0 * i + 17, w * 0.9) + w * 0.05, y = std::fmod(97.0 * i + 41, h * 0.85) + h * 0.1;
        cairo_move_to(cr, x, y - 9);
        cairo_line_to(cr, x + 5, y + 3);
        cairo_line_to(cr, x - 5, y + 3);
        cairo_close_path(cr);
        c.setColor(Rgb::hex(0x3a6a4a));
        cairo_fill(cr);
    }
    // The road through the route points, at the points from the map's top-left corner where the
    // game puts the marker.
    const double(&pts)[8][2] = kRoutePoints;
    // Stroking consumes the path, so it is laid anew for each pass: a 14 px edge, an 8 px surface
    // and a 2 px dashed centre line. The points are used as pixels and not scaled with the canvas,
    // so they fit only the map size they were measured on.
    auto road = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0][0], pts[0][1]);
        for (int i = 1; i < 8; ++i) cairo_line_to(cr, pts[i][0], pts[i][1]);
    };
    road();
    cairo_set_line_width(cr, 14);
    c.setColor(Rgb::hex(0x8a6a3a));
    cairo_stroke(cr);
    road();
    cairo_set_line_width(cr, 8);
    c.setColor(Rgb::hex(0xe8d8a8));
    cairo_stroke(cr);
    road();
    std::vector<double> dash = {10, 8};
    cairo_set_dash(cr, dash.data(), 2, 0);
    cairo_set_line_width(cr, 2);
    c.setColor(Rgb::hex(0x8a6a3a));
    cairo_stroke(cr);
    // The dash would otherwise carry over to the outlines of the stops drawn next.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Stops mark the six points in between; the first and last get the base and the flag instead.
    for (int i = 1; i < 7; ++i) c.circle(pts[i][0], pts[i][1], 6, Rgb::hex(0xffffff), kInk, 2);
    // Ends the clip, so base, flag and compass are not cut by it.
    cairo_restore(cr);
    // The base at the start, the goal flag at the end of the road.
    double bx = pts[0][0], by = pts[0][1];
    cairo_move_to(cr, bx - 22, by + 12);
    cairo_line_to(cr, bx, by - 22);
    cairo_line_to(cr, bx + 22, by + 12);
    cairo_close_path(cr);
    c.setColor(Rgb::hex(0x4a6a32));
    cairo_fill_preserve(cr);
    c.setColor(kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    double gx = pts[7][0], gy = pts[7][1];
    // The pole stands from 14 px below the last point to 34 px above it, and the flag hangs from
    // its top.
    line(c, gx, gy + 14, gx, gy - 34, 3, kInk);
    cairo_move_to(cr, gx, gy - 34);
    cairo_line_to(cr, gx + 30, gy - 26);
    cairo_line_to(cr, gx, gy - 18);
    cairo_close_path(cr);
    c.setColor(Rgb::hex(0xd83030));
    cairo_fill(cr);
    // A compass rose in the corner.
    double rx = w * 0.9, ry = h * 0.2;
    c.circle(rx, ry, 30, Rgb::hex(0xf8f2e0), Rgb::hex(0x6a5a3a), 2);
    drawStar(c, rx, ry, 26, 6, 4, Rgb::hex(0xc8a060), Rgb::hex(0x6a5a3a));
    c.setTextFrame(4, 4, w - 8, h - 8, 13);
    c.text("N", rx - 10, ry - 58, 20, 22, 18, Rgb::hex(0x4a3a2a));
    std::string title = e.opt("title");
    if (!title.empty()) {
        c.setColor(Rgb::hex(0xf8f2e0), 0.85);
        c.roundedRect(w * 0.03, h * 0.04, w * 0.3, h * 0.11, 10);
        cairo_fill(cr);
        c.text(title, w * 0.04, h * 0.045, w * 0.28, h * 0.1, h * 0.07, Rgb::hex(0x3a2a1a));
    }
}

// The travelled road, drawn over the map's road: the game places this picture 50 points right and
// 6 up of the map's centre and cuts it from the top down to the marker.
void routeLine(Canvas& c, const AssetEntry&) {
    cairo_t* cr = c.cr();
    // The picture's own origin in map coordinates. The first point (412, 52) lands at (20, 1) and
    // the last (824, 657) at (432, 606); a change to the route points moves both pictures, but
    // this offset has to be checked by hand.
    const double dx = 392, dy = 51;
    cairo_move_to(cr, kRoutePoints[0][0] - dx, kRoutePoints[0][1] - dy);
    for (int i = 1; i < 8; ++i) cairo_line_to(cr, kRoutePoints[i][0] - dx, kRoutePoints[i][1] - dy);
    // At 6 px the line stays within the 8 px surface of the map's road.
    cairo_set_line_width(cr, 6);
    c.setColor(Rgb::hex(0xd03030));
    std::vector<double> dash = {12, 8};
    cairo_set_dash(cr, dash.data(), 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void roulette(Canvas& c, const AssetEntry&) {
    double w = c.width(), h = c.height(), r = std::min(w, h) / 2 - 3;
    cairo_t* cr = c.cr();
    // Six sectors clockwise from the top, each the choco it pays when the pointer stops on it.
    const uint32_t cols[] = {0x707070, 0xf0c030, 0xe04040, 0x40a040, 0x9040c0, 0x3070d0};
    // Label i belongs to colour i, and the order is the clockwise order on the wheel, so the two
    // lists have to be changed together.
    const char* labels[] = {"2", "50", "5", "20", "100", "10"};
    for (int i = 0; i < 6; ++i) {
        // Sector i is centred on -90° + 60° i and reaches 30° to either side. Sector 0 covers
        // -120° to -60° and so has its middle at the top; angles grow clockwise because y points
        // down.
        double a0 = -M_PI / 2 + i * M_PI / 3 - M_PI / 6, a1 = a0 + M_PI / 3;
        cairo_move_to(cr, w / 2, h / 2);
        cairo_arc(cr, w / 2, h / 2, r, a0, a1);
        cairo_close_path(cr);
        c.setColor(Rgb::hex(cols[i]));
        cairo_fill_preserve(cr);
        c.setColor(kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        double am = (a0 + a1) / 2;
        // Labels sit at 70% of the radius on the sector's middle line, where the wedge is wide
        // enough for a box of 60 x 32.
        double tx = w / 2 + std::cos(am) * r * 0.7, ty = h / 2 + std::sin(am) * r * 0.7;
        c.text(labels[i], tx - 30, ty - 16, 60, 32, 22, kWhite, true);
    }
    // Starts the ring without a line from wherever the last drawing left the current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
    c.setColor(Rgb::hex(0xffd23a));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void pointer(Canvas& c, const AssetEntry&) {
    double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    cairo_move_to(cr, w * 0.1, 2);
    cairo_line_to(cr, w * 0.9, 2);
    // The tip points down; the 2 px left free above and below make room for the outline.
    cairo_line_to(cr, w * 0.5, h - 2);
    cairo_close_path(cr);
    c.setColor(Rgb::hex(0xffd23a));
    cairo_fill_preserve(cr);
    c.setColor(kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Small particle textures: a soft dot, a star, a plus sign.
void particle(Canvas& c, const AssetEntry& e) {
    double w = c.width(), h = c.height();
    std::string kind = e.opt("kind", "soft");
    if (kind == "star") {
        drawStar(c, w / 2, h / 2, w / 2 - 1, w / 5, 5, kWhite, Rgb::hex(0xffffff));
    } else if (kind == "plus") {
        line(c, w / 2, 3, w / 2, h - 3, w / 4, kWhite);
        line(c, 3, h / 2, w - 3, h / 2, w / 4, kWhite);
    } else {
        // Opacity falls from 1 in the centre to 0 at half the width and stays 0 beyond, so
        // painting the whole canvas leaves the corners clear.
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(c.cr(), g);
        cairo_paint(c.cr());
        cairo_pattern_destroy(g);
    }
}

// The glow that turns behind the coin cart: golden rays fading out from the middle.
void glow(Canvas& c, const AssetEntry&) {
    double w = c.width(), h = c.height(), r = std::min(w, h) / 2;
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.82, 0.25, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.75, 0.1, 0);
    for (int i = 0; i < 12; ++i) {
        // Twelve rays stand 30° apart and are 20° wide, which leaves gaps of 10°.
        double a = i * M_PI / 6, half = M_PI / 18;
        cairo_move_to(cr, w / 2, h / 2);
        cairo_line_to(cr, w / 2 + std::cos(a - half) * r, h / 2 + std::sin(a - half) * r);
        cairo_line_to(cr, w / 2 + std::cos(a + half) * r, h / 2 + std::sin(a + half) * r);
        cairo_close_path(cr);
    }
    // The rays form one path and are filled in a single pass. The disc is filled separately over
    // them with the same gradient, so the two layers add up to a denser middle.
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, h / 2, r * 0.42, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Menu background strip behind the cards.
void menuBack(Canvas& c, const AssetEntry&) {
    double w = c.width(), h = c.height();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.22, 0.28, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.1, 0.13, 0.09);
    cairo_rectangle(c.cr(), 0, 0, w, h);
    cairo_set_source(c.cr(), g);
    cairo_fill(c.cr());
    cairo_pattern_destroy(g);
    // Slanted strokes every 24 px form a warning stripe along the top edge, closed off by the dark
    // line at y = 12.
    for (double x = 0; x < w; x += 24) line(c, x, 0, x + 12, 10, 3, Rgb::hex(0xd0b030));
    line(c, 0, 12, w, 12, 2, Rgb::hex(0x0a0a0a));
}

const std::map<std::string, Recipe>& registry() {
    // Built on the first call and kept for the rest of the run. The keys are the recipe names that
    // manifest lines use, so a new recipe can be found only once it is listed here.
    static const std::map<std::string, Recipe> recipes = {
        {"hero", heroSheet},       {"enermy", enermySheet},   {"people", peopleSheet},  {"panel", panel}, {"highlight", highlight},
        {"paper", paper},          {"button", button},        {"buttonsheet", buttonSheet}, {"caption", caption},
        {"icon", icon},            {"digits", digits},        {"text", glyphText},      {"bar", bar},
        {"field", field},          {"snow", snowPanel},       {"chunk", chunk},         {"tent", tent},
        {"tower", tower},          {"weapon", weapon},        {"missile", missile},     {"effect", effectSheet},
        {"figuresheet", figureSheet}, {"heroicon", heroIcon}, {"figure", figure},       {"ghost", ghost},
        {"bubble", bubble},        {"scene", scene},          {"routemap", routeMap},   {"routeline", routeLine},
        {"roulette", roulette},    {"towericon", towerIcon},  {"cart", cart},    {"pointer", pointer},      {"particle", particle},   {"menuback", menuBack},     {"glow", glow},
        {"glow", glow},
        {"reinforceicon", drawReinforceIcon}, {"minigamecard", drawMiniGameCard}, {"playerpie", drawPlayerPie}, {"playermark", drawPlayerMark}, {"timeplate", drawTimePlate},
    };
    return recipes;
}

}  // namespace

// Returns a null recipe for an unknown name, so the result has to be tested before it is called.
Recipe findRecipe(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

bool recipeSize(const AssetEntry& e, int& width, int& height) {
    // Read with the same default of 0 as in the sheet recipes above, so the size asked for here
    // belongs to the sheet that will be drawn.
    int type = static_cast<int>(e.num("type", 0));
    SheetSize s;
    if (e.recipe == "hero")
        s = heroSheetSize(type);
    else if (e.recipe == "enermy")
        s = enermySheetSize(type);
    else if (e.recipe == "people")
        s = peopleSheetSize(type);
    else
        return false;
    width = s.width;
    height = s.height;
    // A type whose sheet has no size gives false, although width and height have already been
    // overwritten. For other recipes the function returns earlier and leaves both untouched.
    return width > 0 && height > 0;
}
