// The game's manifest: it reads cleanly, and the sizes and lengths the game's
// geometry and timers rely on hold.

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

using packgen::Entry;
using packgen::Kind;

namespace {

// Looks up entries of the game's manifest by exact file name and holds them against tables of
// sizes, lengths, loop flags and counts that the game's code depends on. It reads the manifest's
// declarations, not the pack's files, so it can fail before a picture or sound is opened. The
// lookup gives a null pointer for an unknown name, and the table loops stop on that before they
// read the entry. A changed size or length here usually means that the matching geometry or timer
// has to change too.
const Entry* entry(const char* name) { return packtest::gameManifest().find(name); }

TEST(GameManifest, ReadsWithoutErrors) {
  const auto& m = packtest::gameManifest();
  std::string list;
  // Puts the parser's errors into the failure message, one to a line, so that a broken manifest
  // can be mended from the test output.
  for (const auto& e : m.errors) list += "\n  " + e;
  EXPECT_TRUE(m.ok()) << list;
  // A floor, not an exact count: entries may be added freely, but a manifest that lost a large
  // part of its lines fails even if the rest parses.
  EXPECT_GT(m.entries.size(), 250u);
}

// Bounds are inclusive and in pixels. Equal minimum and maximum demand one exact size, while a
// minimum of 1 leaves only the upper limit to matter. The reason is printed on failure, so it
// should tell what in the game breaks.
struct SizeRule {
  const char* name;
  int minW, maxW, minH, maxH;
  const char* why;
};

TEST(GameManifest, PicturesHaveTheSizesTheGameNeeds) {
  // Umbrella designs, for instance, must be exactly 100 wide but may be 1 to 140 tall, and the
  // sound-off button may be at most 109 tall, which is what "under 110" means. For numbered
  // pictures the table names one or two of the series, not the whole of it.
  const SizeRule rules[] = {
      {"TransitionRoundFade.png", 1024, 1024, 768, 768, "covers the window at scale 1"},
      {"Indication_Hand.png", 100, 100, 100, 100, "fingertip 50 left of the centre"},
      {"Arrow.png", 40, 40, 60, 60, "the bob's reach"},
      {"Round_Indication.png", 80, 80, 80, 80, "drop tolerance of basket and dustbin"},
      {"intersect_img.png", 40, 40, 40, 40, "serving hit box"},
      {"phase3_back_ground_picbg01 (2).png", 666, 666, 460, 460, "centres the line art on the fill area"},
      {"big-pic01.png", 1, 602, 1, 386, "inside the fill area"},
      {"big-pic12.png", 1, 602, 1, 386, "inside the fill area"},
      {"Setting_1.png", 90, 90, 90, 90, "places the overlay's arrows"},
      {"Setting_5.png", 90, 90, 90, 90, "one row with the toggle"},
      {"Setting_sound-off.png", 90, 90, 1, 109, "swaps with Setting_3, under 110 tall"},
      {"Setting_vocal-off.png", 90, 90, 1, 109, "swaps with Setting_4"},
      {"Setting_back.png", 80, 80, 80, 80, "home, previous and next"},
      {"PopUp_Bg.png", 854, 4096, 768, 4096, "the modal cover must cover the window"},
      {"Level_1.png", 650, 750, 450, 550, "arrows at 70 and 953 stay uncovered"},
      {"Level_8.png", 650, 750, 450, 550, "arrows at 70 and 953 stay uncovered"},
      {"Main_bg.png", 1024, 1024, 768, 768, "background"},
      {"Main_iphone-bg.png", 1112, 1112, 768, 768, "phone background at (556, 384)"},
      {"Phase1_bg-part01.png", 1024, 1024, 768, 768, "background"},
      {"Phase1_bg-part02.png", 1024, 1024, 768, 768, "background"},
      {"Phase1_i5_bg-part01.png", 1112, 1112, 768, 768, "phone background"},
      {"Phase1_i5_bg-part02.png", 1112, 1112, 768, 768, "phone background"},
      {"Phase1_panel.png", 612, 612, 174, 174, "the serving pointer's restart point"},
      {"Phase1_done.png", 70, 70, 70, 70, "panel buttons"},
      {"Phase1_right.png", 70, 70, 70, 70, "panel buttons"},
      {"Phase1_left.png", 70, 70, 70, 70, "panel buttons"},
      {"phase2_left.png", 70, 70, 70, 70, "panel buttons"},
      {"Pannel_umbrella01.png", 100, 100, 1, 140, "three designs a page"},
      {"Pannel_umbrella08.png", 100, 100, 1, 140, "three designs a page"},
      {"Phase1_pannel_towel01.png", 125, 126, 1, 140, "three towels a page"},
      {"Phase1_pannel_towel08.png", 125, 126, 1, 140, "three towels a page"},
      {"close.png", 64, 64, 64, 64, "the room's scaled hit boxes: opening area, bin, nozzle, lines"},
      {"tools_close.png", 1, 130, 1, 130, "the basin's close stays above its opening area"},
      {"phase2_panel.png", 800, 800, 200, 200, "the cover and gift windows and their arrows"},
      {"phase2_img_bed01.png", 1, 244, 1, 220, "covers paged at 0, -650, -1070 in the window"},
      {"phase2_img_useing_gift01.png", 1, 137, 1, 200, "four gifts a page in the window"},
      {"phase2_img_tool03.png", 1, 100, 1, 130, "lifted from its rest it stays clear of the bin"},
  };
  for (const auto& r : rules) {
    const Entry* e = entry(r.name);
    // ASSERT rather than EXPECT, because the next line reads through the pointer. A missing name
    // therefore ends the test, and the rules after it are not tried.
    ASSERT_NE(e, nullptr) << r.name;
    EXPECT_TRUE(e->width >= r.minW && e->width <= r.maxW && e->height >= r.minH && e->height <= r.maxH)
        << r.name << " is " << e->width << "x" << e->height << ": " << r.why;
  }
}

TEST(GameManifest, ClipsOutlastTheirCutsAndLoopsAreSeamless) {
  // The length is a lower limit in seconds, and the loop flag must match exactly in both
  // directions.
  struct Rule {
    const char* name;
    double minLength;
    bool loop;
  };
  // Names are spelled as in the pack, including the blank before the extension in "OPEN THE
  // UMBRELLAS .mp3"; a tidied spelling would not be found.
  const Rule rules[] = {
      {"color paint.mp3", 1.0, false},  // cut by timers at 0.5, 0.7 and 1 s
      {"MAIN SCREEN.mp3", 12, true},
      {"LEVEL SCREEN.mp3", 12, true},
      {"PUT THE GARBAGE IN THE DUST BINN.mp3", 1.0, true},
      {"juice drink.mp3", 1.0, true},
      {"Spray.mp3", 0.5, true},
      {"dustbin & bucket come in-out.mp3", 1.0, true},
      {"OPEN THE UMBRELLAS .mp3", 1.0, true},
      {"GIVE KIDS WHAT'S THEY WANT.mp3", 1.0, true},
      {"CLAP.mp3", 1.0, true},
      {"vaccume cleaner.mp3", 0.5, false},  // the room's tool clips are cut 0.5 s after they start
      {"duster cleaner.mp3", 0.5, false},
      {"towel.mp3", 0.5, false},
      {"PLACE A BEAUTIFUL GIFT.mp3", 1.0, true},
  };
  for (const auto& r : rules) {
    const Entry* e = entry(r.name);
    ASSERT_NE(e, nullptr) << r.name;
    // The tiny allowance turns "greater than" into "at least": a clip of exactly 1.0 s meets a
    // minimum of 1.0, since it is compared with 0.999999999.
    EXPECT_GT(e->length, r.minLength - 1e-9) << r.name;
    EXPECT_EQ(e->loop, r.loop) << r.name;
  }
}

TEST(GameManifest, NamesThatDifferOnlySlightlyAreDistinctFiles) {
  // Pairs here differ by case, by a blank before the extension, or by a number. Merging or tidying
  // one of them in the manifest would take away a file the test asks for by its exact spelling.
  for (const char* name : {"Tap button.mp3", "tap button.mp3", "BOY EYE ROTATE.mp3", "BOY EYE ROTATE .mp3",
                           "PARTICLE.mp3", "PARTICLE 1.mp3", "ToolCompleteParticle.plist",
                           "Tool_Completion_Particle.plist", "Phase1_water.png", "phase1_water_ani01.png"})
    EXPECT_NE(entry(name), nullptr) << name;
}

TEST(GameManifest, ListsEveryParticleSystemSkeletonAndFont) {
  int particles = 0, skeletons = 0, strings = 0;
  for (const auto& e : packtest::gameManifest().entries) {
    // A comparison adds 1 when it holds and 0 when not, so the entries are counted by kind in one
    // pass.
    particles += e.kind == Kind::Particle;
    skeletons += e.kind == Kind::Skeleton;
    strings += e.kind == Kind::Strings;
  }
  // Particle systems and text lists are counted together, so this total is one higher than the 19
  // particle lists the engine test expects when there is a single text list.
  EXPECT_EQ(particles + strings, 20);
  EXPECT_EQ(skeletons, 20);
  for (const char* font : {"cars.ttf", "GROBOLD.ttf", "Arial Rounded MT Bold.ttf"}) {
    const Entry* e = entry(font);
    ASSERT_NE(e, nullptr) << font;
    EXPECT_EQ(e->kind, Kind::Font);
  }
  // A duration of -1 marks a system that runs until it is stopped. Giving one of these a positive
  // duration would turn it into a burst.
  for (const char* endless : {"SkyParticle.plist", "GunSparyParticle.plist", "Z_redWireTail.plist", "drag.plist",
                              "bubblePartical3.plist", "mobile_short_circuit_paricale copy.plist"})
    EXPECT_EQ(entry(endless)->duration, -1) << endless;
  EXPECT_DOUBLE_EQ(entry("fire.plist")->duration, 3);
}

}  // namespace
