#pragma once
// Unit sprite sheets drawn frame by frame from SpriteManager's layout table.
#include "Canvas.h"

struct SheetSize {
    int width = 0, height = 0;
};

SheetSize heroSheetSize(int type);
SheetSize enermySheetSize(int type);
SheetSize peopleSheetSize(int type);

void drawHeroSheet(Canvas& c, int type);
void drawEnermySheet(Canvas& c, int type);
void drawPeopleSheet(Canvas& c, int type);

// One soldier figure in its walking pose, for icons and pictures.
void drawHeroPortrait(Canvas& c, int type, double cx, double footY, double height);
