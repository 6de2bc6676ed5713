// The core trip end to end on a fresh store: the starting squad walks to the snow front, shovels,
// carries the snow back and is paid; the carried snow cuts the drawn snow and finally moves the map.
#include <cmath>
#include <map>
#include <vector>

#include "WorldFixture.h"
#include "engine/render/Sprite.h"
#include "state/LevelManager.h"
#include "units/Hero.h"

namespace {

struct Snapshot {
    int state = 0;
    float x = 0;
    bool finishBring = false;
};

std::map<Hero*, Snapshot> snapshot(const std::vector<Hero*>& heroes) {
    std::map<Hero*, Snapshot> shots;
    for (Hero* h : heroes) shots[h] = {h->getState(), h->getPositionX(), h->getFinishBring()};
    return shots;
}

float snowPerMove() {
    return static_cast<float>(LevelManager::getInstance()->getSnowMoveSize(UserOptions::getInstance()->getSnowMoveCnt()));
}

float loadOf(const Hero* h) {
    return LevelManager::getInstance()->getHeroBringSize(h->getType(), UserOptions::getInstance()->getHeroLv(h->getType()));
}

}  // namespace

class TripTest : public WorldFixture {};

TEST_F(TripTest, SquadShovelsCarriesBackAndIsPaidOneFrameAfterArrival) {
    startScene();
    ASSERT_EQ(field().getHeroes().size(), 5u);
    const float perMove = snowPerMove();

    int shovelStarts = 0, loadsCollected = 0, arrivalsPaid = 0;
    bool sawCut = false;
    std::vector<Hero*> arrivedLastFrame;
    for (int frame = 0; frame < 60 * 120 && (arrivalsPaid < 3 || shovelStarts < 3); ++frame) {
        const auto before = snapshot(field().getHeroes());
        const double coinsBefore = options()->getCoin();
        const double carriedBefore = options()->getMovingSnowCur();
        const double distanceBefore = options()->getMovingSizeCur();
        const float drawnBefore = field().getMapSnowTotalSize();
        const float frontX = field().getSnowStartPos().x;
        stepFrames(1);
        ASSERT_FALSE(field().getIsMapMoving());

        double expectedLoad = 0;
        std::vector<Hero*> arrived;
        for (Hero* h : field().getHeroes()) {
            const Snapshot& was = before.at(h);
            if (was.state == 0 && h->getState() == 3) {
                // Shovelling starts exactly where the walk crosses the snow front.
                EXPECT_LT(was.x, frontX);
                EXPECT_GE(h->getPositionX(), frontX);
                ++shovelStarts;
            }
            if (was.state == 3 && h->getState() == 2) {
                expectedLoad += loadOf(h);
                ++loadsCollected;
                EXPECT_FALSE(h->getHaveSnowBring());
            }
            if (was.state == 2 && h->getState() == 0) {
                EXPECT_LE(h->getPositionX(), 0);
                EXPECT_TRUE(h->getFinishBring());
                EXPECT_NEAR(h->getWaitTime(), LevelManager::getInstance()->getHeroWaitTime(h->getType()), 0.5f + 1e-5f);
                arrived.push_back(h);
            }
        }
        EXPECT_NEAR(options()->getMovingSnowCur() - carriedBefore, expectedLoad, 1e-4);
        EXPECT_NEAR(options()->getMovingSizeCur() - distanceBefore, expectedLoad / perMove * 50, 1e-4);
        if (field().getMapSnowTotalSize() < drawnBefore) sawCut = true;

        if (!arrivedLastFrame.empty()) {
            double pay = 0;
            for (Hero* h : arrivedLastFrame) {
                EXPECT_FALSE(h->getFinishBring());
                pay += LevelManager::getInstance()->getHeroGetCoinByBring(h->getType(), options()->getHeroLv(h->getType()));
            }
            EXPECT_DOUBLE_EQ(options()->getCoin() - coinsBefore, pay) << "frame " << frame;
            arrivalsPaid += static_cast<int>(arrivedLastFrame.size());
        } else if (!arrived.empty()) {
            // Nobody is paid in the frame of arrival.
            EXPECT_DOUBLE_EQ(options()->getCoin(), coinsBefore);
        }
        arrivedLastFrame = arrived;
    }
    EXPECT_GE(shovelStarts, 3);
    EXPECT_GE(loadsCollected, 3);
    EXPECT_GE(arrivalsPaid, 3);
    EXPECT_TRUE(sawCut);

    // The drawn snow has caught up with the carried snow: what is still drawn is what is left to carry.
    const double carriedShare = options()->getMovingSnowCur() / perMove;
    EXPECT_NEAR(field().getMapSnowTotalSize() / 1080.0, 1 - carriedShare, 0.01);
    EXPECT_EQ(field().getPanel(1).snowKind, 2);
    const engine::Sprite* fullSnow = field().getPanel(1).snow;
    ASSERT_NE(fullSnow, nullptr);
    // Drawn in whole pixels, at most one more than the snow that is left.
    const float drawnWidth = fullSnow->getTextureRect().size.width;
    EXPECT_FLOAT_EQ(drawnWidth, std::round(drawnWidth));
    EXPECT_GE(drawnWidth, field().getPanel(1).snowWidth);
    EXPECT_LT(drawnWidth, field().getPanel(1).snowWidth + 1);
    // The edge hugs the snow that is left, whose right edge has not moved.
    const float leftOfSnow = fullSnow->getPositionX() - fullSnow->getContentSize().width / 2;
    EXPECT_NEAR(field().getPanel(0).snow->getPositionX(), leftOfSnow, 0.5);
    EXPECT_NEAR(fullSnow->getPositionX() + fullSnow->getContentSize().width / 2,
                field().getPanel(1).background->getPositionX() - 30, 0.01);
}

