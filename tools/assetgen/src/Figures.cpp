/*
 * Draws people, vehicles, snowmen, animals and small effect shapes as cairo vector art. The four
 * figure functions share one pattern: save the cairo state, move the origin to the feet, scale
 * fixed design units to the requested size, paint the parts from back to front, and restore.
 * Facing left is a negative x scale, so parts are written once, facing right, with heights as
 * negative y. Shape calls leave a path on the canvas, which a fill or stroke must use up before
 * the next part starts. Vehicles reuse the person and the snow lump inside their own frame.
 */
#include "Figures.h"

#include <cmath>

namespace {

const Rgb kInk = Rgb::hex(0x1d1d22);
const Rgb kSteel = Rgb::hex(0x9aa3ad);
const Rgb kWood = Rgb::hex(0x8a5a2b);
const Rgb kSnow = Rgb::hex(0xf4f8ff);
const Rgb kBoot = Rgb::hex(0x2a2420);

// The stroke takes in whatever path is pending, not just this segment, so callers must have
// finished their previous shape. The width is in the units of the current frame and grows with the
// figure.
void line(Canvas& c, double x0, double y0, double x1, double y1, double width, Rgb color) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, width);
    c.setColor(color);
    cairo_stroke(cr);
}

// Strokes the same segment twice, first in ink and 1.2 units wider, so a border of 0.6 shows on
// both sides of the coloured limb. Swapping the two strokes would hide the colour.
void outlinedLimb(Canvas& c, double x0, double y0, double x1, double y1, double width, Rgb color) {
    line(c, x0, y0, x1, y1, width + 1.2, kInk);
    line(c, x0, y0, x1, y1, width, color);
}

// Paints the path that the caller has just built. The fill keeps the path so that the stroke can
// reuse it, and the stroke then clears it. The outline is centred on the edge, so half of its
// width lies over the fill.
void fillOutlined(Canvas& c, Rgb fill, double lineWidth = 0.9) {
    c.setColor(fill);
    cairo_fill_preserve(c.cr());
    c.setColor(kInk);
    cairo_set_line_width(c.cr(), lineWidth);
    cairo_stroke(c.cr());
}

// Draws the tool from the hand at (hx, hy). The coordinates are those of the leaning upper body,
// because drawPerson calls this before it leaves that frame; the tool therefore tilts with the
// body as well as with the arm.
void drawTool(Canvas& c, const FigureStyle& s, const Pose& p, double hx, double hy) {
    double ca = std::cos(p.arm), sa = -std::sin(p.arm);  // y grows downwards
    // Gives the point d units along the arm's direction from the hand; a negative d lies behind
    // the hand. With arm = 0, at(9) is (hx + 9, hy).
    auto at = [&](double d) { return std::pair<double, double>{hx + ca * d, hy + sa * d}; };
    switch (s.tool) {
        case Tool::None:
            break;
        case Tool::Shovel: {
            auto [bx, by] = at(-6);
            auto [ex, ey] = at(9);
            line(c, bx, by, ex, ey, 1.4, kWood);
            cairo_t* cr = c.cr();
            cairo_save(cr);
            cairo_translate(cr, ex, ey);
            // Turns the x axis along the handle, with the origin at its far end, so the blade and
            // its snow can be drawn as if the shovel lay flat.
            cairo_rotate(cr, std::atan2(sa, ca));
            c.roundedRect(0, -2.6, 5, 5.2, 1.5);
            fillOutlined(c, kSteel, 0.7);
            if (p.load) {
                // The lump sits at negative y, the upper side of the blade, and tilts with it
                // because it is drawn before the restore.
                c.ellipse(3, -3.5, 4.6, 3.2);
                fillOutlined(c, kSnow, 0.6);
            }
            cairo_restore(cr);
            break;
        }
        case Tool::Rifle:
        case Tool::HeavyGun:
        case Tool::Bazooka:
        case Tool::Flamer: {
            double len = s.tool == Tool::Rifle ? 11 : 13;
            double w = s.tool == Tool::Rifle ? 1.8 : s.tool == Tool::Bazooka ? 3.6 : 2.8;
            Rgb col = s.tool == Tool::Flamer ? Rgb::hex(0xb04a20) : Rgb::hex(0x33383d);
            auto [bx, by] = at(-4);
            auto [ex, ey] = at(len);
            line(c, bx, by, ex, ey, w + 1, kInk);
            line(c, bx, by, ex, ey, w, col);
            if (s.tool == Tool::Flamer && p.flash) {
                // The flame's centre is 6 units past the muzzle and its radius is 5.5, so it
                // starts just in front of the barrel. The fixed age of 0.5 gives it an opacity
                // factor of 0.65.
                auto [fx, fy] = at(len + 6);
                drawBurst(c, fx, fy, 5.5, 0.5, Rgb::hex(0xfff2a0), Rgb::hex(0xff6a00));
            } else if (p.flash) {
                auto [fx, fy] = at(len + 2);
                drawStar(c, fx, fy, 3.6, 1.5, 6, Rgb::hex(0xffe27a), Rgb::hex(0xff8a00));
            }
            break;
        }
        case Tool::Club: {
            auto [ex, ey] = at(9);
            line(c, hx, hy, ex, ey, 2.6, kInk);
            line(c, hx, hy, ex, ey, 2.0, Rgb::hex(0x6b4520));
            break;
        }
        case Tool::Snowball: {
            auto [ex, ey] = at(4);
            c.circle(ex, ey, 2.4, kSnow, kInk, 0.6);
            break;
        }
        case Tool::Cane: {
            line(c, hx, hy, hx + 3, 0, 1.2, kWood);
            break;
        }
        case Tool::Medkit: {
            c.roundedRect(hx - 2, hy - 1, 6, 5, 1);
            fillOutlined(c, kSnow, 0.6);
            // The two red strokes cross at (hx + 1, hy + 1.5), the middle of the 6 x 5 box. Move
            // them together with the box.
            line(c, hx + 1, hy + 0.3, hx + 1, hy + 2.7, 1, Rgb::hex(0xd02020));
            line(c, hx - 0.2, hy + 1.5, hx + 2.2, hy + 1.5, 1, Rgb::hex(0xd02020));
            break;
        }
    }
}

