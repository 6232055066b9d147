#include "core/trace.h"

#include <cmath>
#include <cstdio>

#include "core/director.h"

namespace tide {

std::string jsonEscape(const std::string& s) {
  std::string o;
  o.reserve(s.size() + 2);
  for (unsigned char c : s) {
    switch (c) {
      case '"': o += "\\\""; break;
      case '\\': o += "\\\\"; break;
      case '\n': o += "\\n"; break;
      case '\r': o += "\\r"; break;
      case '\t': o += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          o += buf;
        } else {
          o += char(c);
        }
    }
  }
  return o;
}

TraceRecord::TraceRecord(const char* ev) {
  Director& d = Director::get();
  char buf[96];
  std::snprintf(buf, sizeof buf, "{\"f\":%llu,\"t\":%.3f,\"ev\":\"", (unsigned long long)d.frame(),
                d.time());
  body_ = buf;
  body_ += jsonEscape(ev);
  body_ += '"';
}

TraceRecord& TraceRecord::str(const char* key, const std::string& v) {
  body_ += ",\"";
  body_ += key;
  body_ += "\":\"";
  body_ += jsonEscape(v);
  body_ += '"';
  return *this;
}

TraceRecord& TraceRecord::nullValue(const char* key) { return raw(key, "null"); }

TraceRecord& TraceRecord::num(const char* key, double v) {
  char buf[64];
  if (!std::isfinite(v)) return raw(key, "null");
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return raw(key, buf);
}

TraceRecord& TraceRecord::integer(const char* key, long long v) {
  return raw(key, std::to_string(v));
}

TraceRecord& TraceRecord::boolean(const char* key, bool v) { return raw(key, v ? "true" : "false"); }

TraceRecord& TraceRecord::raw(const char* key, const std::string& json) {
  body_ += ",\"";
  body_ += key;
  body_ += "\":";
  body_ += json;
  return *this;
}

void TraceRecord::emit() {
  Trace& t = Trace::get();
  if (!t.enabled()) return;
  body_ += '}';
  t.write(body_);
}

Trace& Trace::get() {
  static Trace trace;
  return trace;
}

bool Trace::open(const std::string& path) {
  close();
  if (path == "-") {
    out_ = stdout;
    ownsOut_ = false;
    return true;
  }
  out_ = std::fopen(path.c_str(), "w");
  ownsOut_ = out_ != nullptr;
  return out_ != nullptr;
}

void Trace::close() {
  if (out_ && ownsOut_) std::fclose(out_);
  else if (out_) std::fflush(out_);
  out_ = nullptr;
  ownsOut_ = false;
}

int Trace::addSink(std::function<void(const std::string&)> fn) {
  sinks_.push_back({nextSink_, std::move(fn)});
  return nextSink_++;
}

void Trace::removeSink(int id) {
  std::erase_if(sinks_, [id](const Sink& s) { return s.id == id; });
}

void Trace::write(const std::string& line) {
  if (out_) {
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fputc('\n', out_);
  }
  for (auto& s : sinks_) s.fn(line);
}

}  // namespace tide
