// The generated pack: every manifest entry is there, in the size, length and
// form the game needs, and the special pictures have their shapes.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "test_support.h"

namespace fs = std::filesystem;
using packgen::Entry;
using packgen::Kind;
using packtest::Picture;

namespace {

// Opens the files of the built pack and checks them against the manifest without the engine's
// readers. One test goes through the entries and picks a check by kind: size for pictures, length
// for sounds, structure for property lists, equal bytes for fonts. The next looks up a pixel probe
// by the entry's shape and runs it on the decoded picture, and the last compares fill colours
// within and between families. Checks return a description of the fault, with an empty string for
// success, so the tests can add the file name.
std::string packPath(const std::string& name) { return (fs::path(BV_PACK_DIR) / name).string(); }

// The particle key set: each key and its value element.
const std::map<std::string, std::string>& particleKeys() {
  // Built once, on the first call, by a lambda that is run on the spot; later calls share the same
  // map. A key that the generator starts to write must be added here with its element type, or the
  // lists that hold it fail as "unknown key".
  static const std::map<std::string, std::string> keys = [] {
    std::map<std::string, std::string> k = {
        {"kind", "string"}, {"maxParticles", "integer"}, {"blendSrc", "string"}, {"blendDst", "string"},
        {"positionType", "string"}, {"texture", "string"}, {"textureData", "data"}};
    for (const char* r :
         {"rate", "duration", "life", "lifeVar", "angle", "angleVar", "speed", "speedVar", "gravityX", "gravityY",
          "radialAccel", "radialAccelVar", "tangentialAccel", "tangentialAccelVar", "startSize", "startSizeVar",
          "endSize", "endSizeVar", "startSpin", "startSpinVar", "endSpin", "endSpinVar", "sourceVarX", "sourceVarY",
          "startRadius", "startRadiusVar", "endRadius", "endRadiusVar", "rotatePerSecond", "rotatePerSecondVar"})
      k[r] = "real";
    for (const char* c : {"startColor", "startColorVar", "endColor", "endColorVar"}) k[c] = "array";
    return k;
  }();
  return keys;
}

// Checks one particle list; returns what is wrong, or an empty string.
std::string checkParticle(const Entry& e, const std::string& path) {
  // The element pointers collected below point into this document, so it has to outlive them.
  tinyxml2::XMLDocument doc;
  if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) return "not XML";
  // Each level is tested before the next is entered, because a missing element comes back as null.
  auto* dict = doc.FirstChildElement("plist") ? doc.FirstChildElement("plist")->FirstChildElement("dict") : nullptr;
  if (!dict) return "no <plist><dict>";
  std::map<std::string, const tinyxml2::XMLElement*> values;
  // In a plist dictionary a key and its value are neighbours, not parent and child. The value is
  // therefore the next sibling element of whatever name, and the walk then moves on to the next
  // <key>.
  for (auto* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
    const char* name = k->GetText();
    auto* v = k->NextSiblingElement();
    // Catches an empty key and a key at the very end. A key followed directly by another key gets
    // past this, but fails the type check below, since "key" is none of the listed types.
    if (!name || !v) return "a key without a value";
    auto known = particleKeys().find(name);
    if (known == particleKeys().end()) return std::string("unknown key ") + name;
    if (known->second != v->Name()) return std::string(name) + " is a <" + v->Name() + ">";
    // A key given twice passes, and the later value replaces the earlier one.
    values[name] = v;
  }
  // Keys that the code below looks up without a further test are all in this list, so it must run
  // before them: values[...] on an absent key would yield a null pointer.
  for (const char* need : {"kind", "maxParticles", "duration", "life", "speed", "angle", "startSize", "endSize",
                           "startColor", "endColor", "blendSrc", "blendDst"})
    if (!values.count(need)) return std::string("no ") + need;
  // Either a picture by name or one embedded in the list will do.
  if (!values.count("texture") && !values.count("textureData")) return "no texture";
  const std::string kind = values["kind"]->GetText();
  if (kind != "gravity" && kind != "radius") return "kind " + kind;
  // The radius keys may appear in a gravity system too, but only a radius system must have them.
  if (kind == "radius")
    for (const char* need : {"startRadius", "endRadius", "rotatePerSecond"})
      if (!values.count(need)) return std::string("radius system without ") + need;
  static const std::set<std::string> blends = {"zero", "one", "src-alpha", "one-minus-src-alpha", "dst-alpha",
                                               "one-minus-dst-alpha"};
  for (const char* b : {"blendSrc", "blendDst"})
    if (!blends.count(values[b]->GetText())) return std::string(b) + " " + values[b]->GetText();
  for (const char* c : {"startColor", "endColor"}) {
    int n = 0;
    for (auto* r = values[c]->FirstChildElement("real"); r; r = r->NextSiblingElement("real")) {
      // An element that is not a number reads as -1, so the range test below catches it along with
      // values that are really negative.
      double v = r->DoubleText(-1);
      if (v < 0 || v > 1) return std::string(c) + " out of 0..1";
      ++n;
    }
    // Four numbers, one for each colour channel with alpha. Only <real> elements count, so a
    // channel written as <integer> makes the colour one short.
    if (n != 4) return std::string(c) + " does not have 4 reals";
  }
  const double duration = values["duration"]->DoubleText();
  const int count = values["maxParticles"]->IntText();
  // Compared without tolerance, so the written text must read back as exactly the manifest's
  // number. Endless systems match here as -1.
  if (duration != e.duration) return "duration " + std::to_string(duration);
  if (count != e.count) return "maxParticles " + std::to_string(count);
  // Bursts are short and small (the phase-complete burst runs about 2 s).
  if (duration > 0 && e.name != "fire.plist" &&
      (duration < 0.3 || duration > (e.name == "PhaseCompleteParticle.plist" ? 2.0 : 1.0) || count < 20 || count > 60))
    return "a burst of " + std::to_string(count) + " in " + std::to_string(duration) + " s";
  return {};
}

