// The unit sheets agree with SpriteManager: every frame the units cut lies inside its sheet and shows
// something; the pictures whose size the game relies on have it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "units/SpriteManager.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = FROSTDIG_ASSET_DIR;

// Owns its surface and can be moved but not copied. The surface is null after a failed load, and
// the methods dereference it unchecked, so tests assert it before asking for sizes or pixels.
struct Image {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
    int width() const { return surface->w; }
    int height() const { return surface->h; }
    // Pixels with any coverage inside the rectangle.
    int opaquePixels(int x, int y, int w, int h) const {
        // The rectangle is not clipped: the caller must have made sure that it lies inside the
        // surface, or the loop reads outside the pixel memory.
        int count = 0;
        for (int yy = y; yy < y + h; ++yy) {
            // The pitch counts bytes and may exceed width * 4, so the row address is computed on a
            // byte pointer and only then read as 32-bit pixels.
            auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + yy * surface->pitch);
            // In ARGB8888 the top byte is alpha. Values up to 16 of 255 count as empty, so a faint
            // haze does not pass for a drawing.
            for (int xx = x; xx < x + w; ++xx)
                if ((row[xx] >> 24) > 16) ++count;
        }
        return count;
    }
};

// A missing or unreadable file gives an Image with a null surface, as does a failed conversion;
// the callers report it with the file's name.
Image load(const std::string& rel) {
    Image img;
    SDL_Surface* raw = IMG_Load((kAssets / rel).c_str());
    if (raw) {
        // opaquePixels relies on this one pixel format, whatever the file was stored in. The
        // converted surface is a new one, owned by img, so the raw one is freed here.
        img.surface.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_FreeSurface(raw);
    }
    return img;
}

// A grid of equally large frames; start is the top left corner of frame 0 within the sheet, in
// pixels.
struct FrameBlock {
    int cols, rows;
    engine::Size frame;
    engine::Vec2 start;
};

// Checks every frame of one block: inside the sheet and not empty.
void expectFrames(const Image& img, const FrameBlock& b, const std::string& what) {
    // A failed ASSERT returns from this helper only, so the calling test goes on with its next
    // block. The two checks come first because a block of zero frames would pass the loop without
    // a look at the sheet.
    ASSERT_GT(b.frame.width, 0) << what;
    ASSERT_GT(b.cols * b.rows, 0) << what;
    for (int i = 0; i < b.cols * b.rows; ++i) {
        // Frames run row by row. With four columns, frame 5 is in column 1 of row 1, one frame
        // width and one frame height from start.
        float x = b.start.x + float(i % b.cols) * b.frame.width, y = b.start.y + float(i / b.cols) * b.frame.height;
        // The position is cut to int below, so a fractional x would test other pixels than those
        // the frame covers.
        ASSERT_EQ(x, std::floor(x)) << what;
        // These bounds must be fatal and come before opaquePixels, which reads memory without
        // clipping.
        ASSERT_LE(x + b.frame.width, img.width()) << what << " frame " << i;
        ASSERT_LE(y + b.frame.height, img.height()) << what << " frame " << i;
        // A few stray pixels do not make a picture: more than 20 have to be visible.
        EXPECT_GT(img.opaquePixels(int(x), int(y), int(b.frame.width), int(b.frame.height)), 20)
            << what << " frame " << i << " is empty";
    }
}

class UnitSheets : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(kAssets)) GTEST_SKIP() << "no generated asset tree at " << kAssets;
    }
    // Initialised when the fixture is constructed, before SetUp, so the sprite manager is fetched
    // even for a test that is then skipped.
    SpriteManager& sm = *SpriteManager::getInstance();
};

// Actions each soldier type plays: everyone walks, attacks, carries and works; the medic heals,
// the snowmobile and the tank have a second special move, the heavy gunners and the tank get ready first.
std::vector<int> heroActions(int type) {
    // The conditions add up: type 0 gets these four actions, type 20 five, and type 22 six, since
    // it has both kHeroSpecial2 and kHeroReady.
    std::vector<int> a = {kHeroWalk, kHeroAttack, kHeroCarry, kHeroWork};
    if (type == 20) a.push_back(kHeroSpecial);
    if (type == 21 || type == 22) a.push_back(kHeroSpecial2);
    if ((type >= 14 && type <= 18) || type == 22) a.push_back(kHeroReady);
    return a;
}

