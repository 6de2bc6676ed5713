#include "FieldArt.h"

#include <algorithm>
#include <cmath>

#include "Figures.h"

namespace {

const Rgb kInk = Rgb::hex(0x1d1d22);

// Height of the snow's top line at the sides of every snow picture, as a share of its height.
constexpr double kSnowSideTop = 0.06;

// The ridge line at t in 0..1 across the panel: sines that vanish at both sides, so every
// variant starts and ends at half the horizon and neighbouring panels join without a step.
double ridgeY(double t, int variant, double horizon) {
    int n1 = 1 + variant % 3, n2 = 3 + (variant * 2) % 3;
    double s1 = variant % 2 ? -1 : 1;
    return horizon * (0.5 - 0.22 * s1 * std::sin(M_PI * n1 * t) - 0.1 * std::sin(M_PI * n2 * t));
}

// x of the digging face at height y: straight down the left side, with a few points of roughness.
double faceX(double y) { return 3 + 2.0 * std::sin(y * 0.05) + 1.2 * std::sin(y * 0.17 + 1); }

}  // namespace

void field(Canvas& c, const AssetEntry& e) {
    double w = c.width(), h = c.height();
    bool night = e.opt("night") == "1";
    int variant = e.index;
    double horizon = e.opt("horizon").empty() ? std::min(h * 0.16, 70.0) : h * e.num("horizon", 0.16);
    cairo_t* cr = c.cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizon);
    Rgb top = night ? Rgb::hex(0x0b1030) : Rgb::hex(0x7ab8f0);
    Rgb low = night ? Rgb::hex(0x2a3468) : Rgb::hex(0xd8ecff);
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, low.r, low.g, low.b);
    cairo_rectangle(cr, 0, 0, w, horizon);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    if (night)
        for (int i = 0; i < 14; ++i) {
            double x = std::fmod(37.0 * i * (variant + 3) + 11, w), y = std::fmod(23.0 * i * (variant + 2) + 7, horizon * 0.45);
            c.circle(x, y, 1 + (i % 3) * 0.5, Rgb::hex(0xfff8d0), kInk, 0);
        }
    Rgb hill = night ? Rgb::hex(0x3a4a6a) : Rgb::hex(0xb8cce0);
    const int steps = 36;
    cairo_move_to(cr, 0, horizon);
    for (int i = 0; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        cairo_line_to(cr, w * t, ridgeY(t, variant, horizon));
    }
    cairo_line_to(cr, w, horizon);
    cairo_close_path(cr);
    c.setColor(hill);
    cairo_fill(cr);
    for (int t = 0; t < 3; ++t) {
        double x = w * (0.15 + 0.3 * t) + variant * 13, y = horizon;
        double th = horizon * (0.45 + 0.1 * ((t + variant) % 3));
        cairo_move_to(cr, x, y - th);
        cairo_line_to(cr, x + th * 0.35, y);
        cairo_line_to(cr, x - th * 0.35, y);
        cairo_close_path(cr);
        c.setColor(night ? Rgb::hex(0x1a3a32) : Rgb::hex(0x2f6a4a));
        cairo_fill(cr);
        cairo_move_to(cr, x, y - th);
        cairo_line_to(cr, x + th * 0.15, y - th * 0.55);
        cairo_line_to(cr, x - th * 0.15, y - th * 0.55);
        cairo_close_path(cr);
        c.setColor(Rgb::hex(0xf4f8ff), night ? 0.6 : 0.95);
        cairo_fill(cr);
    }
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, horizon, 0, h);
    Rgb g0 = night ? Rgb::hex(0x6a7aa0) : Rgb::hex(0xe8f0fa);
    Rgb g1 = night ? Rgb::hex(0x4a5680) : Rgb::hex(0xc4d4e8);
    cairo_pattern_add_color_stop_rgb(ground, 0, g0.r, g0.g, g0.b);
    cairo_pattern_add_color_stop_rgb(ground, 1, g1.r, g1.g, g1.b);
    cairo_rectangle(cr, 0, horizon, w, h - horizon);
    cairo_set_source(cr, ground);
    cairo_fill(cr);
    cairo_pattern_destroy(ground);
    // Trodden paths of the lanes, kept clear of the sides so none is cut at a seam.
    for (int i = 0; i < 10; ++i) {
        double y = horizon + (h - horizon) * (0.08 + i * 0.095);
        double x = 30 + std::fmod(61.0 * (i + 1) * (variant + 1), std::max(1.0, w - 60));
        c.setColor(night ? Rgb::hex(0x3a4670) : Rgb::hex(0xa8bcd6), 0.35);
        c.ellipse(x, y, 26, 2.0);
        cairo_fill(cr);
    }
    // A dashed finish line across the ground at x = finish (the chocolate race's).
    if (!e.opt("finish").empty()) {
        double x = e.num("finish", 0);
        const double dash[] = {14, 10};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_move_to(cr, x, horizon);
        cairo_line_to(cr, x, h);
        cairo_set_line_width(cr, 4);
        c.setColor(Rgb::hex(0xd03030), 0.8);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
}

