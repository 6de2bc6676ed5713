#pragma once
// A scripted finger: touches read from a text file and queued on the director at their game
// time, as the platform's event pump would queue them. One event per line:
//
//   # time (seconds of game time)  phase (began, moved, ended)  x  y (design coordinates)
//   1.0  began  94 324
//   1.1  ended  94 324
//
// Text after '#' is a comment; blank lines are skipped. Times never go back and stay within the
// run's reach; a touch moves or ends only after it began, and begins only when the last one has
// ended. Anything else refuses the whole script with the number of the line at fault.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Touch.h"
#include "engine/core/Types.h"

namespace engine {

struct TouchScriptEvent {
    float time = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 location;
};

class TouchScript {
public:
    static constexpr int kTouchId = 1;
    // The latest time a script may name unless the caller knows the run's reach: far beyond any
    // run, and still a float that game time can meet.
    static constexpr double kMaxTime = 1e9;
    // Coordinates are design points; anything this far off the screen is a mistake.
    static constexpr double kMaxCoordinate = 1e6;

    // The script, or nullopt with `error` saying "line N: why". A time past `maxTime` (the
    // longest the run can go) is refused.
    static std::optional<TouchScript> parse(std::string_view text, std::string& error, double maxTime = kMaxTime);
    // Reads and parses a file; `error` names the file as well. A folder is refused.
    static std::optional<TouchScript> load(const std::string& path, std::string& error, double maxTime = kMaxTime);

    // Queues on the director every event due at `gameTime` that was not queued yet.
    void queueDue(float gameTime);
    bool isFinished() const { return m_next >= m_events.size(); }
    // The time of the last event (0 for an empty script).
    float getEndTime() const { return m_events.empty() ? 0 : m_events.back().time; }
    const std::vector<TouchScriptEvent>& getEvents() const { return m_events; }

private:
    std::vector<TouchScriptEvent> m_events;
    size_t m_next = 0;
};

}  // namespace engine
