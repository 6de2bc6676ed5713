// The day clock: light changes, waves, story days, reminders, daily resets and shop countdowns.
#include <string>

#include "engine/render/LabelAtlas.h"
#include "support/TouchDriver.h"
#include "units/Hero.h"
#include "state/DayStamp.h"
#include "WorldFixture.h"

namespace {

// Seconds are not set here; the stamp check for 13:20 expects them to count as 0.
engine::LocalTime at(int year, int month, int day, int hour, int minute = 0) {
    engine::LocalTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    return t;
}

// Moves the engine's local time to t as a side effect and leaves it there, so field steps that
// follow a stamp start from that moment.
DayStamp stampAt(const engine::LocalTime& t) {
    engine::setLocalTime(t);
    return currentDayStamp();
}

}  // namespace

// The tests drive the clock in two ways: stepFrames and stepSeconds run the whole scene, while
// runcheckPlayTime and runcheckShopTime run one part of the field's frame by itself. Play time,
// day type and shop timers live in options(), so a test can place the clock just before an event
// and take one small step over it.
class DayClockTest : public WorldFixture {
protected:
    // A scene whose roster is `soldiers` of type 0 (the opening story done).
    void startWithSoldiers(int soldiers) {
        // With the opening already marked done, startScene does not treat the store as fresh and
        // leaves the roster set here alone. Otherwise it would put in its own three and two
        // soldiers.
        options()->setScenarioState(0, 5);
        options()->setHeroCnt(0, soldiers);
        startScene();
    }
    // Runs the clock to the end of the current night.
    void breakDay(int dayCountBefore) {
        options()->setPlayTimeDayCnt(dayCountBefore);
        options()->setDayType(1);
        // The night ends only after its full length has been passed, so the clock is put exactly
        // on the limit and the 0.01 step crosses it. The day count then becomes dayCountBefore +
        // 1.
        options()->setPlayTimeDayTime(GameLayer::kNightLength);
        field().runcheckPlayTime(0.01f);
    }
    // Gives an item its remaining seconds together with the moment they were valid.
    // runcheckShopTime later takes off the wall clock time since that stamp. The engine's clock
    // stays at t, so a test has to move it on for time to pass.
    void stampShopItem(int item, float seconds, const engine::LocalTime& t) {
        const DayStamp s = stampAt(t);
        options()->setShopContinueTime(item, seconds);
        options()->setShopContinueTime1(item, s.dayKey);
        options()->setShopContinueTime2(item, s.secondOfDay);
    }
};

// 400 + 20 = 420 is still day, and the next 0.01 makes it night. The new period starts at 0,
// without the part that ran over. The day count rises at daybreak, not at nightfall.
TEST_F(DayClockTest, APeriodEndsOnlyStrictlyAfterItsLength) {
    startScene();
    options()->setPlayTimeDayTime(400);
    field().runcheckPlayTime(20);
    EXPECT_EQ(options()->getDayType(), 0);
    EXPECT_FLOAT_EQ(options()->getPlayTimeDayTime(), 420);
    field().runcheckPlayTime(0.01f);
    EXPECT_EQ(options()->getDayType(), 1);
    EXPECT_FLOAT_EQ(options()->getPlayTimeDayTime(), 0);

    options()->setPlayTimeDayTime(290);
    field().runcheckPlayTime(10);
    EXPECT_EQ(options()->getDayType(), 1);
    field().runcheckPlayTime(0.01f);
    EXPECT_EQ(options()->getDayType(), 0);
    EXPECT_EQ(options()->getPlayTimeDayCnt(), 1);
}

