// The snow field's edges: a full load starts the move at once, the fast cut of shop item 5, the
// achievements on total snow and the flying snow chunks.
#include "WorldFixture.h"
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "state/LevelManager.h"

namespace {
float snowPerMove() {
    return static_cast<float>(LevelManager::getInstance()->getSnowMoveSize(UserOptions::getInstance()->getSnowMoveCnt()));
}
}  // namespace

class SnowTest : public WorldFixture {};

TEST_F(SnowTest, CarriedSnowOfExactlyOneMoveStartsTheMoveInTheSameFrameWithoutCutting) {
    startScene();
    options()->setMovingSnowCur(snowPerMove());
    m_field->runCheckSnowMove(kDt);
    EXPECT_TRUE(m_field->getIsMapMoving());
    EXPECT_FLOAT_EQ(m_field->getPanel(1).snowWidth, 360);
}

TEST_F(SnowTest, MapMoveAtNightBuildsTheNewPanelsWithNightImages) {
    startScene();
    options()->setDayType(1);
    options()->setMovingSnowCur(snowPerMove());
    m_field->runCheckSnowMove(kDt);
    ASSERT_TRUE(m_field->getIsMapMoving());
    for (int i = 0; i < 4 && m_field->getIsMapMoving(); ++i) m_field->runCheckGameMove(1);
    ASSERT_FALSE(m_field->getIsMapMoving());
    auto* textures = engine::TextureCache::getInstance();
    for (int i = 4; i < GameLayer::kPanelCount; ++i) {
        const GameLayer::Panel& panel = m_field->getPanel(i);
        const std::string night = "SceneGame/night_map" + std::to_string(panel.imageIndex + 1) + ".png";
        EXPECT_EQ(panel.background->getTexture(), textures->addImage(night)) << "panel " << i;
    }
    EXPECT_EQ(m_field->getPanel(1).snow->getTexture(), textures->addImage("SceneGame/night_snow1.png"));
    EXPECT_EQ(m_field->getPanel(0).snow->getTexture(), textures->addImage("SceneGame/night_snow2.png"));
}

struct CutCase {
    float shopItem5;
    float expectedCut;  // points per second
};

class SnowCutTest : public WorldFixture, public ::testing::WithParamInterface<CutCase> {};

TEST_P(SnowCutTest, DrawnSnowRetreatsAtTheShopSpeedWhileTheCarriedAmountStays) {
    startScene();
    options()->setShopContinueTime(5, GetParam().shopItem5);
    const double carried = 0.5 * snowPerMove();
    options()->setMovingSnowCur(carried);
    for (int i = 0; i < 10; ++i) m_field->runCheckSnowMove(kDt);
    EXPECT_NEAR(m_field->getPanel(1).snowWidth, 360 - 10 * GetParam().expectedCut * kDt, 1e-3);
    EXPECT_DOUBLE_EQ(options()->getMovingSnowCur(), carried);
    EXPECT_NEAR(shownSnowWeight() / fullSnowWeight(), m_field->getMapSnowTotalSize() / 1080, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(ShopItem5, SnowCutTest, ::testing::Values(CutCase{0, 80}, CutCase{600, 160}));

TEST_F(SnowTest, TotalSnowUnlocksAtMostOneAchievementPerMove) {
    startScene();
    struct Step {
        double totalSnow;
        int newlyUnlocked;  // -1: none
    };
    const Step steps[] = {{400000, -1}, {1200000, 2}, {1200000, 3}, {1200000, -1},
                          {6000000000.0, 4}, {6000000000.0, 8}, {6000000000.0, -1}};
    const int watched[] = {2, 3, 4, 8};
    for (const Step& step : steps) {
        int before[10];
        for (int a = 0; a < 10; ++a) before[a] = options()->getAchieveMent(a);
        options()->setMovingSnowAll(step.totalSnow);
        m_field->setCheckAcheiveMoveSize();
        for (int a : watched) {
            EXPECT_EQ(options()->getAchieveMent(a), a == step.newlyUnlocked ? 1 : before[a])
                << "achievement " << a << " at " << step.totalSnow;
        }
    }
}

TEST_F(SnowTest, FlyingSnowStartsAtTheFrontByDayOnlyAndShrinksAway) {
    startScene();
    const size_t before = m_field->getSnowEffects().size();
    const engine::Vec2 front = m_field->getSnowStartPos();
    const engine::Size frontSize = m_field->getSnowStartWidth();
    m_field->setMakeSnowEffect(0);
    ASSERT_EQ(m_field->getSnowEffects().size(), before + 15);
    for (size_t i = before; i < m_field->getSnowEffects().size(); ++i) {
        const engine::Sprite* chunk = m_field->getSnowEffects()[i];
        const engine::Size size = chunk->getContentSize();
        EXPECT_FLOAT_EQ(chunk->getPositionX(), front.x + frontSize.width / 2 + size.width);
        EXPECT_GE(chunk->getPositionY(), front.y + static_cast<int>(size.height / 2 - frontSize.height / 2));
        EXPECT_LE(chunk->getPositionY(), front.y + static_cast<int>(frontSize.height / 2 - size.height / 2));
    }

    m_field->runCheckSnowEffect(1);
    EXPECT_FLOAT_EQ(m_field->getSnowEffects().back()->getScale(), 0.98f);
    m_field->getSnowEffects().back()->setPositionX(-101);
    m_field->runCheckSnowEffect(kDt);
    EXPECT_EQ(m_field->getSnowEffects().size(), before + 14);

    options()->setDayType(1);
    m_field->setMakeSnowEffect(0);
    EXPECT_EQ(m_field->getSnowEffects().size(), before + 14);
}