std::string checkStrings(const std::string& path) {
  tinyxml2::XMLDocument doc;
  if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) return "not XML";
  auto* dict = doc.FirstChildElement("plist") ? doc.FirstChildElement("plist")->FirstChildElement("dict") : nullptr;
  if (!dict || !dict->FirstChildElement("key")) return "no dict with keys";
  // Goes through all the keys, so one short array anywhere fails the file, not just one under the
  // first key.
  for (auto* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
    auto* array = k->NextSiblingElement();
    if (!array || std::string(array->Name()) != "array") return "a key without an array";
    int n = 0;
    // Counts <string> elements only and does not look at their text, so an empty translation still
    // holds its place in the array.
    for (auto* s = array->FirstChildElement("string"); s; s = s->NextSiblingElement("string")) ++n;
    if (n != 55) return "an array of " + std::to_string(n) + " strings, not one for each of the 55 languages";
  }
  return {};
}

// Tells which entries have a file of their own name to check. A skeleton is listed by its stem,
// without an extension, and a runtime entry is skipped as well.
bool generatedKind(Kind k) { return k != Kind::Skeleton && k != Kind::Runtime; }

TEST(Pack, HoldsEveryEntryInItsForm) {
  const auto& manifest = packtest::gameManifest();
  // A manifest with errors may lack entries, and the loop below would then pass without having
  // checked them; so the test stops first.
  ASSERT_TRUE(manifest.ok()) << manifest.errors.front();
  ASSERT_TRUE(fs::is_directory(BV_PACK_DIR)) << BV_PACK_DIR << " is missing; build the asset_pack target";
  std::vector<std::string> faults;
  int checked = 0;
  for (const Entry& e : manifest.entries) {
    if (!generatedKind(e.kind)) continue;
    const std::string path = packPath(e.name);
    std::string fault;
    if (!fs::is_regular_file(path)) {
      fault = "missing";
    } else if (e.kind == Kind::Picture) {
      int w = 0, h = 0;
      if (!packtest::pngSize(path, w, h))
        fault = "not a PNG";
      else if (w != e.width || h != e.height)
        fault = std::to_string(w) + "x" + std::to_string(h) + ", not " + std::to_string(e.width) + "x" +
                std::to_string(e.height);
    } else if (e.kind == Kind::Voice || e.kind == Kind::Effect || e.kind == Kind::Music) {
      // The encoder rounds up to whole frames and adds its own start-up delay.
      double s = packtest::mp3Seconds(path);
      // A negative result stands for a file that could not be read as MP3. Otherwise the length
      // may be 0.01 s short or 0.1 s long: a 1.2 s clip passes from 1.19 to 1.3 s.
      if (s < 0)
        fault = "not an MP3";
      else if (s < e.length - 0.01 || s > e.length + 0.1)
        fault = std::to_string(s) + " s, not " + std::to_string(e.length) + " s";
    } else if (e.kind == Kind::Particle) {
      fault = checkParticle(e, path);
    } else if (e.kind == Kind::Strings) {
      fault = checkStrings(path);
    } else if (e.kind == Kind::Font) {
      // Byte for byte, so a font that was converted or cut down fails even if it still loads.
      if (packtest::readFile(path) != packtest::readFile(e.source)) fault = "not a copy of " + e.source;
    }
    ++checked;
    if (!fault.empty()) faults.push_back("\"" + e.name + "\": " + fault);
  }
  std::string list;
  for (const auto& f : faults) list += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " of " << checked << " files are wrong:" << list;
}