// The point (hx, hy) is a little above the centre of the head, and the head is already painted, so
// the hat covers its top.
void drawHat(Canvas& c, const FigureStyle& s, double hx, double hy) {
    cairo_t* cr = c.cr();
    switch (s.hatKind) {
        case Hat::Helmet:
            // Starts a fresh sub-path so that cairo draws no line from an earlier point to the
            // arc. With y growing downwards, the angles from pi to 2 pi run over the top, and
            // closing the path gives the flat lower edge.
            cairo_new_sub_path(cr);
            cairo_arc(cr, hx, hy - 0.4, 4.6, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fillOutlined(c, s.hat, 0.8);
            line(c, hx - 5.6, hy - 0.2, hx + 5.6, hy - 0.2, 1.3, s.hat.scaled(0.7));
            if (s.stripe) line(c, hx - 2.5, hy - 2.6, hx + 2.5, hy - 2.6, 1.1, Rgb::hex(0xffd23a));
            break;
        case Hat::Beanie:
            cairo_new_sub_path(cr);
            cairo_arc(cr, hx, hy, 4.1, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fillOutlined(c, s.hat, 0.8);
            c.circle(hx, hy - 4.6, 1.4, s.hat.scaled(1.3), kInk, 0.5);
            break;
        case Hat::Hood:
            c.ellipse(hx, hy + 0.6, 5.0, 5.2);
            // With the even-odd rule the inner ellipse becomes a hole, and the face painted
            // earlier shows through it. The hole is shifted towards +x, the way the figure looks.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            c.ellipse(hx + 1.2, hy + 1.1, 3.0, 3.4);
            fillOutlined(c, s.hat, 0.8);
            // The fill rule stays in the cairo state, so it is set back before the arm and the
            // tool are drawn.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        case Hat::Cap:
            cairo_new_sub_path(cr);
            cairo_arc(cr, hx, hy - 0.5, 3.9, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fillOutlined(c, s.hat, 0.8);
            line(c, hx, hy - 0.5, hx + 6, hy - 0.5, 1.2, s.hat.scaled(0.7));
            break;
        case Hat::Beret:
            c.ellipse(hx - 0.8, hy - 2.6, 4.6, 2.0);
            fillOutlined(c, s.hat, 0.8);
            break;
        case Hat::Bare:
            // Hair instead of a hat: the colour is fixed and s.hat is not used.
            c.ellipse(hx - 0.6, hy - 2.2, 3.8, 2.0);
            fillOutlined(c, Rgb::hex(0x5a3a22), 0.6);
            break;
    }
}

}  // namespace

// Paints the legs in a frame at the feet, then the upper body in a second frame at the hips, and
// last the front arm and tool so that they overlap the coat. The caller's cairo state is restored
// at the end, which lets drawVehicle call this inside its own frame.
void drawPerson(Canvas& c, double cx, double footY, double height, bool faceLeft, const FigureStyle& s,
                const Pose& p) {
    cairo_t* cr = c.cr();
    // The figure is 30 units to the crown; the helmet and a step's bob need a little more.
    double k = height / 33.0;
    cairo_save(cr);
    cairo_translate(cr, cx, footY);
    // A height of 66 gives k = 2, so one figure unit is two pixels on an unscaled canvas. The
    // negative x factor mirrors the whole figure, tool included.
    cairo_scale(cr, faceLeft ? -k : k, k);
    // Comes after the scale, so bob is in figure units; the sign turns its positive-up value into
    // cairo's downward y.
    cairo_translate(cr, 0, -p.bob);
    // Crouching lowers the hips from -12 to -8.5 while the feet stay at -1.2, so the legs get
    // shorter and the body sinks.
    double hipY = -12 + p.crouch * 3.5;
    // A stride of 1 puts the feet 4.2 units before and behind the hips; a negative stride swaps
    // the two legs.
    double legA = p.stride * 4.2;
    // Back leg, then front leg, so the front one overlaps.
    outlinedLimb(c, 0, hipY, -legA, -1.2, 3.2, s.pants);
    line(c, -legA - 0.6, -0.9, -legA + 2.4, -0.9, 2.2, kBoot);
    outlinedLimb(c, 0, hipY, legA + p.crouch * 2, -1.2, 3.2, s.pants.scaled(1.12));
    line(c, legA + p.crouch * 2 - 0.6, -0.9, legA + p.crouch * 2 + 2.4, -0.9, 2.2, kBoot);

    cairo_save(cr);
    // From here y = 0 is the hip. The rotation turns the upper body around that point and leaves
    // the legs alone; a positive lean tips the head towards +x, which is forward in either facing.
    cairo_translate(cr, 0, hipY);
    cairo_rotate(cr, p.lean);
    // Back arm swings against the stride.
    outlinedLimb(c, 0, -8, -p.stride * 2.5 - 1, -2.5, 2.4, s.coat.scaled(0.8));
    c.roundedRect(-4.4, -10.5, 8.8, 11, 2.6);
    fillOutlined(c, s.coat);
    line(c, -4, -1.5, 4, -1.5, 1.1, s.coat.scaled(0.6));
    double headX = 0.6, headY = -13.8;
    c.circle(headX, headY, 3.7, s.skin, kInk, 0.8);
    if (s.mask) {
        c.roundedRect(headX - 3.7, headY - 1.2, 7.4, 3.8, 1.2);
        fillOutlined(c, Rgb::hex(0x26262c), 0.5);
        c.circle(headX + 2, headY - 0.3, 0.7, Rgb::hex(0xff4040), kInk, 0);
    } else {
        c.circle(headX + 2.0, headY - 0.4, 0.55, kInk, kInk, 0);
    }
    drawHat(c, s, headX, headY - 0.8);
    // The hand moves on a circle of radius 5.5 around (2, -8). With arm = 0 it is at (7.5, -8);
    // with the default 0.6 it rises to about (6.5, -11.1).
    double handX = 2.0 + std::cos(p.arm) * 5.5, handY = -8 - std::sin(p.arm) * 5.5;
    outlinedLimb(c, 0.5, -8, handX, handY, 2.4, s.coat.scaled(1.1));
    drawTool(c, s, p, handX, handY);
    cairo_restore(cr);
    cairo_restore(cr);
}

// The phase drives both the bounce and the wheels, and whole numbers give the same picture as 0,
// so frames spread over 0..1 loop without a jump. What flash and load do depends on the kind, and
// some kinds ignore them.
void drawVehicle(Canvas& c, double cx, double footY, double w, double h, bool faceLeft, VehicleKind kind, Rgb body,
                 double phase, bool flash, bool load) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, footY);
    // The parts are laid out in a box of 64 x 40 units. Width and height scale separately, so
    // wheels stay round only when w : h is 8 : 5, as with 128 x 80.
    cairo_scale(cr, faceLeft ? -w / 64.0 : w / 64.0, h / 40.0);
    // Two bounces for one turn of the wheels; the offset is zero at phase 0, 0.5 and 1.
    double bob = std::sin(phase * 2 * M_PI * 2) * 0.6;
    cairo_translate(cr, 0, bob);
    // Places the wheel by its ground contact: the centre is r above y = 0. The spoke makes one
    // turn per phase, clockwise on screen when facing right, and the mirrored frame makes it roll
    // forward to the left too.
    auto wheel = [&](double x, double r) {
        c.circle(x, -r, r, Rgb::hex(0x2b2b2b), kInk, 0.8);
        c.circle(x, -r, r * 0.45, kSteel, kInk, 0.4);
        double a = phase * 2 * M_PI;
        line(c, x, -r, x + std::cos(a) * r * 0.8, -r + std::sin(a) * r * 0.8, 0.8, kSteel.scaled(0.7));
    };
    switch (kind) {
        case VehicleKind::Truck:
            c.roundedRect(-30, -26, 36, 18, 2);
            fillOutlined(c, body);
            // The lump is centred one unit above the top edge of the bed and painted over it, so
            // roughly its upper half rises above the side.
            if (load) {
                drawSnowLump(c, -12, -27, 17, 7, 0.0);
            }
            c.roundedRect(7, -30, 20, 22, 3);
            fillOutlined(c, body.scaled(1.15));
            c.roundedRect(14, -27, 10, 8, 1.5);
            fillOutlined(c, Rgb::hex(0xbfe3ff), 0.6);
            wheel(-20, 6);
            wheel(-6, 6);
            wheel(18, 6);
            break;
        case VehicleKind::Plow:
            c.roundedRect(-24, -24, 40, 16, 3);
            fillOutlined(c, body);
            c.roundedRect(-10, -34, 16, 12, 2);
            fillOutlined(c, Rgb::hex(0xbfe3ff), 0.6);
            cairo_move_to(cr, 18, -26);
            cairo_line_to(cr, 30, -30);
            cairo_line_to(cr, 30, -2);
            cairo_line_to(cr, 18, -6);
            cairo_close_path(cr);
            fillOutlined(c, Rgb::hex(0xe8b020));
            if (load) drawSnowLump(c, 29, -10, 6, 8, 0.1);
            wheel(-14, 7);
            wheel(8, 7);
            break;
        case VehicleKind::Ambulance:
            c.roundedRect(-30, -32, 42, 24, 3);
            fillOutlined(c, Rgb::hex(0xf4f4f4));
            c.roundedRect(12, -26, 16, 18, 3);
            fillOutlined(c, Rgb::hex(0xe9e9e9));
            c.roundedRect(17, -24, 9, 7, 1.5);
            fillOutlined(c, Rgb::hex(0xbfe3ff), 0.6);
            line(c, -9, -27, -9, -13, 4, Rgb::hex(0xd42a2a));
            line(c, -16, -20, -2, -20, 4, Rgb::hex(0xd42a2a));
            c.roundedRect(-4, -36, 8, 4, 1);
            // Here flash picks the lamp colour, red or blue, rather than a shot. The body colour
            // is not used for this kind.
            fillOutlined(c, flash ? Rgb::hex(0xff3030) : Rgb::hex(0x3060ff), 0.6);
            wheel(-18, 6);
            wheel(16, 6);
            break;
        case VehicleKind::Snowmobile:
            cairo_move_to(cr, -26, -8);
            cairo_line_to(cr, 20, -8);
            cairo_line_to(cr, 28, -16);
            cairo_line_to(cr, 10, -20);
            cairo_line_to(cr, -20, -18);
            cairo_close_path(cr);
            fillOutlined(c, body);
            line(c, -28, -2, 24, -2, 2.2, kInk);
            line(c, 24, -2, 29, -6, 2.2, kInk);
            line(c, -16, -8, -16, -2, 1.4, kInk);
            line(c, 10, -8, 10, -2, 1.4, kInk);
            {
                FigureStyle rider;
                rider.coat = body.scaled(0.7);
                rider.tool = flash ? Tool::Rifle : Tool::None;
                Pose pose;
                pose.crouch = 1;
                pose.arm = 0.1;
                pose.flash = flash;
                // The rider is drawn in the vehicle's units, 26 high with the feet at y = -12. It
                // is passed false for faceLeft because the vehicle's scale already mirrors it;
                // passing faceLeft on would flip it twice.
                drawPerson(c, -4, -12, 26, false, rider, pose);
            }
            break;
        case VehicleKind::Tank: {
            c.roundedRect(-30, -14, 60, 12, 6);
            fillOutlined(c, Rgb::hex(0x3b3b33));
            // Six wheels spaced 9.6 apart run from x = -24 to x = 24, evenly around the middle of
            // the track.
            for (int i = 0; i < 6; ++i) wheel(-24 + i * 9.6, 3.6);
            c.roundedRect(-26, -24, 50, 12, 3);
            fillOutlined(c, body);
            c.roundedRect(-12, -34, 24, 11, 4);
            fillOutlined(c, body.scaled(1.1));
            line(c, 10, -29, 34, -29, 3.4, kInk);
            line(c, 10, -29, 34, -29, 2.4, body.scaled(0.8));
            if (flash) drawStar(c, 38, -29, 7, 3, 8, Rgb::hex(0xffe27a), Rgb::hex(0xff7a00));
            break;
        }
    }
    cairo_restore(cr);
}

