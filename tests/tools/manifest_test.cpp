// The manifest format: lines, patterns and their ranges, defaults, and the
// errors that keep a broken manifest from making a pack.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manifest.h"

using packgen::Kind;
using packgen::Manifest;

namespace {

// Feeds small manifests, written as strings, to the parser and checks the entries, defaults and
// error messages that come out. The helper runs the line parser and then the family check on the
// same manifest, so a test sees the errors of both steps in one list. The file name "test.txt" is
// passed in only to appear in messages, which the error tests rely on. The tables hold one case to
// a row, so a new rule of the format normally needs a new row and no new code.
Manifest parse(const std::string& text) {
  Manifest m;
  packgen::parseManifest(text, "test.txt", m);
  packgen::checkFamilies(m);
  return m;
}

// Keeps the manifest's order and any duplicates, so a comparison with an expected list also checks
// the order of expansion and that repeated lines were merged.
std::vector<std::string> names(const Manifest& m) {
  std::vector<std::string> out;
  for (const auto& e : m.entries) out.push_back(e.name);
  return out;
}

// Despite the field's name, the text may hold several lines, and an empty expected list stands for
// input that yields no entries without being an error.
struct ExpandCase {
  const char* line;
  std::vector<std::string> expected;
};

TEST(Manifest, PatternsExpandWithPlainDecimals) {
  // Range ends are inclusive, so 1..4 gives four names. The number is put in without padding:
  // "pahse_3_pic0%d.png" with 10 gives "pahse_3_pic010.png", not "pahse_3_pic10.png".
  const ExpandCase cases[] = {
      {R"("Arrow.png" picture size=40x60)", {"Arrow.png"}},
      {R"("Phase1_towel0%d.png" range=1..4 picture size=9x7)",
       {"Phase1_towel01.png", "Phase1_towel02.png", "Phase1_towel03.png", "Phase1_towel04.png"}},
      // Plain decimal: the written 0 stays in front of two-digit numbers.
      {R"("pahse_3_pic0%d.png" range=10..12 picture size=9x9)",
       {"pahse_3_pic010.png", "pahse_3_pic011.png", "pahse_3_pic012.png"}},
      {R"("Language_%d.png" range=0..10 picture size=9x9)",
       {"Language_0.png", "Language_1.png", "Language_2.png", "Language_3.png", "Language_4.png", "Language_5.png",
        "Language_6.png", "Language_7.png", "Language_8.png", "Language_9.png", "Language_10.png"}},
      // Attributes may come before the kind; a range of one is one name.
      {R"("Phase1_char_movable_tool%d.png" range=3..3 size=9x9 picture)", {"Phase1_char_movable_tool3.png"}},
      // Names keep their blanks, parentheses, case and trailing blanks.
      {R"("phase3_back_ground_picbg01 (2).png" picture size=9x9)", {"phase3_back_ground_picbg01 (2).png"}},
      {"\"GOOD 1 .mp3\" voice   # a trailing comment", {"GOOD 1 .mp3"}},
      {"\"Tap button.mp3\" effect\n\"tap button.mp3\" effect", {"Tap button.mp3", "tap button.mp3"}},
      {"# only a comment\n\n   \n", {}},
      // A name given twice with the same attributes counts once.
      {"\"Arrow.png\" picture size=40x60\n\"Arrow.png\" picture size=40x60", {"Arrow.png"}},
  };
  for (const auto& c : cases) {
    Manifest m = parse(c.line);
    // The empty test keeps the message from indexing an error list that has nothing in it.
    EXPECT_TRUE(m.ok()) << c.line << ": " << (m.errors.empty() ? "" : m.errors[0]);
    EXPECT_EQ(names(m), c.expected) << c.line;
  }
}

TEST(Manifest, KnownNamesCoverPatternsAndSkeletonFiles) {
  // One line of each sort that adds names in its own way: a pattern with a range, a skeleton given
  // by its stem, and a picture marked as runtime.
  Manifest m = parse(
      "\"Level_%d.png\" range=1..2 picture size=9x9\n"
      "\"Sitting In The sea\" skeleton\n"
      "\"Image_Save.png\" runtime\n");
  ASSERT_TRUE(m.ok());
  const auto known = m.knownNames();
  // The pattern is known as written as well as in its expanded forms, and a skeleton's stem stands
  // for two files, one .json and one .atlas.
  for (const char* n : {"Level_%d.png", "Level_1.png", "Level_2.png", "Sitting In The sea.json",
                        "Sitting In The sea.atlas", "Image_Save.png"})
    EXPECT_TRUE(known.count(n)) << n;
  // The range stops at 2, so the next number must stay unknown even though it would fit the
  // pattern.
  EXPECT_FALSE(known.count("Level_3.png"));
  // The bare stem is how the manifest names a skeleton, but it is not itself a file name.
  EXPECT_FALSE(known.count("Sitting In The sea"));
}

TEST(Manifest, DefaultsFollowTheKind) {
  // The lines give as few attributes as the parser accepts, so the values checked below come from
  // the kind, except where a line sets one itself.
  Manifest m = parse(
      "\"GOOD 1 .mp3\" voice\n"
      "\"OPEN THE UMBRELLAS .mp3\" voice loop\n"
      "\"tap button.mp3\" effect\n"
      "\"CLAP.mp3\" effect loop tone=clap\n"
      "\"color paint.mp3\" effect length=1.2\n"
      "\"MAIN SCREEN.mp3\" music\n"
      "\"Splash.png\" picture size=1024x768\n"
      "\"SkyParticle.plist\" particle style=sky\n"
      "\"MultiLanguage.plist\" strings\n");
  ASSERT_TRUE(m.ok()) << m.errors[0];
  struct Want {
    const char* name;
    double length;
    bool loop;
  };
  // A looped voice or effect defaults to 1.0 s, against 1.5 s for a plain voice and 0.4 s for a
  // plain effect. Music loops without being told to and lasts 12 s. A written length wins over the
  // default, as the 1.2 s effect shows.
  const Want sounds[] = {{"GOOD 1 .mp3", 1.5, false},   {"OPEN THE UMBRELLAS .mp3", 1.0, true},
                         {"tap button.mp3", 0.4, false}, {"CLAP.mp3", 1.0, true},
                         {"color paint.mp3", 1.2, false}, {"MAIN SCREEN.mp3", 12.0, true}};
  for (const auto& w : sounds) {
    const auto* e = m.find(w.name);
    ASSERT_NE(e, nullptr) << w.name;
    EXPECT_DOUBLE_EQ(e->length, w.length) << w.name;
    EXPECT_EQ(e->loop, w.loop) << w.name;
  }
  EXPECT_EQ(m.find("GOOD 1 .mp3")->words, "GOOD 1");  // the name without ".mp3" and its blank
  EXPECT_EQ(m.find("tap button.mp3")->tone, "beep");
  // A picture with no family gets its own name as one, so it shares a family with no other picture
  // unless a line says so.
  EXPECT_EQ(m.find("Splash.png")->family, "Splash.png");
  EXPECT_EQ(m.find("Splash.png")->shape, "plain");
  // The sky style needs no duration and comes out endless, whereas the fire style without one is
  // an error in the table below.
  EXPECT_DOUBLE_EQ(m.find("SkyParticle.plist")->duration, -1);
  EXPECT_EQ(m.find("MultiLanguage.plist")->key, "Hello");
}

// The message is a fragment, so the wording around it may change without breaking the test.
struct ErrorCase {
  const char* text;
  const char* message;  // part of the error
};

TEST(Manifest, BrokenLinesAreReportedWithTheirPlace) {
  // Many rows differ from a valid line in a single point, so the first error can be tied to it.
  // The two rows with "exactly one %d" cover both sides: a range with no place for the number, and
  // one with two. The last two rows need two lines, because the conflict is between entries.
  const ErrorCase cases[] = {
      {R"(Arrow.png picture size=4x4)", "double quotes"},
      {R"("Arrow.png picture size=4x4)", "unterminated quote"},
      {R"("Arrow.png")", "expected a quoted name and a kind"},
      {R"("Arrow.png" size=4x4)", "no kind"},
      {R"("Arrow.png" pictur size=4x4)", "unknown kind"},
      {R"("Arrow.png" picture)", "needs size"},
      {R"("Arrow.png" picture size=0x5)", "size must be"},
      {R"("Arrow.png" picture size=40)", "size must be"},
      {R"("Arrow.jpg" picture size=4x4)", "ends with \".png\""},
      {R"("Arrow.png" voice)", "ends with \".mp3\""},
      {R"("dir/Arrow.png" picture size=4x4)", "without directories"},
      {R"("Level_%d.png" picture size=4x4)", "needs a range"},
      {R"("Level_1.png" range=1..8 picture size=4x4)", "exactly one %d"},
      {R"("L%d_%d.png" range=1..8 picture size=4x4)", "exactly one %d"},
      {R"("Level_%s.png" range=1..8 picture size=4x4)", "only %d"},
      {R"("Level_%d.png" range=8..1 picture size=4x4)", "range must be"},
      {R"("Level_%d.png" range=1-8 picture size=4x4)", "range must be"},
      {R"("Arrow.png" picture size=4x4 shape=star)", "unknown shape"},
      {R"("Arrow.png" picture size=4x4 shape=nozzle)", "needs at="},
      {R"("Arrow.png" picture size=4x4 colour=#ffffff)", "for particles"},
      {R"("Arrow.png" picture size=4x4 length=2)", "for sounds"},
      {R"("Arrow.png" picture size=4x4 sparkle)", "unknown flag"},
      {R"("Arrow.png" picture size=4x4 speed=3)", "unknown attribute"},
      {R"("CLAP.mp3" effect length=0)", "length must be"},
      {R"("CLAP.mp3" effect tone=bang)", "unknown tone"},
      {R"("CLAP.mp3" voice tone=clap)", "tone is for effects"},
      {R"("CLAP.mp3" effect size=4x4)", "for pictures"},
      {R"("fire.plist" particle)", "needs style"},
      {R"("fire.plist" particle style=fire)", "needs a duration"},
      {R"("fire.plist" particle style=fire duration=-1)", "needs a duration"},
      {R"("drag.plist" particle style=sky duration=2)", "endless"},
      {R"("drag.plist" particle style=sky colour=red)", "colour must be"},
      {R"("cars.ttf" font)", "needs source"},
      {R"("Boy_02.json" skeleton)", "by its stem"},
      {"\"Arrow.png\" picture size=40x60\n\"Arrow.png\" picture size=40x61", "other attributes at test.txt:1"},
      {"\"A.png\" picture size=4x4 family=f\n\"B.png\" picture size=4x5 family=f", "family f is 4x4"},
  };
  for (const auto& c : cases) {
    Manifest m = parse(c.text);
    // The checks below read errors[0], so the test must stop here if a broken line was accepted.
    ASSERT_FALSE(m.ok()) << c.text;
    EXPECT_NE(m.errors[0].find(c.message), std::string::npos) << c.text << " gave: " << m.errors[0];
    // Searching backwards from position 0 can match only at the very start, so this means "begins
    // with".
    EXPECT_EQ(m.errors[0].rfind("test.txt:", 0), 0u) << m.errors[0];
  }
}

TEST(Manifest, ErrorsNameTheLineAndKeepTheRest) {
  Manifest m = parse("\"A.png\" picture size=4x4\n# note\n\"B.png\" picture\n\"C.png\" picture size=4x4\n");
  ASSERT_EQ(m.errors.size(), 1u);
  EXPECT_EQ(m.errors[0].rfind("test.txt:3: ", 0), 0u) << m.errors[0];
  EXPECT_EQ(names(m), (std::vector<std::string>{"A.png", "C.png"}));
}

TEST(Manifest, MissingFileIsAnError) {
  Manifest m;
  // A file that cannot be opened is reported through the same error list as a bad line, with its
  // path, so callers have one place to look.
  packgen::loadManifestFile("/nonexistent/manifest.txt", m);
  ASSERT_EQ(m.errors.size(), 1u);
  EXPECT_NE(m.errors[0].find("/nonexistent/manifest.txt"), std::string::npos);
}

}  // namespace
