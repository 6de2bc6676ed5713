#pragma once
// Small vector figures shared by the unit sheets, icons and story pictures.
#include "Canvas.h"

enum class Hat { Helmet, Beanie, Hood, Cap, Bare, Beret };
enum class Tool { None, Shovel, Rifle, Club, HeavyGun, Bazooka, Flamer, Snowball, Cane, Medkit };

struct FigureStyle {
    Rgb coat = Rgb::hex(0x4f6b3a);
    Rgb pants = Rgb::hex(0x3a4a2c);
    Rgb hat = Rgb::hex(0x5b7a40);
    Rgb skin = Rgb::hex(0xf1c9a0);
    Hat hatKind = Hat::Helmet;
    Tool tool = Tool::Shovel;
    bool mask = false;
    bool stripe = false;  // rank stripe on the helmet
};

// One moment of an animation: every value is in figure units (the figure is 30 units tall).
struct Pose {
    double stride = 0;     // -1..1, leg swing
    double arm = 0.6;      // tool arm angle in radians, 0 = straight forward, positive = up
    double lean = 0;       // body tilt forward in radians
    double crouch = 0;     // 0..1 knees bent
    bool load = false;     // a lump of snow on the shovel
    bool flash = false;    // muzzle flash at the tool tip
    double bob = 0;        // vertical offset (units, up positive)
};

// Figure standing with its feet at (cx, footY), `height` pixels tall, facing right unless faceLeft.
void drawPerson(Canvas& c, double cx, double footY, double height, bool faceLeft, const FigureStyle& s,
                const Pose& p);

enum class VehicleKind { Truck, Plow, Ambulance, Snowmobile, Tank };
// Vehicle with its wheels on footY, fitting a box of w x h, facing right unless faceLeft.
void drawVehicle(Canvas& c, double cx, double footY, double w, double h, bool faceLeft, VehicleKind kind, Rgb body,
                 double phase, bool flash, bool load);

void drawSnowman(Canvas& c, double cx, double footY, double height, double phase, bool angry, bool faceLeft);
// Four-legged animal: dog, reindeer or yeti (a big upright ape).
enum class Animal { Dog, Reindeer, Yeti };
void drawAnimal(Canvas& c, double cx, double footY, double w, double h, Animal kind, double phase, bool faceLeft,
                bool attack);

// Helpers for effects and icons.
void drawStar(Canvas& c, double cx, double cy, double rOuter, double rInner, int points, Rgb fill, Rgb outline);
void drawBurst(Canvas& c, double cx, double cy, double r, double t, Rgb inner, Rgb outer);
void drawCoin(Canvas& c, double cx, double cy, double r);
void drawChocoPie(Canvas& c, double cx, double cy, double r);
void drawStone(Canvas& c, double cx, double cy, double r);
void drawSnowLump(Canvas& c, double cx, double cy, double rx, double ry, double shade);
