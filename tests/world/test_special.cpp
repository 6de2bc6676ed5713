// Jail and hospital countdowns, event bonus timers, the soldier chosen for fire mode and the
// one-time update bonus.
#include "WorldFixture.h"
#include "support/TouchDriver.h"
#include "units/Hero.h"
#include "world/SpecialSlots.h"

namespace {
constexpr engine::Vec2 kSpot{700, 480};
}  // namespace

class SpecialTest : public WorldFixture {
protected:
    // Asks the field, not the store. The tests check the two counts separately, because a soldier
    // has to return to both.
    int onFieldOfType(int type) const { return field().getHeroCnt(type); }
    TouchDriver m_touch;
};

TEST_F(SpecialTest, SentAwaySoldiersComeBackAfterTheirTimeAlsoUnderAnOpenPopup) {
    // How long each building keeps a soldier, in seconds, and which achievement counter goes up
    // when the soldier is sent there and returns.
    struct Case {
        int kind;
        float stay;
        int achievement;
    };
    startScene();
    for (const Case c : {Case{SpecialSlots::kJail, 1800, 0}, Case{SpecialSlots::kHospital, 1200, 1}}) {
        // Both cases share one scene, so the soldier who came back in the jail case has to go
        // before the hospital case begins.
        field().removeAllHero();
        // The stored count is set by hand to match the one soldier put down, so that it can be
        // seen falling to 0 with the tap and rising to 1 on the return.
        options()->setHeroCnt(2, 1);
        options()->setHeroLv(2, 1);
        Hero* hero = m_field->setMakeGameHero(2);
        ASSERT_NE(hero, nullptr);
        hero->setPosition(kSpot);
        if (c.kind == SpecialSlots::kJail) hero->setAngry();
        else hero->setNeedHealing();
        m_touch.tap(kSpot);
        ASSERT_EQ(SpecialSlots::getType(c.kind, 0), 2) << c.kind;
        EXPECT_EQ(options()->getHeroCnt(2), 0);

        // The pause menu freezes the field, not the countdown.
        m_hud->showResumePopup(true);
        ASSERT_TRUE(m_hud->getPopupShowing());
        // (A float countdown of half an hour in frame steps drifts by a few seconds.)
        stepSeconds(c.stay - 5);
        EXPECT_EQ(SpecialSlots::getType(c.kind, 0), 2) << c.kind;
        EXPECT_NEAR(SpecialSlots::getTime(c.kind, 0), 5, 4);
        stepSeconds(10);
        // A type of -1 marks the slot as empty again.
        EXPECT_EQ(SpecialSlots::getType(c.kind, 0), -1) << c.kind;
        EXPECT_EQ(onFieldOfType(2), 1) << c.kind;
        EXPECT_EQ(options()->getHeroCnt(2), 1);
        EXPECT_EQ(options()->getAchieveMentCnt(c.achievement), 1);
        engine::LabelAtlas* counter = c.kind == SpecialSlots::kHospital ? hud().getMeters().getHospitalCount()
                                                                        : hud().getMeters().getCriminalCount();
        EXPECT_EQ(counter->getString(), "00");
        m_hud->showResumePopup(false);
    }
}

TEST_F(SpecialTest, ARentedSoldierWhoseRentRanOutInJailIsNotCountedBack) {
    startScene();
    // Level 0 and count 0 stand for the expired rent. The jail slot is then filled directly,
    // without a tap. When its second is up the slot must empty, yet neither the field nor the
    // store may gain a soldier.
    options()->setHeroLv(19, 0);
    options()->setHeroCnt(19, 0);
    SpecialSlots::setType(SpecialSlots::kJail, 0, 19);
    SpecialSlots::setTime(SpecialSlots::kJail, 0, 1, true);
    stepSeconds(2);
    EXPECT_EQ(SpecialSlots::getType(SpecialSlots::kJail, 0), -1);
    EXPECT_EQ(onFieldOfType(19), 0);
    EXPECT_EQ(options()->getHeroCnt(19), 0);
}

