// SpriteManager's table against the numbers the game is built on.
#include <gtest/gtest.h>

#include "units/SpriteManager.h"

namespace {

// The table needs no images, store or world, which is why these tests do without the soldier
// fixture.
SpriteManager& sm() { return *SpriteManager::getInstance(); }

// One expected frame grid: how many columns and rows the given action of the given type has on its
// sheet.
struct Layout {
    int type, action, cols, rows;
};

// The grid turns an animation index into a cell, so a wrong column count would show frames from
// the wrong place. Columns times rows gives the number of cells: 8 x 1 and 4 x 2 both hold eight,
// while the type 10 attack has nine.
TEST(SpriteManager, ColumnsAndRowsPerTypeAndAction) {
    const Layout cases[] = {
        {0, kHeroWalk, 8, 1},     {0, kHeroAttack, 4, 2},   {0, kHeroCarry, 8, 1},     {0, kHeroWork, 8, 1},
        {23, kHeroWork, 4, 2},    {23, kHeroAttack, 4, 2},  {20, kHeroSpecial, 8, 1},  {1, kHeroWork, 4, 1},
        {1, kHeroAttack, 3, 1},   {1, kHeroWalk, 8, 1},     {5, kHeroWork, 4, 2},      {5, kHeroAttack, 8, 1},
        {7, kHeroWalk, 4, 1},     {19, kHeroAttack, 4, 2},  {8, kHeroCarry, 4, 1},     {10, kHeroAttack, 3, 3},
        {10, kHeroWalk, 8, 1},    {11, kHeroCarry, 4, 2},   {11, kHeroAttack, 8, 1},   {13, kHeroAttack, 4, 2},
        {13, kHeroCarry, 4, 2},   {13, kHeroWork, 8, 1},    {16, kHeroCarry, 4, 2},    {16, kHeroWork, 4, 2},
        {16, kHeroAttack, 4, 2},  {16, kHeroReady, 1, 1},   {16, kHeroWalk, 8, 1},     {22, kHeroWalk, 4, 2},
        {22, kHeroSpecial2, 4, 2}, {22, kHeroAttack, 2, 2}, {22, kHeroReady, 1, 1},    {22, kHeroCarry, 8, 1},
    };
    for (const Layout& c : cases) {
        EXPECT_EQ(sm().getSpriteWidthCnt(c.type, c.action), c.cols) << c.type << "/" << c.action;
        EXPECT_EQ(sm().getSpriteHeightCnt(c.type, c.action), c.rows) << c.type << "/" << c.action;
    }
}

// Each start is the sum of the block heights above it. Walk is 30 high, so carry starts at 30;
// carry adds 30, so work starts at 60; work adds 32, so attack starts at 92. Changing one frame
// height moves every block below it.
TEST(SpriteManager, TypeZeroFramesAndBlockStarts) {
    EXPECT_EQ(sm().getSpriteSize(0, kHeroWalk), engine::Size(26, 30));
    EXPECT_EQ(sm().getSpriteSize(0, kHeroAttack), engine::Size(54, 58));
    EXPECT_EQ(sm().getSpriteSize(0, kHeroCarry), engine::Size(28, 30));
    EXPECT_EQ(sm().getSpriteSize(0, kHeroWork), engine::Size(26, 32));
    EXPECT_EQ(sm().getSpriteStart(0, kHeroWalk), engine::Vec2(0, 0));
    EXPECT_EQ(sm().getSpriteStart(0, kHeroCarry), engine::Vec2(0, 30));
    EXPECT_EQ(sm().getSpriteStart(0, kHeroWork), engine::Vec2(0, 60));
    EXPECT_EQ(sm().getSpriteStart(0, kHeroAttack), engine::Vec2(0, 92));
}

// Block stacking of the other sheets: walk, carry, work, attack top to bottom, with the doubled blocks.
TEST(SpriteManager, BlocksStackWithoutOverlapInTheirOrder) {
    // Runs over every hero type, so a newly added type has to follow the same stacking order or be
    // given its own exception.
    for (int type = 0; type < SpriteManager::kHeroTypeCount; ++type) {
        // Returns the y just below a block. The row count is passed in because a block can take up
        // more rows on the sheet than its animation uses.
        auto bottom = [&](int action, int rowsCounted) {
            return sm().getSpriteStart(type, action).y + static_cast<float>(rowsCounted) * sm().getSpriteSize(type, action).height;
        };
        float walkEnd = bottom(kHeroWalk, sm().getSpriteHeightCnt(type, kHeroWalk));
        EXPECT_EQ(sm().getSpriteStart(type, kHeroCarry).y, walkEnd) << type;
        float carryEnd = bottom(kHeroCarry, sm().getSpriteHeightCnt(type, kHeroCarry));
        EXPECT_EQ(sm().getSpriteStart(type, kHeroWork).y, carryEnd) << type;
        // Type 1 is where this differs from the grid: its work animation has one row, but the
        // attack block starts two frame heights below the start of work. Types 5 and 23 already
        // report two rows.
        int workRows = (type == 1 || type == 5 || type == 23) ? 2 : sm().getSpriteHeightCnt(type, kHeroWork);
        EXPECT_EQ(sm().getSpriteStart(type, kHeroAttack).y, bottom(kHeroWork, workRows)) << type;
    }
    // The ready pose of these types has no place of its own in the stack; it starts at the same
    // corner as the attack block.
    for (int type = 14; type <= 18; ++type)
        EXPECT_EQ(sm().getSpriteStart(type, kHeroReady), sm().getSpriteStart(type, kHeroAttack)) << type;
    // Repeats the check for one type with a literal 2, so a wrong row count can't cancel itself
    // out as it could in the loop, where the expected value is computed from that count.
    EXPECT_EQ(sm().getSpriteStart(11, kHeroWork).y - sm().getSpriteStart(11, kHeroCarry).y,
              2 * sm().getSpriteSize(11, kHeroCarry).height);
}

TEST(SpriteManager, AnimationTimes) {
    struct Time {
        int type, action;
        float seconds;
    };
    const Time cases[] = {
        {0, kHeroWalk, 0.5f},  {7, kHeroWalk, 0.45f},  {7, kHeroCarry, 0.45f}, {7, kHeroWork, 0.5f},
        {6, kHeroWork, 0.36f}, {6, kHeroWalk, 0.5f},   {16, kHeroReady, 1.0f}, {16, kHeroAttack, 0.5f},
        {17, kHeroAttack, 0.3f}, {17, kHeroReady, 1.5f}, {22, kHeroReady, 0.5f}, {30, kHeroWalk, 0.5f},
    };
    for (const Time& c : cases) EXPECT_FLOAT_EQ(sm().getSpriteTime(c.type, c.action), c.seconds) << c.type;
    // Among the civilian pairs tried, only type 5 with action 3 differs from 0.5 s.
    EXPECT_FLOAT_EQ(sm().getSpritePeopleTime(5, 3), 0.8f);
    EXPECT_FLOAT_EQ(sm().getSpritePeopleTime(5, 5), 0.5f);
    EXPECT_FLOAT_EQ(sm().getSpritePeopleTime(0, 0), 0.5f);
}

// Soldier offsets have a positive x and intruder offsets a negative one, so their shots leave on
// opposite sides. Type 0 of either kind has no offset and gets the zero vector.
TEST(SpriteManager, MuzzleOffsetsAndTowers) {
    EXPECT_EQ(sm().getHeroMissileStart(5), engine::Vec2(20, 22));
    EXPECT_EQ(sm().getHeroMissileStart(13), engine::Vec2(20, 22));
    EXPECT_EQ(sm().getHeroMissileStart(14), engine::Vec2(3, 10));
    EXPECT_EQ(sm().getHeroMissileStart(15), engine::Vec2(5, 19));
    EXPECT_EQ(sm().getHeroMissileStart(17), engine::Vec2(6, 16));
    EXPECT_EQ(sm().getHeroMissileStart(0), engine::Vec2(0, 0));
    EXPECT_EQ(sm().getEnermyMissileStart(2), engine::Vec2(-20, 20));
    EXPECT_EQ(sm().getEnermyMissileStart(3), engine::Vec2(-20, 18));
    EXPECT_EQ(sm().getEnermyMissileStart(0), engine::Vec2(0, 0));
    // Both tower arrays are indexed up to kTowerCount, so a new tower needs an entry in each;
    // otherwise the loop would read past their end.
    const engine::Vec2 towerStart[] = {{15, 17}, {30, 8}, {30, 5}, {0, 10}};
    const float towerTime[] = {0.1f, 0.1f, 0.4f, 0.4f};
    for (int t = 0; t < SpriteManager::kTowerCount; ++t) {
        EXPECT_EQ(sm().getTowerMissileStart(t), towerStart[t]) << t;
        EXPECT_FLOAT_EQ(sm().getTowerAniTime(t), towerTime[t]) << t;
    }
}

// Action 0 is walking and action 1 attacking, with the attack block below the walk block. For
// types 0 to 4 it starts one walk frame down, for example at 30 for a frame 30 high. Type 5 starts
// at 168, twice its frame height of 84, although its walk has a single row.
TEST(SpriteManager, IntruderTable) {
    struct Row {
        float walkW, walkH, attW, attH;
        int walkCols, walkRows, attCols, attRows;
        float attStartY;
    };
    const Row rows[] = {
        {36, 30, 66, 78, 8, 1, 4, 2, 30},   {38, 32, 86, 30, 8, 1, 3, 3, 32},  {56, 42, 116, 118, 8, 1, 4, 2, 42},
        {28, 36, 54, 34, 8, 1, 4, 2, 36},   {48, 112, 104, 84, 8, 1, 4, 2, 112}, {72, 84, 88, 104, 4, 1, 4, 2, 168},
    };
    for (int t = 0; t < 6; ++t) {
        const Row& r = rows[t];
        EXPECT_EQ(sm().getEnermySpriteSize(t, 0), engine::Size(r.walkW, r.walkH)) << t;
        EXPECT_EQ(sm().getEnermySpriteSize(t, 1), engine::Size(r.attW, r.attH)) << t;
        EXPECT_EQ(sm().getEnermySpriteWidthCnt(t, 0), r.walkCols) << t;
        EXPECT_EQ(sm().getEnermySpriteHeightCnt(t, 0), r.walkRows) << t;
        EXPECT_EQ(sm().getEnermySpriteWidthCnt(t, 1), r.attCols) << t;
        EXPECT_EQ(sm().getEnermySpriteHeightCnt(t, 1), r.attRows) << t;
        EXPECT_EQ(sm().getEnermySpriteStart(t, 0), engine::Vec2(0, 0)) << t;
        EXPECT_EQ(sm().getEnermySpriteStart(t, 1), engine::Vec2(0, r.attStartY)) << t;
    }
    // A pair without a block has no frame.
    EXPECT_EQ(sm().getEnermySpriteSize(0, 2), engine::Size(0, 0));
    // An unknown type gets the same zero size as an unknown action, so callers can ask without
    // checking the range first.
    EXPECT_EQ(sm().getEnermySpriteSize(9, 0), engine::Size(0, 0));
}

// The blocks aren't stacked by action number. On the type 5 sheet action 5 comes first with one
// row of 18, action 3 follows at 18 with two rows of 32, and action 0 starts at 18 + 64 = 82. On
// the type 4 sheet action 5 sits below two rows of 34, at 68.
TEST(SpriteManager, CivilianTable) {
    struct Row {
        int type, action;
        float w, h;
        int cols, rows;
        float startY;
    };
    const Row rows[] = {
        {0, 0, 38, 30, 4, 2, 0},  {1, 0, 24, 32, 4, 2, 0},  {2, 0, 48, 40, 4, 2, 0},
        {3, 0, 36, 32, 4, 2, 0},  {4, 0, 30, 34, 4, 2, 0},  {4, 5, 34, 26, 4, 2, 68},
        {5, 0, 20, 24, 4, 1, 82}, {5, 3, 42, 32, 4, 2, 18}, {5, 5, 28, 18, 8, 1, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(sm().getPeopleSpriteSize(r.type, r.action), engine::Size(r.w, r.h)) << r.type << "/" << r.action;
        EXPECT_EQ(sm().getPeopleSpriteWidthCnt(r.type, r.action), r.cols);
        EXPECT_EQ(sm().getPeopleSpriteHeightCnt(r.type, r.action), r.rows);
        EXPECT_EQ(sm().getPeopleSpriteStart(r.type, r.action), engine::Vec2(0, r.startY));
    }
    // Pairs without a block: no frame, 4 columns, 2 rows (1 for type 5).
    EXPECT_EQ(sm().getPeopleSpriteSize(1, 3), engine::Size(0, 0));
    // The counts stay above zero even without a frame, so splitting an index by columns can't
    // divide by zero.
    EXPECT_EQ(sm().getPeopleSpriteWidthCnt(1, 3), 4);
    EXPECT_EQ(sm().getPeopleSpriteHeightCnt(1, 3), 2);
    EXPECT_EQ(sm().getPeopleSpriteHeightCnt(5, 1), 1);
}

// File numbers don't follow the type numbers. Types 6 and 9 use numbers 7 higher, 10 and 18 use
// the newhero series with numbers 10 lower, and type 19 returns to the first series. The cases sit
// at the edges of these groups, where a shifted limit would show. Type 24 and the invalid -1 both
// get hero18. EXPECT_STREQ compares the text and not the pointers.
TEST(SpriteManager, SheetFilesByType) {
    EXPECT_STREQ(sm().getHeroSheetFile(0), "SceneGameHero/hero0_all.png");
    EXPECT_STREQ(sm().getHeroSheetFile(6), "SceneGameHero/hero13_all.png");
    EXPECT_STREQ(sm().getHeroSheetFile(9), "SceneGameHero/hero16_all.png");
    EXPECT_STREQ(sm().getHeroSheetFile(10), "SceneGameHero/newhero0_all.png");
    EXPECT_STREQ(sm().getHeroSheetFile(18), "SceneGameHero/newhero8_all.png");
    EXPECT_STREQ(sm().getHeroSheetFile(19), "SceneGameHero/hero17_all.png");
    EXPECT_STREQ(sm().getHeroSheetFile(22), "SceneGameHero/newhero11_all.png");
    EXPECT_STREQ(sm().getHeroSheetFile(23), "SceneGameHero/newhero_pluspack.png");
    EXPECT_STREQ(sm().getHeroSheetFile(24), "SceneGameHero/hero18_all.png");
    EXPECT_STREQ(sm().getHeroSheetFile(-1), "SceneGameHero/hero18_all.png");
    EXPECT_STREQ(sm().getEnermySheetFile(5), "SceneGameEnermy/enermy_5.png");
    EXPECT_STREQ(sm().getPeopleSheetFile(2), "SceneGamePeople/people_2_4840.png");
    EXPECT_STREQ(sm().getPeopleSheetFile(6), "");
}

}  // namespace
