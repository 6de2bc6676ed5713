#pragma once
// Frame layout of every unit sheet: for a unit kind and an action, the block of frames,
// the frame size, the block start, the animation length and the muzzle offsets.
// Frames of an action form a block of columns x rows read left to right, top to bottom;
// blocks are stacked top to bottom starting at x = 0 (y grows downwards in the sheet).
// The asset generator draws the sheets from this same table.
#include "engine/core/Types.h"

// Soldier actions as the sheets store them.
enum HeroAction {
    kHeroWalk = 0,
    kHeroAttack = 1,
    kHeroCarry = 2,
    kHeroWork = 3,
    kHeroSpecial = 4,
    kHeroSpecial2 = 5,
    kHeroReady = 6,
};

class SpriteManager {
public:
    static constexpr int kHeroTypeCount = 24;
    static constexpr int kHeroActionCount = 7;
    static constexpr int kEnermyTypeCount = 6;
    static constexpr int kEnermyActionCount = 2;
    static constexpr int kPeopleTypeCount = 6;
    static constexpr int kPeopleActionCount = 6;
    static constexpr int kTowerCount = 4;

    static SpriteManager* getInstance();

    // Soldiers (hero types 0 to 23).
    int getSpriteWidthCnt(int type, int action) const;
    int getSpriteHeightCnt(int type, int action) const;
    engine::Size getSpriteSize(int type, int action) const;
    engine::Vec2 getSpriteStart(int type, int action) const;
    float getSpriteTime(int type, int action) const;
    engine::Vec2 getHeroMissileStart(int type) const;

    // Intruders (enemy types 0 to 5, actions 0 walk and 1 attack).
    int getEnermySpriteWidthCnt(int type, int action) const;
    int getEnermySpriteHeightCnt(int type, int action) const;
    engine::Size getEnermySpriteSize(int type, int action) const;
    engine::Vec2 getEnermySpriteStart(int type, int action) const;
    engine::Vec2 getEnermyMissileStart(int type) const;

    // Civilians (people types 0 to 5, actions 0 walk, 3 and 5 scenes).
    int getPeopleSpriteWidthCnt(int type, int action) const;
    int getPeopleSpriteHeightCnt(int type, int action) const;
    engine::Size getPeopleSpriteSize(int type, int action) const;
    engine::Vec2 getPeopleSpriteStart(int type, int action) const;
    float getSpritePeopleTime(int type, int action) const;

    // Towers 0 to 3.
    engine::Vec2 getTowerMissileStart(int tower) const;
    float getTowerAniTime(int tower) const;

    // Sheet files by unit kind (relative asset paths).
    const char* getHeroSheetFile(int type) const;
    const char* getEnermySheetFile(int type) const;
    const char* getPeopleSheetFile(int type) const;

    // Size of a whole sheet: the widest block by the total height of the stacked blocks.
    engine::Size getHeroSheetSize(int type) const;
    engine::Size getEnermySheetSize(int type) const;
    engine::Size getPeopleSheetSize(int type) const;

private:
    SpriteManager() = default;
};