// The three balls share one sway value, but higher ones take a larger part of it, so the body
// bends instead of sliding. Face, hat and brim use the head's 0.8, arms and scarf the middle
// ball's 0.4; a new part needs the factor of the ball it sits on.
void drawSnowman(Canvas& c, double cx, double footY, double height, double phase, bool angry, bool faceLeft) {
    cairo_t* cr = c.cr();
    double k = height / 100.0;
    cairo_save(cr);
    cairo_translate(cr, cx, footY);
    cairo_scale(cr, faceLeft ? -k : k, k);
    double sway = std::sin(phase * 2 * M_PI) * 3;
    // The absolute value turns one sway into two hops, and the minus sign makes them go up only.
    // At phase 0.25 the body is 3 units up, with the middle ball 1.2 and the head 2.4 to the
    // front.
    cairo_translate(cr, 0, -std::fabs(std::sin(phase * 2 * M_PI)) * 3);
    drawSnowLump(c, 0, -22, 22, 22, 0.15);
    drawSnowLump(c, sway * 0.4, -58, 17, 17, 0.1);
    drawSnowLump(c, sway * 0.8, -86, 12, 12, 0.05);
    // Stick arms and a coal face; the nose points the way it walks.
    double armUp = angry ? -14 : 0;
    // When angry, the front hand rises from -70 to -84, while the back hand drops from -66 to -59.
    line(c, sway * 0.4 + 14, -62, sway * 0.4 + 30, -70 + armUp, 2.4, kWood);
    line(c, sway * 0.4 - 14, -62, sway * 0.4 - 28, -66 - armUp * 0.5, 2.4, kWood);
    c.circle(sway * 0.8 + 4, -90, 1.8, kInk, kInk, 0);
    c.circle(sway * 0.8 - 3, -90, 1.8, kInk, kInk, 0);
    cairo_move_to(cr, sway * 0.8 + 1, -86);
    cairo_line_to(cr, sway * 0.8 + 13, -84);
    cairo_line_to(cr, sway * 0.8 + 1, -82);
    cairo_close_path(cr);
    fillOutlined(c, Rgb::hex(0xff8a1a), 0.6);
    if (angry) line(c, sway * 0.8 - 6, -95, sway * 0.8 + 6, -93, 1.6, kInk);
    c.roundedRect(sway * 0.8 - 10, -112, 20, 14, 2);
    fillOutlined(c, Rgb::hex(0x2c2c34));
    line(c, sway * 0.8 - 14, -98, sway * 0.8 + 14, -98, 2.5, Rgb::hex(0x2c2c34));
    line(c, sway * 0.4 - 15, -48, sway * 0.4 + 15, -48, 4, Rgb::hex(0xc8282c));
    cairo_restore(cr);
}

