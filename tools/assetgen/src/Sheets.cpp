/*
 * Paints the animated sprite sheets for heroes, intruders and people, plus single hero portraits.
 * SpriteManager supplies the layout: each sheet function asks it for the frame size, grid counts
 * and start position of every action, then forEachFrame walks that grid and calls a per-frame
 * painter. A painter turns the frame number into a phase t from 0 up to, but not including, 1,
 * looks up colours and tools by type, builds a pose from t and hands it to the figure-drawing
 * calls. Painters clip to their own cell and restore the Cairo state afterwards, so frames can be
 * drawn in sequence on one canvas.
 */
#include "Sheets.h"

#include <cmath>
#include <functional>

#include "Figures.h"
#include "units/SpriteManager.h"

namespace {

SpriteManager& sm() { return *SpriteManager::getInstance(); }

// Rounds up, so a sheet 100.2 wide gets 101 pixels and its last column is not cut off.
SheetSize toSheet(engine::Size s) { return {static_cast<int>(std::ceil(s.width)), static_cast<int>(std::ceil(s.height))}; }

// When vehicle is set, drawing uses only kind and style.coat, which then holds the body colour.
// Otherwise the whole style describes a person, and shoots makes heroPose aim and flash instead of
// swinging.
struct HeroLook {
    bool vehicle = false;
    VehicleKind kind = VehicleKind::Truck;
    FigureStyle style;
    bool shoots = false;
};

// The trousers are a scaled copy of the coat, so a new look needs only a coat and a hat colour.
FigureStyle soldier(uint32_t coat, uint32_t hat, Tool tool, Hat h = Hat::Helmet, bool stripe = false) {
    FigureStyle s;
    s.coat = Rgb::hex(coat);
    s.pants = Rgb::hex(coat).scaled(0.7);
    s.hat = Rgb::hex(hat);
    s.tool = tool;
    s.hatKind = h;
    s.stripe = stripe;
    return s;
}

HeroLook heroLook(int type) {
    HeroLook l;
    // Sets shoots itself, so a case that wants it off must clear it after this call, as type 7
    // does.
    auto vehicle = [&](VehicleKind k, uint32_t body) {
        l.vehicle = true;
        l.kind = k;
        l.style.coat = Rgb::hex(body);
        l.shoots = true;
    };
    switch (type) {
        case 0: l.style = soldier(0x55703c, 0x607e44, Tool::Shovel); break;
        case 1: l.style = soldier(0x4a6a8a, 0x56789a, Tool::Shovel); break;
        case 2: l.style = soldier(0xa08a5a, 0x8a7444, Tool::Shovel); break;
        case 3: l.style = soldier(0x5e6b34, 0x7a2a2a, Tool::Shovel, Hat::Beret); break;
        case 4: l.style = soldier(0x34466e, 0x3e5284, Tool::Shovel, Hat::Helmet, true); break;
        case 5: l.style = soldier(0x7a4a34, 0x5b7a40, Tool::Rifle, Hat::Helmet, true); l.shoots = true; break;
        case 6: l.style = soldier(0xdfe6ea, 0xc8d2d8, Tool::Shovel); break;
        case 7: vehicle(VehicleKind::Truck, 0x6a7a3a); l.shoots = false; break;
        case 8: l.style = soldier(0xc9a640, 0xb08f2c, Tool::Shovel, Hat::Cap); break;
        case 9: l.style = soldier(0xd07a30, 0xb0641f, Tool::Shovel, Hat::Cap); break;
        case 10: l.style = soldier(0x3f7a6a, 0x356a5a, Tool::Shovel, Hat::Helmet, true); break;
        case 11: l.style = soldier(0x6a3f7a, 0x5a356a, Tool::Club, Hat::Helmet, true); break;
        case 12: l.style = soldier(0x2f5f2f, 0x264e26, Tool::Shovel, Hat::Beret); break;
        case 13: l.style = soldier(0x4b5563, 0x374151, Tool::Rifle, Hat::Helmet, true); l.shoots = true; break;
        case 14: l.style = soldier(0x3b4d2a, 0x2f3d22, Tool::HeavyGun, Hat::Helmet, true); l.shoots = true; break;
        case 15: l.style = soldier(0x5a4a2a, 0x4a3c22, Tool::HeavyGun, Hat::Helmet, true); l.shoots = true; break;
        case 16: l.style = soldier(0x2a4a5a, 0x223c4a, Tool::Bazooka, Hat::Beret); l.shoots = true; break;
        case 17: l.style = soldier(0x6a2a2a, 0x5a2222, Tool::Bazooka, Hat::Helmet, true); l.shoots = true; break;
        case 18: l.style = soldier(0x8a5a2a, 0x6a4420, Tool::Flamer, Hat::Hood); l.shoots = true; break;
        case 19: vehicle(VehicleKind::Plow, 0xd8a020); break;
        case 20: vehicle(VehicleKind::Ambulance, 0xf0f0f0); break;
        case 21: vehicle(VehicleKind::Snowmobile, 0x2a6ad0); break;
        case 22: vehicle(VehicleKind::Tank, 0x5a6a3a); break;
        case 23: l.style = soldier(0xd8b030, 0xf0d050, Tool::Shovel, Hat::Helmet, true); break;
        default: l.style = soldier(0x7a7a7a, 0x8a8a8a, Tool::Shovel); break;
    }
    return l;
}

// The looping poses are built from sine and cosine over one full turn of t, so the last frame
// leads back into frame 0. The frame number is passed as well because the muzzle flash alternates
// by frame, not by phase.
Pose heroPose(const HeroLook& look, int action, double t, int frame) {
    Pose p;
    double s = std::sin(t * 2 * M_PI);
    switch (action) {
        case kHeroWalk:
            p.stride = s;
            p.arm = 1.15;
            // The absolute value gives two rises per cycle, one for each step, while stride swings
            // forward and back once.
            p.bob = std::fabs(s) * 0.8;
            break;
        case kHeroCarry:
            p.stride = s;
            p.arm = 0.35;
            p.load = true;
            p.lean = 0.15;
            p.bob = std::fabs(s) * 0.6;
            break;
        case kHeroWork:
            // Crouch moves between 0.2 and 0.8 and lean between 0.15 and 0.55 over one dig.
            p.crouch = 0.5 + 0.3 * std::sin(t * 2 * M_PI);
            p.lean = 0.35 + 0.2 * std::sin(t * 2 * M_PI);
            // The cosine term runs 0, 1, 0, so the arm goes from 0.9 at t = 0 to -0.8 at t = 0.5
            // and back. The load appears just before that turning point, at t > 0.45.
            p.arm = 0.9 - 1.7 * (0.5 - 0.5 * std::cos(t * 2 * M_PI));
            p.load = t > 0.45;
            break;
        case kHeroAttack:
            if (look.shoots || look.style.tool == Tool::Rifle) {
                p.arm = 0.05;
                p.crouch = 0.3;
                p.flash = frame % 2 == 0;
            } else {
                // One swing that does not loop: the arm starts at 2.1, passes 0.7 at t = 0.5 and
                // heads towards -0.7, with the lean growing alongside.
                p.arm = 2.1 - 2.8 * t;
                p.lean = 0.4 * t;
                p.stride = 0.6;
            }
            break;
        case kHeroReady:
            p.arm = 0.05;
            p.crouch = 0.4;
            break;
        default:
            p.arm = 0.5 + 0.4 * s;
            p.bob = std::fabs(s);
            break;
    }
    return p;
}

// Paints one cell whose top left corner is (x, y). The clip must be undone by the closing restore,
// because Cairo intersects clips and the next cell would otherwise come out empty.
void drawHeroFrame(Canvas& c, int type, int action, int frame, int frames, double x, double y, double w, double h) {
    HeroLook look = heroLook(type);
    double t = frames > 0 ? static_cast<double>(frame) / frames : 0;
    // The ground line lies one pixel above the bottom edge of the cell.
    double footY = y + h - 1;
    double cx = x + w / 2;
    cairo_save(c.cr());
    cairo_rectangle(c.cr(), x, y, w, h);
    cairo_clip(c.cr());
    bool faceLeft = action == kHeroCarry;
    if (look.vehicle) {
        // Sized from the walk frame, not from w and h, so the vehicle keeps its size when an
        // action has larger frames.
        engine::Size walk = sm().getSpriteSize(type, kHeroWalk);
        double vw = walk.width - 4, vh = walk.height - 3;
        bool flash = (action == kHeroAttack && frame % 2 == 0) || (action == kHeroSpecial && frame % 2 == 0);
        // Type 22 moves off-centre in its wider fighting pose. With w = 100 and vw = 40 the centre
        // is x + 30 instead of x + 50, which leaves the spare width on the right.
        double vx = type == 22 && (action == kHeroAttack || action == kHeroReady) ? x + w * 0.1 + vw / 2 : cx;
        // Drawn before the vehicle so that the burst lies behind it.
        if (action == kHeroSpecial && type == 20) drawBurst(c, cx, y + h / 2, h * 0.45, t, Rgb::hex(0xaaffaa), Rgb::hex(0x40c040));
        drawVehicle(c, vx, footY, vw, vh, faceLeft, look.kind, look.style.coat, t, flash,
                    action == kHeroCarry || action == kHeroWork);
    } else {
        // The walk height fixes the person's size for all actions, as it does for vehicles.
        engine::Size walk = sm().getSpriteSize(type, kHeroWalk);
        Pose pose = heroPose(look, action, t, frame);
        // Everyone digs and carries with a shovel; the weapons come out to fight.
        FigureStyle style = look.style;
        if (action == kHeroWork || action == kHeroCarry) style.tool = Tool::Shovel;
        drawPerson(c, cx, footY, walk.height - 1, faceLeft, style, pose);
        // The lump appears with the pose's load and climbs slowly: at t = 0.5 it is 5 pixels above
        // the ground line.
        if (action == kHeroWork && pose.load)
            drawSnowLump(c, cx + w * 0.36, footY - 3 - t * 4, 2.2, 1.6, 0.1);
    }
    cairo_restore(c.cr());
}

// Calls draw with the frame index, the total count and the cell's top left corner. The count
// covers the whole grid, so an animation runs on from one row to the next. If cols or rows is zero
// the loop does not run, and i is never divided by zero.
void forEachFrame(int cols, int rows, engine::Size frame, engine::Vec2 start,
                  const std::function<void(int, int, double, double)>& draw) {
    int frames = cols * rows;
    // Cells fill row by row: with 4 columns, frame 5 lands in column 1, row 1. The integer
    // division must come before the cast to float, or rows would get fractional offsets.
    for (int i = 0; i < frames; ++i)
        draw(i, frames, start.x + static_cast<float>(i % cols) * frame.width,
             start.y + static_cast<float>(i / cols) * frame.height);
}

struct EnermyLook {
    FigureStyle style;
    int body;  // 0 person, 1 snowman, 2 yeti
};

EnermyLook enermyLook(int type) {
    // The braces zero body, so types 0 to 3 count as persons without setting it.
    EnermyLook l{};
    l.style.mask = true;
    switch (type) {
        case 0: l.style.coat = Rgb::hex(0x3a3a44); l.style.hat = Rgb::hex(0xb02a2a); l.style.hatKind = Hat::Beanie; l.style.tool = Tool::Club; break;
        case 1: l.style.coat = Rgb::hex(0x6a2a5a); l.style.hat = Rgb::hex(0x2a2a2a); l.style.hatKind = Hat::Hood; l.style.tool = Tool::Club; break;
        case 2: l.style.coat = Rgb::hex(0x8a3a1a); l.style.hat = Rgb::hex(0x2a2a2a); l.style.hatKind = Hat::Beanie; l.style.tool = Tool::Snowball; break;
        case 3: l.style.coat = Rgb::hex(0x24507a); l.style.hat = Rgb::hex(0xd0d0d0); l.style.hatKind = Hat::Hood; l.style.tool = Tool::Snowball; break;
        case 4: l.body = 1; break;
        default: l.body = 2; break;
    }
    // Must follow the switch, since the trousers derive from the coat chosen there.
    l.style.pants = l.style.coat.scaled(0.6);
    return l;
}

// A pale streak along the arc a swung tool or a thrown ball takes, from angle a0 to a1 about (cx, cy).
void motionArc(Canvas& c, double cx, double cy, double r, double a0, double a1, double width) {
    cairo_t* cr = c.cr();
    // Without a new sub-path Cairo would join any current point to the start of the arc with a
    // straight line.
    cairo_new_sub_path(cr);
    // cairo_arc raises an end angle that lies below the start by full turns, so a falling range
    // would sweep the long way round. For a range of -1.3 radians that would draw about 4.98
    // instead.
    if (a1 >= a0)
        cairo_arc(cr, cx, cy, r, a0, a1);
    else
        cairo_arc_negative(cr, cx, cy, r, a0, a1);
    // The dark stroke is 1.5 wider and goes down first, leaving a rim of 0.75 on each side of the
    // white one. The path is preserved so both strokes follow the same arc.
    cairo_set_line_width(cr, width + 1.5);
    c.setColor(Rgb::hex(0x3a4660), 0.35);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    c.setColor(Rgb::hex(0xffffff), 0.8);
    cairo_stroke(cr);
}

// Intruders 0-2 attack in frames larger than their walk: the body keeps close to its walking size
// and the attack itself fills the frame (a leap, a lunge, a throw), anchored at the frame's bottom.
void drawEnermyAttack(Canvas& c, int type, double t, double x, double y, double w, double h, double cx,
                      double footY, double walkH, const FigureStyle& style) {
    Pose p;
    // This height serves type 0 only; the other branches replace it. The leap peaks at h - figureH
    // - 6, so the frame must be taller than figureH + 6. With walkH = 40 and h = 100 the figure is
    // 56 high and rises 38.
    double figureH = walkH * 1.4;
    if (type == 0) {
        // A leap with the club brought down on landing, in front (to the left).
        double jump = std::sin(t * M_PI) * (h - figureH - 6);
        p.arm = 2.4 - 3.1 * t;
        p.lean = 0.45 * t;
        p.stride = 0.6;
        // Knees bend at take-off and landing only: with 10 frames, that is frames 0, 1 and 9.
        p.crouch = t < 0.15 || t > 0.85 ? 0.8 : 0;
        double shoulderY = footY - jump - figureH * 0.62;
        // Starts just past straight up and turns with falling angles towards the left, the way the
        // figure faces. The shoulder height already includes the jump, so the streak travels with
        // the body.
        motionArc(c, cx, shoulderY, figureH * 0.55, -M_PI / 2 - 0.2, -M_PI / 2 - 0.2 - 2.6 * t, 3);
        drawPerson(c, cx, footY - jump, figureH, true, style, p);
        if (t > 0.6) {
            drawBurst(c, x + w * 0.22, y + h - 8, 9 * (t - 0.4), 0.3, Rgb::hex(0xffffff), Rgb::hex(0xb8c8e0));
            // Four lumps at 12, 20, 28 and 36 percent of the width. The odd ones are larger and
            // rise faster: at t = 0.9 they have climbed 9 pixels, the even ones 5.4.
            for (int k = 0; k < 4; ++k)
                drawSnowLump(c, x + w * (0.12 + 0.08 * k), y + h - 3 - (t - 0.6) * 30 * (k % 2 ? 1 : 0.6),
                             2.5 + k % 2, 2, 0.1);
        }
    } else if (type == 1) {
        // A lunge across the wide frame, the club sweeping ahead, speed lines behind.
        double along = std::sin(t * M_PI);
        // Out and back: with w = 100 the body goes from 68 to 38 at t = 0.5, then returns.
        double bodyX = x + w * (0.68 - 0.3 * along);
        p.arm = 1.2 - 2.2 * t;
        p.lean = 0.55 * along;
        p.stride = 0.9 * along;
        // The cap keeps the figure within a frame that may be lower than the walking height.
        figureH = std::min(h - 2, walkH * 1.05);
        // The lines trail to the right because the figure faces left. Length and opacity both
        // follow along, so they are invisible at t = 0, and their ends stop 2 pixels short of the
        // frame's right edge.
        for (int k = 0; k < 3; ++k) {
            double ly = footY - figureH * (0.35 + 0.2 * k);
            cairo_move_to(c.cr(), bodyX + figureH * 0.3, ly);
            cairo_line_to(c.cr(), std::min(x + w - 2, bodyX + figureH * (0.6 + 0.7 * along)), ly);
            c.setColor(Rgb::hex(0xffffff), 0.5 * along);
            cairo_set_line_width(c.cr(), 1.5);
            cairo_stroke(c.cr());
        }
        motionArc(c, bodyX, footY - figureH * 0.6, figureH * 0.5, -M_PI / 2 - 0.4, -M_PI / 2 - 0.4 - 2.0 * t, 2.5);
        drawPerson(c, bodyX, footY, figureH, true, style, p);
    } else {
        // A thrower: wind-up, then the snowball leaves up and ahead along its arc.
        figureH = walkH * 1.5;
        p.arm = 2.4 - 2.6 * t;
        p.stride = 0.5;
        p.lean = 0.3 * t;
        drawPerson(c, cx, footY, figureH, true, style, p);
        if (t > 0.45) {
            // The circle's centre is set so that the arc begins almost at the hand: at angle pi +
            // 0.25 the point is within about 0.04 of figureH from it.
            double handX = cx - figureH * 0.3, handY = footY - figureH * 0.75;
            double reach = (t - 0.45) / 0.55;
            motionArc(c, handX + figureH * 0.9, handY + figureH * 0.2, figureH * 0.9, M_PI + 0.25,
                      M_PI + 0.25 + 0.9 * reach, 2.5);
            // The same angle as the end of the streak, so the ball sits at its tip. Change both
            // expressions together.
            double a = M_PI + 0.25 + 0.9 * reach;
            drawSnowLump(c, handX + figureH * 0.9 + std::cos(a) * figureH * 0.9,
                         handY + figureH * 0.2 + std::sin(a) * figureH * 0.9, 6, 5, 0.05);
        }
        // Drawn last so the snow overlaps the thrower's feet; the middle lump is the larger one.
        for (int k = 0; k < 3; ++k)
            drawSnowLump(c, cx + (k - 1) * figureH * 0.25, footY + 1, 3 + k % 2, 1.6, 0.15);
    }
}

// Picks the painter by body first, then by action: 0 walks, and for persons anything else goes to
// drawEnermyAttack. Dividing by frames needs no check because forEachFrame calls this only for a
// grid with at least one cell.
void drawEnermyFrame(Canvas& c, int type, int action, int frame, int frames, double x, double y, double w, double h) {
    EnermyLook look = enermyLook(type);
    double t = static_cast<double>(frame) / frames;
    engine::Size walk = sm().getEnermySpriteSize(type, 0);
    cairo_save(c.cr());
    cairo_rectangle(c.cr(), x, y, w, h);
    cairo_clip(c.cr());
    double cx = x + w / 2, footY = y + h - 1;
    if (type == 2 && action == 1) {
        // Thrower's attack frames are anchored off-centre, as the unit sets it while attacking.
        cx = x + w * 0.6;
        // For a frame of 100 by 100 the feet stand at x + 60, y + 68, leaving room below and more
        // space on the left for the throw.
        footY = y + h - h * 0.32;
    }
    if (look.body == 1) {
        // The smaller of frame and walk height is used, so a larger attack frame does not enlarge
        // the snowman and a smaller one does not cut it off.
        drawSnowman(c, cx, footY, std::min<double>(h, walk.height) - 2, t, action == 1, true);
    } else if (look.body == 2) {
        drawAnimal(c, cx, footY, std::min<double>(w, walk.width) - 4, std::min<double>(h, walk.height) - 2, Animal::Yeti, t, true,
                   action == 1);
    } else if (action == 0) {
        Pose p;
        double s = std::sin(t * 2 * M_PI);
        p.stride = s;
        p.arm = 0.8;
        p.bob = std::fabs(s) * 0.8;
        p.lean = 0.12;
        drawPerson(c, cx, footY, walk.height - 2, true, look.style, p);
    } else {
        drawEnermyAttack(c, type, t, x, y, w, h, cx, footY, walk.height - 2, look.style);
    }
    cairo_restore(c.cr());
}

// Prepares a walking pose that the cases for persons use as it is or adjust. Types 0 and 2 are
// animals and take only t. Actions 3 and 5 have scenes of their own for some types; other actions
// show the plain walk.
void drawPeopleFrame(Canvas& c, int type, int action, int frame, int frames, double x, double y, double w, double h) {
    double t = static_cast<double>(frame) / frames;
    double s = std::sin(t * 2 * M_PI);
    cairo_save(c.cr());
    cairo_rectangle(c.cr(), x, y, w, h);
    cairo_clip(c.cr());
    double cx = x + w / 2, footY = y + h - 1;
    FigureStyle st;
    st.tool = Tool::None;
    Pose p;
    p.stride = s;
    p.arm = -0.6 + 0.3 * s;
    p.bob = std::fabs(s) * 0.6;
    switch (type) {
        case 0:
            drawAnimal(c, cx, footY, w - 4, h - 8, Animal::Dog, t, false, false);
            break;
        case 2:
            drawAnimal(c, cx, footY, w - 4, h - 2, Animal::Reindeer, t, false, false);
            break;
        case 1:
            st.coat = Rgb::hex(0xd83a3a);
            st.hat = Rgb::hex(0xffffff);
            st.hatKind = Hat::Beanie;
            drawPerson(c, cx, footY, h - 6, false, st, p);
            break;
        case 3:
            st.coat = Rgb::hex(0x6a5a4a);
            st.hat = Rgb::hex(0x3a3a3a);
            st.hatKind = Hat::Cap;
            st.tool = Tool::Cane;
            p.lean = 0.25;
            drawPerson(c, cx, footY, h - 2, false, st, p);
            break;
        case 4:
            st.coat = Rgb::hex(0x3aa0a0);
            st.hat = Rgb::hex(0xf0a0c0);
            st.hatKind = Hat::Beanie;
            if (action == 5) {
                p.stride = 0;
                p.crouch = 1;
                p.lean = 0.6;
                // The arm moves between -0.9 and 0 while the lump in front grows from 4 towards 6,
                // dropping back to 4 when the animation loops.
                p.arm = -0.9 + 0.9 * (0.5 + 0.5 * s);
                drawPerson(c, cx, footY, h + 2, false, st, p);
                drawSnowLump(c, cx + w * 0.32, footY - 4, 4 + t * 2, 3.5 + t * 2, 0.05);
            } else {
                drawPerson(c, cx, footY, h - 2, false, st, p);
            }
            break;
        default:
            st.coat = Rgb::hex(0xe0a020);
            st.hat = Rgb::hex(0x3060c0);
            st.hatKind = Hat::Beanie;
            if (action == 5) {
                // Sledging past on a red sled.
                c.roundedRect(x + 2, footY - 5, w - 4, 4, 2);
                c.setColor(Rgb::hex(0xc02020));
                cairo_fill(c.cr());
                p.crouch = 1;
                p.stride = 0.3;
                p.arm = 0.2;
                // The sled covers footY - 5 to footY - 1, so feet at footY - 3 rest inside it. The
                // person is drawn second to appear on top.
                drawPerson(c, cx, footY - 3, h - 2, false, st, p);
            } else if (action == 3) {
                p.stride = 0;
                p.arm = 1.4 + 0.8 * s;
                // The height of 22 and the offsets of -8 and +11 are fixed pixels and do not
                // follow the frame size. The snowman gets a constant phase of 0, so only the
                // person's arm moves.
                drawPerson(c, cx - 8, footY, 22, false, st, p);
                drawSnowman(c, cx + 11, footY, h - 4, 0, false, true);
            } else {
                drawPerson(c, cx, footY, h - 2, false, st, p);
            }
            break;
    }
    cairo_restore(c.cr());
}

}  // namespace

