/*
 * Answers, mainly from constant tables, where the frames of a unit's action lie in its sheet, how
 * large and how many they are, and how long they play. Block starts of soldiers are summed from
 * the blocks stacked above, while those of intruders and civilians are stored in their tables. A
 * zero frame size is the sign that a sheet has no block for an action; counts, starts and times
 * still return ordinary values then, so callers have to test the size. The sheet size getters
 * build on the same data to find the extent of the whole picture.
 */
#include "units/SpriteManager.h"

#include <algorithm>

#include "state/HeroTable.h"

using engine::Size;
using engine::Vec2;

namespace {

// Frame sizes of one soldier sheet by action: walk, attack, carry, work, special, special 2, ready.
// A 0 x 0 size means the sheet has no block for that action.
struct HeroFrames {
    // Indexed by the action number, so the columns of the table below must keep the order of
    // HeroAction.
    Size frame[SpriteManager::kHeroActionCount];
};

// Rows 0..23 are the hero types, the last row is the sheet used for any other type.
constexpr HeroFrames kHeroFrames[SpriteManager::kHeroTypeCount + 1] = {
    //       walk      attack     carry     work      special   special 2  ready
    /*  0 */ {{{26, 30}, {54, 58}, {28, 30}, {26, 32}, {}, {}, {}}},
    /*  1 */ {{{26, 30}, {40, 32}, {28, 30}, {26, 32}, {}, {}, {}}},
    /*  2 */ {{{26, 30}, {48, 40}, {28, 30}, {26, 32}, {}, {}, {}}},
    /*  3 */ {{{26, 30}, {52, 40}, {28, 30}, {26, 32}, {}, {}, {}}},
    /*  4 */ {{{26, 30}, {54, 58}, {28, 30}, {26, 32}, {}, {}, {}}},
    /*  5 */ {{{28, 32}, {40, 34}, {30, 32}, {30, 34}, {}, {}, {}}},
    /*  6 */ {{{28, 32}, {48, 40}, {30, 32}, {28, 34}, {}, {}, {}}},
    /*  7 */ {{{72, 44}, {72, 44}, {72, 44}, {72, 44}, {}, {}, {}}},
    /*  8 */ {{{26, 30}, {34, 34}, {28, 30}, {26, 32}, {}, {}, {}}},
    /*  9 */ {{{26, 30}, {34, 34}, {28, 30}, {26, 32}, {}, {}, {}}},
    /* 10 */ {{{28, 32}, {44, 36}, {30, 32}, {28, 34}, {}, {}, {}}},
    /* 11 */ {{{28, 32}, {36, 40}, {30, 34}, {28, 34}, {}, {}, {}}},
    /* 12 */ {{{28, 32}, {50, 44}, {30, 32}, {28, 34}, {}, {}, {}}},
    /* 13 */ {{{30, 34}, {50, 40}, {32, 34}, {30, 34}, {}, {}, {}}},
    /* 14 */ {{{30, 34}, {56, 40}, {32, 34}, {30, 36}, {}, {}, {56, 40}}},
    /* 15 */ {{{30, 34}, {56, 40}, {32, 34}, {30, 36}, {}, {}, {56, 40}}},
    /* 16 */ {{{30, 34}, {56, 40}, {32, 34}, {30, 36}, {}, {}, {56, 40}}},
    /* 17 */ {{{30, 34}, {56, 40}, {32, 34}, {30, 36}, {}, {}, {56, 40}}},
    /* 18 */ {{{30, 34}, {56, 40}, {32, 34}, {30, 36}, {}, {}, {56, 40}}},
    /* 19 */ {{{64, 40}, {64, 40}, {64, 40}, {64, 40}, {}, {}, {}}},
    /* 20 */ {{{64, 42}, {64, 42}, {64, 42}, {64, 42}, {64, 42}, {}, {}}},
    /* 21 */ {{{56, 36}, {56, 36}, {56, 36}, {56, 36}, {}, {56, 36}, {}}},
    /* 22 */ {{{80, 48}, {110, 56}, {80, 48}, {80, 48}, {}, {80, 48}, {110, 56}}},
    /* 23 */ {{{26, 30}, {54, 58}, {28, 30}, {26, 32}, {}, {}, {}}},
    /* any other type */ {{{26, 30}, {54, 58}, {28, 30}, {26, 32}, {}, {}, {}}},
};

// The seconds an animation takes where a type's differs from the usual half second.
struct FrameTime {
    int type, action;
    float seconds;
};
// Pairs not listed here fall back to kUsualFrameTime. The seconds cover one whole cycle, not one
// frame.
constexpr FrameTime kFrameTimes[] = {
    {7, kHeroWalk, 0.45f}, {7, kHeroCarry, 0.45f}, {6, kHeroWork, 0.36f},
    {16, kHeroReady, 1.0f}, {17, kHeroAttack, 0.3f}, {17, kHeroReady, 1.5f},
};
constexpr float kUsualFrameTime = 0.5f;

// Blocks that take more rows in the sheet than their animation shows.
struct BlockRows {
    int type, action, rows;
};
// Type 1 plays one row of work frames but its sheet gives them two, so the block takes 64 pixels
// instead of 32 and the attack block below starts at 30 + 30 + 64 = 124.
constexpr BlockRows kSpareRows[] = {{1, kHeroWork, 2}};

// Order in which the blocks of a soldier sheet are stacked; ready to attack reuses the attack block.
constexpr int kHeroBlockOrder[] = {kHeroWalk, kHeroCarry, kHeroWork, kHeroAttack, kHeroSpecial, kHeroSpecial2};

// Indexed by sheet row, not by the number in the file name: type 6, for instance, uses hero13. The
// order must match kHeroFrames, with the fallback sheet last.
constexpr const char* kHeroSheets[SpriteManager::kHeroTypeCount + 1] = {
    "SceneGameHero/hero0_all.png",    "SceneGameHero/hero1_all.png",    "SceneGameHero/hero2_all.png",
    "SceneGameHero/hero3_all.png",    "SceneGameHero/hero4_all.png",    "SceneGameHero/hero5_all.png",
    "SceneGameHero/hero13_all.png",   "SceneGameHero/hero14_all.png",   "SceneGameHero/hero15_all.png",
    "SceneGameHero/hero16_all.png",   "SceneGameHero/newhero0_all.png", "SceneGameHero/newhero1_all.png",
    "SceneGameHero/newhero2_all.png", "SceneGameHero/newhero3_all.png", "SceneGameHero/newhero4_all.png",
    "SceneGameHero/newhero5_all.png", "SceneGameHero/newhero6_all.png", "SceneGameHero/newhero7_all.png",
    "SceneGameHero/newhero8_all.png", "SceneGameHero/hero17_all.png",   "SceneGameHero/newhero9_all.png",
    "SceneGameHero/newhero10_all.png", "SceneGameHero/newhero11_all.png", "SceneGameHero/newhero_pluspack.png",
    "SceneGameHero/hero18_all.png",
};

// The sheet row of a type: one per type, then the fallback.
int sheetRowOf(int type) {
    // Both -1 and 24 give row 24, the fallback, so the result is a valid index into kHeroFrames
    // and kHeroSheets for whatever type comes in.
    return (type >= 0 && type < SpriteManager::kHeroTypeCount) ? type : SpriteManager::kHeroTypeCount;
}

// Keeps an action from indexing past a table; count is the number of actions of the unit kind
// asked about.
bool validAction(int action, int count) { return action >= 0 && action < count; }

// Height a block takes in the sheet, spare rows included.
float heroBlockHeight(const SpriteManager& sm, int type, int action) {
    // Starts from the rows the animation plays and replaces them where kSpareRows lists the block.
    // Starts and sheet heights must both use this height, or the blocks below would be read from
    // the wrong place.
    int rows = sm.getSpriteHeightCnt(type, action);
    for (const BlockRows& spare : kSpareRows)
        if (spare.type == type && spare.action == action) rows = spare.rows;
    return static_cast<float>(rows) * sm.getSpriteSize(type, action).height;
}

// Layout of one intruder sheet: a walk block at the top and an attack block below it.
struct EnermyRow {
    Size walk, attack;
    int walkCols, walkRows, attackCols, attackRows;
    // Stored rather than computed, because it need not equal the height of the walk block: the
    // last type walks in one row of 84 pixels, yet its attack starts at 168.
    float attackStartY;
};

// One row per enemy type, in type order: walk size, attack size, walk columns and rows, attack
// columns and rows, attack start.
constexpr EnermyRow kEnermyRows[SpriteManager::kEnermyTypeCount] = {
    {{36, 30}, {66, 78}, 8, 1, 4, 2, 30},
    {{38, 32}, {86, 30}, 8, 1, 3, 3, 32},
    {{56, 42}, {116, 118}, 8, 1, 4, 2, 42},
    {{28, 36}, {54, 34}, 8, 1, 4, 2, 36},
    {{48, 112}, {104, 84}, 8, 1, 4, 2, 112},
    {{72, 84}, {88, 104}, 4, 1, 4, 2, 168},
};

constexpr const char* kEnermySheets[SpriteManager::kEnermyTypeCount] = {
    "SceneGameEnermy/enermy_0.png", "SceneGameEnermy/enermy_1.png", "SceneGameEnermy/enermy_2.png",
    "SceneGameEnermy/enermy_3.png", "SceneGameEnermy/enermy_4.png", "SceneGameEnermy/enermy_5.png",
};

// One block of a civilian sheet. The type and action are part of the entry because the types have
// different sets of actions.
struct PeopleBlock {
    int type, action;
    Size frame;
    int cols, rows;
    float startY;
};

// The order of entries does not matter, but the starts must fit the heights of the blocks above.
// Type 5 stacks action 5 at 0 (18 high), action 3 at 18 (two rows of 32) and the walk at 82.
constexpr PeopleBlock kPeopleBlocks[] = {
    {0, 0, {38, 30}, 4, 2, 0},  {1, 0, {24, 32}, 4, 2, 0},  {2, 0, {48, 40}, 4, 2, 0},
    {3, 0, {36, 32}, 4, 2, 0},  {4, 0, {30, 34}, 4, 2, 0},  {4, 5, {34, 26}, 4, 2, 68},
    {5, 0, {20, 24}, 4, 1, 82}, {5, 3, {42, 32}, 4, 2, 18}, {5, 5, {28, 18}, 8, 1, 0},
};

constexpr const char* kPeopleSheets[SpriteManager::kPeopleTypeCount] = {
    "SceneGamePeople/people_0_3830.png", "SceneGamePeople/people_1_2432.png", "SceneGamePeople/people_2_4840.png",
    "SceneGamePeople/people_3_3632.png", "SceneGamePeople/people_4.png",      "SceneGamePeople/people_5.png",
};

// Null when the type has no such action; each caller supplies its own fallback for that.
const PeopleBlock* findPeopleBlock(int type, int action) {
    for (const PeopleBlock& b : kPeopleBlocks)
        if (b.type == type && b.action == action) return &b;
    return nullptr;
}

}  // namespace

