// The plus packs: wall-clock countdowns (across midnight, with the clock turned back), what runs
// out with them, and the popup's pages and ways to buy.
#include "PopupFixture.h"
#include "engine/render/Label.h"
#include "units/Hero.h"

class PlusPackTest : public PopupFixture {
protected:
    static void setClock(int day, int hour, int minute = 0, int second = 0) {
        engine::LocalTime t;
        t.year = 2026;
        t.month = 3;
        t.day = day;
        t.hour = hour;
        t.minute = minute;
        t.second = second;
        engine::setLocalTime(t);
    }
    int soldiersOfType(int type) const {
        int n = 0;
        for (Hero* hero : field().getHeroes()) n += hero->getType() == type ? 1 : 0;
        return n;
    }
};

TEST_F(PlusPackTest, PacksCountInWallClockTimeAcrossMidnightAndAClockTurnedBack) {
    startScene();
    setClock(10, 23);
    m_menu->setBuyItem(7);  // as a completed purchase grants it
    m_menu->setBuyItem(8);
    stepFrames(1);
    EXPECT_FLOAT_EQ(options()->getPlusPack(), 43200);

    // Counted again the next day at 01:00, and pack 2 only three days later: 2 hours each.
    setClock(11, 1);
    m_hud->runCheckPlusPack(0);
    EXPECT_FLOAT_EQ(options()->getPlusPack(), 43200 - 7200);
    setClock(14, 1);
    m_hud->runCheckPlusPack2(0);
    EXPECT_FLOAT_EQ(options()->getPlusPack2(), 43200 - 7200);

    // The clock turned back within the day costs nothing until it passes the stamp again.
    setClock(11, 0, 30);
    stepFrames(3);
    EXPECT_FLOAT_EQ(options()->getPlusPack(), 36000);
    setClock(11, 1, 10);
    stepFrames(1);
    EXPECT_FLOAT_EQ(options()->getPlusPack(), 36000 - 600);
}

TEST_F(PlusPackTest, AClockSetToAnEarlierDayCountsOnFromThenForPacksAndRentalsAlike) {
    constexpr int kRentedType = 19;
    startScene();
    setClock(10, 23);
    m_menu->setBuyItem(7);
    m_menu->setBuyItem(8);
    options()->setHeroLimitUseTime(kRentedType, 1800, true);
    options()->setHeroLimitUseTime1(kRentedType, options()->getPlusPackTime1(), true);
    options()->setHeroLimitUseTime2(kRentedType, options()->getPlusPackTime2(), true);
    stepFrames(1);

    // The jump back costs nothing; from then on every countdown runs with the clock.
    setClock(9, 22);
    stepFrames(2);
    EXPECT_FLOAT_EQ(options()->getPlusPack(), 43200);
    EXPECT_FLOAT_EQ(options()->getPlusPack2(), 43200);
    EXPECT_FLOAT_EQ(options()->getHeroLimitUseTime(kRentedType), 1800);
    setClock(9, 22, 10);
    stepFrames(1);
    EXPECT_FLOAT_EQ(options()->getPlusPack(), 43200 - 600);
    EXPECT_FLOAT_EQ(options()->getPlusPack2(), 43200 - 600);
    EXPECT_FLOAT_EQ(options()->getHeroLimitUseTime(kRentedType), 1800 - 600);
    // The clock put right again counts one day's change, as any later day does.
    setClock(10, 0);
    stepFrames(1);
    EXPECT_FLOAT_EQ(options()->getPlusPack(), 43200 - 600 - 6600);
    EXPECT_FLOAT_EQ(options()->getHeroLimitUseTime(kRentedType), 0);
}

TEST_F(PlusPackTest, RunningOutEndsTheNightWorkAndSendsThePackSoldiersHome) {
    setClock(10, 12);
    startScene();
    m_menu->setBuyItem(8);
    stepFrames(1);
    EXPECT_EQ(soldiersOfType(23), 10);
    options()->setPlusPack2(5, false);
    setClock(10, 12, 0, 6);
    stepFrames(1);
    EXPECT_LE(options()->getPlusPack2(), 0);
    EXPECT_EQ(soldiersOfType(23), 0);

    // Pack 1 running out at night takes the night to its end: the day comes.
    options()->setDayType(1);
    options()->setPlayTimeDayTime(40);
    m_menu->setBuyItem(7);
    stepFrames(1);
    options()->setPlusPack(3, false);
    const int day = options()->getPlayTimeDayCnt();
    setClock(10, 12, 0, 10);
    stepFrames(1);
    EXPECT_EQ(options()->getDayType(), 0);
    EXPECT_EQ(options()->getPlayTimeDayCnt(), day + 1);
}

TEST_F(PlusPackTest, ThePopupShowsEachPageAndOffersStonesOnlyOnKoreanDevices) {
    startScene();
    m_menu->setBuyItem(7);
    stepFrames(1);
    m_hud->showPopupPlusPack(true);
    const PopupPlusPack& pack = hud().getPlusPack();
    ASSERT_TRUE(pack.isUp());
    EXPECT_EQ(pack.getPage(), 0);
    // Owned: the time left shows, no buy button.
    EXPECT_FALSE(pack.getBuyButton()->isVisible());
    EXPECT_TRUE(pack.getTimer()->isVisible());
    EXPECT_EQ(pack.getTimer()->getString(), "12:00:00");
    m_touch.tap({832, 394});  // next page
    EXPECT_EQ(pack.getPage(), 1);
    EXPECT_TRUE(pack.getBuyButton()->isVisible());
    EXPECT_FALSE(pack.getTimer()->isVisible());
    EXPECT_FALSE(pack.getFreeButton()->isVisible());  // an English device
    m_touch.tap({352, 394});
    EXPECT_EQ(pack.getPage(), 0);
    m_touch.tap({742, 657});  // close
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::PlusPack));
}

TEST_F(PlusPackTest, OnAKoreanDeviceFourHundredStonesBuyAPack) {
    engine::setLanguageOverride("ko");
    startScene();
    m_hud->showPopupPlusPack(true);
    const PopupPlusPack& pack = hud().getPlusPack();
    ASSERT_TRUE(pack.getFreeButton()->isVisible());
    options()->setReinForece(399);
    m_touch.tap({592, 65});  // free
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Warn));
    EXPECT_EQ(options()->getReinForece(), 399);
    EXPECT_LE(options()->getPlusPack(), 0);
    m_touch.tap({592, 288});  // the warning's close button
    options()->setReinForece(500);
    m_touch.tap({592, 65});
    EXPECT_EQ(options()->getReinForece(), 100);
    EXPECT_FLOAT_EQ(options()->getPlusPack(), 43200);
    EXPECT_FALSE(pack.getFreeButton()->isVisible());
    EXPECT_TRUE(pack.getTimer()->isVisible());
}
