/*
 * Formats printf-style text and passes each finished line through logLine, which log, assertFailed
 * and messageBox share. The stderr switch, the strict flag and the failure count are globals of
 * this namespace, so a setting holds for the whole process. noteFailure ignores its text and only
 * counts; assertFailed calls it in addition to logging.
 */
#include "core/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "core/trace.h"

namespace tide {

namespace {
int g_failures = 0;
bool g_stderr = true;

std::string vformat(const char* fmt, va_list ap) {
  // The first vsnprintf only measures, and it uses up the list it is given, so it gets a copy and
  // ap is left for the second. For "%d" with 42, n is 2, the buffer 3 bytes with the terminator,
  // and the string 2 characters.
  va_list copy;
  va_copy(copy, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (n < 0) return std::string();
  std::vector<char> buf(std::size_t(n) + 1);
  std::vsnprintf(buf.data(), buf.size(), fmt, ap);
  return std::string(buf.data(), std::size_t(n));
}
}  // namespace

std::string format(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string s = vformat(fmt, ap);
  va_end(ap);
  return s;
}

void logLine(const char* tag, const std::string& line) {
  if (g_stderr) std::fprintf(stderr, "%s: %s\n", tag ? tag : "", line.c_str());
  TraceRecord("log").str("text", line).emit();
}

void log(const char* tag, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string s = vformat(fmt, ap);
  va_end(ap);
  logLine(tag, s);
}

void assertFailed(const std::string& message, const char* file, const char* function, int line,
                  const std::string& subject) {
  logLine("assert", "Assert failed: " + message);
  logLine("assert", format("%s function:%s line:%d", file, function, line) +
                        (subject.empty() ? std::string() : ": " + subject));
  noteFailure("assertion: " + message);
  Trace::get().flush();  // whatever follows, what led here is in the file
}

void messageBox(const std::string& text, const std::string& title) {
  logLine("messagebox", title + ": " + text);
  TraceRecord("messagebox").str("title", title).str("text", text).emit();
}

void noteFailure(const std::string&) { ++g_failures; }
int failureCount() { return g_failures; }
void resetFailures() { g_failures = 0; }
void setLogToStderr(bool on) { g_stderr = on; }

namespace {
bool g_strictChecks = false;
}  // namespace

void setStrictChecks(bool on) { g_strictChecks = on; }
bool strictChecks() { return g_strictChecks; }

}  // namespace tide