// The yeti has its own upright drawing and returns early; the dog and the reindeer share the
// four-legged one below. The attack flag changes only the yeti's front arm.
void drawAnimal(Canvas& c, double cx, double footY, double w, double h, Animal kind, double phase, bool faceLeft,
                bool attack) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, footY);
    cairo_scale(cr, faceLeft ? -w / 40.0 : w / 40.0, h / 30.0);
    double s = std::sin(phase * 2 * M_PI);
    if (kind == Animal::Yeti) {
        Rgb fur = Rgb::hex(0xdfe8f0);
        outlinedLimb(c, -4, -12, -4 - s * 4, -1, 5, fur.scaled(0.9));
        outlinedLimb(c, 4, -12, 4 + s * 4, -1, 5, fur);
        c.ellipse(0, -17, 11, 9);
        fillOutlined(c, fur);
        // Attacking lifts the hand from around -14 to around -34, well above the shoulder at -21;
        // the swing of the phase is added in both cases.
        double armY = attack ? -34 + s * 4 : -14 + s * 3;
        outlinedLimb(c, 6, -21, 16, armY, 4.5, fur);
        outlinedLimb(c, -6, -21, -13, -12 - s * 3, 4.5, fur.scaled(0.9));
        c.circle(2, -27, 6, fur, kInk, 0.9);
        c.ellipse(4, -26, 3.4, 2.6);
        fillOutlined(c, Rgb::hex(0x7b8ea3), 0.5);
        c.circle(3, -27, 0.8, Rgb::hex(0xd01818), kInk, 0);
        c.circle(6, -27, 0.8, Rgb::hex(0xd01818), kInk, 0);
        // This early return needs its own restore, or the mirrored and scaled frame would stay on
        // for whatever is drawn next.
        cairo_restore(cr);
        return;
    }
    Rgb fur = kind == Animal::Dog ? Rgb::hex(0xb87a3c) : Rgb::hex(0x8b5a32);
    // Body, neck, head and tail are placed relative to legTop, so this one value sets how tall the
    // animal stands.
    double legTop = kind == Animal::Dog ? -8 : -12;
    for (int i = 0; i < 4; ++i) {
        // The legs stand at x = -9, -6, 7 and 10. Even ones are darker and swing against their odd
        // neighbour, so each pair reads as a far leg and a near leg in step.
        double x = i < 2 ? -9 + i * 3 : 7 + (i - 2) * 3;
        double sw = (i % 2 ? s : -s) * 2.5;
        outlinedLimb(c, x, legTop, x + sw, -0.8, 2, i % 2 ? fur : fur.scaled(0.85));
    }
    c.ellipse(0, legTop - 2, 13, kind == Animal::Dog ? 5 : 6);
    fillOutlined(c, fur);
    double hx = 14, hy = legTop - (kind == Animal::Dog ? 6 : 11);
    outlinedLimb(c, 10, legTop - 3, hx - 1, hy + 2, 3.5, fur);
    c.ellipse(hx, hy, 4.5, 3.4);
    fillOutlined(c, fur.scaled(1.1));
    c.circle(hx + 1.5, hy - 1, 0.7, kInk, kInk, 0);
    c.circle(hx + 4.4, hy + 0.4, 1.1, kind == Animal::Reindeer ? Rgb::hex(0xe02020) : kInk, kInk, 0);
    if (kind == Animal::Reindeer) {
        line(c, hx - 1, hy - 3, hx - 3, hy - 10, 1.2, kWood);
        line(c, hx - 2.4, hy - 7, hx - 6, hy - 9, 1.0, kWood);
        line(c, hx + 1, hy - 3, hx + 2, hy - 9, 1.2, kWood);
    } else {
        // The ear's path is left open: the fill closes it by itself, but the stroke draws no line
        // along the base where the ear meets the head.
        cairo_move_to(cr, hx - 2, hy - 2);
        cairo_line_to(cr, hx - 3.5, hy - 6);
        cairo_line_to(cr, hx, hy - 3);
        fillOutlined(c, fur.scaled(0.7), 0.5);
        line(c, -13, legTop - 3, -17, legTop - 7 + s * 2, 1.6, fur);
    }
    cairo_restore(cr);
}

