// The spending player on a whole campaign from a fresh game (the real opening, the menu's own
// handlers, the touch router), its figures as CSV rows, and the clock it plays by.
#include <fstream>
#include <string>
#include <vector>

#include "Autoplayer.h"
#include "CampaignLog.h"
#include "PlayClock.h"
#include "engine/app/Url.h"
#include "world/WorldFixture.h"

namespace {

std::vector<std::string> lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string firstField(const std::string& row) { return row.substr(0, row.find(',')); }

}  // namespace

class SpenderTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::setUrlOpenerCommand("true");  // the other-game banner's download opens a page
    }
    void TearDown() override {
        engine::setUrlOpenerCommand("");
        WorldFixture::TearDown();
    }
    TempFolder m_csv;
};

TEST_F(SpenderTest, TwentyDaysFromAFreshGameGrowTheArmyPastTenAndFightWavesToTheirEnd) {
    startNewGame();
    {
        CampaignLog log;
        std::string error;
        ASSERT_TRUE(log.open(m_csv.path(), error)) << error;
        Autoplayer player(Autoplayer::Strategy::Spender);
        player.setLog(&log);
        const Autoplayer::Result result = player.play(20, kDt);
        ASSERT_TRUE(result.reached) << result.failure;
        EXPECT_EQ(result.stillDays, 0);
        EXPECT_GT(log.army(), 10);
        EXPECT_GE(log.wavesFought(), 1);
        EXPECT_GT(result.done.at("recruit"), 5);
        EXPECT_GT(result.done.at("quest step"), 0);
        EXPECT_GT(result.done.at("tower refuelled"), 0);
        EXPECT_GT(options()->getMovingSizeCur(), 0);

        // A row for the start and for each day; a row for each wave fought.
        const std::vector<std::string> days = lines(m_csv.file("days.csv"));
        ASSERT_EQ(days.size(), 22u);
        EXPECT_EQ(days[0].rfind("day,coins,choco,stones,distance_m,map_moves,waves,lost,army,type_0,", 0), 0u);
        EXPECT_EQ(firstField(days[1]), "0");
        EXPECT_EQ(firstField(days[21]), "20");
        EXPECT_EQ(lines(m_csv.file("waves.csv")).size(), 1u + static_cast<size_t>(log.wavesFought()));
    }

    // The same store and folder, played on: the game goes on from its last save and the rows follow
    // on, none twice.
    restartScene();
    CampaignLog log;
    std::string error;
    ASSERT_TRUE(log.open(m_csv.path(), error)) << error;
    Autoplayer player(Autoplayer::Strategy::Spender);
    player.setLog(&log);
    const Autoplayer::Result result = player.play(22, kDt);
    ASSERT_TRUE(result.reached) << result.failure;
    EXPECT_EQ(result.days, 22);
    const std::vector<std::string> days = lines(m_csv.file("days.csv"));
    ASSERT_EQ(days.size(), 24u);
    EXPECT_EQ(firstField(days[22]), "21");
    EXPECT_EQ(firstField(days[23]), "22");
}

TEST_F(SpenderTest, TheAnsweringPlayerBuysNothingAndTapsNoField) {
    startNewGame();
    CampaignLog log;
    Autoplayer player;
    player.setLog(&log);
    const Autoplayer::Result result = player.play(3, kDt);
    ASSERT_TRUE(result.reached) << result.failure;
    EXPECT_TRUE(result.done.empty());
    EXPECT_EQ(log.army(), 5);
    EXPECT_EQ(options()->getQuestLv(0), 0);
    // Its local clock stays where the test set it.
    EXPECT_EQ(engine::localTime().hour, 12);
    EXPECT_EQ(engine::localTime().minute, 0);
}

TEST(PlayClockTest, CountsOnAcrossDaysMonthsAndYears) {
    struct Case {
        engine::LocalTime start;
        long long seconds;
        int year, month, day, hour, minute, second, weekday, yearDay;
    };
    const auto at = [](int y, int mo, int d, int h, int mi, int s) {
        engine::LocalTime t;
        t.year = y;
        t.month = mo;
        t.day = d;
        t.hour = h;
        t.minute = mi;
        t.second = s;
        return t;
    };
    const Case cases[] = {
        {at(2026, 3, 10, 12, 0, 0), 0, 2026, 3, 10, 12, 0, 0, 2, 68},
        {at(2026, 3, 10, 12, 0, 0), 50000, 2026, 3, 11, 1, 53, 20, 3, 69},
        {at(2026, 12, 31, 23, 59, 59), 1, 2027, 1, 1, 0, 0, 0, 5, 0},
        {at(2028, 2, 28, 12, 0, 0), 86400, 2028, 2, 29, 12, 0, 0, 2, 59},
        {at(2027, 2, 28, 12, 0, 0), 86400, 2027, 3, 1, 12, 0, 0, 1, 59},
        {at(2026, 3, 10, 12, 0, 0), 100LL * 86400, 2026, 6, 18, 12, 0, 0, 4, 168},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const engine::LocalTime t = PlayClock::after(c.start, c.seconds);
        EXPECT_EQ(t.year, c.year);
        EXPECT_EQ(t.month, c.month);
        EXPECT_EQ(t.day, c.day);
        EXPECT_EQ(t.hour, c.hour);
        EXPECT_EQ(t.minute, c.minute);
        EXPECT_EQ(t.second, c.second);
        EXPECT_EQ(t.weekday, c.weekday);
        EXPECT_EQ(t.yearDay, c.yearDay);
    }
}
