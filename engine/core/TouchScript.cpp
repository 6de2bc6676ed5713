/*
 * Reads timed touch events from text and replays them into the director's queue. load() checks the
 * file and its size and hands the text to parse(), which accepts or refuses the script as a whole.
 * queueDue() then advances the m_next cursor through m_events; since parse() refuses times that go
 * back, it can stop at the first event not yet due.
 */
#include "engine/core/TouchScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/app/Numbers.h"
#include "engine/core/Director.h"

namespace engine {

namespace {

constexpr std::streamsize kMaxScriptBytes = 4 * 1024 * 1024;

// Returns views into the line, valid only as long as its text. Runs of blanks count as one
// separator, and a carriage return is a blank too, so lines ending in CRLF still split into four
// fields.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

std::string secondsText(double seconds) {
    char text[32];
    // The short format keeps messages readable: 90 prints as 90 and 1e9 as 1e+09.
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// Cancelled has no name here, so a script cannot ask for it.
std::optional<TouchPhase> phaseNamed(std::string_view name) {
    if (name == "began") return TouchPhase::Began;
    if (name == "moved") return TouchPhase::Moved;
    if (name == "ended") return TouchPhase::Ended;
    return std::nullopt;
}

}  // namespace

std::optional<TouchScript> TouchScript::parse(std::string_view text, std::string& error, double maxTime) {
    TouchScript script;
    bool down = false;
    float lastTime = 0;
    int lineNumber = 0;
    size_t pos = 0;
    // The <= lets a last line without a newline through. For a text of 3 characters with its
    // newline at index 1, pos goes 0, 2, 4 and the loop ends.
    while (pos <= text.size()) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Cut before splitting, so a remark after the coordinates does not add fields. The line is
        // already counted, which keeps error numbers in step with the file.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> f = fields(line);
        if (f.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        if (f.size() != 4) return fail("expected 'time phase x y', found " + std::to_string(f.size()) + " fields");
        const std::optional<double> time = parseDouble(f[0]);
        if (!time || *time < 0) return fail("time '" + std::string(f[0]) + "' is not a number of seconds from 0");
        if (*time > maxTime) return fail("time '" + std::string(f[0]) + "' is beyond the run's reach of " + secondsText(maxTime) + " s");
        const std::optional<TouchPhase> phase = phaseNamed(f[1]);
        if (!phase) return fail("phase '" + std::string(f[1]) + "' is not began, moved or ended");
        const std::optional<double> x = parseDouble(f[2]);
        const std::optional<double> y = parseDouble(f[3]);
        if (!x || !y) return fail("coordinates '" + std::string(f[2]) + " " + std::string(f[3]) + "' are not numbers");
        if (std::fabs(*x) > kMaxCoordinate || std::fabs(*y) > kMaxCoordinate)
            return fail("coordinates '" + std::string(f[2]) + " " + std::string(f[3]) + "' are too far off the screen");
        const float t = static_cast<float>(*time);
        // Compared as the floats that are stored, so the order queueDue() relies on holds after
        // rounding. Equal times pass and keep their order in the file.
        if (t < lastTime) return fail("time goes back");
        if (*phase == TouchPhase::Began && down) return fail("began while the touch is down");
        if (*phase != TouchPhase::Began && !down) return fail(std::string(f[1]) + " without a touch down");
        // Began and Moved leave the touch down, Ended lifts it. With the two checks above, this
        // admits only runs of one began, any number of moves and one ended before the next began.
        down = *phase != TouchPhase::Ended;
        lastTime = t;
        script.m_events.push_back({t, *phase, Vec2(static_cast<float>(*x), static_cast<float>(*y))});
    }
    return script;
}

std::optional<TouchScript> TouchScript::load(const std::string& path, std::string& error, double maxTime) {
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    std::error_code ignored;
    // The error_code form does not throw; a missing path counts as no folder and fails at the open
    // below.
    if (std::filesystem::is_directory(path, ignored)) {
        error = path + ": is a folder, not a script";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    // One byte more than the limit tells a full file from an oversized one: 4194304 bytes pass,
    // 4194305 are refused. A shorter file ends the read early, and gcount() still gives its
    // length.
    std::string text(static_cast<size_t>(kMaxScriptBytes) + 1, '\0');
    in.read(text.data(), kMaxScriptBytes + 1);
    if (in.gcount() > kMaxScriptBytes) {
        error = path + ": larger than " + std::to_string(kMaxScriptBytes) + " bytes";
        return std::nullopt;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    std::optional<TouchScript> script = parse(text, error, maxTime);
    if (!script) error = path + ": " + error;
    return script;
}

void TouchScript::queueDue(float gameTime) {
    Director* director = Director::getInstance();
    // The cursor outlives the call, so each event is queued once. Events at 1.0 and 1.1 are both
    // queued, in order, by a first call at 1.2.
    for (; m_next < m_events.size() && m_events[m_next].time <= gameTime; ++m_next) {
        const TouchScriptEvent& e = m_events[m_next];
        director->queueTouch(e.phase, kTouchId, e.location);
    }
}

}  // namespace engine
