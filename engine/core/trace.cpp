/*
 * Builds one-line JSON records and delivers each finished line to a buffered file descriptor and
 * to in-process sinks. A record's constructor opens the object with frame and time, chained field
 * calls append to it, and emit() closes it and hands it to the single Trace. Lines gather in a
 * fixed buffer that goes out when the next line does not fit, on flush() or on close(). The first
 * write error stays in error_ and stops output to the descriptor until the next open(), while
 * sinks still receive lines.
 */
#include "core/trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "core/director.h"

namespace tide {

std::string jsonEscape(const std::string& s) {
  std::string o;
  o.reserve(s.size() + 2);
  // Unsigned, so that UTF-8 bytes from 0x80 up pass through unchanged instead of counting as
  // negative and below 0x20.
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
  // JSON has no literal for NaN or infinity.
  if (!std::isfinite(v)) return raw(key, "null");
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return raw(key, buf);
}

TraceRecord& TraceRecord::integer(const char* key, long long v) {
  return raw(key, std::to_string(v));
}

TraceRecord& TraceRecord::boolean(const char* key, bool v) { return raw(key, v ? "true" : "false"); }

// Neither key nor json is escaped here, so json must already be a valid JSON value.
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
  error_.clear();
  path_ = path;
  if (path == "-") {
    // Trace lines bypass stdio, so text already waiting there has to go out first to keep its
    // place.
    std::fflush(stdout);
    fd_ = STDOUT_FILENO;
    ownsFd_ = false;
  } else {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ownsFd_ = fd_ >= 0;
    if (fd_ < 0) {
      error_ = std::strerror(errno);
      return false;
    }
  }
  // An abort (an uncaught exception, a failed library check) still writes the
  // records that lead to it; the handler then lets the abort go on.
  static bool installed = false;
  if (!installed) {
    installed = true;
    struct sigaction sa {};
    sa.sa_handler = &Trace::flushOnAbort;
    sigemptyset(&sa.sa_mask);
    // SA_NODEFER leaves SIGABRT unblocked inside the handler, so the raise() at its end takes
    // effect at once.
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    ::sigaction(SIGABRT, &sa, nullptr);
  }
  return true;
}

void Trace::flushOnAbort(int sig) {
  Trace& t = get();
  if (t.fd_ >= 0 && t.used_ > 0) {
    std::size_t done = 0;
    while (done < t.used_) {
      ssize_t n = ::write(t.fd_, t.buffer_ + done, t.used_ - done);
      if (n <= 0) break;
      done += std::size_t(n);
    }
    t.used_ = 0;
  }
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void Trace::writeOut(const char* data, std::size_t size) {
  while (size > 0 && !failed()) {
    ssize_t n = ::write(fd_, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? std::strerror(errno) : "nothing written";
      return;
    }
    data += n;
    size -= std::size_t(n);
  }
}

void Trace::flush() {
  if (fd_ < 0 || used_ == 0) return;
  const std::size_t n = used_;
  // Reset before writing, so an abort during the write does not output these lines again.
  used_ = 0;
  writeOut(buffer_, n);
}

bool Trace::close() {
  if (fd_ < 0) return !failed();
  flush();
  if (ownsFd_ && ::close(fd_) != 0 && !failed()) error_ = std::strerror(errno);
  fd_ = -1;
  ownsFd_ = false;
  return !failed();
}

int Trace::addSink(std::function<void(const std::string&)> fn) {
  sinks_.push_back({nextSink_, std::move(fn)});
  return nextSink_++;
}

void Trace::removeSink(int id) {
  std::erase_if(sinks_, [id](const Sink& s) { return s.id == id; });
}

void Trace::write(const std::string& line) {
  if (fd_ >= 0 && !failed()) {
    // The extra byte is the newline: with 65500 bytes used, a 60-byte line would reach 65561, past
    // 65536, so the buffer is flushed first.
    if (used_ + line.size() + 1 > kBufferSize) flush();
    // Too long even for an empty buffer; the flush above has already sent the earlier lines, so
    // order holds.
    if (line.size() + 1 > kBufferSize) {
      writeOut(line.data(), line.size());
      writeOut("\n", 1);
    } else {
      std::memcpy(buffer_ + used_, line.data(), line.size());
      buffer_[used_ + line.size()] = '\n';
      // Advanced only after the copy, so the abort handler never sees half a line.
      used_ = used_ + line.size() + 1;
    }
  }
  for (auto& s : sinks_) s.fn(line);
}

}  // namespace tide
