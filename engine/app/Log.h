#pragma once
// The engine's debug log: printf-style, to stderr, and to "frostdig.log" in the data folder when
// file logging is on. Game diagnostics such as "===== GAME INIT END" go through here.
namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

void log(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Shorthand for a debug line.
void logDebug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

void setLogLevel(LogLevel minimum);    // lines below it are dropped (default Debug)
void setLogToFile(const char* path);   // nullptr: stderr only
// Tests capture lines: every line also goes to the sink while one is set.
void setLogSink(void (*sink)(LogLevel, const char* line));

}  // namespace engine