// The pixel checks of one picture; returns what is wrong.
using Probe = std::string (*)(const Picture&, const Entry&);

// Ink is opaque with red, green and blue all below 90. The alpha test matters because a clear
// pixel often holds zeros and would pass for black.
bool dark(const std::uint8_t* p) { return p[3] == 255 && p[0] < 90 && p[1] < 90 && p[2] < 90; }

std::string irisProbe(const Picture& p, const Entry&) {
  const int cx = p.width / 2, cy = p.height / 2;
  // Samples lie 38 px from the centre, just inside the radius of 40, and the points below lie 42
  // px out. A hole that is off by more than about 2 px is caught on one side or the other, with
  // room for a soft edge between.
  if (p.at(cx, cy)[3] != 0 || p.at(cx + 38, cy)[3] != 0 || p.at(cx, cy - 38)[3] != 0) return "no hole of radius 40";
  // The first std::pair fixes the element type of the list, so the braced points after it need
  // none. The two corners make sure the black reaches the picture's edge.
  for (auto [x, y] : {std::pair{cx + 42, cy}, {cx, cy + 42}, {0, 0}, {p.width - 1, p.height - 1}}) {
    const auto* px = p.at(x, y);
    if (px[3] != 255 || px[0] || px[1] || px[2]) return "not opaque black outside the hole";
  }
  return {};
}

std::string handProbe(const Picture& p, const Entry&) {
  // The fingertip touches the left edge half-way up, 50 px left of the centre.
  if (p.at(1, p.height / 2)[3] != 255) return "no fingertip at the middle of the left edge";
  // At 12 px above and below the tip the edge must be clear again; otherwise a hand cut off by the
  // edge would pass for a fingertip.
  if (p.at(1, p.height / 2 - 12)[3] != 0 || p.at(1, p.height / 2 + 12)[3] != 0) return "more than a fingertip at the left";
  return {};
}

std::string arrowDownProbe(const Picture& p, const Entry&) {
  // The head, the widest part of the glyph, is in the lower half.
  int widestRow = -1, widest = 0;
  // Leaves out the outer 4 px, so ink along the edge cannot pass for the widest row.
  for (int y = 4; y < p.height - 4; ++y) {
    int n = 0;
    for (int x = 4; x < p.width - 4; ++x) n += dark(p.at(x, y));
    // Strictly greater, so the uppermost of equally wide rows is kept. A picture without ink
    // leaves the row at -1 and fails below. In one 60 px tall the row must be 30 or more.
    if (n > widest) widest = n, widestRow = y;
  }
  if (widestRow < p.height / 2) return "the arrow's head is not at the bottom";
  return {};
}

// Works in two passes: the first proves that pixels are either opaque black or fully clear, and
// the second relies on this when it takes alpha alone as the sign of a line.
std::string lineArtProbe(const Picture& p, const Entry&) {
  int black = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const auto* px = p.at(x, y);
      bool line = px[0] == 0 && px[1] == 0 && px[2] == 0 && px[3] == 255;
      if (!line && px[3] != 0) return "a pixel neither black nor clear at " + std::to_string(x) + "," + std::to_string(y);
      // The border is five pixels on each side: in a picture 666 wide, columns 0 to 4 and 661 to
      // 665.
      if (line && (x <= 4 || y <= 4 || x >= p.width - 5 || y >= p.height - 5)) return "drawing in the 5-px border";
      black += line;
    }
  if (black == 0) return "no lines";
  // Lines are at least 5 px thick: along the middle row every black run is.
  int run = 0;
  // Goes one step past the last column, which counts as clear, so that a run still open there is
  // measured too. The width test stands first in the condition below to keep that step from
  // reading a pixel outside the row.
  for (int x = 0; x <= p.width; ++x) {
    bool line = x < p.width && p.at(x, p.height / 2)[3] == 255;
    if (line) ++run;
    else if (run) {
      // Measured along the row, so a slanting line shows wider than it is. A run of 4 fails and
      // one of 5 passes.
      if (run < 5) return "a line " + std::to_string(run) + " px thin";
      run = 0;
    }
  }
  return {};
}