SpriteManager* SpriteManager::getInstance() {
    // Built on the first call and not deleted, so a pointer to it stays valid until the program
    // ends.
    static SpriteManager* instance = new SpriteManager();
    return instance;
}

// Columns of a block. Multiplied by getSpriteHeightCnt they give the number of frames played, so
// the two switches have to be changed together: type 10 attacks in 3 by 3, nine frames.
int SpriteManager::getSpriteWidthCnt(int type, int action) const {
    switch (type) {
        case 1:
            return action == kHeroWork ? 4 : action == kHeroAttack ? 3 : 8;
        case 5:
            return action == kHeroWork ? 4 : 8;
        case 7: case 8: case 9: case 19:
            return 4;
        case 10:
            return action == kHeroAttack ? 3 : 8;
        case 11:
            return action == kHeroCarry ? 4 : 8;
        case 13:
            return (action == kHeroCarry || action == kHeroAttack) ? 4 : 8;
        case 14: case 15: case 16: case 17: case 18:
            // Ready is a single held frame. As getSpriteStart points it at the attack block, it
            // shows the first attack frame.
            if (action == kHeroReady) return 1;
            return (action == kHeroCarry || action == kHeroWork || action == kHeroAttack) ? 4 : 8;
        case 22:
            if (action == kHeroReady) return 1;
            if (action == kHeroAttack) return 2;
            // Walk and special 2 are folded into 4 by 2 here, which still makes eight frames like
            // the single rows of 8.
            return (action == kHeroWalk || action == kHeroSpecial2) ? 4 : 8;
        case 23:
            if (action == kHeroWork) return 4;
            return action == kHeroAttack ? 4 : 8;
        default:
            return action == kHeroAttack ? 4 : 8;
    }
}

