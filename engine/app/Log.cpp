/*
 * Formats each log line once and hands it to up to three takers: stderr from a minimum level on,
 * an appended file and a sink function. One mutex guards these settings and is held while a line
 * is written, so lines from several threads do not mix and a target can't change halfway.
 */
#include "engine/app/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace engine {
namespace {

std::mutex g_mutex;
// FROSTDIG_VERBOSE=1 shows every line from the start, for hosts that pass no options (a JVM).
LogLevel initialConsoleMinimum() {
    const char* verbose = std::getenv("FROSTDIG_VERBOSE");
    // Unset, empty and "0" keep the default; any other text, even "false", turns debug lines on.
    return verbose && *verbose && std::string(verbose) != "0" ? LogLevel::Debug : LogLevel::Warn;
}

LogLevel g_consoleMinimum = initialConsoleMinimum();
FILE* g_file = nullptr;
void (*g_sink)(LogLevel, const char*) = nullptr;

const char* prefixFor(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "D";
        case LogLevel::Info: return "I";
        case LogLevel::Warn: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}

// The sink runs with g_mutex held, so it must not call the logging functions or setters here: the
// mutex is not recursive.
void writeLine(LogLevel level, const char* fmt, va_list args) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Busy frames log debug lines that nobody may take: those are not formatted at all.
    if (level < g_consoleMinimum && !g_file && !g_sink) return;
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and args stays fresh for the real
    // formatting.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string line(needed > 0 ? static_cast<size_t>(needed) : 0, '\0');
    if (needed > 0) std::vsnprintf(line.data(), line.size() + 1, fmt, args);

    if (level >= g_consoleMinimum) std::fprintf(stderr, "[%s] %s\n", prefixFor(level), line.c_str());
    if (g_file) {
        std::fprintf(g_file, "[%s] %s\n", prefixFor(level), line.c_str());
        // Flushed line by line, so what was logged before a crash is already out of the process's
        // buffer.
        std::fflush(g_file);
    }
    if (g_sink) g_sink(level, line.c_str());
}

}  // namespace

void log(LogLevel level, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    writeLine(level, fmt, args);
    va_end(args);
}

void logDebug(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    writeLine(LogLevel::Debug, fmt, args);
    va_end(args);
}

void setConsoleLogLevel(LogLevel minimum) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_consoleMinimum = minimum;
}

void setLogToFile(const char* path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The previous file is closed first, also when path is nullptr, which just ends file logging.
    if (g_file) std::fclose(g_file);
    g_file = path ? std::fopen(path, "a") : nullptr;
    if (path && !g_file) std::fprintf(stderr, "[W] cannot open log file %s\n", path);
}

void setLogSink(void (*sink)(LogLevel, const char* line)) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = sink;
}

std::string redacted(const std::string& secret) {
    if (secret.empty()) return secret;
    // Never shows more than half: "abcdef" becomes "abc... (6 characters)", and a single character
    // shows only its length.
    return secret.substr(0, std::min<size_t>(4, secret.size() / 2)) + "... (" + std::to_string(secret.size()) +
           " characters)";
}

}  // namespace engine