TEST_F(TripTest, MapMovesByThreePanelsAndRebuildsWhenTheCarriedSnowIsFull) {
    const float perMove = snowPerMove();
    options()->setMovingSnowCur(perMove - 0.01);
    options()->setMovingSizeCur(1000);
    startScene();
    // The restore shows three cleared panels: the edge stands on panel 3.
    EXPECT_EQ(field().getPanel(3).snowKind, 1);
    EXPECT_FLOAT_EQ(field().getMapSnowTotalSize(), 0);

    int frames = 0;
    double collected = 0;
    while (!field().getIsMapMoving() && frames < 60 * 60) {
        const auto before = snapshot(field().getHeroes());
        stepFrames(1);
        ++frames;
        for (Hero* h : field().getHeroes()) {
            if (before.at(h).state == 3 && h->getState() == 2) collected += loadOf(h);
        }
    }
    ASSERT_TRUE(field().getIsMapMoving());
    const double carried = perMove - 0.01 + collected;
    EXPECT_NEAR(options()->getMovingSnowCur(), carried, 1e-4);
    EXPECT_NEAR(options()->getMovingSizeCur(), 1000 + collected / perMove * 50, 1e-4);

    // While the map scrolls, everything moves with the ground and nothing else runs.
    const float panelX = field().getPanel(3).background->getPositionX();
    Hero* soldier = field().getHeroes().front();
    const float soldierX = soldier->getPositionX();
    const int soldierState = soldier->getState();
    stepFrames(10);
    EXPECT_NEAR(field().getPanel(3).background->getPositionX(), panelX - 10 * 450 * kDt, 0.01);
    EXPECT_NEAR(soldier->getPositionX(), soldierX - 10 * 450 * kDt, 0.01);
    EXPECT_EQ(soldier->getState(), soldierState);
    EXPECT_NEAR(options()->getMovingSnowCur(), carried, 1e-4);

    const float scrolledPanelY = field().getPanel(3).background->getPositionY();
    // 1080 points at 450 a second: the rest of the scroll ends well within 150 frames.
    for (int i = 0; i < 150 && field().getIsMapMoving(); ++i) stepFrames(1);
    ASSERT_FALSE(field().getIsMapMoving());
    EXPECT_EQ(options()->getSnowMoveCnt(), 1);
    EXPECT_NEAR(options()->getMovingSnowAll(), carried, 1e-4);
    EXPECT_NEAR(options()->getMovingSizeCur(), 1000 + collected / perMove * 50, 1e-4);

    // Panels 0..3 are the old 3..6, three fresh ones follow, all with fresh snow and the edge on panel 0.
    EXPECT_LE(field().getPanel(0).background->getPositionX(), -900 + 360 * 3);
    for (int i = 0; i < GameLayer::kPanelCount; ++i) {
        const GameLayer::Panel& panel = field().getPanel(i);
        ASSERT_NE(panel.background, nullptr);
        ASSERT_NE(panel.snow, nullptr);
        EXPECT_EQ(panel.snowKind, i == 0 ? 1 : 2);
        EXPECT_FLOAT_EQ(panel.background->getPositionY(), scrolledPanelY);
        if (i > 0) {
            EXPECT_NEAR(panel.background->getPositionX() - field().getPanel(i - 1).background->getPositionX(), 360, 0.01);
            EXPECT_FLOAT_EQ(panel.snowWidth, 360);
        }
    }
    EXPECT_FLOAT_EQ(field().getMapSnowTotalSize(), 1080);
}

TEST_F(TripTest, RestartWithOneAndAHalfPanelsCarriedShowsOneClearedPanelAndHalfTheNext) {
    startScene();
    const float perMove = snowPerMove();
    options()->setMovingSnowCur(1.5 * 360.0 / 1080.0 * perMove);
    m_field->saveData();
    restartScene();

    EXPECT_EQ(field().getPanel(0).snowKind, 0);
    EXPECT_EQ(field().getPanel(0).snow, nullptr);
    EXPECT_EQ(field().getPanel(1).snowKind, 1);
    EXPECT_EQ(field().getPanel(2).snowKind, 2);
    EXPECT_NEAR(field().getPanel(2).snowWidth, 180, 0.01);
    EXPECT_NEAR(field().getMapSnowTotalSize(), 180 + 360, 0.01);
    EXPECT_NEAR(shownSnowWeight() / fullSnowWeight(), 0.5, 1e-4);

    // The front is the edge sprite's left side, hugging the half panel of snow that is left.
    const engine::Sprite* edge = field().getPanel(1).snow;
    ASSERT_NE(edge, nullptr);
    const float panel2X = field().getPanel(2).background->getPositionX();
    EXPECT_NEAR(edge->getPositionX(), panel2X - 390 + 180, 0.01);
    EXPECT_NEAR(field().getSnowStartPos().x, edge->getPositionX() - edge->getContentSize().width, 0.01);

    // A change of light keeps the cut state.
    const engine::Rect cutRect = field().getPanel(2).snow->getTextureRect();
    const float cutX = field().getPanel(2).snow->getPositionX();
    field().setChangeMap(1);
    EXPECT_EQ(field().getPanel(2).snow->getTextureRect(), cutRect);
    EXPECT_FLOAT_EQ(field().getPanel(2).snow->getPositionX(), cutX);
    EXPECT_NEAR(field().getPanel(1).snow->getPositionX(), panel2X - 390 + 180, 0.01);
}