TEST_F(UnitSheets, EverySoldierFrameIsInsideItsSheetAndDrawn) {
    // The upper bound is included here, unlike in the next test, so the sheet functions are also
    // asked for index kHeroTypeCount.
    for (int type = 0; type <= SpriteManager::kHeroTypeCount; ++type) {
        std::string file = sm.getHeroSheetFile(type);
        Image img = load(file);
        ASSERT_TRUE(img.surface) << file;
        // SpriteManager's idea of the sheet size has to equal the real picture, since the frame
        // positions are meaningful only for a sheet of that size.
        engine::Size sheet = sm.getHeroSheetSize(type);
        EXPECT_EQ(img.width(), int(sheet.width)) << file;
        EXPECT_EQ(img.height(), int(sheet.height)) << file;
        for (int action : heroActions(type))
            expectFrames(img,
                         {sm.getSpriteWidthCnt(type, action), sm.getSpriteHeightCnt(type, action),
                          sm.getSpriteSize(type, action), sm.getSpriteStart(type, action)},
                         file + " action " + std::to_string(action));
    }
}

TEST_F(UnitSheets, NewSoldierFrameWidthFromTheInitialRowIsCloseToItsWalkFrame) {
    // The world sizes a new unit as sheet width / columns of its initial row before the first frame is cut.
    const int initialRow[SpriteManager::kHeroTypeCount] = {0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0,
                                                           0, 0, 0, 0, 0, 0, 0, 5, 8, 6, 7, 0};
    for (int type = 0; type < SpriteManager::kHeroTypeCount; ++type) {
        Image img = load(sm.getHeroSheetFile(type));
        ASSERT_TRUE(img.surface);
        // Repeats the first estimate of a unit's width: a sheet 400 wide whose initial row has 8
        // columns gives 50.
        float width = float(img.width()) / float(sm.getSpriteWidthCnt(type, initialRow[type]));
        float walk = sm.getSpriteSize(type, kHeroWalk).width;
        // The estimate may be 2 pixels narrower than the walk frame or half as wide again: for a
        // walk frame of 40, anything from 38 to 60 passes.
        EXPECT_GE(width, walk - 2) << "type " << type;
        EXPECT_LE(width, walk * 1.5f) << "type " << type;
    }
}

TEST_F(UnitSheets, EveryIntruderFrameIsInsideItsSheetAndDrawn) {
    for (int type = 0; type < SpriteManager::kEnermyTypeCount; ++type) {
        std::string file = sm.getEnermySheetFile(type);
        Image img = load(file);
        ASSERT_TRUE(img.surface) << file;
        for (int action = 0; action < SpriteManager::kEnermyActionCount; ++action)
            expectFrames(img,
                         {sm.getEnermySpriteWidthCnt(type, action), sm.getEnermySpriteHeightCnt(type, action),
                          sm.getEnermySpriteSize(type, action), sm.getEnermySpriteStart(type, action)},
                         file + " action " + std::to_string(action));
    }
}

TEST_F(UnitSheets, EveryCivilianFrameIsInsideItsSheetAndDrawn) {
    // Pairs of type and action. Only these combinations are checked, so a civilian action newly
    // put to use needs a pair here.
    const std::vector<std::pair<int, int>> used = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0},
                                                   {4, 5}, {5, 0}, {5, 3}, {5, 5}};
    for (auto [type, action] : used) {
        std::string file = sm.getPeopleSheetFile(type);
        Image img = load(file);
        ASSERT_TRUE(img.surface) << file;
        expectFrames(img,
                     {sm.getPeopleSpriteWidthCnt(type, action), sm.getPeopleSpriteHeightCnt(type, action),
                      sm.getPeopleSpriteSize(type, action), sm.getPeopleSpriteStart(type, action)},
                     file + " action " + std::to_string(action));
    }
}

// The exact size in pixels. Sheets are written as columns times frame width and rows times frame
// height, which keeps the grid readable.
struct FixedSize {
    const char* path;
    int width, height;
};

