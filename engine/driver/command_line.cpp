/*
 * Turns the argument strings into a LaunchOptions, starting from the caller's defaults and
 * stopping at the first error. An option that needs a value takes the next argument whatever it
 * looks like, so "--script --strict" names a script called "--strict". Fields are written as they
 * are read, so after a false return `out` may be half filled and should not be used.
 */
#include "driver/command_line.h"

#include <cerrno>
#include <cstdlib>

namespace tide {

std::string usage(const std::string& program) {
  // As long as the program's name, so the second line's options start under the first line's.
  const std::string pad(program.size(), ' ');
  return "usage: " + program +
         " [--headless] [--script FILE] [--trace FILE|-] [--frame WxH] [--lang CODE]\n"
         "       " + pad + " [--seed N] [--data DIR] [--assets DIR] [--scene NAME] [--strict]\n";
}

// A variable that is set but empty counts as unset. The "." fallback also keeps `base` non-empty,
// which back() needs.
std::string defaultDataDir(const std::string& folder) {
  std::string base;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
    base = x;
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    base = std::string(h) + "/.local/share";
  } else {
    base = ".";
  }
  if (base.back() != '/') base += '/';
  return base + folder + "/";
}

bool parseUnsigned(const std::string& s, unsigned long long max, unsigned long long& v) {
  // strtoull would skip leading blanks and accept a sign, turning "-1" into a huge number, so the
  // first character must be a digit.
  if (s.empty() || s[0] < '0' || s[0] > '9') return false;
  // Overflow shows only in errno, which strtoull does not clear on success.
  errno = 0;
  char* end = nullptr;
  v = std::strtoull(s.c_str(), &end, 10);
  return errno == 0 && *end == '\0' && v <= max;
}

namespace {

bool parseFrame(const std::string& s, Size& out) {
  // Splits at the first 'x': "1024x768" gives 1024 and 768, while "10x20x30" fails because "20x30"
  // is not a whole number.
  std::size_t x = s.find('x');
  if (x == std::string::npos) return false;
  unsigned long long w = 0, h = 0;
  if (!parseUnsigned(s.substr(0, x), 100000, w) || !parseUnsigned(s.substr(x + 1), 100000, h))
    return false;
  if (w == 0 || h == 0) return false;
  out = Size(float(w), float(h));
  return true;
}

}  // namespace

bool parseCommandLine(const std::vector<std::string>& args, const LaunchOptions& defaults,
                      LaunchOptions& out, std::string& error) {
  out = defaults;
  bool assetsGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--strict") {
      out.strict = true;
    } else if (a == "--script") {
      if (!value(v)) return false;
      if (v.empty()) { error = "--script needs a file name"; return false; }
      out.scriptPath = v;
    } else if (a == "--trace") {
      if (!value(v)) return false;
      if (v.empty()) { error = "--trace needs a file name or -"; return false; }
      out.tracePath = v;
    } else if (a == "--frame") {
      if (!value(v)) return false;
      if (!parseFrame(v, out.frame)) {
        error = "--frame wants WIDTHxHEIGHT in pixels, got '" + v + "'";
        return false;
      }
    } else if (a == "--lang") {
      if (!value(v)) return false;
      out.language = v;
      out.languageGiven = true;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      unsigned long long n = 0;
      if (!parseUnsigned(v, 0xFFFFFFFFull, n)) {
        error = "--seed wants an unsigned 32-bit number, got '" + v + "'";
        return false;
      }
      out.seed = uint32_t(n);
    } else if (a == "--data") {
      if (!value(v)) return false;
      if (v.empty()) { error = "--data needs a directory"; return false; }
      if (v.back() != '/') v += '/';
      out.dataDir = v;
    } else if (a == "--assets") {
      if (!value(v)) return false;
      if (v.empty()) { error = "--assets needs a directory"; return false; }
      // The first --assets replaces the default folders; later ones add to it, in the order given.
      if (!assetsGiven) out.assetDirs.clear();
      assetsGiven = true;
      out.assetDirs.push_back(v);
    } else if (a == "--scene") {
      if (!value(v)) return false;
      if (v.empty()) { error = "--scene needs a layer class name"; return false; }
      out.scene = v;
    } else {
      error = "unknown argument '" + a + "'";
      return false;
    }
  }
  return true;
}

}  // namespace tide