// Walks 2 * points corners, alternating between the outer and inner radius, and starts straight up
// at -pi/2. With 6 points there are 12 corners, 30 degrees apart.
void drawStar(Canvas& c, double cx, double cy, double rOuter, double rInner, int points, Rgb fill, Rgb outline) {
    cairo_t* cr = c.cr();
    for (int i = 0; i < points * 2; ++i) {
        double a = -M_PI / 2 + i * M_PI / points;
        double r = i % 2 ? rInner : rOuter;
        if (i == 0)
            cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        else
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
    c.setColor(fill);
    cairo_fill_preserve(cr);
    c.setColor(outline);
    // The outline follows the size but never gets thinner than 0.6: a radius of 24 gives 2, a
    // radius of 3.6 gives 0.6.
    cairo_set_line_width(cr, std::max(0.6, rOuter / 12));
    cairo_stroke(cr);
}

// Here t is the age of the burst: opacity falls from 1 at t = 0 to 0.3 at t = 1, while the radius
// stays what the caller passes. The last colour stop is fully transparent, so the disc has no hard
// rim.
void drawBurst(Canvas& c, double cx, double cy, double r, double t, Rgb inner, Rgb outer) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    double fade = 1 - t * 0.7;
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, fade);
    cairo_pattern_add_color_stop_rgba(g, 0.35, inner.r, inner.g, inner.b, fade);
    cairo_pattern_add_color_stop_rgba(g, 0.75, outer.r, outer.g, outer.b, fade * 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, outer.r * 0.4, outer.g * 0.4, outer.b * 0.4, 0);
    cairo_set_source(c.cr(), g);
    cairo_new_sub_path(c.cr());
    cairo_arc(c.cr(), cx, cy, r, 0, 2 * M_PI);
    cairo_fill(c.cr());
    cairo_pattern_destroy(g);
}