TEST_F(DayClockTest, DayTurnsToNightAt420SecondsAndBackAt300) {
    startScene();
    stepSeconds(419.9f);
    EXPECT_EQ(options()->getDayType(), 0);
    // 419.9 + 0.2 crosses the limit with a margin on both sides, so small rounding errors in the
    // summed frames do not decide the result.
    stepSeconds(0.2f);
    EXPECT_EQ(options()->getDayType(), 1);
    EXPECT_TRUE(field().getTent()->isVisible());
    for (const Hero* hero : field().getHeroes()) EXPECT_FALSE(hero->isVisible());
    // The first nightfall plays the first-night story, no save question.
    EXPECT_EQ(options()->getScenarioState(1), 5);
    EXPECT_EQ(m_hud->getScenarioState(), 22);
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Scenario));
    EXPECT_FALSE(options()->getStartSave());
    // A touch turns the page to the night question; its answer ends the story's night.
    TouchDriver().tap({592, 500});
    EXPECT_EQ(m_hud->getScenarioState(), 23);
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Showing));
    // The question has to be answered before the night can be stepped through, because the clock
    // stands still while it is open.
    m_hud->showAdYnPopup(false);
    EXPECT_EQ(m_hud->getScenarioState(), 0);

    stepSeconds(299.7f);
    EXPECT_EQ(options()->getDayType(), 1);
    stepSeconds(0.5f);
    EXPECT_EQ(options()->getDayType(), 0);
    EXPECT_FALSE(field().getTent()->isVisible());
    for (const Hero* hero : field().getHeroes()) EXPECT_TRUE(hero->isVisible());
}

TEST_F(DayClockTest, LaterNightfallsAskToSaveAndShowTheAdQuestion) {
    startScene();
    // Marks the first-night story as done, so this nightfall takes the ordinary path with its save
    // request.
    options()->setScenarioState(1, 5);
    options()->setPlayTimeDayTime(GameLayer::kDayLength);
    stepFrames(1);
    EXPECT_TRUE(options()->getStartSave());
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Save));
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Showing));
    stepFrames(1);  // saves and closes the saving popup; the ad question stays and freezes the clock
    EXPECT_FALSE(options()->getStartSave());
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Save));
    const float night = options()->getPlayTimeDayTime();
    stepFrames(10);
    EXPECT_FLOAT_EQ(options()->getPlayTimeDayTime(), night);
}

// The worker count picks the base range and the highest type, with steps after 30, 45, 65 and 75
// workers. The passed count is added to both ends, and the mission factor then scales the result,
// cutting the fraction. For 10 workers, 1000 passed and level 100, 1006 * 0.606 gives 609 and 1008
// * 0.606 gives 610.
TEST_F(DayClockTest, WaveSizeFollowsTheArmySizeAndMissionSeven) {
    struct Case {
        int workers, passed, missionLevel;
        int low, high, typeMax;
    };
    const Case cases[] = {
        {10, 0, 0, 6, 8, 1},     {30, 0, 0, 6, 8, 1},     {31, 0, 0, 7, 9, 3},     {45, 2, 0, 9, 11, 3},
        {46, 0, 0, 15, 20, 4},   {65, 0, 0, 15, 20, 4},   {66, 0, 0, 24, 30, 5},   {75, 0, 0, 24, 30, 5},
        {76, 0, 0, 27, 33, 5},   {400, 0, 0, 27, 33, 5},
        // 0.995 per level: about 0.606 at level 100, 0.975 at level 5.
        {10, 1000, 100, 609, 610, 1}, {76, 0, 5, 26, 32, 5},
    };
    for (const Case& c : cases) {
        // Both start outside the expected counts, so the first draw replaces them.
        int seenLow = 1 << 30, seenHigh = -1;
        // The size is random, and the test wants to meet both ends of the range exactly. The
        // widest range holds seven values, so with even odds 200 draws practically cannot miss an
        // end.
        for (int draw = 0; draw < 200; ++draw) {
            const GameLayer::WaveSize size = GameLayerAccess::drawWaveSize(c.workers, c.passed, c.missionLevel);
            EXPECT_EQ(size.typeMax, c.typeMax) << c.workers;
            seenLow = std::min(seenLow, size.count);
            seenHigh = std::max(seenHigh, size.count);
        }
        EXPECT_EQ(seenLow, c.low) << c.workers << " workers, mission " << c.missionLevel;
        EXPECT_EQ(seenHigh, c.high) << c.workers << " workers, mission " << c.missionLevel;
    }
}

