// The play look of the pack: the same files as the test look, every picture at
// its size and drawn to be told apart, the shapes the game measures kept as
// they are, and the same bytes from a second generation.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "play.h"
#include "process.h"
#include "test_support.h"

namespace fs = std::filesystem;
using packgen::Art;
using packgen::Entry;
using packgen::Kind;
using packtest::Picture;

namespace {

std::string playPath(const std::string& name) { return (fs::path(BV_PLAY_PACK_DIR) / name).string(); }
std::string testPath(const std::string& name) { return (fs::path(BV_PACK_DIR) / name).string(); }

bool generatedKind(Kind k) { return k != Kind::Skeleton && k != Kind::Runtime; }

// Pictures drawn in the play look (the kept shapes are the test look's own).
std::vector<const Entry*> playPictures() {
  std::vector<const Entry*> out;
  for (const Entry& e : packtest::gameManifest().entries)
    if (e.kind == Kind::Picture && !packgen::keepsTestShape(e)) out.push_back(&e);
  return out;
}

const Picture& load(const std::string& name) {
  static std::map<std::string, Picture> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    Picture p;
    packtest::readPng(playPath(name), p);
    it = cache.emplace(name, std::move(p)).first;
  }
  return it->second;
}

TEST(PlayPack, HoldsEveryFileWithPicturesAtTheirSize) {
  ASSERT_TRUE(fs::is_directory(BV_PLAY_PACK_DIR)) << BV_PLAY_PACK_DIR << " is missing; build asset_pack_play";
  std::vector<std::string> faults;
  for (const Entry& e : packtest::gameManifest().entries) {
    if (!generatedKind(e.kind)) continue;
    if (!fs::is_regular_file(playPath(e.name))) {
      faults.push_back(e.name + ": missing");
      continue;
    }
    int w = 0, h = 0;
    if (e.kind == Kind::Picture && (!packtest::pngSize(playPath(e.name), w, h) || w != e.width || h != e.height))
      faults.push_back(e.name + ": " + std::to_string(w) + "x" + std::to_string(h));
    // Sounds, particles, strings and fonts are the test look's.
    if (e.kind != Kind::Picture && packtest::readFile(playPath(e.name)) != packtest::readFile(testPath(e.name)))
      faults.push_back(e.name + ": differs from the test look");
  }
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

TEST(PlayPack, EveryPictureHasARuleAndIsDrawnAnew) {
  for (const Entry* e : playPictures()) {
    if (e->shape.rfind("arrow-", 0) != 0) {
      EXPECT_NE(packgen::playRule(e->name), nullptr) << e->name << " has no rule in tools/packgen/play_table.cpp";
    }
    EXPECT_NE(packtest::readFile(playPath(e->name)), packtest::readFile(testPath(e->name)))
        << e->name << " is the test look's picture";
  }
}

// The shapes the game measures (the iris's hole, pure white, the colouring
// pages the flood fill works on) are the test look's bytes, so the test
// look's probes hold for them.
TEST(PlayPack, KeptShapesAreTheTestLooks) {
  int kept = 0;
  for (const Entry& e : packtest::gameManifest().entries)
    if (e.kind == Kind::Picture && packgen::keepsTestShape(e)) {
      EXPECT_EQ(packtest::readFile(playPath(e.name)), packtest::readFile(testPath(e.name))) << e.name;
      ++kept;
    }
  EXPECT_GE(kept, 12 + 5) << "the twelve colouring pages and the other kept shapes";
}

// The hint hands are drawn anew, but the game aims them by their fingertip:
// the leftmost opaque pixels are at the left edge, half-way up, and the hand
// has a body to the right of them.
TEST(PlayPack, HintHandsPointWithTheirFingertip) {
  int checked = 0;
  for (const Entry* e : playPictures()) {
    if (e->shape != "hand") continue;
    const Picture& p = load(e->name);
    int left = p.width, sum = 0, count = 0, opaque = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (p.at(x, y)[3] > 128) {
          ++opaque;
          if (x < left) left = x, sum = 0, count = 0;
          if (x == left) sum += y, ++count;
        }
    ASSERT_GT(count, 0) << e->name << " is empty";
    EXPECT_LE(left, 2) << e->name << ": the fingertip is off the left edge";
    EXPECT_NEAR(double(sum) / count, p.height / 2.0, 3) << e->name << ": the fingertip is not half-way up";
    EXPECT_GT(opaque, p.width * p.height / 5) << e->name << " is a finger without a hand";
    ++checked;
  }
  EXPECT_GE(checked, 3);
}

TEST(PlayPack, NoPictureIsOneFlatColour) {
  for (const Entry* e : playPictures()) {
    const Picture& p = load(e->name);
    ASSERT_EQ(p.rgba.size(), static_cast<std::size_t>(e->width) * e->height * 4) << e->name;
    bool differs = false;
    for (std::size_t i = 4; i < p.rgba.size() && !differs; i += 4)
      differs = std::equal(p.rgba.begin(), p.rgba.begin() + 4, p.rgba.begin() + static_cast<long>(i)) == false;
    EXPECT_TRUE(differs) << e->name << " is one flat colour";
  }
}

// Pictures that stand for one thing may be alike: on two devices, or one cap
// design as each child wears it ("girl01-cap03.png", "boy02-cap03.png").
bool sameThing(const std::string& a, const std::string& b) {
  auto device = [](std::string s) {
    for (const char* tag : {"I5", "i5_", "iphone", "iphn_", "ipad"})
      if (auto at = s.find(tag); at != std::string::npos) s.erase(at, std::char_traits<char>::length(tag));
    if (auto cap = s.find("-cap"); cap != std::string::npos) s.erase(0, cap);
    return s;
  };
  return device(a) == device(b);
}

TEST(PlayPack, MembersOfAFamilyDiffer) {
  std::map<std::string, std::vector<const Entry*>> families;
  for (const Entry* e : playPictures()) families[e->family].push_back(e);
  int pairs = 0;
  for (const auto& [family, members] : families)
    for (std::size_t i = 0; i < members.size(); ++i)
      for (std::size_t j = i + 1; j < members.size(); ++j) {
        if (sameThing(members[i]->name, members[j]->name)) continue;
        ++pairs;
        EXPECT_TRUE(load(members[i]->name).rgba != load(members[j]->name).rgba)
            << family << ": " << members[i]->name << " and " << members[j]->name << " look the same";
      }
  EXPECT_GT(pairs, 500);
}

// Objects stand on transparency: their corners are clear.
TEST(PlayPack, ObjectsHaveATransparentGround) {
  const std::vector<Art> objects = {Art::Emoji, Art::Towel, Art::Umbrella, Art::Dress, Art::Shoe, Art::Wire,
                                    Art::Cream, Art::Dust,  Art::Stain,    Art::Button, Art::Rail, Art::Shadow,
                                    Art::Headboard, Art::BedFront, Art::AirCon, Art::Lamp, Art::Trolley, Art::Tap, Art::Hand, Art::Table, Art::Door};
  int checked = 0;
  for (const Entry* e : playPictures()) {
    const packgen::Rule* r = packgen::playRule(e->name);
    if (!r || std::find(objects.begin(), objects.end(), r->art) == objects.end()) continue;
    const Picture& p = load(e->name);
    for (auto [x, y] : {std::pair{0, 0}, {e->width - 1, 0}, {0, e->height - 1}, {e->width - 1, e->height - 1}})
      EXPECT_EQ(p.at(x, y)[3], 0) << e->name << " is not clear at (" << x << ", " << y << ")";
    ++checked;
  }
  EXPECT_GT(checked, 300);
}

// See-through where the object has no body: the middle of a frame, the air
// under an umbrella's canopy, between a rail's bars, most of the cream.
TEST(PlayPack, OpenWhereTheObjectHasNoBody) {
  struct Case {
    const char* name;
    double x, y;  // fractions of the picture
  } cases[] = {{"phase3_popup-front.png", 0.5, 0.5},  {"phase_3_window_popup.png", 0.5, 0.5},
               {"Phase1_move_umbrella001.png", 0.3, 0.8}, {"phase_6_trolly_up.png", 0.4, 0.5},
               {"Ph4_girl-cream.png", 0.05, 0.5},   {"Ph8_background02.png", 0.5, 0.5},
               {"Phase1_basket-front.png", 0.5, 0.2}, {"Phase1_panel.png", 0.995, 0.5}};
  for (const Case& c : cases) {
    const Entry* e = packtest::gameManifest().find(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    const Picture& p = load(c.name);
    const int x = static_cast<int>(c.x * (e->width - 1)), y = static_cast<int>(c.y * (e->height - 1));
    EXPECT_LT(p.at(x, y)[3], 128) << c.name << " is not open at (" << x << ", " << y << ")";
  }
}

// The mean colour of the opaque part of a picture (or of a box of it).
std::array<double, 3> meanColour(const Picture& p, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  if (x1 < 0) x1 = p.width;
  if (y1 < 0) y1 = p.height;
  double sum[3] = {0, 0, 0}, n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* px = p.at(x, y);
      if (px[3] < 200) continue;
      for (int c = 0; c < 3; ++c) sum[c] += px[c];
      ++n;
    }
  return {sum[0] / n, sum[1] / n, sum[2] / n};
}

// A wall swatch shows the colour of the wall it gives: of all the walls, its
// own is the nearest in colour.
TEST(PlayPack, SwatchesShowTheirWallsColour) {
  struct Set {
    const char* swatch;
    const char* wall;
    int count;
  } sets[] = {{"Phase3_Pannel_wall0%d.png", "Phase3_bg_bg0%d.png", 8}, {"Phase7_Pannel_wall0%d.png", "Phase7_wall0%d.png", 8}};
  auto name = [](const char* pattern, int k) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, k);
    return std::string(buf);
  };
  for (const Set& s : sets)
    for (int k = 1; k <= s.count; ++k) {
      const std::array<double, 3> swatch = meanColour(load(name(s.swatch, k)));
      int nearest = 0;
      double best = 1e9;
      for (int j = 1; j <= s.count; ++j) {
        const Picture& wall = load(name(s.wall, j));
        const std::array<double, 3> c = meanColour(wall, 0, 0, wall.width, wall.height / 2);
        const double d = std::hypot(c[0] - swatch[0], c[1] - swatch[1], c[2] - swatch[2]);
        if (d < best) best = d, nearest = j;
      }
      EXPECT_EQ(nearest, k) << name(s.swatch, k) << " looks like " << name(s.wall, nearest);
    }
}

// A second generation of the play look gives the pack's bytes.
TEST(PlayPack, SameBytesTwice) {
  const fs::path dir = fs::temp_directory_path() / ("play-pack-test-" + std::to_string(getpid()));
  fs::remove_all(dir);
  std::vector<std::string> args = {BV_PACKGEN, "--look", "play", "--out", dir.string()};
  for (const auto& f : fs::directory_iterator(BV_MANIFEST_DIR))
    if (f.path().extension() == ".txt") args.push_back(f.path().string());
  std::sort(args.begin() + 5, args.end());
  const packgen::RunResult r = packgen::run(args, (dir.string() + ".log"));
  ASSERT_TRUE(r.ok);
  int compared = 0;
  for (const Entry* e : playPictures()) {
    // Compared as a flag, so a difference names the file instead of printing its bytes.
    const bool same = packtest::readFile((dir / e->name).string()) == packtest::readFile(playPath(e->name));
    EXPECT_TRUE(same) << e->name << " differs between generations";
    ++compared;
  }
  EXPECT_GT(compared, 800);
  fs::remove_all(dir);
}

}  // namespace