TEST_F(SpecialTest, AJailCountdownSurvivesASaveAndRestart) {
    startScene();
    // Slot 3 is used with the slots before it left alone, so the restored countdown has to come
    // back under its own number. After 10 of 100 seconds, 90 should remain.
    SpecialSlots::setType(SpecialSlots::kJail, 3, 1);
    SpecialSlots::setTime(SpecialSlots::kJail, 3, 100, true);
    stepSeconds(10);
    m_field->saveData();
    restartScene();
    EXPECT_EQ(SpecialSlots::getType(SpecialSlots::kJail, 3), 1);
    EXPECT_NEAR(SpecialSlots::getTime(SpecialSlots::kJail, 3), 90, 0.5);
}

TEST_F(SpecialTest, EventBonusTimersRunDownUnderAnOpenPopupAndStopAtZero) {
    startScene();
    options()->setEventBonusTime(0, 180);
    options()->setEventBonusTime(1, 2);
    m_hud->showResumePopup(true);
    stepSeconds(5);
    EXPECT_NEAR(options()->getEventBonusTime(0), 175, 0.1);
    // The second timer has 2 seconds and gets 5. It may overshoot zero by part of a frame, but one
    // that went on running would stand near -3.
    EXPECT_LE(options()->getEventBonusTime(1), 0);
    EXPECT_GT(options()->getEventBonusTime(1), -0.1);
}

TEST_F(SpecialTest, FireModeGoesToAFootSoldierOnly) {
    startScene();
    field().removeAllHero();
    // With the field empty the call must simply return; the two units are added only after it.
    m_field->setFireMode();  // nobody to pick: nothing happens
    options()->setHeroLv(7, 1);
    options()->setHeroLv(3, 1);
    Hero* carrier = m_field->setMakeGameHero(7);
    Hero* soldier = m_field->setMakeGameHero(3);
    ASSERT_NE(carrier, nullptr);
    ASSERT_NE(soldier, nullptr);
    m_field->setFireMode();
    EXPECT_FALSE(carrier->getIsFireMode());
    // Type 7 is passed over, which leaves type 3 as the only candidate, so the outcome does not
    // hang on a random pick.
    EXPECT_TRUE(soldier->getIsFireMode());
}

class UpdateBonusTest : public WorldFixture {
protected:
    // The language is set before the scene starts, so start-up and the first frames already run
    // under it.
    void startOn(const char* language) {
        engine::setLanguageOverride(language);
        startScene();
    }
};

TEST_F(UpdateBonusTest, AnOlderStoreOnAKoreanDeviceGetsItOnce) {
    // Version 1 is what makes the store an older one. The payment then adds 1000 to 10 coins and
    // 50 to 3 chocolate, and moves the version to 2 so that it cannot be paid again.
    options()->setBonusVer(1);
    options()->setCoin(10);
    options()->setChoco(3);
    startOn("ko");
    stepFrames(2);
    EXPECT_DOUBLE_EQ(options()->getCoin(), 1010);
    EXPECT_DOUBLE_EQ(options()->getChoco(), 53);
    EXPECT_EQ(options()->getBonusVer(), 2);
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Showing));
    EXPECT_EQ(m_hud->getPopups().getText(HudPopups::Showing), "업데이트 보상코인 1000개와 초코빵 50개가 지급됩니다.");
    // The popup is closed first, so if it shows after the restart a second payment must have
    // opened it.
    m_hud->showMessagePopup(false, "");
    stepFrames(60);
    restartScene();
    stepFrames(60);
    EXPECT_DOUBLE_EQ(options()->getChoco(), 53);
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Showing));
}

TEST_F(UpdateBonusTest, NeverOnAFreshInstallNorOnOtherDevices) {
    startOn("ko");
    // The amount right after the start is the baseline: a fresh store is brought to version 2
    // without being paid, even in Korean.
    const double choco = options()->getChoco();
    stepFrames(60);
    EXPECT_DOUBLE_EQ(options()->getChoco(), choco);
    EXPECT_EQ(options()->getBonusVer(), 2);

    // Putting the version back to 1 leaves the language as the only thing that stops the bonus.
    // The version must also stay at 1, as nothing was paid.
    options()->setBonusVer(1);
    engine::setLanguageOverride("en");
    restartScene();
    stepFrames(60);
    EXPECT_DOUBLE_EQ(options()->getChoco(), choco);
    EXPECT_EQ(options()->getBonusVer(), 1);
}