// Nine and ten soldiers lie on either side of the limit. The checkpoints are used up in both
// rounds, but an alert and a wave come only with ten.
TEST_F(DayClockTest, ArmedCheckpointsFireWavesOnlyForTenWorkers) {
    for (int soldiers : {9, 10}) {
        SCOPED_TRACE(soldiers);
        // gtest has already run SetUp once, so each round tears down first and sets up again. That
        // leaves one setup open for gtest's own TearDown at the end.
        TearDown();
        SetUp();
        startWithSoldiers(soldiers);
        field().setInitMakeEnermyMap();
        int armed = 0;
        for (int i = 0; i < GameLayer::kWaveCheckpoints; ++i) armed += field().getWaveCheckpoint(i);
        EXPECT_EQ(armed, 2);
        // Sixty steps of 1/61 of a day stop at about 413 of 420 seconds: past all checkpoints, but
        // before nightfall.
        for (int step = 0; step < 60; ++step) field().runcheckPlayTime(GameLayer::kDayLength / 61);
        for (int i = 0; i < GameLayer::kWaveCheckpoints; ++i) EXPECT_EQ(field().getWaveCheckpoint(i), 0);
        EXPECT_EQ(field().getEnermyAlert(), soldiers >= 10);
        if (soldiers >= 10) {
            // The range for up to 30 workers with nothing passed yet.
            EXPECT_GE(options()->getEnermyCnt(), 6);
            EXPECT_LE(options()->getEnermyCnt(), 8);
            EXPECT_EQ(options()->getEnermyTypeMax(), 1);
        } else {
            EXPECT_EQ(options()->getEnermyCnt(), 0);
        }
    }
}

TEST_F(DayClockTest, ACheckpointPassedWhileTheBlockIsShutFiresWhenItOpens) {
    startWithSoldiers(10);
    field().setInitMakeEnermyMap();
    // Time left on item 9 is what keeps the block shut. runcheckPlayTime does not count it down
    // here, so it stays shut until the test clears it.
    stampShopItem(9, 100000, at(2026, 3, 10, 12));
    // 0.95 of the day is 399 seconds, with all checkpoints behind it.
    options()->setPlayTimeDayTime(0.95f * GameLayer::kDayLength);
    field().runcheckPlayTime(0.01f);
    EXPECT_FALSE(field().getEnermyAlert());
    // The music is held together with the waves: at 399 seconds it would otherwise be in phase 3.
    EXPECT_EQ(field().getMusicPhase(), 0);
    EXPECT_EQ(options()->getEnermyCnt(), 0);

    options()->setShopContinueTime(9, 0);
    // The checkpoints were kept armed while the block was shut, so a tiny step is enough to fire
    // them late. None is left over for a second wave.
    field().runcheckPlayTime(0.01f);
    EXPECT_TRUE(field().getEnermyAlert());
    EXPECT_GE(options()->getEnermyCnt(), 6);
    for (int i = 0; i < GameLayer::kWaveCheckpoints; ++i) EXPECT_EQ(field().getWaveCheckpoint(i), 0);
}

TEST_F(DayClockTest, DayMusicStepsThroughItsPhases) {
    startScene();
    options()->setPlayTimeDayTime(0);
    const struct {
        float dayTime;
        int phase;
    } steps[] = {{1, 1}, {90, 1}, {95, 2}, {230, 2}, {240, 3}, {415, 3}, {417, 4}};
    for (const auto& s : steps) {
        options()->setPlayTimeDayTime(s.dayTime);
        // A step of 0 leaves the time as set, so the phase depends on dayTime alone. The pairs
        // close in on the changes, for example between 90 and 95 seconds.
        field().runcheckPlayTime(0);
        EXPECT_EQ(field().getMusicPhase(), s.phase) << s.dayTime;
    }
}

