// Particle property lists (our own key set, see docs/assets.md), the
// localisation dictionary, and the fonts.

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "generate.h"

namespace packgen {

namespace {

// Encodes three bytes at a time into four characters, then pads the remainder with '='. For
// example "Man" packs to 0x4D616E, whose six-bit groups 19, 22, 5 and 46 give "TWFu"; "Ma" gives
// "TWE=" and "M" gives "TQ==". Empty input gives an empty string.
std::string base64(const std::string& bytes) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Adding to i rather than subtracting from size() matters, because size() is unsigned and would
  // wrap around for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts keep bytes above 127 from being sign-extended where char is signed, which would
    // spill ones over the neighbouring bytes. With v held to 24 bits, v >> 18 needs no mask.
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                 static_cast<unsigned char>(bytes[i + 2]);
    out += {abc[v >> 18], abc[(v >> 12) & 63], abc[(v >> 6) & 63], abc[v & 63]};
  }
  if (i + 1 == bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += {abc[v >> 18], abc[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += {abc[v >> 18], abc[(v >> 12) & 63], abc[(v >> 6) & 63], '='};
  }
  return out;
}

// Cairo may hand over the PNG in several pieces, so each call appends. The closure must point to a
// std::string that outlives the write.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The particle picture every system embeds: a soft white dot, 32 x 32.
const std::string& dotPngBase64() {
  // The lambda runs on the first call only; later calls return a reference to the same static
  // string, so the picture is drawn and encoded once per run.
  static const std::string encoded = [] {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
    cairo_t* cr = cairo_create(s);
    // The gradient reaches zero alpha at radius 16, the edge of the square, so the corners beyond
    // it stay transparent.
    cairo_pattern_t* p = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this drops only the local one.
    cairo_pattern_destroy(p);
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(s, appendBytes, &png);
    cairo_surface_destroy(s);
    return base64(png);
  }();
  return encoded;
}

std::string real(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

struct Colour {
  double r, g, b, a;
};

// Skips the first character and reads the rest as hex RRGGBB: "#ff8000" gives r 1, g 128 / 255 and
// b 0. Six digits are expected; std::stoul throws if no hex digit follows.
Colour parseColour(const std::string& hex, double alpha) {
  unsigned v = std::stoul(hex.substr(1), nullptr, 16);
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, alpha};
}

// Collects key and value pairs in call order; text() wraps them in the plist header and footer.
// Strings go in unescaped, so they must already be valid XML text.
class PlistWriter {
 public:
  void key(const std::string& k) { body_ << "  <key>" << k << "</key>"; }
  void str(const std::string& k, const std::string& v) {
    key(k);
    body_ << "<string>" << v << "</string>\n";
  }
  void integer(const std::string& k, int v) {
    key(k);
    body_ << "<integer>" << v << "</integer>\n";
  }
  void num(const std::string& k, double v) {
    key(k);
    body_ << "<real>" << real(v) << "</real>\n";
  }
  void colour(const std::string& k, Colour c) {
    key(k);
    body_ << "<array><real>" << real(c.r) << "</real><real>" << real(c.g) << "</real><real>" << real(c.b)
          << "</real><real>" << real(c.a) << "</real></array>\n";
  }
  void data(const std::string& k, const std::string& b64) {
    key(k);
    body_ << "<data>" << b64 << "</data>\n";
  }
  std::string text() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body_.str() +
           "</dict>\n</plist>\n";
  }

 private:
  std::ostringstream body_;
};

// The numbers of one style; everything not set here is zero.
struct Style {
  // The table in styles() fills these fields by position, so their order must match its columns.
  double life, lifeVar, angle, angleVar, speed, speedVar, gravityX, gravityY;
  double startSize, startSizeVar, endSize, endSizeVar, sourceVarX, sourceVarY;
  double endAlpha;
  const char* blendDst;
  const char* positionType;
};

const std::map<std::string, Style>& styles() {
  static const std::map<std::string, Style> table = {
      //             life lifeV angle angV speed spdV  gx    gy    sS  sSV eS  eSV srcX srcY endA blendDst  position
      {"burst",    {0.8, 0.3, 90, 180, 180, 60, 0, -150, 24, 8, 6, 2, 10, 10, 0, "one", "free"}},
      {"ring",     {0.8, 0.2, 90, 180, 0, 0, 0, 0, 22, 6, 8, 2, 0, 0, 0, "one", "free"}},
      {"splash",   {0.7, 0.2, 90, 40, 260, 60, 0, -500, 18, 6, 8, 2, 20, 4, 0.2, "one-minus-src-alpha", "free"}},
      {"fire",     {0.9, 0.3, 90, 15, 80, 20, 0, 60, 40, 10, 10, 4, 20, 4, 0, "one", "free"}},
      {"sky",      {4.0, 1.0, 90, 180, 10, 5, 0, 0, 12, 4, 4, 2, 400, 40, 0, "one", "free"}},
      {"spray",    {0.5, 0.1, 90, 12, 220, 40, 0, 0, 14, 4, 30, 6, 2, 2, 0, "one-minus-src-alpha", "free"}},
      {"sparks",   {0.3, 0.1, 90, 180, 120, 60, 0, -300, 6, 2, 2, 1, 4, 4, 0, "one", "free"}},
      {"trail",    {0.6, 0.1, 90, 180, 5, 5, 0, 0, 18, 4, 2, 1, 0, 0, 0, "one", "free"}},
      {"bubbles",  {2.5, 0.5, 90, 20, 60, 20, 0, 30, 14, 6, 20, 4, 60, 10, 0.3, "one-minus-src-alpha", "free"}},
  };
  return table;
}

// Binary mode keeps "\n" unchanged on every platform. If the file can't be opened, the stream is
// already in a failed state and the result is false.
bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

// Returns an empty string on success and a message otherwise. The style is looked up before
// anything is written, so an unknown one leaves outPath untouched.
std::string makeParticle(const Entry& e, const std::string& outPath) {
  auto it = styles().find(e.style);
  if (it == styles().end()) return "no particle style '" + e.style + "'";
  const Style& s = it->second;
  // The radius mode hangs on this name, not on a table column, so another radius style would need
  // this test widened.
  const bool radius = e.style == "ring";

  PlistWriter w;
  w.str("kind", radius ? "radius" : "gravity");
  w.integer("maxParticles", e.count);
  // A burst lets all its particles out within its duration; endless systems
  // keep maxParticles alive (rate absent = maxParticles / life).
  if (e.duration > 0) w.num("rate", e.count / e.duration);
  // A zero duration is still written here, while the test above leaves out the rate and so avoids
  // dividing by zero.
  w.num("duration", e.duration);
  w.num("life", s.life);
  w.num("lifeVar", s.lifeVar);
  w.num("angle", s.angle);
  w.num("angleVar", s.angleVar);
  w.num("speed", s.speed);
  w.num("speedVar", s.speedVar);
  w.num("gravityX", s.gravityX);
  w.num("gravityY", s.gravityY);
  w.num("radialAccel", 0);
  w.num("radialAccelVar", 0);
  w.num("tangentialAccel", 0);
  w.num("tangentialAccelVar", 0);
  w.num("startSize", s.startSize);
  w.num("startSizeVar", s.startSizeVar);
  w.num("endSize", s.endSize);
  w.num("endSizeVar", s.endSizeVar);
  Colour c = parseColour(e.colour, 1.0);
  w.colour("startColor", c);
  w.colour("startColorVar", {0.1, 0.1, 0.1, 0});
  // Start and end share the same red, green and blue; only alpha differs, falling from 1 to the
  // style's endAlpha, such as 0.2 for "splash".
  Colour end = c;
  end.a = s.endAlpha;
  w.colour("endColor", end);
  w.colour("endColorVar", {0, 0, 0, 0});
  w.num("startSpin", 0);
  w.num("startSpinVar", 0);
  w.num("endSpin", 0);
  w.num("endSpinVar", 0);
  w.num("sourceVarX", s.sourceVarX);
  w.num("sourceVarY", s.sourceVarY);
  w.str("blendSrc", "src-alpha");
  w.str("blendDst", s.blendDst);
  w.str("positionType", s.positionType);
  // These keys come on top of the gravity ones, which "ring" also gets, with its speed and gravity
  // at zero.
  if (radius) {
    w.num("startRadius", 0);
    w.num("startRadiusVar", 0);
    w.num("endRadius", 160);
    w.num("endRadiusVar", 20);
    w.num("rotatePerSecond", 180);
    w.num("rotatePerSecondVar", 30);
  }
  w.data("textureData", dotPngBase64());
  if (!writeFile(outPath, w.text())) return "cannot write the plist";
  return {};
}

std::string makeStrings(const Entry& e, const std::string& outPath) {
  // One key holding one text for each of the 55 language ids.
  std::ostringstream s;
  s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n  <key>" << e.key
    << "</key>\n  <array>\n";
  // The position in the array is the language id, so the order must hold. A key "play" yields
  // "play 0" up to "play 54".
  for (int id = 0; id < 55; ++id) s << "    <string>" << e.key << " " << id << "</string>\n";
  s << "  </array>\n</dict>\n</plist>\n";
  if (!writeFile(outPath, s.str())) return "cannot write the plist";
  return {};
}

std::string copyFont(const Entry& e, const std::string& outPath) {
  std::error_code ec;
  // Overwriting lets a repeated run replace an earlier copy, and passing ec turns filesystem
  // errors into the returned message instead of an exception.
  std::filesystem::copy_file(e.source, outPath, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) return "cannot copy the font " + e.source + ": " + ec.message();
  return {};
}

}  // namespace packgen