void drawCoin(Canvas& c, double cx, double cy, double r) {
    c.circle(cx, cy, r, Rgb::hex(0xf2c230), Rgb::hex(0x8a6210), std::max(1.0, r / 8));
    c.circle(cx, cy, r * 0.68, Rgb::hex(0xffd95a), Rgb::hex(0xc0901c), std::max(0.6, r / 14));
    c.text("$", cx - r, cy - r, 2 * r, 2 * r, r * 1.1, Rgb::hex(0xa87412));
}

void drawChocoPie(Canvas& c, double cx, double cy, double r) {
    // Layers go from bottom to top: the dark base, shifted down by a quarter of r, then the lid,
    // its highlight, and the light band across both.
    c.ellipse(cx, cy + r * 0.25, r, r * 0.62);
    fillOutlined(c, Rgb::hex(0x4a2612), std::max(0.8, r / 10));
    c.ellipse(cx, cy, r * 0.96, r * 0.5);
    fillOutlined(c, Rgb::hex(0x6b3a1c), std::max(0.6, r / 14));
    c.ellipse(cx - r * 0.3, cy - r * 0.12, r * 0.3, r * 0.12);
    c.setColor(Rgb::hex(0xa0643a), 0.9);
    cairo_fill(c.cr());
    line(c, cx - r, cy + r * 0.2, cx + r, cy + r * 0.2, std::max(1.0, r / 7), Rgb::hex(0xf6efe2));
}