// Rows the animation plays, which can be fewer than the block occupies in the sheet;
// heroBlockHeight accounts for the difference.
int SpriteManager::getSpriteHeightCnt(int type, int action) const {
    switch (type) {
        case 1:
            return 1;
        case 5:
            return action == kHeroWork ? 2 : 1;
        case 7: case 8: case 9: case 19:
            return action == kHeroAttack ? 2 : 1;
        case 10:
            return action == kHeroAttack ? 3 : 1;
        case 11:
            return action == kHeroCarry ? 2 : 1;
        case 13:
            return (action == kHeroCarry || action == kHeroAttack) ? 2 : 1;
        case 14: case 15: case 16: case 17: case 18:
            return (action == kHeroCarry || action == kHeroWork || action == kHeroAttack) ? 2 : 1;
        case 22:
            return (action == kHeroWalk || action == kHeroAttack || action == kHeroSpecial2) ? 2 : 1;
        case 23:
            return (action == kHeroWork || action == kHeroAttack) ? 2 : 1;
        default:
            return action == kHeroAttack ? 2 : 1;
    }
}

Size SpriteManager::getSpriteSize(int type, int action) const {
    // An action out of range looks the same to callers as an action the sheet does not have.
    if (!validAction(action, kHeroActionCount)) return {};
    return kHeroFrames[sheetRowOf(type)].frame[action];
}

