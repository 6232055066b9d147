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
  void close();
  bool enabled() const { return out_ != nullptr || !sinks_.empty(); }
  // In-process observers (tests): each receives every finished line.
  int addSink(std::function<void(const std::string&)> fn);
  void removeSink(int id);
  void write(const std::string& line);

 private:
  std::FILE* out_ = nullptr;
  bool ownsOut_ = false;
  struct Sink { int id; std::function<void(const std::string&)> fn; };
  std::vector<Sink> sinks_;
  int nextSink_ = 1;
};

}  // namespace tide
