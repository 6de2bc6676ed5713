// Reviving the soldiers that fell in a wave: the stored count follows the soldiers really made.
#include "WorldFixture.h"
#include "state/LevelManager.h"
#include "units/Hero.h"

class ReviveTest : public WorldFixture {};

TEST_F(ReviveTest, TheStoredCountRisesOnlyByTheSoldiersMade) {
    // Soldiers of type 0 already on the field before the revive, two of them fallen.
    struct Case {
        int onFieldBefore;
        int fallen;
    };
    const int max = LevelManager::getInstance()->getHeroMax(0);
    ASSERT_GE(max, 3);
    for (const Case c : {Case{1, 2}, Case{max - 1, 2}, Case{max, 2}, Case{max, 0}}) {
        SetUp();
        startScene();
        field().removeAllHero();
        for (int i = 0; i < c.onFieldBefore; ++i) ASSERT_NE(m_field->setMakeGameHero(0), nullptr);
        options()->setHeroCnt(0, c.onFieldBefore);
        options()->setHeroTempCnt(0, c.fallen);

        m_field->setRelifeHero();

        EXPECT_EQ(field().getHeroCnt(0), std::min(max, c.onFieldBefore + c.fallen)) << c.onFieldBefore;
        EXPECT_EQ(options()->getHeroCnt(0), field().getHeroCnt(0)) << c.onFieldBefore;
        EXPECT_EQ(options()->getHeroTempCnt(0), 0);
        TearDown();
    }
}