// Walks down the stacking order, adding block heights until it meets the action. For type 14 the
// attack starts below walk (34), carry (2 x 34) and work (2 x 36), at y = 174.
Vec2 SpriteManager::getSpriteStart(int type, int action) const {
    // The result for a missing block equals the start of the walk block, so only the size tells
    // them apart.
    if (getSpriteSize(type, action).width <= 0) return {};
    // Ready has no place of its own in kHeroBlockOrder, so it must be mapped to attack before the
    // search.
    if (action == kHeroReady) action = kHeroAttack;
    float y = 0;
    for (int block : kHeroBlockOrder) {
        if (block == action) return {0, y};
        if (getSpriteSize(type, block).width > 0) y += heroBlockHeight(*this, type, block);
    }
    return {};
}

// Type 7 walks a cycle in 0.45 s, while type 0, which has no entry, takes 0.5 s.
float SpriteManager::getSpriteTime(int type, int action) const {
    for (const FrameTime& time : kFrameTimes)
        if (time.type == type && time.action == action) return time.seconds;
    return kUsualFrameTime;
}

Vec2 SpriteManager::getHeroMissileStart(int type) const {
    // The offset comes from the hero table rather than from the sheet layout: a is x and b is y.
    const HeroPair start = heroRow(type).shotStart;
    return {start.a, start.b};
}

int SpriteManager::getEnermySpriteWidthCnt(int type, int action) const {
    // One column by one row is returned for an unknown type or action, but its size is zero, so
    // there is nothing to draw.
    if (type < 0 || type >= kEnermyTypeCount || !validAction(action, kEnermyActionCount)) return 1;
    // The check above leaves only 0 and 1, so anything but walk is attack here.
    return action == 0 ? kEnermyRows[type].walkCols : kEnermyRows[type].attackCols;
}

int SpriteManager::getEnermySpriteHeightCnt(int type, int action) const {
    if (type < 0 || type >= kEnermyTypeCount || !validAction(action, kEnermyActionCount)) return 1;
    return action == 0 ? kEnermyRows[type].walkRows : kEnermyRows[type].attackRows;
}

Size SpriteManager::getEnermySpriteSize(int type, int action) const {
    if (type < 0 || type >= kEnermyTypeCount || !validAction(action, kEnermyActionCount)) return {};
    return action == 0 ? kEnermyRows[type].walk : kEnermyRows[type].attack;
}

Vec2 SpriteManager::getEnermySpriteStart(int type, int action) const {
    // The walk block sits at the top of the sheet, so it shares the zero start with unknown types
    // and actions.
    if (type < 0 || type >= kEnermyTypeCount || action != 1) return {};
    return {0, kEnermyRows[type].attackStartY};
}

Vec2 SpriteManager::getEnermyMissileStart(int type) const {
    // Types 2 and 3 start their missiles 20 to the left of the reference point; the others get no
    // offset.
    switch (type) {
        case 2: return {-20, 20};
        case 3: return {-20, 18};
        default: return {0, 0};
    }
}

int SpriteManager::getPeopleSpriteWidthCnt(int type, int action) const {
    const PeopleBlock* b = findPeopleBlock(type, action);
    // The 4 for a missing block matches the usual civilian layout; the zero size from
    // getPeopleSpriteSize still marks the block as absent.
    return b ? b->cols : 4;
}