void snowPanel(Canvas& c, const AssetEntry& e) {
    double w = c.width(), h = c.height();
    bool night = e.opt("night") == "1";
    bool edge = e.opt("edge") == "1";
    cairo_t* cr = c.cr();
    Rgb top = night ? Rgb::hex(0xb0c0e0) : Rgb::hex(0xffffff);
    Rgb bottom = night ? Rgb::hex(0x7080b0) : Rgb::hex(0xc8d8f0);
    Rgb line = night ? Rgb::hex(0x5a6a98) : Rgb::hex(0x9ab4d8);
    double sideTop = h * kSnowSideTop;
    // The outline runs along the top (and the digging face); the sides stay open so that panels,
    // and a panel cut at any column, join their neighbours without a drawn seam.
    auto outline = [&]() {
        cairo_new_path(cr);
        if (edge) {
            double shoulder = 16;
            cairo_move_to(cr, faceX(h), h);
            for (double y = h; y > sideTop + shoulder; y -= 4) cairo_line_to(cr, faceX(y), y);
            double fx = faceX(sideTop + shoulder);
            cairo_curve_to(cr, fx, sideTop + shoulder * 0.3, fx + shoulder * 0.3, sideTop, fx + shoulder, sideTop);
            for (int i = 1; i <= 4; ++i) {
                double x = fx + shoulder + (w - fx - shoulder) * i / 4.0;
                cairo_line_to(cr, x, i == 4 ? sideTop : sideTop - h * 0.012 * (i % 2 ? 1 : -0.5));
            }
        } else {
            cairo_move_to(cr, 0, sideTop);
            for (int i = 1; i <= 6; ++i)
                cairo_line_to(cr, w * i / 6, sideTop + (i == 6 ? 0 : h * 0.006 * ((i * 7) % 3 - 1)));
        }
    };
    outline();
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, edge ? faceX(h) : 0, h);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_clip(cr);
    if (edge) {
        // The cut face in shadow, with the marks the shovels leave.
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 26, 0);
        Rgb s = night ? Rgb::hex(0x3a4a78) : Rgb::hex(0x8aa4cc);
        cairo_pattern_add_color_stop_rgba(shade, 0, s.r, s.g, s.b, 0.6);
        cairo_pattern_add_color_stop_rgba(shade, 1, s.r, s.g, s.b, 0);
        cairo_rectangle(cr, 0, 0, 26, h);
        cairo_set_source(cr, shade);
        cairo_fill(cr);
        cairo_pattern_destroy(shade);
        for (int i = 0; i < 12; ++i) {
            double y = sideTop + 30 + i * (h - sideTop - 40) / 12.0;
            c.setColor(line, 0.55);
            c.ellipse(faceX(y) + 9 + (i % 3) * 3, y, 6 + (i % 2) * 3, 1.2);
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 9; ++i) {
        double x = std::fmod(47.0 * i + 13, w), y = h * (0.25 + 0.08 * i);
        if (x < 20 || x > w - 20) continue;
        c.setColor(night ? Rgb::hex(0x8898c8) : Rgb::hex(0xdce8f8), 0.8);
        c.ellipse(x, y, 16, 3);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    outline();
    c.setColor(line);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (edge)
        for (int i = 0; i < 4; ++i)
            drawSnowLump(c, faceX(h) + 10 + i * 9, h - 6 - (i % 2) * 4, 6 + (i % 2) * 2, 4, 0.1 * (night ? 3 : 0));
}
