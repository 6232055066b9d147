#pragma once
// Log lines, non-fatal assertions and the message box. Every line is written
// verbatim to stderr and to the trace as a "log" record.
#include <string>

namespace tide {

// printf-style; the line is written exactly as formatted.
void log(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void logLine(const char* tag, const std::string& line);
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Writes "Assert failed: <message>" and "<file> function:<name> line:<n>" (with
// ": <subject>" after it when one is given, such as the picture a sprite could
// not load), then continues. Strict mode counts it as a failure.
void assertFailed(const std::string& message, const char* file, const char* function, int line,
                  const std::string& subject = std::string());
#define TIDE_ASSERT(cond, msg)                                           \
  do {                                                                   \
    if (!(cond)) ::tide::assertFailed((msg), __FILE__, __func__, __LINE__); \
  } while (0)

// Logs (and records) a message box; never shows a dialog to the player.
void messageBox(const std::string& text, const std::string& title);

// Missing assets and failed assertions, counted for strict runs.
void noteFailure(const std::string& what);
int failureCount();
void resetFailures();

// Strict runs load at once what is otherwise loaded at first use (skeleton
// page pictures), so that a run that never draws still finds a missing one.
void setStrictChecks(bool on);
bool strictChecks();

// Silence stderr (tests); the trace still gets every line.
void setLogToStderr(bool on);

}  // namespace tide
