// The snow field's edges: a full load starts the move at once, the fast cut of shop item 5, the
// achievements on total snow and the flying snow chunks.
#include "WorldFixture.h"
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "state/LevelManager.h"

namespace {
// The size is looked up for the move count stored at the moment of the call, so the result can
// differ once that count changes.
float snowPerMove() {
    return static_cast<float>(LevelManager::getInstance()->getSnowMoveSize(UserOptions::getInstance()->getSnowMoveCnt()));
}
}  // namespace

class SnowTest : public WorldFixture {};

TEST_F(SnowTest, CarriedSnowOfExactlyOneMoveStartsTheMoveInTheSameFrameWithoutCutting) {
    startScene();
    // The amount equals one move exactly, so this tests that the limit is inclusive: reaching it
    // is enough, exceeding it is not needed.
    options()->setMovingSnowCur(snowPerMove());
    field().runCheckSnowMove(kDt);
    EXPECT_TRUE(field().getIsMapMoving());
    // The snow still has its full width of 360, so the frame that started the move cut nothing.
    EXPECT_FLOAT_EQ(field().getPanel(1).snowWidth, 360);
}

TEST_F(SnowTest, MapMoveAtNightBuildsTheNewPanelsWithNightImages) {
    startScene();
    // Night falls after the start, so the day images are already in place and the panels checked
    // below are the ones the move builds.
    options()->setDayType(1);
    options()->setMovingSnowCur(snowPerMove());
    field().runCheckSnowMove(kDt);
    ASSERT_TRUE(field().getIsMapMoving());
    // Whole-second steps finish the move quickly. The limit of four keeps a move that never ends
    // from hanging the test; the ASSERT below reports it instead.
    for (int i = 0; i < 4 && field().getIsMapMoving(); ++i) field().runCheckGameMove(1);
    ASSERT_FALSE(field().getIsMapMoving());
    auto* textures = engine::TextureCache::getInstance();
    for (int i = 4; i < GameLayer::kPanelCount; ++i) {
        const GameLayer::Panel& panel = field().getPanel(i);
        // The image index counts from 0 and the file names from 1, so index 0 means
        // night_map1.png. Comparing texture pointers relies on the cache returning the same
        // texture for the same name.
        const std::string night = "SceneGame/night_map" + std::to_string(panel.imageIndex + 1) + ".png";
        EXPECT_EQ(panel.background->getTexture(), textures->addImage(night)) << "panel " << i;
    }
    // The numbering runs crosswise here: panel 1 carries snow image 1 and panel 0 carries image 2.
    EXPECT_EQ(field().getPanel(1).snow->getTexture(), textures->addImage("SceneGame/night_snow1.png"));
    EXPECT_EQ(field().getPanel(0).snow->getTexture(), textures->addImage("SceneGame/night_snow2.png"));
}

// One row of the table: the time left on shop item 5 and the cutting speed it should give. No time
// left gives 80 points per second, 600 gives double that.
struct CutCase {
    float shopItem5;
    float expectedCut;  // points per second
};

class SnowCutTest : public WorldFixture, public ::testing::WithParamInterface<CutCase> {};

TEST_P(SnowCutTest, DrawnSnowRetreatsAtTheShopSpeedWhileTheCarriedAmountStays) {
    startScene();
    options()->setShopContinueTime(5, GetParam().shopItem5);
    // Half a move stays below the amount that starts the map moving, so all ten frames go into
    // cutting.
    const double carried = 0.5 * snowPerMove();
    options()->setMovingSnowCur(carried);
    for (int i = 0; i < 10; ++i) field().runCheckSnowMove(kDt);
    // If a frame were 0.01 seconds, ten frames would take the width from 360 to 352 at speed 80
    // and to 344 at speed 160.
    EXPECT_NEAR(field().getPanel(1).snowWidth, 360 - 10 * GetParam().expectedCut * kDt, 1e-3);
    EXPECT_DOUBLE_EQ(options()->getMovingSnowCur(), carried);
    // The weight shown must shrink in proportion to the snow on the map: a total size of 540 out
    // of 1080 has to show half the full weight.
    EXPECT_NEAR(shownSnowWeight() / fullSnowWeight(), field().getMapSnowTotalSize() / 1080, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(ShopItem5, SnowCutTest, ::testing::Values(CutCase{0, 80}, CutCase{600, 160}));

TEST_F(SnowTest, TotalSnowUnlocksAtMostOneAchievementPerMove) {
    startScene();
    struct Step {
        double totalSnow;
        int newlyUnlocked;  // -1: none
    };
    // Repeated totals stand for repeated checks. At 1200000 the first check unlocks 2, the second
    // 3 and the third finds nothing left; at 6000000000 the same happens with 4 and then 8.
    const Step steps[] = {{400000, -1}, {1200000, 2}, {1200000, 3}, {1200000, -1},
                          {6000000000.0, 4}, {6000000000.0, 8}, {6000000000.0, -1}};
    const int watched[] = {2, 3, 4, 8};
    for (const Step& step : steps) {
        int before[10];
        // The snapshot is taken anew for each step, so achievements unlocked earlier must stay as
        // they are while only the expected one changes to 1.
        for (int a = 0; a < 10; ++a) before[a] = options()->getAchieveMent(a);
        options()->setMovingSnowAll(step.totalSnow);
        field().setCheckAcheiveMoveSize();
        for (int a : watched) {
            EXPECT_EQ(options()->getAchieveMent(a), a == step.newlyUnlocked ? 1 : before[a])
                << "achievement " << a << " at " << step.totalSnow;
        }
    }
}

TEST_F(SnowTest, FlyingSnowStartsAtTheFrontByDayOnlyAndShrinksAway) {
    startScene();
    const size_t before = field().getSnowEffects().size();
    const engine::Vec2 front = field().getSnowStartPos();
    const engine::Size frontSize = field().getSnowStartWidth();
    field().setMakeSnowEffect(0);
    ASSERT_EQ(field().getSnowEffects().size(), before + 15);
    for (size_t i = before; i < field().getSnowEffects().size(); ++i) {
        const engine::Sprite* chunk = field().getSnowEffects()[i];
        const engine::Size size = chunk->getContentSize();
        // A chunk starts its own full width beyond the front's right edge. With the front at x 500
        // and 40 wide, a chunk 10 wide starts at 530.
        EXPECT_FLOAT_EQ(chunk->getPositionX(), front.x + frontSize.width / 2 + size.width);
        // The offset is truncated toward zero as a whole number. For a front 100 high and a chunk
        // 15 high, -42.5 becomes -42, and the upper bound below becomes 42.
        EXPECT_GE(chunk->getPositionY(), front.y + static_cast<int>(size.height / 2 - frontSize.height / 2));
        EXPECT_LE(chunk->getPositionY(), front.y + static_cast<int>(frontSize.height / 2 - size.height / 2));
    }

    field().runCheckSnowEffect(1);
    EXPECT_FLOAT_EQ(field().getSnowEffects().back()->getScale(), 0.98f);
    // A chunk this far past the left edge must be dropped by the next frame, leaving 14 of the 15
    // new ones.
    field().getSnowEffects().back()->setPositionX(-101);
    field().runCheckSnowEffect(kDt);
    EXPECT_EQ(field().getSnowEffects().size(), before + 14);

    // At night the call that added 15 chunks by day must leave the count unchanged.
    options()->setDayType(1);
    field().setMakeSnowEffect(0);
    EXPECT_EQ(field().getSnowEffects().size(), before + 14);
}
