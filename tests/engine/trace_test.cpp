// The trace file: what reaches it when the run ends badly, and a file that
// cannot be written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/director.h"
#include "core/log.h"
#include "core/trace.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A run that writes a few records and then ends the way a crash would: the
// records written before the end must be in the file.
TEST(TraceFile, RecordsBeforeACrashAreKept) {
  struct Case {
    const char* name;
    void (*end)();
    const char* last;  // the last text the file must hold
    int signal;
  } cases[] = {
      {"abort", [] { std::abort(); }, "before the end", SIGABRT},
      {"killed after a frame",
       [] {
         tide::Director::get().stepFrame();
         ::raise(SIGKILL);
       },
       "before the end", SIGKILL},
      {"killed after a failed assertion",
       [] {
         TIDE_ASSERT(false, "the lamp is lit");
         ::raise(SIGKILL);
       },
       "Assert failed: the lamp is lit", SIGKILL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char tmpl[] = "/tmp/bv_trace_XXXXXX";
    const int fd = mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const std::string path = tmpl;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      tide::setLogToStderr(false);
      tide::Director::reset();
      if (!tide::Trace::get().open(path)) _exit(100);
      for (int i = 0; i < 50; ++i) tide::TraceRecord("note").integer("i", i).emit();
      tide::logLine("test", "before the end");
      c.end();
      _exit(101);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), c.signal);
    const std::string text = readAll(path);
    EXPECT_NE(text.find("{\"f\":0,\"t\":0.000,\"ev\":\"note\",\"i\":0}\n"), std::string::npos);
    EXPECT_NE(text.find("\"i\":49}\n"), std::string::npos);
    EXPECT_NE(text.find(c.last), std::string::npos) << text.substr(text.size() > 300 ? text.size() - 300 : 0);
    EXPECT_EQ(text.back(), '\n');  // whole lines only
    std::remove(path.c_str());
  }
}

TEST(TraceFile, AFileThatCannotBeWrittenIsReportedWithTheReason) {
  tide::Trace& t = tide::Trace::get();
  ASSERT_TRUE(t.open("/dev/full"));
  tide::TraceRecord("note").str("op", "lost").emit();
  EXPECT_FALSE(t.failed());  // still buffered
  t.flush();
  EXPECT_TRUE(t.failed());
  EXPECT_EQ(t.error(), "No space left on device");
  EXPECT_FALSE(t.close());
  // A new file starts afresh.
  char tmpl[] = "/tmp/bv_trace_XXXXXX";
  const int fd = mkstemp(tmpl);
  ASSERT_GE(fd, 0);
  ::close(fd);
  ASSERT_TRUE(t.open(tmpl));
  EXPECT_FALSE(t.failed());
  tide::TraceRecord("note").str("op", "kept").emit();
  EXPECT_TRUE(t.close());
  EXPECT_NE(readAll(tmpl).find("\"op\":\"kept\""), std::string::npos);
  std::remove(tmpl);
}

}  // namespace