// A story needs both its day and the chapter before it. A late player gets one page per daybreak:
// on day 10 with chapters 0 to 2 started, story 3 opens and the later ones wait.
TEST_F(DayClockTest, StoryDaysStartInOrderAndNotBeforeTheirDay) {
    struct Case {
        int dayCountBefore;
        int firstOpenStory;  // chapters up to this one are already started
        int expectedDay;  // the story day whose page opens, 0 for none
    };
    const Case cases[] = {
        {0, 1, 2}, {2, 4, 0},  // day 3: story 5 needs day count 4
        {3, 4, 5}, {9, 2, 3},  // one story per daybreak, oldest first
        {5, 2, 3}, {20, 12, 0},
    };
    // The state of each story day's open page.
    const int kOpenPage[] = {25, 27, 29, 31, 34, 36, 38, 40, 42, 44, 46};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayCountBefore);
        TearDown();
        SetUp();
        // Chapter 1 is the first night; a chapter counts only once the one before it is cleared.
        for (int k = 0; k <= c.firstOpenStory; ++k) options()->setScenarioState(k, 5);
        // The chapter states have to be in place before this call, which fills in the opening
        // itself when chapter 0 is still 0.
        startScene();
        breakDay(c.dayCountBefore);
        EXPECT_EQ(options()->getPlayTimeDayCnt(), c.dayCountBefore + 1);
        EXPECT_EQ(m_hud->getPopups().isShown(HudPopups::Scenario), c.expectedDay != 0);
        // The table starts with story day 2, hence the offset: day 5 reads entry 3, which is 31.
        // State 0 means no page is open.
        EXPECT_EQ(m_hud->getScenarioState(), c.expectedDay ? kOpenPage[c.expectedDay - 2] : 0);
        if (c.expectedDay) {
            EXPECT_EQ(options()->getScenarioState(c.expectedDay), 5);
        }
    }
}

