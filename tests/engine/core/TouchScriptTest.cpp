// Scripted touches: the file format, its refusals by line, and events queued at their game time.
#include <fstream>

#include "CoreFixture.h"
#include "engine/core/Layer.h"
#include "engine/core/TouchScript.h"
#include "support/TempFolder.h"

namespace coretest {
namespace {

using namespace engine;

// Logs "<phase> x,y @frame" for each touch it gets.
class Finger : public Layer {
public:
    // The log pointer is set before touches are enabled, because note() writes through it
    // unchecked. The touch mode stays at its default, under which events arrive as sets through
    // the three overrides below.
    static Ptr<Finger> make(Log* log) {
        auto l = adopt(new Finger());
        l->init();
        l->m_log = log;
        l->setTouchEnabled(true);
        return l;
    }
    void onTouchesBegan(const TouchSet& s) override { note("began", s); }
    void onTouchesMoved(const TouchSet& s) override { note("moved", s); }
    void onTouchesEnded(const TouchSet& s) override { note("ended", s); }

private:
    // Records the first touch of the set, which must not be empty. Coordinates are cut to whole
    // numbers, so 95.5 would be logged as 95. The frame number is the Director's total at the
    // moment of delivery.
    void note(const char* what, const TouchSet& s) {
        const Vec2 p = s.front()->getLocation();
        m_log->push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + " @" +
                         std::to_string(Director::getInstance()->getTotalFrames()));
    }
    Log* m_log = nullptr;
};

class TouchScriptTest : public CoreTest {};

TEST_F(TouchScriptTest, ReadsEventsSkippingCommentsAndBlankLines) {
    std::string error;
    // Three of these five lines hold events. Between them they cover a comment after the fields,
    // tabs as separators and a line ending in a carriage return.
    const auto script = TouchScript::parse(
        "# a tap on the first tab\n"
        "\n"
        "0.5 began 94 324   # pressed\n"
        "\t0.5\tmoved 95.5 323\r\n"
        "1 ended 95.5 323\n",
        error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->getEvents().size(), 3u);
    // The second event comes from the line with tabs and the carriage return, so its values show
    // that neither ends up in a field.
    EXPECT_EQ(script->getEvents()[1].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(script->getEvents()[1].location.x, 95.5f);
    EXPECT_FLOAT_EQ(script->getEvents()[1].location.y, 323);
    EXPECT_FLOAT_EQ(script->getEndTime(), 1);
}

TEST_F(TouchScriptTest, AMalformedLineRefusesTheScriptWithItsNumber) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"0 began 1 2\n0 ended 1\n", "line 2: expected 'time phase x y', found 3 fields"},
        {"# ok\n-1 began 1 2\n", "line 2: time '-1' is not a number of seconds from 0"},
        {"soon began 1 2\n", "line 1: time 'soon' is not a number of seconds from 0"},
        {"0 pressed 1 2\n", "line 1: phase 'pressed' is not began, moved or ended"},
        {"0 began 1 two\n", "line 1: coordinates '1 two' are not numbers"},
        {"0 began 1 nan\n", "line 1: coordinates '1 nan' are not numbers"},
        {"2 began 1 2\n1 ended 1 2\n", "line 2: time goes back"},
        {"0 began 1 2\n\n1 began 1 2\n", "line 3: began while the touch is down"},
        {"0 moved 1 2\n", "line 1: moved without a touch down"},
        {"0 began 1 2\n0 ended 1 2\n0 ended 1 2\n", "line 3: ended without a touch down"},
        {"0 began 1 2\n1.5e17 ended 1 2\n", "line 2: time '1.5e17' is beyond the run's reach of 1e+09 s"},
        {"0 began 1e39 2\n", "line 1: coordinates '1e39 2' are too far off the screen"},
        {"0 began 1 -2000000\n", "line 1: coordinates '1 -2000000' are too far off the screen"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(TouchScript::parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST_F(TouchScriptTest, LoadNamesTheFileInItsRefusals) {
    TempFolder folder;
    const std::string path = folder.path() + "/bad.txt";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // load() opens the file.
    std::ofstream(path) << "0 began 1 2\n0 wiggle 1 2\n";
    std::string error;
    EXPECT_FALSE(TouchScript::load(path, error));
    // load() puts the path in front of the parser's own message. Refusals about the file itself,
    // as in the two cases below, carry no line number.
    EXPECT_EQ(error, path + ": line 2: phase 'wiggle' is not began, moved or ended");
    EXPECT_FALSE(TouchScript::load(folder.path() + "/none.txt", error));
    EXPECT_EQ(error, folder.path() + "/none.txt: cannot be read");
    EXPECT_FALSE(TouchScript::load(folder.path(), error));
    EXPECT_EQ(error, folder.path() + ": is a folder, not a script");
}

TEST_F(TouchScriptTest, TimesUpToTheRunsReachAreTaken) {
    std::string error;
    // The last argument is the longest time accepted, with the limit itself included: 10 passes
    // and 10.5 does not. Left out, it is 1e9, which is accepted in the same way.
    EXPECT_TRUE(TouchScript::parse("0 began 1 2\n10 ended 1 2\n", error, 10)) << error;
    EXPECT_FALSE(TouchScript::parse("0 began 1 2\n10.5 ended 1 2\n", error, 10));
    EXPECT_EQ(error, "line 2: time '10.5' is beyond the run's reach of 10 s");
    EXPECT_TRUE(TouchScript::parse("0 began 1 2\n1e9 ended 1 2\n", error)) << error;
}

TEST_F(TouchScriptTest, EventsReachTheLayersOnTheFirstFrameAtOrAfterTheirTime) {
    Ptr<Finger> finger = Finger::make(&events);
    scene->addChild(finger);
    std::string error;
    auto script = TouchScript::parse("0 began 10 20\n0.05 moved 30 20\n0.05 ended 40 20\n", error);
    ASSERT_TRUE(script) << error;
    float gameTime = 0;
    for (int frame = 0; frame < 6; ++frame) {
        // Due events must be queued before the step, which delivers them. gameTime is the time at
        // which this frame starts, as it is advanced after the step. The loop counts from 0 but
        // the log from 1, so frame 3 shows as @4. The two events at 0.05 s arrive in that one
        // frame, in script order.
        script->queueDue(gameTime);
        director().step(kDt);
        gameTime += kDt;
    }
    EXPECT_TRUE(script->isFinished());
    // 0.05 s is due at the frame that starts at 3/60 s (the fourth frame).
    EXPECT_EQ(events, (Log{"began 10,20 @1", "moved 30,20 @4", "ended 40,20 @4"}));
}

}  // namespace
}  // namespace coretest
