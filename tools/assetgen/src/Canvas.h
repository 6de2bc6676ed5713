#pragma once
// A cairo drawing surface of one asset with the few shape and text helpers the recipes share.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    double r = 1, g = 1, b = 1;
    static Rgb hex(uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
    Rgb scaled(double k) const;  // k < 1 darker, k > 1 lighter
    Rgb mix(Rgb o, double t) const;
};

// Parses "#rrggbb"; falls back when the text is not a colour.
Rgb parseColor(const std::string& text, Rgb fallback);

// Where a caption may go: the inside of a button or panel frame, in picture pixels.
struct TextFrame {
    double x = 0, y = 0, w = 0, h = 0, radius = 0;
};

// One caption as drawn: its inked box (outline included) in picture pixels and the sizes asked and used.
struct DrawnCaption {
    std::string text;
    TextFrame frame;
    double left = 0, top = 0, right = 0, bottom = 0;
    double askedSize = 0, usedSize = 0;
    double leastSize = 0;  // what this kind of caption needs to be read (panel titles more than buttons)
};

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() { return m_cr; }
    cairo_surface_t* surface() { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    void setColor(Rgb c, double alpha = 1.0);
    void roundedRect(double x, double y, double w, double h, double radius);
    // Fill with a top-to-bottom gradient, then stroke an outline.
    void fillRounded(double x, double y, double w, double h, double radius, Rgb top, Rgb bottom, Rgb outline,
                     double lineWidth);
    void circle(double cx, double cy, double r, Rgb fill, Rgb outline, double lineWidth);
    void ellipse(double cx, double cy, double rx, double ry);
    // Text centred in the box, shrunk until it fits; bold CJK face so every language renders.
    // With a sample, size and vertical place come from the sample's ink, so digit cells share a baseline.
    void text(const std::string& utf8, double x, double y, double w, double h, double size, Rgb color,
              bool outline = false, const std::string& sample = "");

    // Captions drawn from now on belong inside this frame; the caption check measures them against it.
    // leastSize: the smallest size a caption of this frame may shrink to (0: the general least).
    void setTextFrame(double x, double y, double w, double h, double radius, double leastSize = 0);
    void clearTextFrame() { m_hasFrame = false; }
    const std::vector<DrawnCaption>& captions() const { return m_captions; }

    bool writePng(const std::string& path);
    bool writeJpg(const std::string& path);

private:
    void recordCaption(const std::string& text, double left, double top, double right, double bottom, double asked,
                       double used);

    int m_width, m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
    bool m_hasFrame = false;
    TextFrame m_frame;
    double m_leastSize = 0;
    std::vector<DrawnCaption> m_captions;
};