// These sizes come from the same SpriteManager that positions the frames, so the canvas size and
// the drawing follow one layout.
SheetSize heroSheetSize(int type) { return toSheet(sm().getHeroSheetSize(type)); }
SheetSize enermySheetSize(int type) { return toSheet(sm().getEnermySheetSize(type)); }
SheetSize peopleSheetSize(int type) { return toSheet(sm().getPeopleSheetSize(type)); }

void drawHeroSheet(Canvas& c, int type) {
    for (int action = 0; action < SpriteManager::kHeroActionCount; ++action) {
        engine::Size frame = sm().getSpriteSize(type, action);
        // A frame without width marks an action this type does not have.
        if (frame.width <= 0) continue;
        // Ready to attack shares the attack block; its single frame is attack frame 0.
        if (action == kHeroReady) continue;
        // The lambda captures by reference, which holds because forEachFrame runs it before
        // returning and does not keep it.
        forEachFrame(sm().getSpriteWidthCnt(type, action), sm().getSpriteHeightCnt(type, action), frame,
                     sm().getSpriteStart(type, action), [&](int i, int n, double x, double y) {
                         drawHeroFrame(c, type, action, i, n, x, y, frame.width, frame.height);
                     });
    }
}

// Works like the hero sheet but has no shared block to skip, so every action with a frame width is
// painted.
void drawEnermySheet(Canvas& c, int type) {
    for (int action = 0; action < SpriteManager::kEnermyActionCount; ++action) {
        engine::Size frame = sm().getEnermySpriteSize(type, action);
        if (frame.width <= 0) continue;
        forEachFrame(sm().getEnermySpriteWidthCnt(type, action), sm().getEnermySpriteHeightCnt(type, action), frame,
                     sm().getEnermySpriteStart(type, action), [&](int i, int n, double x, double y) {
                         drawEnermyFrame(c, type, action, i, n, x, y, frame.width, frame.height);
                     });
    }
}

void drawPeopleSheet(Canvas& c, int type) {
    for (int action = 0; action < SpriteManager::kPeopleActionCount; ++action) {
        engine::Size frame = sm().getPeopleSpriteSize(type, action);
        // Skips actions this type lacks, before their grid is queried.
        if (frame.width <= 0) continue;
        forEachFrame(sm().getPeopleSpriteWidthCnt(type, action), sm().getPeopleSpriteHeightCnt(type, action), frame,
                     sm().getPeopleSpriteStart(type, action), [&](int i, int n, double x, double y) {
                         drawPeopleFrame(c, type, action, i, n, x, y, frame.width, frame.height);
                     });
    }
}

// Draws one still figure at phase 0. There is no clip here, so the caller must leave room: a
// vehicle of height 50 is drawn 80 wide around cx.
void drawHeroPortrait(Canvas& c, int type, double cx, double footY, double height) {
    HeroLook look = heroLook(type);
    if (look.vehicle) {
        drawVehicle(c, cx, footY, height * 1.6, height, false, look.kind, look.style.coat, 0, false, false);
        return;
    }
    Pose p;
    // The same arm position as in the hero's walk, with the stride left at its default.
    p.arm = 1.15;
    drawPerson(c, cx, footY, height, false, look.style, p);
}
