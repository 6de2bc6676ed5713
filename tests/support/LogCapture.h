/*
 * Routes the engine's log lines into a static list through a static sink function, with a static
 * mutex around each access. The list belongs to the class, not the object, so a new capture
 * empties it and one capture at a time is the rule.
 */
#pragma once
// Collects the engine's log lines while alive, so a test can check what was reported.
#include <mutex>
#include <string>
#include <vector>

#include "engine/app/Log.h"

class LogCapture {
public:
    LogCapture() {
        // Cleared before the sink is set, so lines left by an earlier capture are not counted.
        clear();
        engine::setLogSink(&LogCapture::collect);
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex());
        return store();
    }
    int countContaining(const std::string& part) const {
        int n = 0;
        // Works on the copy from lines(), so the lock is not held while searching. A line holding
        // `part` twice counts once.
        for (const std::string& line : lines()) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    size_t size() const { return lines().size(); }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex());
        store().clear();
    }

private:
    static void collect(engine::LogLevel, const char* line) {
        std::lock_guard<std::mutex> lock(mutex());
        store().push_back(line);
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::vector<std::string>& store() {
        static std::vector<std::string> lines;
        return lines;
    }
};
