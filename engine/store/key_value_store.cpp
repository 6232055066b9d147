#include "store/key_value_store.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>

#include "core/log.h"
#include "core/trace.h"
#include "store/files.h"

namespace tide {

// The file: a header line, one line per entry, and an end line with the count
// (a cut-off file never parses):
//   tide-store 1
//   i "1000" 5
//   s "OssixDataFlag_Sitting In The sea.atlas" "text"
//   end 2
// Types: b (true/false), i, f, d, s. Keys and strings are quoted; backslash,
// quote and control bytes are escaped (\\, \", \xHH); other bytes are verbatim.

namespace {

constexpr std::string_view kHeader = "tide-store 1";

void appendQuoted(std::string& out, std::string_view s) {
  static const char* hex = "0123456789abcdef";
  out += '"';
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += char(c);
    }
  }
  out += '"';
}

template <class T>
void appendNumber(std::string& out, T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

std::string numberText(double v) {
  std::string s;
  appendNumber(s, v);
  return s;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted string at the start of `in`, advancing past it.
bool readQuoted(std::string_view& in, std::string& out) {
  out.clear();
  if (in.empty() || in.front() != '"') return false;
  std::size_t i = 1;
  while (i < in.size()) {
    char c = in[i];
    if (c == '"') {
      in.remove_prefix(i + 1);
      return true;
    }
    if (c == '\\') {
      if (i + 1 >= in.size()) return false;
      char e = in[i + 1];
      if (e == '"' || e == '\\') {
        out += e;
        i += 2;
      } else if (e == 'x' && i + 3 < in.size()) {
        int hi = hexDigit(in[i + 2]), lo = hexDigit(in[i + 3]);
        if (hi < 0 || lo < 0) return false;
        out += char(hi * 16 + lo);
        i += 4;
      } else {
        return false;
      }
    } else {
      out += c;
      ++i;
    }
  }
  return false;
}

template <class T>
bool parseWhole(std::string_view s, T& v) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseValue(char type, std::string_view text, KeyValueStore::Value& v) {
  switch (type) {
    case 'b':
      if (text == "true") v = true;
      else if (text == "false") v = false;
      else return false;
      return true;
    case 'i': {
      int i;
      if (!parseWhole(text, i)) return false;
      v = i;
      return true;
    }
    case 'f': {
      float f;
      if (!parseWhole(text, f)) return false;
      v = f;
      return true;
    }
    case 'd': {
      double d;
      if (!parseWhole(text, d)) return false;
      v = d;
      return true;
    }
    case 's': {
      std::string s;
      if (!readQuoted(text, s) || !text.empty()) return false;
      v = std::move(s);
      return true;
    }
  }
  return false;
}

// Numeric view of a value, for conversions between types.
std::optional<double> asNumber(const KeyValueStore::Value& v) {
  switch (v.index()) {
    case 0: return std::get<bool>(v) ? 1.0 : 0.0;
    case 1: return double(std::get<int>(v));
    case 2: return double(std::get<float>(v));
    case 3: return std::get<double>(v);
  }
  const std::string& s = std::get<std::string>(v);
  if (s == "true") return 1.0;
  if (s == "false") return 0.0;
  double d;
  if (parseWhole(std::string_view(s), d)) return d;
  return std::nullopt;
}

std::string valueJson(const KeyValueStore::Value& v) {
  std::string s;
  switch (v.index()) {
    case 0: return std::get<bool>(v) ? "true" : "false";
    case 1: return std::to_string(std::get<int>(v));
    case 2:
      if (!std::isfinite(std::get<float>(v))) return "null";
      appendNumber(s, std::get<float>(v));
      return s;
    case 3:
      if (!std::isfinite(std::get<double>(v))) return "null";
      appendNumber(s, std::get<double>(v));
      return s;
  }
  return "\"" + jsonEscape(std::get<std::string>(v)) + "\"";
}

// Moves a damaged file aside without replacing an earlier damaged copy: the
// first goes to F.broken, later ones to F.broken.2, F.broken.3 ... (past
// kMaxAside the last name is reused). The name used, or "" when it cannot move.
std::string moveAside(const std::string& path) {
  constexpr int kMaxAside = 100;
  auto moved = [&](const std::string& aside) {
    return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
  };
  for (int n = 1; n < kMaxAside; ++n) {
    const std::string aside = path + ".broken" + (n == 1 ? std::string() : "." + std::to_string(n));
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
      return aside;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return std::string();
    // A file system without the no-replace rename: look first.
    struct stat st;
    if (::lstat(aside.c_str(), &st) != 0) return moved(aside);
  }
  return moved(path + ".broken." + std::to_string(kMaxAside));
}

}  // namespace

KeyValueStore& KeyValueStore::get() {
  static KeyValueStore store;
  return store;
}

void KeyValueStore::setFilePath(const std::string& path) {
  path_ = Files::absolutePath(path);
  loaded_ = false;
  entries_.clear();
}

std::string KeyValueStore::filePath() {
  return path_.empty() ? Files::get().writablePath() + "store.kv" : path_;
}

std::string KeyValueStore::serialize(const Entries& entries) {
  std::string out;
  out.reserve(32 + entries.size() * 48);
  out += kHeader;
  out += '\n';
  for (const auto& [key, v] : entries) {
    static constexpr char kTypes[] = {'b', 'i', 'f', 'd', 's'};
    out += kTypes[v.index()];
    out += ' ';
    appendQuoted(out, key);
    out += ' ';
    switch (v.index()) {
      case 0: out += std::get<bool>(v) ? "true" : "false"; break;
      case 1: appendNumber(out, std::get<int>(v)); break;
      case 2: appendNumber(out, std::get<float>(v)); break;
      case 3: appendNumber(out, std::get<double>(v)); break;
      case 4: appendQuoted(out, std::get<std::string>(v)); break;
    }
    out += '\n';
  }
  out += "end ";
  appendNumber(out, entries.size());
  out += '\n';
  return out;
}

KeyValueStore::Reading KeyValueStore::read(std::string_view bytes, Entries& entries) {
  entries.clear();
  // Only whole lines count: a line cut off before its newline is not read. A
  // file that went through a CRLF editor still reads: the store writes every
  // carriage return inside a key or string escaped, so one at a line's end is
  // part of its line end.
  auto nextLine = [&bytes](std::string_view& line) {
    auto nl = bytes.find('\n');
    if (nl == std::string_view::npos) return false;
    line = bytes.substr(0, nl);
    if (line.ends_with('\r')) line.remove_suffix(1);
    bytes.remove_prefix(nl + 1);
    return true;
  };
  std::string_view line;
  if (!nextLine(line) || line != kHeader) return Reading::NotAStore;
  std::size_t lines = 0;
  std::string key;
  while (nextLine(line)) {
    if (line.starts_with("end ")) {
      std::size_t count;
      if (!parseWhole(line.substr(4), count) || count != lines || !bytes.empty())
        return Reading::Damaged;
      return Reading::Complete;
    }
    if (line.size() < 2 || line[1] != ' ') return Reading::Damaged;
    char type = line[0];
    std::string_view rest = line.substr(2);
    if (!readQuoted(rest, key) || rest.empty() || rest.front() != ' ') return Reading::Damaged;
    rest.remove_prefix(1);
    Value v;
    if (!parseValue(type, rest, v)) return Reading::Damaged;
    entries.insert_or_assign(key, std::move(v));
    ++lines;
  }
  return Reading::Damaged;
}

std::optional<KeyValueStore::Entries> KeyValueStore::parse(std::string_view bytes) {
  Entries entries;
  if (read(bytes, entries) != Reading::Complete) return std::nullopt;
  return entries;
}

void KeyValueStore::ensureLoaded() {
  std::string path = filePath();
  if (loaded_ && path == loadedFrom_) return;
  loaded_ = true;
  loadedFrom_ = path;
  entries_.clear();
  Files::removeStaleTemporaries(path);
  if (!Files::isRegularFile(path)) return;  // first run: no store yet
  // Read by its own path: the asset search paths have nothing to do with it.
  auto bytes = Files::readPath(path);
  Entries kept;
  const Reading r = bytes ? read(*bytes, kept) : Reading::NotAStore;
  if (r == Reading::Complete) {
    entries_ = std::move(kept);
    return;
  }
  // A damaged store (cut off, written into) keeps the entries that read cleanly
  // before the damage; anything else starts empty. The file is kept aside.
  if (r == Reading::NotAStore) kept.clear();
  const std::string aside = moveAside(path);
  const std::string where = aside.empty() ? std::string("cannot be moved aside") : "moved aside to " + aside;
  if (r == Reading::Damaged)
    log("store", "store file %s is damaged; %s, keeping the %zu entries read before the damage",
        path.c_str(), where.c_str(), kept.size());
  else
    log("store", "store file %s does not parse; %s, starting empty", path.c_str(), where.c_str());
  entries_ = std::move(kept);
}

void KeyValueStore::reload() {
  loaded_ = false;
  ensureLoaded();
}

void KeyValueStore::clear() {
  ensureLoaded();
  entries_.clear();
}

const KeyValueStore::Value* KeyValueStore::find(std::string_view key) {
  ensureLoaded();
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

bool KeyValueStore::has(std::string_view key) { return find(key) != nullptr; }

const KeyValueStore::Entries& KeyValueStore::entries() {
  ensureLoaded();
  return entries_;
}

bool KeyValueStore::getBool(std::string_view key, bool def) {
  const Value* v = find(key);
  if (!v) return def;
  if (auto b = std::get_if<bool>(v)) return *b;
  auto n = asNumber(*v);
  return n ? *n != 0 : def;
}

int KeyValueStore::getInt(std::string_view key, int def) {
  const Value* v = find(key);
  if (!v) return def;
  if (auto i = std::get_if<int>(v)) return *i;
  auto n = asNumber(*v);
  if (!n || std::isnan(*n)) return def;
  if (*n >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (*n <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(*n);
}

float KeyValueStore::getFloat(std::string_view key, float def) {
  const Value* v = find(key);
  if (!v) return def;
  if (auto f = std::get_if<float>(v)) return *f;
  auto n = asNumber(*v);
  return n ? float(*n) : def;
}

double KeyValueStore::getDouble(std::string_view key, double def) {
  const Value* v = find(key);
  if (!v) return def;
  auto n = asNumber(*v);
  return n ? *n : def;
}

std::string KeyValueStore::getString(std::string_view key, const std::string& def) {
  const Value* v = find(key);
  if (!v) return def;
  switch (v->index()) {
    case 0: return std::get<bool>(*v) ? "true" : "false";
    case 1: return std::to_string(std::get<int>(*v));
    case 2: {
      std::string s;
      appendNumber(s, std::get<float>(*v));
      return s;
    }
    case 3: return numberText(std::get<double>(*v));
  }
  return std::get<std::string>(*v);
}

void KeyValueStore::set(std::string_view key, Value v) {
  ensureLoaded();
  if (Trace::get().enabled())
    TraceRecord("store").str("op", "set").str("key", std::string(key)).raw("value", valueJson(v)).emit();
  auto it = entries_.find(key);
  if (it != entries_.end()) it->second = std::move(v);
  else entries_.emplace(std::string(key), std::move(v));
}

void KeyValueStore::setBool(std::string_view key, bool v) { set(key, v); }
void KeyValueStore::setInt(std::string_view key, int v) { set(key, v); }
void KeyValueStore::setFloat(std::string_view key, float v) { set(key, v); }
void KeyValueStore::setDouble(std::string_view key, double v) { set(key, v); }
void KeyValueStore::setString(std::string_view key, const std::string& v) { set(key, v); }

// Still the very file written last (a replaced file is a new inode), and still
// holding what was written (nobody wrote into it since).
bool KeyValueStore::sameFile(const Written& w, const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || (unsigned long long)st.st_dev != w.device ||
      (unsigned long long)st.st_ino != w.inode || (long long)st.st_size != w.size)
    return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::string now(w.bytes.size() + 1, '\0');
  const std::size_t n = std::fread(now.data(), 1, now.size(), f);
  std::fclose(f);
  return n == w.bytes.size() && now.compare(0, n, w.bytes) == 0;
}

void KeyValueStore::noteFile(Written& w, const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    w = Written();
    return;
  }
  w.device = (unsigned long long)st.st_dev;
  w.inode = (unsigned long long)st.st_ino;
  w.size = (long long)st.st_size;
}

bool KeyValueStore::flush() {
  ensureLoaded();
  std::string bytes = serialize(entries_);
  bool ok = true;
  // The game flushes after every single change, often with the value it already
  // had; rewriting an identical file would only cost a rename and, synced, a wait.
  const bool unchanged = written_.path == loadedFrom_ && written_.bytes == bytes &&
                         (written_.synced || !synced_) && sameFile(written_, loadedFrom_);
  if (!unchanged) {
    std::string error;
    ok = Files::writeFileAtomic(loadedFrom_, bytes, synced_, &error);
    // A store that cannot be written (a directory in its place, a read-only
    // folder) fails at every flush: say so once, and once more when it works again.
    if (!ok && !failing_)
      log("store", "cannot write the store %s: %s (the game goes on; further failures are not logged)",
          loadedFrom_.c_str(), error.c_str());
    else if (ok && failing_)
      log("store", "the store %s is written again", loadedFrom_.c_str());
    failing_ = !ok;
    if (ok) {
      written_.path = loadedFrom_;
      written_.bytes = std::move(bytes);
      written_.synced = synced_;
      noteFile(written_, loadedFrom_);
    } else {
      written_ = Written();
    }
  }
  if (Trace::get().enabled())
    TraceRecord("store").str("op", "flush").integer("keys", (long long)entries_.size()).boolean("ok", ok).emit();
  return ok;
}

}  // namespace tide