std::string whiteProbe(const Picture& p, const Entry&) {
  // Runs over single bytes, not pixels, so alpha has to be 255 as well.
  for (std::size_t i = 0; i < p.rgba.size(); ++i)
    if (p.rgba[i] != 255) return "not pure white";
  return {};
}

std::string nozzleProbe(const Picture& p, const Entry& e) {
  // The manifest's y counts upwards from the bottom edge and picture rows count downwards, hence
  // the turn: with a height of 100, a y of 20 is row 79. Fractions are dropped.
  const int x = static_cast<int>(e.atX), y = p.height - 1 - static_cast<int>(e.atY);
  if (!dark(p.at(x, y))) return "no nozzle at the jet's place";
  return {};
}

std::string groundProbe(const Picture& p, const Entry&) {
  // Sampled 2 px from the top and 10 px from the bottom, on the middle column, so the height at
  // which the ground begins is left free.
  if (p.at(p.width / 2, 2)[3] != 0) return "the sky is not clear";
  if (p.at(p.width / 2, p.height - 10)[3] != 255) return "the ground is not opaque";
  if (!dark(p.at(p.width / 2, p.height / 2))) return "no cross at the picture's centre";
  return {};
}

std::string plainProbe(const Picture& p, const Entry&) {
  // Outline and centre cross in ink, the corner mark only at the top left, so
  // that a mirror or a flip shows.
  if (!dark(p.at(0, p.height / 2)) || !dark(p.at(p.width - 1, p.height / 2))) return "no outline";
  if (!dark(p.at(p.width / 2, p.height / 2))) return "no centre cross";
  // A mirrored picture has lost its mark at (4, 4) and fails there. The other two points catch a
  // mark that is repeated at the bottom corners.
  if (!dark(p.at(4, 4)) || dark(p.at(p.width - 5, p.height - 5)) || dark(p.at(4, p.height - 5)))
    return "no corner mark at the top left only";
  return {};
}

TEST(Pack, SpecialPicturesHaveTheirShapes) {
  const auto& manifest = packtest::gameManifest();
  ASSERT_TRUE(manifest.ok());
  // Keyed by the manifest's shape names. A shape without a probe here is passed over in the loop,
  // so a new shape goes unchecked until it gets a row.
  const std::map<std::string, Probe> probes = {
      {"iris", irisProbe},   {"hand", handProbe},     {"arrow-down", arrowDownProbe}, {"lineart", lineArtProbe},
      {"white", whiteProbe}, {"nozzle", nozzleProbe}, {"ground", groundProbe},        {"plain", plainProbe}};
  std::map<std::string, int> seen;
  for (const Entry& e : manifest.entries) {
    if (e.kind != Kind::Picture) continue;
    auto probe = probes.find(e.shape);
    if (probe == probes.end()) continue;
    Picture p;
    // The probes index pixels directly, so a picture that cannot be read must end the test before
    // one is called.
    ASSERT_TRUE(packtest::readPng(packPath(e.name), p)) << e.name;
    EXPECT_EQ(probe->second(p, e), "") << e.name;
    ++seen[e.shape];
  }
  // Guards against a probe that never ran, for example after a shape was renamed in the manifest.
  // Asking for a shape not yet seen inserts a count of 0, which fails the comparison.
  for (const auto& [shape, probe] : probes) EXPECT_GT(seen[shape], 0) << "no picture of shape " << shape;
}

TEST(Pack, FamiliesShareTheirColour) {
  auto fill = [](const char* name) {
    Picture p;
    EXPECT_TRUE(packtest::readPng(packPath(name), p)) << name;
    // Three quarters across and down is clear of the centre cross and of the mark at the top left,
    // so it lands on the fill: (525, 375) in a picture of 700x500. An unread picture has width 0
    // and gives no pixel.
    const auto* px = p.width ? p.at(p.width * 3 / 4, p.height * 3 / 4) : nullptr;
    // Copies the four channels, because px points into p, which is gone once the lambda returns.
    return px ? std::vector<int>{px[0], px[1], px[2], px[3]} : std::vector<int>{};
  };
  EXPECT_EQ(fill("Level_1.png"), fill("Level_8.png"));
  EXPECT_EQ(fill("Phase1_umbrella.png"), fill("Phase1_move_umbrella005.png"));
  // Without these two, a pack painted in a single colour would pass the equalities above.
  EXPECT_NE(fill("Level_1.png"), fill("Language_1.png"));
  EXPECT_NE(fill("Phase1_towel01.png"), fill("Phase1_garbage01.png"));
}

}  // namespace
