#include "AppIcon.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Canvas.h"
#include "Figures.h"

namespace fs = std::filesystem;

const std::vector<int>& appIconSizes() {
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

namespace {

// Each size is drawn on its own rather than scaled down, so small icons keep a clear outline:
// below 32 px the tile fills the square and the figure fills the tile.
void drawAppIcon(Canvas& c) {
    const double n = c.width();
    const bool small = n < 32;
    const double margin = small ? 0 : n * 0.06;
    const double side = n - 2 * margin;
    const double radius = side * 0.18;
    const double line = std::max(1.0, n / 64.0);

    // Winter sky fading into the snow field, as behind the title.
    cairo_t* cr = c.cr();
    cairo_save(cr);
    c.roundedRect(margin, margin, side, side, radius);
    cairo_clip(cr);
    c.fillRounded(margin, margin, side, side, radius, Rgb::hex(0x7ab8ec), Rgb::hex(0xc4d8ea), Rgb::hex(0x7ab8ec), 0);
    const double horizon = margin + side * 0.62;
    c.setColor(Rgb::hex(0xeef4fb));
    cairo_rectangle(cr, margin, horizon, side, side);
    cairo_fill(cr);
    if (!small) drawSnowLump(c, margin + side * 0.80, horizon + side * 0.02, side * 0.26, side * 0.14, 0.1);
    cairo_restore(cr);
    c.setColor(Rgb::hex(0x2d4b66));
    cairo_set_line_width(cr, line * 1.5);
    c.roundedRect(margin + line * 0.75, margin + line * 0.75, side - line * 1.5, side - line * 1.5, radius);
    cairo_stroke(cr);

    // One of the base's soldiers, shovel raised with its load.
    FigureStyle style;
    Pose pose;
    pose.arm = 0.9;
    pose.load = true;
    pose.stride = 0.4;
    const double figureHeight = side * (small ? 0.92 : 0.72);
    drawPerson(c, margin + side * (small ? 0.42 : 0.44), margin + side * 0.93, figureHeight, false, style, pose);
}

}  // namespace

int writeAppIcons(const std::string& outDir, const std::string& name) {
    int failures = 0;
    for (int size : appIconSizes()) {
        const fs::path dir = fs::path(outDir) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        fs::create_directories(dir, ec);
        Canvas canvas(size, size);
        drawAppIcon(canvas);
        const fs::path file = dir / (name + ".png");
        if (!canvas.writePng(file.string())) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
            ++failures;
        }
    }
    return failures;
}