// Each row meets the conditions of its expected popup, and several also meet those of a later one.
// On day 13 a soldier needs a test, yet the reminder comes first. Day 20, with nobody to test and
// events still 3 away, falls through to the tip.
TEST_F(DayClockTest, DaybreakRemindersFirstMatchWins) {
    using P = HudPopups;
    struct Case {
        int day;  // the new day count
        bool reviewAsked, shareAsked, needsTest;
        int nextEvent;
        P::Flag expected;
        int kind;  // for the kinds that carry one, else -1
    };
    const Case cases[] = {
        {13, false, false, true, 0, P::FaceBookLike, 1},
        {16, true, false, true, 0, P::FaceBookLike, 0},
        {19, true, true, true, 0, P::DownGame, -1},
        {18, true, true, true, 0, P::Showing, -1},  // the message that opens the test
        {20, true, true, false, 3, P::Tip, -1},
        {17, true, true, false, 0, P::Event, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        TearDown();
        SetUp();
        // All story chapters count as started, so no story page takes the place of the reminder at
        // daybreak.
        for (int k = 0; k <= 12; ++k) options()->setScenarioState(k, 5);
        // A count of -1 marks the question as already asked, which takes it out of the running.
        if (c.reviewAsked) options()->setCntReviewDayCnt(-1);
        if (c.shareAsked) options()->setCntFaceBookDayCnt(-1);
        if (c.needsTest) options()->setHeroNeedTest(13, 1);
        options()->setNextEventCnt(c.nextEvent);
        startScene();
        breakDay(c.day - 1);
        // Goes through all flags, so a second popup opened at the same daybreak fails the test
        // too.
        for (int p = 0; p < P::kFlagCount; ++p) {
            EXPECT_EQ(m_hud->getPopups().isShown(static_cast<P::Flag>(p)), p == c.expected) << p;
        }
        EXPECT_EQ(hud().getOpenTestAfterMsg(), c.day == 18);
        if (c.kind >= 0) {
            EXPECT_EQ(m_hud->getPopups().getKind(c.expected), c.kind);
        }
        // Showing the event also draws the wait until the next one, 2 to 6.
        if (c.expected == P::Event) {
            EXPECT_GE(options()->getNextEventCnt(), 2);
            EXPECT_LE(options()->getNextEventCnt(), 6);
            EXPECT_LE(m_hud->getPopups().getKind(P::Event), 6);
        }
        // A tip uses up one step of the wait for the next event, here from 3 to 2.
        if (c.expected == P::Tip) {
            EXPECT_EQ(options()->getNextEventCnt(), c.nextEvent - 1);
        }
    }
}

// The step from day 99 to day 100 also brings achievement counter 7 from 99 to 100, where the
// achievement is granted. The hammers are filled up to 30 whatever was left.
TEST_F(DayClockTest, DaybreakResetsHammersAndCountsTowardsAHundredDays) {
    startScene();
    options()->setHamerCnt(3);
    options()->setAchieveMentCnt(7, 99);
    // Money added behind the menu's back shows on its buttons once the daybreak refreshes them.
    options()->setCoin(1e15);
    const int look = m_menu->getRowBtnState(0);
    breakDay(99);
    EXPECT_EQ(options()->getHamerCnt(), 30);
    EXPECT_EQ(hud().getMeters().getHammerCount()->getString(), "30");
    EXPECT_NE(m_menu->getRowBtnState(0), look);
    EXPECT_EQ(options()->getAchieveMentCnt(7), 100);
    EXPECT_EQ(options()->getAchieveMent(7), 1);
    EXPECT_FLOAT_EQ(options()->getPlayTimeDayTime(), 0);
    EXPECT_EQ(options()->getDayType(), 0);
}

// Across midnight the elapsed time is the rest of the first day plus the seconds of the new one:
// 23:00 to 1:00 is 3600 + 3600 = 7200. Whole days in between are not counted, and a clock set back
// gives 0, so a timer is never lengthened.
TEST_F(DayClockTest, ElapsedWallClockTimeAcrossDaysMonthsAndYears) {
    struct Case {
        engine::LocalTime from, to;
        float elapsed;
    };
    const Case cases[] = {
        {at(2026, 3, 10, 10), at(2026, 3, 10, 10, 30), 1800},
        {at(2026, 3, 10, 10, 30), at(2026, 3, 10, 10), 0},  // clock set back on the same day
        {at(2026, 3, 10, 23), at(2026, 3, 11, 1), 7200},
        {at(2026, 1, 31, 23), at(2026, 2, 1, 1), 7200},
        {at(2026, 4, 30, 23), at(2026, 5, 1, 1), 7200},
        {at(2026, 12, 31, 23), at(2027, 1, 1, 1), 7200},
        {at(2028, 2, 28, 23), at(2028, 2, 29, 1), 7200},
        {at(2028, 2, 29, 23), at(2028, 3, 1, 1), 7200},
        {at(2026, 3, 10, 23), at(2026, 3, 14, 1), 7200},  // however many days passed
        {at(2026, 3, 11, 1), at(2026, 3, 10, 23), 0},     // clock set back a day
    };
    for (const Case& c : cases) {
        // Both calls move the engine's clock, but the stamps are values already taken, so setting
        // the second time does not disturb the first.
        const DayStamp from = stampAt(c.from), to = stampAt(c.to);
        EXPECT_FLOAT_EQ(dayStampElapsed(from, to), c.elapsed)
            << c.from.month << "/" << c.from.day << " -> " << c.to.month << "/" << c.to.day;
    }
    // The key has to keep growing over New Year, where month and day alone would fall from 12/31
    // to 1/1; the order of keys is what tells a clock set back from a new day.
    EXPECT_GT(stampAt(at(2027, 1, 1, 0)).dayKey, stampAt(at(2026, 12, 31, 23)).dayKey);
    EXPECT_EQ(stampAt(at(2026, 3, 10, 13, 20)).secondOfDay, 13 * 3600 + 20 * 60);
}

// Each span is two hours over a day, month or year boundary. Item 3 has exactly 7200 seconds and
// runs out, while item 6 goes from 90000 to 82800.
TEST_F(DayClockTest, ShopItemsCountDownInWallClockTime) {
    startScene();
    const struct {
        engine::LocalTime start, end;
    } spans[] = {
        {at(2026, 3, 10, 23), at(2026, 3, 11, 1)},
        {at(2026, 1, 31, 23), at(2026, 2, 1, 1)},
        {at(2026, 12, 31, 23), at(2027, 1, 1, 1)},
    };
    for (const auto& span : spans) {
        const engine::LocalTime& start = span.start;
        const engine::LocalTime& end = span.end;
        stampShopItem(3, 7200, start);
        stampShopItem(6, 90000, start);
        // The buttons are refreshed without money, and the coins are then added without a refresh.
        // The look read below is therefore out of date and changes only if the shop step refreshes
        // the buttons.
        options()->setCoin(0);
        m_menu->refreshBtnState();
        options()->setCoin(1e15);
        const int look = m_menu->getRowBtnState(0);
        engine::setLocalTime(end);
        // The frame step is 0, so all the time taken off comes from the wall clock. The step also
        // renews the stamp, which is why a repeat in the same second finds nothing elapsed.
        field().runcheckShopTime(0);
        EXPECT_LE(options()->getShopContinueTime(3), 0);
        EXPECT_FLOAT_EQ(options()->getShopContinueTime(6), 90000 - 7200);
        EXPECT_NE(m_menu->getRowBtnState(0), look);  // an item running out refreshes the buttons
        // A second look in the same second takes nothing more.
        field().runcheckShopTime(0);
        EXPECT_FLOAT_EQ(options()->getShopContinueTime(6), 90000 - 7200);
    }
}

// Ten minutes pass while the pack runs: item 4 is held at 1000, and item 5, stamped alike, falls
// to 400.
TEST_F(DayClockTest, PlusPackOneHoldsTheNightWorkItemsTimers) {
    startScene();
    stampShopItem(4, 1000, at(2026, 3, 10, 12));
    stampShopItem(5, 1000, at(2026, 3, 10, 12));
    options()->setPlusPack(500, true);
    engine::setLocalTime(at(2026, 3, 10, 12, 10));
    field().runcheckShopTime(0);
    EXPECT_FLOAT_EQ(options()->getShopContinueTime(4), 1000);
    EXPECT_FLOAT_EQ(options()->getShopContinueTime(5), 400);

    // Once the pack is over the held item counts on from then, not from its old stamp.
    options()->setPlusPack(0, true);
    engine::setLocalTime(at(2026, 3, 10, 12, 11));
    field().runcheckShopTime(0);
    // One minute after the last look: 1000 - 60 = 940. The stamp was renewed while the item was
    // held; counting from 12:00 would give 340.
    EXPECT_FLOAT_EQ(options()->getShopContinueTime(4), 940);
}

TEST_F(DayClockTest, NightWorkRunningOutAtNightBringsTheTentBackAndFreezesTheField) {
    startScene();
    stampShopItem(10, 10, at(2026, 3, 10, 12));
    options()->setDayType(1);
    // The day type was written straight into options, so the field has to be told to apply it.
    // With item 10 still running, the tent stays hidden although it is night.
    field().setChangeDayType();
    EXPECT_FALSE(field().getTent()->isVisible());
    stepFrames(30);

    // A minute is well past the item's 10 seconds, and the single frame after it has to notice
    // that and switch the field.
    engine::setLocalTime(at(2026, 3, 10, 12, 1));
    stepFrames(1);
    EXPECT_LE(options()->getShopContinueTime(10), 0);
    EXPECT_TRUE(field().getTent()->isVisible());
    std::vector<engine::Vec2> positions;
    for (const Hero* hero : field().getHeroes()) {
        EXPECT_FALSE(hero->isVisible());
        // Noted after the switch, so the comparison 30 frames later shows that hidden soldiers no
        // longer walk.
        positions.push_back(hero->getPosition());
    }
    stepFrames(30);
    for (size_t i = 0; i < positions.size(); ++i) {
        EXPECT_EQ(field().getHeroes()[i]->getPosition().x, positions[i].x);
    }
}

// Arming is random, so it is repeated. No wave fires in between, so a total of 2 every time also
// shows that arming clears the earlier checkpoints first.
TEST_F(DayClockTest, ArmingPutsTwoWavesAmongSixCheckpoints) {
    startScene();
    for (int day = 0; day < 50; ++day) {
        field().setInitMakeEnermyMap();
        int armed = 0;
        for (int i = 0; i < GameLayer::kWaveCheckpoints; ++i) armed += field().getWaveCheckpoint(i);
        EXPECT_EQ(armed, 2);
    }
}

// The first daybreak leaves the countdown at 1 and nobody asks. At the second it runs out, up to
// three soldiers ask, and it starts again at 2.
TEST_F(DayClockTest, SoldiersAskForChocolateEverySecondDayUnlessManyAreUnwell) {
    startWithSoldiers(8);
    breakDay(0);
    EXPECT_EQ(field().getNeedChocoCountdown(), 1);
    EXPECT_EQ(field().getHeroBadStateCnt(), 0);
    breakDay(1);
    EXPECT_EQ(field().getNeedChocoCountdown(), 2);
    const int asking = field().getHeroBadStateCnt();
    EXPECT_GE(asking, 1);  // the same soldier may be chosen twice
    EXPECT_LE(asking, 3);

    for (Hero* hero : field().getHeroes()) {
        // Soldiers already asking are passed over, so each one made angry adds to the count, and
        // the loop stops changing soldiers at four.
        if (!hero->getStateNeedChoco() && field().getHeroBadStateCnt() < 4) hero->setAngry();
    }
    // The last check means something only above this limit, so the test ends here if it was not
    // reached.
    ASSERT_GT(field().getHeroBadStateCnt(), 3);
    breakDay(2);
    // The countdown is held while more than three are unwell; counting on would have given 1.
    EXPECT_EQ(field().getNeedChocoCountdown(), 2);
}

TEST_F(DayClockTest, TheWaveBannerSlidesInWaitsAndLeaves) {
    startScene();
    field().setWaveAnnounce();
    engine::Node* banner = nullptr;
    for (const auto& child : m_field->getChildren()) {
        // The banner has no accessor, so it is found by its z-order.
        if (child->getZOrder() == 112) banner = child.get();
    }
    ASSERT_NE(banner, nullptr);
    const float half = banner->getContentSize().width / 2;
    // With width 0 the start at -half and the stop at half would be the same place, and the
    // position checks would pass without any movement.
    EXPECT_GT(half, 0);
    // The position is the centre, so the banner starts just outside the left edge and stops flush
    // with it.
    EXPECT_FLOAT_EQ(banner->getPositionX(), -half);
    EXPECT_FLOAT_EQ(banner->getPositionY(), 521);
    stepSeconds(0.8f);
    EXPECT_NEAR(banner->getPositionX(), half, 0.01f);
    stepSeconds(1.0f);
    // Searches the children again instead of using banner, because the raw pointer does not keep
    // the node alive once the field has dropped it.
    for (const auto& child : m_field->getChildren()) EXPECT_NE(child->getZOrder(), 112);
}