// Sizes the game's layout and sheet cutting depend on.
const FixedSize kFixedSizes[] = {
    {"SceneGame/day_snow1.png", 360, 310},
    {"SceneGame/night_snow1.png", 360, 310},
    {"SceneGameUINum/mnum_2022.png", 200, 22},
    {"SceneGameMeter/kg_num_2022.png", 200, 22},
    {"SceneGameUINum/bnum_2428.png", 240, 28},
    {"SceneGameUINum/lv_num_1214.png", 120, 14},
    {"SceneGameUINum/snum_1012_1.png", 100, 12},
    {"SceneGameUINum/snum_1012_2.png", 100, 12},
    {"SceneGameUINum/snum_1012_5.png", 100, 12},
    {"SceneGameTower/waepon1_7074.png", 4 * 70, 3 * 74},
    {"SceneGameTower/waepon2_8474.png", 4 * 84, 3 * 74},
    {"SceneGameTower/waepon3_7870.png", 4 * 78, 3 * 70},
    {"SceneGameTower/waepon4_5860.png", 4 * 58, 3 * 60},
    {"SceneGameTower/waepon4_missileexp_170170.png", 3 * 170, 3 * 170},
    {"SceneGameEvent/event_idol_12886.png", 4 * 128, 4 * 86},
    {"SceneGameEvent/event_biker_5244.png", 4 * 52, 2 * 44},
    {"SceneGameEvent/event_teacher_6852.png", 4 * 68, 2 * 52},
    {"SceneGameUI/button_all.png", 142, 250},
    {"SceneGameUI/tower_but.png", 2 * 196, 450},
    {"SceneGameUI/button_all_inapp.png", 2 * 142, 400},
    {"SceneGameUI/plus_but.png", 2 * 142, 50},
};

TEST_F(UnitSheets, PicturesHaveTheSizesTheGameCutsThemBy) {
    for (const FixedSize& f : kFixedSizes) {
        Image img = load(f.path);
        ASSERT_TRUE(img.surface) << f.path;
        EXPECT_EQ(img.width(), f.width) << f.path;
        EXPECT_EQ(img.height(), f.height) << f.path;
    }
    // These two are held to no fixed size; they only have to divide evenly into three columns and
    // three rows, so that every frame has whole pixels.
    for (const char* strip : {"SceneGameHero/hero_explosion.png", "SceneGameEnermy/enermy_4_die.png"}) {
        Image img = load(strip);
        ASSERT_TRUE(img.surface) << strip;
        EXPECT_EQ(img.width() % 3, 0) << strip;
        EXPECT_EQ(img.height() % 3, 0) << strip;
    }
    Image rocket = load("SceneGameTower/waepon4_missile_8830.png");
    ASSERT_TRUE(rocket.surface);
    EXPECT_EQ(rocket.width(), 88);
    // Two frames of 88 x 30, one above the other.
    EXPECT_EQ(rocket.height(), 2 * 30);
}

// The tower stands at x = half its width; the first squad stands at x = 74 and must stay in sight.
TEST_F(UnitSheets, TowerLeavesTheFirstSquadInSight) {
    Image tower = load("SceneGameTower/tower0.png");
    ASSERT_TRUE(tower.surface);
    // Centred at half its width, the tower covers x from 0 to its width. At 64 it ends 10 pixels
    // before the squad's x of 74.
    EXPECT_LE(tower.width(), 64);
    EXPECT_EQ(tower.height(), 200);
}

TEST_F(UnitSheets, CivilianSheetNamesCarryTheirWalkFrameSize) {
    for (int type = 0; type < 4; ++type) {
        std::string file = sm.getPeopleSheetFile(type);
        engine::Size walk = sm.getPeopleSpriteSize(type, 0);
        // A walk frame of 40 x 50 asks for a file name ending in "4050.png". The numbers are
        // joined without a separator, and fractions are cut off.
        std::string size = std::to_string(int(walk.width)) + std::to_string(int(walk.height)) + ".png";
        // The name must be at least as long as the expected ending; a shorter one would make the
        // subtraction wrap and substr throw.
        EXPECT_EQ(file.substr(file.size() - size.size()), size) << file;
    }
}

}  // namespace
