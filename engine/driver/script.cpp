/*
 * Turns script text into a list of ScriptCommand values and stops at the first bad line.
 * parseScript takes the text line by line: cleanText checks the raw bytes, stripComment and trim
 * reduce the line, and parseLine picks a branch by its first word. The branches read arguments
 * through LineParser, which writes into the same error string, so a chain of && stops at the first
 * fault with that fault's message.
 */
#include "driver/script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "driver/command_line.h"

namespace tide {

namespace {

// Script text reaches the trace: a line must be valid UTF-8 without control
// characters (tabs aside), or the trace would no longer be JSON.
bool cleanText(const std::string& s, std::string& err) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      // A carriage return passes too, so CRLF files parse: getline leaves it on the line and trim
      // drops it.
      if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7f) {
        err = "control character in the line";
        return false;
      }
      ++i;
      continue;
    }
    std::size_t more = 0;
    uint32_t cp = 0, least = 0;
    // The lead byte gives the number of continuation bytes, its own payload bits and the least
    // code point that needs this length. For 0xC3 0xA9: more = 1, cp = 3, then 3 << 6 | 0x29 =
    // 0xE9, which is at least 0x80. Other lead bytes leave more at 0 and fail.
    if (c >= 0xc2 && c <= 0xdf) more = 1, cp = c & 0x1f, least = 0x80;
    else if (c >= 0xe0 && c <= 0xef) more = 2, cp = c & 0x0f, least = 0x800;
    else if (c >= 0xf0 && c <= 0xf4) more = 3, cp = c & 0x07, least = 0x10000;
    bool ok = more > 0;
    for (std::size_t k = 1; ok && k <= more; ++k) {
      // A sequence cut off by the end of the line reads as 0, which is no continuation byte, so it
      // fails.
      unsigned char cc = i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0;
      ok = (cc & 0xc0) == 0x80;
      cp = cp << 6 | (cc & 0x3f);
    }
    // No overlong forms, surrogates or values past U+10FFFF.
    if (!ok || cp < least || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
      err = "the line is not valid UTF-8 text";
      return false;
    }
    i += more + 1;
  }
  return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Cuts a comment: '#' at the start of a word.
std::string stripComment(const std::string& line) {
  // A '#' inside a word stays: `shot a#1.png` is kept whole, `shot a #1.png` becomes `shot a `.
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || isBlank(line[i - 1]))) return line.substr(0, i);
  return line;
}

std::string trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Words of the line, with the offset where each begins (for rest-of-line text).
struct Word {
  std::string text;
  // Valid only for the string that was given to words().
  std::size_t at;
};
std::vector<Word> words(const std::string& s) {
  std::vector<Word> w;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isBlank(s[i])) ++i;
    std::size_t b = i;
    while (i < s.size() && !isBlank(s[i])) ++i;
    if (i > b) w.push_back({s.substr(b, i - b), b});
  }
  return w;
}

// A word as an error line quotes it: cut after kMaxQuotedWord bytes (at a
// character boundary, so the line stays UTF-8), with "..." marking the cut.
std::string quote(const std::string& word) {
  if (word.size() <= kMaxQuotedWord) return "'" + word + "'";
  // word[n] is the first byte dropped; while it is a continuation byte, the cut lies inside a
  // character and moves back. A two-byte character at bytes 39 and 40 gives n = 39 and is dropped
  // whole.
  std::size_t n = kMaxQuotedWord;
  while (n > 0 && (static_cast<unsigned char>(word[n]) & 0xc0) == 0x80) --n;
  return "'" + word.substr(0, n) + "...'";
}

// The whole word must be used up: `1.5s` stops at 's' and fails. isfinite turns away `inf` and
// `nan`, which strtod accepts. v may be overwritten even on failure.
bool toNumber(const std::string& s, double& v) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return errno == 0 && *end == '\0' && std::isfinite(v);
}

// Word 0 is the command, so index i is the i-th argument. The readers index w unchecked: call
// count, or test the size, before them.
struct LineParser {
  const std::vector<Word>& w;
  std::string& err;

  bool count(std::size_t lo, std::size_t hi, const char* usage) {
    std::size_t n = w.size() - 1;
    if (n < lo || n > hi) {
      err = std::string("expected: ") + usage;
      return false;
    }
    return true;
  }
  bool num(std::size_t i, const char* what, double& v) {
    if (!toNumber(w[i].text, v)) {
      err = std::string(what) + " is not a number: " + quote(w[i].text);
      return false;
    }
    return true;
  }
  // A coordinate the game can take as a float: within +-kMaxScriptCoordinate.
  bool coord(std::size_t i, const char* what, double& v) {
    if (!num(i, what, v)) return false;
    if (std::fabs(v) > kMaxScriptCoordinate) {
      err = std::string(what) + " must be within -1e9..1e9: " + quote(w[i].text);
      return false;
    }
    return true;
  }
  bool seconds(std::size_t i, double& v) {
    if (!num(i, "SECONDS", v)) return false;
    if (v < 0) {
      err = "SECONDS must not be negative: " + quote(w[i].text);
      return false;
    }
    if (v > kMaxScriptSeconds) {
      err = "SECONDS must be at most 10000000: " + quote(w[i].text);
      return false;
    }
    return true;
  }
  bool touchId(std::size_t i, int& id) {
    unsigned long long v = 0;
    if (!parseUnsigned(w[i].text, 1000000, v)) {
      err = "ID is not a touch id (0 or more): " + quote(w[i].text);
      return false;
    }
    id = int(v);
    return true;
  }
};

