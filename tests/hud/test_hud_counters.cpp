// What the HUD shows: the clock, the currency panels with their overflow, the field counters.
#include "HudAloneFixture.h"

// Drives HUD values through the shared options and reads back the labels that result. The clock
// conversion is first checked as a plain function, with no scene. The other tests start the scene
// and look at the panels themselves. A value written before startScene shows once the scene is up;
// one written later reaches its label through a stepped frame or the matching refresh call.
class HudCountersTest : public HudAloneFixture {};

// Day type 0 spreads 09:00 to 18:00 over 420 seconds, so 180 seconds give 180 * 540 / 420 = 231
// whole minutes, which is 12:51. Day type 1 runs three minutes a second from 18:00 and reaches
// 09:00 at 300. Later times hold at the end of their half. Noon reads as hour 12 but midnight as
// hour 0, and minutes are cut, not rounded.
TEST(HudClockReading, DayAndNightHalvesMapOntoTheClock) {
    const struct {
        int dayType;
        float seconds;
        int hour, minute, amPm;
    } cases[] = {
        {0, 0, 9, 0, 0},      {0, 180, 12, 51, 1},  {0, 140, 12, 0, 1},   {0, 139.9f, 11, 59, 0},
        {0, 420, 6, 0, 1},    {0, 5000, 6, 0, 1},   {1, 0, 6, 0, 1},      {1, 119.9f, 11, 59, 1},
        {1, 120, 0, 0, 0},    {1, 300, 9, 0, 0},    {1, 900, 9, 0, 0},
    };
    for (const auto& c : cases) {
        const ClockReading r = readClock(c.dayType, c.seconds);
        EXPECT_EQ(r.hour, c.hour) << c.dayType << " " << c.seconds;
        EXPECT_EQ(r.minute, c.minute) << c.dayType << " " << c.seconds;
        EXPECT_EQ(r.amPm, c.amPm) << c.dayType << " " << c.seconds;
    }
}

TEST_F(HudCountersTest, TheClockFollowsTheDayAndChangesItsIconWithTheHalf) {
    startScene();
    const HudClock& clock = hud().getClock();
    EXPECT_EQ(clock.getHour()->getString(), "09");
    EXPECT_EQ(clock.getMinute()->getString(), "00");
    engine::Sprite* morning = clock.getDayTypeIcon();
    ASSERT_NE(morning, nullptr);

    // One frame short of 180 seconds, so the frame loop itself has to bring the new reading to the
    // labels.
    options()->setPlayTimeDayTime(180 - 1.0f / 60);
    stepFrames(1);
    EXPECT_EQ(clock.getHour()->getString(), "12");
    EXPECT_EQ(clock.getMinute()->getString(), "51");
    EXPECT_EQ(clock.getAmPm(), 1);
    EXPECT_NE(clock.getDayTypeIcon(), nullptr);

    // The end of a night, held at its length: 09:00 in the morning.
    options()->setDayType(1);
    options()->setPlayTimeDayTime(400);
    // Redraws without stepping a frame, so the time set above is read before the game loop can act
    // on it.
    hud().refreshPlayTime();
    EXPECT_EQ(clock.getHour()->getString(), "09");
    EXPECT_EQ(clock.getMinute()->getString(), "00");
    EXPECT_EQ(clock.getAmPm(), 0);
}

TEST_F(HudCountersTest, BalancesFromTenToTheSixteenthShowTheOverflowIcon) {
    startScene();
    const struct {
        double balance;
        bool over;
        const char* count;
        const char* number;
    } cases[] = {
        {1e16, true, "1", "0"},
        {9999999999999998.0, false, "", "9999999999999998"},
        {2.5e16, true, "2", "5000000000000000"},
        {1234, false, "", "1234"},
        {3e20, true, "30000", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        options()->setCoin(c.balance);
        options()->setChoco(c.balance);
        options()->setReinForece(c.balance);
        hud().refreshCoin();
        hud().refreshChoco();
        hud().refreshStone();
        for (const HudCurrency* panel : {&hud().getCoinPanel(), &hud().getChocoPanel(), &hud().getStonePanel()}) {
            EXPECT_EQ(panel->getOverflowIcon()->isVisible(), c.over);
            EXPECT_EQ(panel->getOverflowCount()->isVisible(), c.over);
            if (c.over) {
                EXPECT_EQ(panel->getOverflowCount()->getString(), c.count);
            }
            EXPECT_EQ(panel->getNumber()->getString(), c.number);
        }
    }
}

TEST_F(HudCountersTest, FieldCountersShowTheirValues) {
    // Occupied slots with time left (a slot whose time is up is emptied on the first frame).
    options()->setHeroSpecialCriminal(3, 1);
    options()->setHeroSpecialCriminalTime(3, 100, true);
    options()->setHeroSpecialCriminal(7, 0);
    options()->setHeroSpecialCriminalTime(7, 100, true);
    options()->setHeroSpecialHospital(0, 2);
    options()->setHeroSpecialHospitalTime(0, 100, true);
    options()->setPlayTimeDayCnt(11);
    options()->setMovingSizeCur(1500);
    startScene();
    const HudMeters& meters = hud().getMeters();
    // Slot 7 holds value 0 and still counts, so 0 is an occupant here and not an empty slot.
    EXPECT_EQ(meters.getCriminalCount()->getString(), "02");
    EXPECT_EQ(meters.getHospitalCount()->getString(), "01");
    // The stored day count starts at zero, so 11 is shown as day 12.
    EXPECT_EQ(hud().getClock().getDayCnt()->getString(), "12");
    // The "day" caption moves right of the day number as it gets longer.
    EXPECT_FLOAT_EQ(hud().getClock().getDayCaption()->getPositionX(), 180 - 132 + 20 * 3);
    // The meter shows the distance still to go, not the distance covered.
    EXPECT_DOUBLE_EQ(meters.getDistance()->getNum(), options()->getMovingSizeMax() - 1500);
    options()->setHamerCnt(7);
    hud().refreshHamerCnt();
    EXPECT_EQ(meters.getHammerCount()->getString(), "07");
    hud().setShowHammer(false);
    EXPECT_FALSE(meters.getHammer()->isVisible());
    EXPECT_FALSE(meters.getHammerCount()->isVisible());
}