int SpriteManager::getPeopleSpriteHeightCnt(int type, int action) const {
    const PeopleBlock* b = findPeopleBlock(type, action);
    if (b) return b->rows;
    // Only reached without a block, so this does not describe the two rows of type 5's action 3,
    // which come from the table.
    return type == 5 ? 1 : 2;
}

Size SpriteManager::getPeopleSpriteSize(int type, int action) const {
    const PeopleBlock* b = findPeopleBlock(type, action);
    return b ? b->frame : Size{};
}

Vec2 SpriteManager::getPeopleSpriteStart(int type, int action) const {
    const PeopleBlock* b = findPeopleBlock(type, action);
    return b ? Vec2{0, b->startY} : Vec2{};
}

float SpriteManager::getSpritePeopleTime(int type, int action) const {
    // Type 5's pause runs a slower cycle, and People::update begins its wait only when that cycle
    // has ended.
    return (type == 5 && action == 3) ? 0.8f : 0.5f;
}

// Offsets for towers 0 to 3; any other number gives no offset.
Vec2 SpriteManager::getTowerMissileStart(int tower) const {
    switch (tower) {
        case 0: return {15, 17};
        case 1: return {30, 8};
        case 2: return {30, 5};
        case 3: return {0, 10};
        default: return {0, 0};
    }
}

float SpriteManager::getTowerAniTime(int tower) const {
    // Towers 2 and 3 take four times as long as the rest, and an unknown tower gets the short
    // time.
    return (tower == 2 || tower == 3) ? 0.4f : 0.1f;
}

// An unknown hero type still gets a file, the fallback sheet, whereas the two getters below return
// an empty string.
const char* SpriteManager::getHeroSheetFile(int type) const { return kHeroSheets[sheetRowOf(type)]; }

const char* SpriteManager::getEnermySheetFile(int type) const {
    return (type >= 0 && type < kEnermyTypeCount) ? kEnermySheets[type] : "";
}

const char* SpriteManager::getPeopleSheetFile(int type) const {
    return (type >= 0 && type < kPeopleTypeCount) ? kPeopleSheets[type] : "";
}

// Takes the furthest right and bottom edge over the blocks. For type 0 the carry block is widest,
// 8 x 28 = 224, and the heights 30 + 30 + 32 + 116 make 208.
Size SpriteManager::getHeroSheetSize(int type) const {
    Size sheet;
    for (int action = 0; action < kHeroActionCount; ++action) {
        Size frame = getSpriteSize(type, action);
        // Actions without a block must not count, since their column count and start are only
        // fallback values.
        if (frame.width <= 0) continue;
        Vec2 start = getSpriteStart(type, action);
        sheet.width = std::max(sheet.width, start.x + static_cast<float>(getSpriteWidthCnt(type, action)) * frame.width);
        sheet.height = std::max(sheet.height, start.y + heroBlockHeight(*this, type, action));
    }
    return sheet;
}

// Measures to the bottom edge of each block instead of adding heights, so a gap between blocks is
// included: type 5 gives 352 by 168 + 2 x 104 = 376. An unknown type gives 0 by 0.
Size SpriteManager::getEnermySheetSize(int type) const {
    Size sheet;
    for (int action = 0; action < kEnermyActionCount; ++action) {
        Size frame = getEnermySpriteSize(type, action);
        if (frame.width <= 0) continue;
        Vec2 start = getEnermySpriteStart(type, action);
        sheet.width = std::max(sheet.width, start.x + static_cast<float>(getEnermySpriteWidthCnt(type, action)) * frame.width);
        sheet.height = std::max(sheet.height, start.y + static_cast<float>(getEnermySpriteHeightCnt(type, action)) * frame.height);
    }
    return sheet;
}

// Reads the table directly, as only the blocks listed for the type count. Type 5 gives 224 by 106,
// from its eight scene columns and the end of its walk block.
Size SpriteManager::getPeopleSheetSize(int type) const {
    Size sheet;
    for (const PeopleBlock& b : kPeopleBlocks) {
        if (b.type != type) continue;
        sheet.width = std::max(sheet.width, static_cast<float>(b.cols) * b.frame.width);
        sheet.height = std::max(sheet.height, b.startY + static_cast<float>(b.rows) * b.frame.height);
    }
    return sheet;
}