// Needs at least one word, since w[0] is read unchecked; parseScript skips empty lines first. On
// failure c may be partly filled.
bool parseLine(const std::string& line, ScriptCommand& c, std::string& err) {
  std::vector<Word> w = words(line);
  LineParser p{w, err};
  const std::string& cmd = w[0].text;
  using K = ScriptCommand::Kind;
  if (cmd == "wait") {
    c.kind = K::Wait;
    return p.count(1, 1, "wait SECONDS") && p.seconds(1, c.seconds);
  }
  if (cmd == "down" || cmd == "move" || cmd == "up") {
    c.kind = cmd == "down" ? K::Down : cmd == "move" ? K::Move : K::Up;
    std::string usage = cmd + " X Y [ID]";
    if (!p.count(2, 3, usage.c_str()) || !p.coord(1, "X", c.x) || !p.coord(2, "Y", c.y)) return false;
    // The size includes the command word, so below 4 no ID was given and c.id keeps its default 0.
    return w.size() < 4 || p.touchId(3, c.id);
  }
  if (cmd == "tap") {
    c.kind = K::Tap;
    return p.count(2, 2, "tap X Y") && p.coord(1, "X", c.x) && p.coord(2, "Y", c.y);
  }
  if (cmd == "drag") {
    c.kind = K::Drag;
    // Set before the optional argument is read, so it stands when SECONDS is left out.
    c.seconds = 0.25;
    if (!p.count(4, 5, "drag X1 Y1 X2 Y2 [SECONDS]") || !p.coord(1, "X1", c.x) ||
        !p.coord(2, "Y1", c.y) || !p.coord(3, "X2", c.x2) || !p.coord(4, "Y2", c.y2))
      return false;
    return w.size() < 6 || p.seconds(5, c.seconds);
  }
  if (cmd == "key") {
    c.kind = K::KeyBack;
    if (!p.count(1, 1, "key back")) return false;
    if (w[1].text != "back") {
      err = "unknown key " + quote(w[1].text) + " (known: back)";
      return false;
    }
    return true;
  }
  if (cmd == "background" || cmd == "foreground") {
    c.kind = cmd == "background" ? K::Background : K::Foreground;
    return p.count(0, 0, cmd.c_str());
  }
  if (cmd == "callback") {
    c.kind = K::Callback;
    if (w.size() < 2) {
      err = "expected: callback NAME [TEXT]";
      return false;
    }
    c.name = w[1].text;
    // Cut from the line rather than joined from the words, so inner spacing survives. Without
    // TEXT, c.text stays unset, which is distinct from an empty string.
    if (w.size() > 2) c.text = trim(line.substr(w[2].at));
    return true;
  }
  if (cmd == "random") {
    c.kind = K::Random;
    if (w.size() < 2) {
      err = "expected: random V...";
      return false;
    }
    for (std::size_t i = 1; i < w.size(); ++i) {
      unsigned long long v = 0;
      if (!parseUnsigned(w[i].text, 0xFFFFFFFFull, v)) {
        err = "not an unsigned 32-bit value: " + quote(w[i].text);
        return false;
      }
      c.values.push_back(uint32_t(v));
    }
    return true;
  }
  if (cmd == "shot") {
    c.kind = K::Shot;
    if (w.size() < 2) {
      err = "expected: shot FILE";
      return false;
    }
    // The name runs to the end of the line, so it may contain spaces.
    c.name = trim(line.substr(w[1].at));
    return true;
  }
  if (cmd == "monkey") {
    c.kind = K::Monkey;
    if (!p.count(2, 4, "monkey EVENTS SEED [noback] [stay]")) return false;
    for (std::size_t i = 3; i < w.size(); ++i) {
      // Any word but `noback` binds to c.stay here; the test below rejects unknown words before
      // the flag is set. A flag already true means the word was repeated, as in `stay stay`.
      bool& flag = w[i].text == "noback" ? c.noBack : c.stay;
      if ((w[i].text != "noback" && w[i].text != "stay") || flag) {
        err = "after the seed, monkey takes 'noback' and 'stay', once each: " + quote(w[i].text);
        return false;
      }
      flag = true;
    }
    unsigned long long n = 0, s = 0;
    if (!parseUnsigned(w[1].text, 10000000, n) || n == 0) {
      err = "EVENTS must be a count from 1 to 10000000: " + quote(w[1].text);
      return false;
    }
    if (!parseUnsigned(w[2].text, 0xFFFFFFFFull, s)) {
      err = "SEED must be an unsigned 32-bit number: " + quote(w[2].text);
      return false;
    }
    c.events = unsigned(n);
    c.seed = uint32_t(s);
    return true;
  }
  err = "unknown command " + quote(cmd);
  return false;
}

}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error) {
  out.clear();
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string err;
    // Runs before the comment is cut, so a bad byte inside a comment fails the line too.
    if (!cleanText(raw, err)) {
      error = {lineNo, err};
      // Commands parsed so far are dropped, so a failed parse leaves no partial script to run.
      out.clear();
      return false;
    }
    std::string line = trim(stripComment(raw));
    if (line.empty()) continue;
    ScriptCommand c;
    c.line = lineNo;
    if (!parseLine(line, c, err)) {
      error = {lineNo, err};
      out.clear();
      return false;
    }
    out.push_back(std::move(c));
  }
  return true;
}

}  // namespace tide
