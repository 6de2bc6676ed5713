#pragma once
// The engine's log: printf-style lines with a level. The console (stderr) shows warnings and errors
// unless asked for more; the log file, when on, and a test's sink get every line. Game diagnostics
// such as "===== GAME INIT END" are debug lines; lines that report a failure are warnings or errors.
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

void log(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Shorthand for a debug line.
void logDebug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Console lines below it are left out (default Warn, Debug when FROSTDIG_VERBOSE is set and not 0).
void setConsoleLogLevel(LogLevel minimum);
void setLogToFile(const char* path);         // every line, appended; nullptr: none
// Tests capture lines: every line also goes to the sink while one is set.
void setLogSink(void (*sink)(LogLevel, const char* line));

// A secret as a log line may show it: its first four characters and its length, enough to tell
// two apart, too little to use. "" stays "".
std::string redacted(const std::string& secret);

}  // namespace engine
