/*
 * Wraps one cairo image surface and its context, and adds the shape, text and output helpers the
 * drawing recipes build on. Some shape helpers only leave a path on the context for the caller to
 * paint, while others paint and use up the path themselves. Text is shrunk by measuring its ink
 * with Pango. While a text frame is set, each caption drawn is also stored with its box in picture
 * pixels, for a later check against that frame. Finished pixels go out as PNG through cairo, or as
 * JPG after being flattened onto white.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

Rgb Rgb::scaled(double k) const {
    // Up to 1, k multiplies towards black; above 1, it moves the share k - 1 of the way to white.
    // A channel of 0.5 becomes 0.4 at k = 0.8 and 0.65 at k = 1.3.
    auto f = [k](double v) { return k <= 1 ? v * k : v + (1 - v) * (k - 1); };
    return {std::clamp(f(r), 0.0, 1.0), std::clamp(f(g), 0.0, 1.0), std::clamp(f(b), 0.0, 1.0)};
}

// Gives this colour at t = 0 and o at t = 1; t is not clamped, so values outside that range
// extrapolate.
Rgb Rgb::mix(Rgb o, double t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }

Rgb parseColor(const std::string& text, Rgb fallback) {
    if (text.size() != 7 || text[0] != '#') return fallback;
    char* end = nullptr;
    unsigned long v = std::strtoul(text.c_str() + 1, &end, 16);
    // strtoul stops at the first character that is no hex digit, so "#12x456" leaves end short of
    // the terminator and is refused.
    if (*end != '\0') return fallback;
    return Rgb::hex(static_cast<uint32_t>(v));
}

// The context is created from m_surface, which works because the class declares m_surface before
// m_cr; members are initialised in declaration order.
Canvas::Canvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface)) {
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

void Canvas::setColor(Rgb c, double alpha) { cairo_set_source_rgba(m_cr, c.r, c.g, c.b, alpha); }

void Canvas::roundedRect(double x, double y, double w, double h, double radius) {
    // Capping the radius at half the shorter side keeps the arcs from overlapping: a 10 x 40 box
    // asked for 12 gets 5.
    double r = std::min({radius, w / 2, h / 2});
    // Without a new sub-path, cairo would draw a line from the current point to the first arc. The
    // arcs themselves are joined by straight edges.
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(m_cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(m_cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(m_cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(m_cr);
}

void Canvas::fillRounded(double x, double y, double w, double h, double radius, Rgb top, Rgb bottom, Rgb outline,
                         double lineWidth) {
    // A stroke is centred on its path, so pulling the path in by half the line keeps the outline
    // within the box: with a 4 px line, a 100 px wide box gets a 96 px path starting at x + 2.
    double inset = lineWidth / 2;
    roundedRect(x + inset, y + inset, w - lineWidth, h - lineWidth, radius);
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(grad, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(grad, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(m_cr, grad);
    cairo_fill_preserve(m_cr);
    // The context holds its own reference to the pattern, so ours can be dropped while it is still
    // the source.
    cairo_pattern_destroy(grad);
    if (lineWidth > 0) {
        setColor(outline);
        cairo_set_line_width(m_cr, lineWidth);
        cairo_stroke(m_cr);
    } else {
        // The fill kept the path for a stroke that does not come; left in place, it would become
        // part of the next shape.
        cairo_new_path(m_cr);
    }
}

// Leaves a path only. The scale is undone before the caller strokes, so the line keeps an even
// width, and the path survives because cairo does not save it with the state.
void Canvas::ellipse(double cx, double cy, double rx, double ry) {
    cairo_save(m_cr);
    cairo_translate(m_cr, cx, cy);
    // A zero scale cannot be inverted and would put the context into an error state, so each
    // radius has a tiny floor.
    cairo_scale(m_cr, std::max(rx, 0.01), std::max(ry, 0.01));
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(m_cr);
}

void Canvas::circle(double cx, double cy, double r, Rgb fill, Rgb outline, double lineWidth) {
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, cx, cy, r, 0, 2 * M_PI);
    setColor(fill);
    if (lineWidth > 0) {
        cairo_fill_preserve(m_cr);
        setColor(outline);
        cairo_set_line_width(m_cr, lineWidth);
        cairo_stroke(m_cr);
    } else {
        cairo_fill(m_cr);
    }
}

void Canvas::text(const std::string& utf8, double x, double y, double w, double h, double size, Rgb color,
                  bool outline, const std::string& sample) {
    if (utf8.empty() || w <= 0 || h <= 0) return;
    PangoLayout* layout = pango_cairo_create_layout(m_cr);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    pango_layout_context_changed(layout);
    cairo_font_options_destroy(options);
    // The sample, when given, stands in for the text while the size is chosen; the real text
    // replaces it after the loop.
    pango_layout_set_text(layout, sample.empty() ? utf8.c_str() : sample.c_str(), -1);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    // One word (no blank or line break) shrinks to fit rather than wrap: Pango would cut a
    // Katakana word such as "コミュニティ" between its letters.
    const std::string& shown = sample.empty() ? utf8 : sample;
    if (shown.find_first_of(" \n") == std::string::npos) pango_layout_set_width(layout, -1);
    else pango_layout_set_width(layout, static_cast<int>(w * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    PangoRectangle ink{}, logical{};
    double used = size;
    // Tries sizes in steps of 0.5 down to 4 and stops at the first that fits. If none does, the
    // last one tried is used, and the caption may overrun its box.
    for (double s = size; s >= 4; s -= 0.5) {
        used = s;
        double stroke = outline ? std::max(1.2, s / 7) : 0;
        PangoFontDescription* desc = pango_font_description_from_string("Noto Sans CJK KR Bold");
        pango_font_description_set_absolute_size(desc, s * PANGO_SCALE);
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        // The outline spreads half its width beyond the ink on every side.
        if (ink.height + stroke <= h && ink.width + stroke <= w) break;
    }
    if (!sample.empty()) pango_layout_set_text(layout, utf8.c_str(), -1);
    double stroke = outline ? std::max(1.2, used / 7) : 0;
    // Centre the inked part, so short captions and digits fill their box evenly; the sample, when
    // given, sets the height so digit cells share a baseline.
    PangoRectangle drawn{}, unused{};
    pango_layout_get_pixel_extents(layout, &drawn, &unused);
    // The ink starts drawn.x away from the layout's origin, so that offset is taken out. With w =
    // 100, 40 px of ink and drawn.x = 3, left is x + 27 and the ink begins at x + 30.
    double left = x + (w - drawn.width) / 2.0 - drawn.x;
    double originY = y + (h - ink.height) / 2.0 - ink.y;
    if (m_hasFrame)
        recordCaption(utf8, left + drawn.x - stroke / 2, originY + drawn.y - stroke / 2,
                      left + drawn.x + drawn.width + stroke / 2, originY + drawn.y + drawn.height + stroke / 2, size,
                      used);
    cairo_save(m_cr);
    cairo_move_to(m_cr, left, originY);
    pango_cairo_layout_path(m_cr, layout);
    // The outline goes first, so the fill covers its inner half and the letters keep their full
    // weight.
    if (outline) {
        cairo_set_source_rgba(m_cr, 0, 0, 0, 0.85);
        cairo_set_line_width(m_cr, stroke);
        cairo_stroke_preserve(m_cr);
    }
    setColor(color);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
    g_object_unref(layout);
}

// The corners go through the transform in force now, so the stored frame stays right if the caller
// later moves or scales the context. Under a scale of 2, a 50 px wide frame with radius 5 is kept
// as 100 px with radius 10.
void Canvas::setTextFrame(double x, double y, double w, double h, double radius, double leastSize) {
    double x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    cairo_user_to_device(m_cr, &x0, &y0);
    cairo_user_to_device(m_cr, &x1, &y1);
    double sx = w > 0 ? (x1 - x0) / w : 1, sy = h > 0 ? (y1 - y0) / h : 1;
    m_frame = {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0),
               radius * std::min(std::fabs(sx), std::fabs(sy))};
    m_leastSize = leastSize;
    m_hasFrame = true;
}

void Canvas::recordCaption(const std::string& text, double left, double top, double right, double bottom,
                           double asked, double used) {
    // All four corners are transformed, since under a rotation any of them may be the outermost.
    double xs[] = {left, right, left, right}, ys[] = {top, top, bottom, bottom};
    // The frame and least size are copied into the record, so a later setTextFrame does not change
    // captions already drawn.
    DrawnCaption c{text, m_frame, 1e9, 1e9, -1e9, -1e9, asked, used, m_leastSize};
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(m_cr, &xs[i], &ys[i]);
        c.left = std::min(c.left, xs[i]);
        c.right = std::max(c.right, xs[i]);
        c.top = std::min(c.top, ys[i]);
        c.bottom = std::max(c.bottom, ys[i]);
    }
    m_captions.push_back(c);
}

bool Canvas::writePng(const std::string& path) {
    // Cairo may hold back drawing; the flush completes it before the pixels are read directly
    // below.
    cairo_surface_flush(m_surface);
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool Canvas::writeJpg(const std::string& path) {
    cairo_surface_flush(m_surface);
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 24, SDL_PIXELFORMAT_RGB24);
    if (!rgb) return false;
    const unsigned char* src = cairo_image_surface_get_data(m_surface);
    int stride = cairo_image_surface_get_stride(m_surface);
    auto* dst = static_cast<unsigned char*>(rgb->pixels);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // Cairo stores each pixel as a native-endian 32-bit word, so shifts find the channels
            // on any byte order.
            uint32_t p = *reinterpret_cast<const uint32_t*>(src + y * stride + x * 4);
            unsigned a = p >> 24;
            // Premultiplied ARGB over white.
            unsigned char* d = dst + y * rgb->pitch + x * 3;
            // A premultiplied channel is at most a, so adding 255 - a cannot pass 255.
            // Half-transparent red (a = 128, red 128) gives 255, 127, 127.
            d[0] = static_cast<unsigned char>(((p >> 16) & 255) + (255 - a));
            d[1] = static_cast<unsigned char>(((p >> 8) & 255) + (255 - a));
            d[2] = static_cast<unsigned char>((p & 255) + (255 - a));
        }
    }
    bool ok = IMG_SaveJPG(rgb, path.c_str(), 88) == 0;
    SDL_FreeSurface(rgb);
    return ok;
}
