// Ten game days of a mid-sized army, stepped without drawing at a fixed dt and seed: the waves of
// each day arrive, are fought and end, and the nightly questions are answered as a player would.
#include <algorithm>
#include <cstdio>

#include "WorldFixture.h"
#include "units/Enermy.h"

class TenDaysTest : public WorldFixture {
protected:
    // Answers what the HUD asks: the ad question at nightfall (yes), the revival offer (accepted).
    void answerQuestions() {
        HudPopups& popups = m_hud->getPopups();
        if (popups.isShown(HudPopups::Showing)) {
            m_field->callBackShowAd(nullptr);
            m_hud->showAdYnPopup(false);
        }
        if (popups.isShown(HudPopups::Relife)) {
            m_hud->showPopupRelife(false);
            m_field->setRelifeHero();
        }
        if (m_hud->getPopupShowing()) popups.closeAll();
    }
};

TEST_F(TenDaysTest, AnArmyFightsItsWavesToTheirEndDayAfterDay) {
    options()->setScenarioState(0, 5);
    options()->setHeroCnt(0, 15);
    options()->setHeroCnt(1, 12);
    options()->setHeroCnt(5, 5);
    startScene();
    ASSERT_GE(field().getHeroCnt(), 12);

    int wavesStarted = 0, wavesEnded = 0, mostOnField = 0;
    bool alert = field().getEnermyAlert();
    const int lastDay = options()->getPlayTimeDayCnt() + 10;
    while (options()->getPlayTimeDayCnt() < lastDay) {
        stepFrames(1);
        answerQuestions();
        const bool now = field().getEnermyAlert();
        if (now && !alert) ++wavesStarted;
        if (!now && alert) {
            ++wavesEnded;
            EXPECT_TRUE(field().getEnermies().empty());
            EXPECT_EQ(options()->getEnermyCnt(), 0);
        }
        alert = now;
        mostOnField = std::max(mostOnField, static_cast<int>(field().getEnermies().size()));
    }
    EXPECT_GE(wavesEnded, 5);
    EXPECT_GE(wavesStarted, wavesEnded);
    EXPECT_GT(mostOnField, 3);
    std::printf("ten days: %d waves started, %d fought to their end, at most %d intruders at once, %d soldiers left\n",
                wavesStarted, wavesEnded, mostOnField, field().getHeroCnt());
}