void drawStone(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx + r * 0.8, cy - r * 0.3);
    cairo_line_to(cr, cx + r * 0.55, cy + r * 0.8);
    cairo_line_to(cr, cx - r * 0.55, cy + r * 0.8);
    cairo_line_to(cr, cx - r * 0.8, cy - r * 0.3);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.6, 0.95, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.15, 0.35, 0.85);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the gradient, so this one can be dropped while the
    // gradient is still the current source.
    cairo_pattern_destroy(g);
    c.setColor(Rgb::hex(0x0d2a66));
    cairo_set_line_width(cr, std::max(0.8, r / 10));
    cairo_stroke(cr);
    line(c, cx - r * 0.3, cy - r * 0.4, cx, cy - r * 0.75, std::max(0.8, r / 8), Rgb::hex(0xeaffff));
}

// The gradient starts white up and to the left of the centre and ends in a bluish rim. A larger
// shade darkens the rim, blue at half the rate: 0.15 gives 0.63, 0.71 and 0.885.
void drawSnowLump(Canvas& c, double cx, double cy, double rx, double ry, double shade) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - rx * 0.3, cy - ry * 0.4, 0, cx, cy, std::max(rx, ry));
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.78 - shade, 0.86 - shade, 0.96 - shade * 0.5);
    c.ellipse(cx, cy, rx, ry);
    cairo_set_source(c.cr(), g);
    cairo_fill_preserve(c.cr());
    cairo_pattern_destroy(g);
    c.setColor(Rgb::hex(0x8aa0bf));
    cairo_set_line_width(c.cr(), std::max(0.6, rx / 16));
    cairo_stroke(c.cr());
}
