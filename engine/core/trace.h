#pragma once
// The trace: one JSON object a line, each with "f" (frame), "t" (seconds, three
// decimals) and "ev". Outside tools read it; record kinds and their fields are
// kept stable.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tide {

// Builds one record: TraceRecord("sound").str("op", "play").str("file", f).emit();
class TraceRecord {
 public:
  explicit TraceRecord(const char* ev);
  TraceRecord& str(const char* key, const std::string& value);
  TraceRecord& nullValue(const char* key);
  TraceRecord& optStr(const char* key, const std::optional<std::string>& v) {
    return v ? str(key, *v) : nullValue(key);
  }
  TraceRecord& num(const char* key, double value);
  TraceRecord& integer(const char* key, long long value);
  TraceRecord& boolean(const char* key, bool value);
  TraceRecord& raw(const char* key, const std::string& json);
  void emit();

 private:
  std::string body_;
};

std::string jsonEscape(const std::string& s);

class Trace {
 public:
  static Trace& get();
  // Output: a file, "-" for stdout, or none.
  bool open(const std::string& path);
  // Writes what is buffered and closes the file. False when any write of this
  // output failed (the reason is in error()).
  bool close();
  bool enabled() const { return fd_ >= 0 || !sinks_.empty(); }
  // In-process observers (tests): each receives every finished line.
  int addSink(std::function<void(const std::string&)> fn);
  void removeSink(int id);
  void write(const std::string& line);
  // Writes the buffered lines out; the frame's end, a failed assertion and an
  // abort call it, so the records before a crash are in the file.
  void flush();
  // A write to the output failed: the file misses lines from then on.
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

 private:
  static void flushOnAbort(int sig);
  void writeOut(const char* data, std::size_t size);

  // A fixed buffer: the abort handler writes it out as it stands, so it must
  // never move. `used_` only grows by whole lines.
  static constexpr std::size_t kBufferSize = 64 * 1024;
  char buffer_[kBufferSize];
  volatile std::size_t used_ = 0;
  int fd_ = -1;
  bool ownsFd_ = false;
  std::string path_, error_;
  struct Sink { int id; std::function<void(const std::string&)> fn; };
  std::vector<Sink> sinks_;
  int nextSink_ = 1;
};

}  // namespace tide
