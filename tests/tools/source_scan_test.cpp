// Every asset name the game's code spells out must be in the manifest (or be a
// skeleton or run-time file listed there): the game only logs a missing file.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "asset_scan.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Keeps the scan's order and any repeats but drops the line numbers, so a case compares the whole
// list and an extra name fails it just as a lost one does.
std::vector<std::string> scanned(const std::string& src) {
  std::vector<std::string> out;
  for (const auto& f : assetscan::scanSource(src)) out.push_back(f.name);
  return out;
}

// The names of one source text that the manifest does not know.
std::vector<std::string> unknown(const std::string& src, const std::set<std::string>& known) {
  std::vector<std::string> out;
  for (const auto& f : assetscan::scanSource(src))
    if (!known.count(f.name)) out.push_back(f.name);
  return out;
}

// One source text and the names its scan must give, in order; an empty list means that nothing in
// the text may count as a name.
struct ScanCase {
  const char* source;
  std::vector<std::string> names;
};

TEST(SourceScan, FindsAssetLiterals) {
  const ScanCase cases[] = {
      {R"(auto s = Sprite::create("Arrow.png");)", {"Arrow.png"}},
      {R"(play("GOOD 1 .mp3"); play("THAT'S NICE .mp3");)", {"GOOD 1 .mp3", "THAT'S NICE .mp3"}},
      {R"(load("Boy_02.json", "Boy_02.atlas"); font("cars.ttf"); p("fire.plist");)",
       {"Boy_02.json", "Boy_02.atlas", "cars.ttf", "fire.plist"}},
      {R"(snprintf(buf, n, "Level_%d.png", k);)", {"Level_%d.png"}},
      // Any case of the extension, so a wrong-case name is still caught.
      {R"(x("Splash.PNG");)", {"Splash.PNG"}},
      // Adjacent literals are one string, also across lines and comments.
      {"f(\"Phase1_\" \"bg-part01.png\");\ng(\"Main_\"\n  /* a */ \"bg.png\");", {"Phase1_bg-part01.png", "Main_bg.png"}},
      {R"t(f(R"(Main_title.png)"); g(R"x(a)"b.png)x");)t", {"Main_title.png", "a)\"b.png"}},
      {R"(f("say \"hi\".mp3");)", {"say \"hi\".mp3"}},
      // Not names: comments, other strings, bare extensions, character literals.
      {"// play(\"Old.mp3\");\n/* \"Gone.png\" */ f(\"hello\");", {}},
      {R"(std::string clip = name + ".mp3"; f(".png");)", {}},
      {R"(char q = '"'; f("Arrow.png"); char r = '\''; int n = 1'000; g("x.mp3");)", {"Arrow.png", "x.mp3"}},
  };
  // The cases have no titles, so a failure prints the source text itself.
  for (const auto& c : cases) EXPECT_EQ(scanned(c.source), c.names) << c.source;
}

TEST(SourceScan, ReportsLines) {
  auto found = assetscan::scanSource("a\nb(\"Arrow.png\");\n/*\n\n*/ c(\"x.mp3\");\n");
  // Stops the test here on a wrong count, since the checks below index both entries.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].line, 2);
  EXPECT_EQ(found[1].line, 5);
}

TEST(SourceScan, CatchesNamesTheManifestLacks) {
  const auto& manifest = packtest::gameManifest();
  ASSERT_TRUE(manifest.ok());
  const auto known = manifest.knownNames();
  // Holds known names beside unknown ones: the two spellings "Tap button.mp3" and "tap button.mp3"
  // are both expected to be known, the all-capitals one is not, and a pattern such as
  // "Phase1_tree0%d.png" is looked up as written, with its %d.
  const std::string fixture = R"(
    auto bg = Sprite::create("Phase1_bg-part02.png");
    auto tree = StringUtils::format("Phase1_tree0%d.png", k);
    audio->play("Tap button.mp3");
    audio->play("tap button.mp3");
    audio->play("TAP BUTTON.mp3");
    audio->play("GOOD JOB.mp3");
    skeleton("Sitting In The sea.json", "Sitting In The sea.atlas");
    auto missing = Sprite::create("Phase1_bg-part03.png");
    save("Image_Save.png");
  )";
  EXPECT_EQ(unknown(fixture, known),
            (std::vector<std::string>{"TAP BUTTON.mp3", "GOOD JOB.mp3", "Phase1_bg-part03.png"}));
}

TEST(SourceScan, GameSourcesNameOnlyKnownAssets) {
  const auto& manifest = packtest::gameManifest();
  // The message is evaluated only when the check fails, so front() is not reached for a good
  // manifest.
  ASSERT_TRUE(manifest.ok()) << manifest.errors.front();
  const auto known = manifest.knownNames();
  std::vector<std::string> missing;
  int files = 0;
  for (const char* dir : {"app", "toolkit", "screens", "bridge", "levels"}) {
    const fs::path root = fs::path(BV_SOURCE_DIR) / dir;
    // A missing directory is passed over, because recursive_directory_iterator would throw on it.
    if (!fs::exists(root)) continue;
    for (const auto& f : fs::recursive_directory_iterator(root)) {
      const auto ext = f.path().extension();
      // Extensions are compared with their case, and a directory whose name ends in one of them is
      // not read.
      if (!f.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc")) continue;
      ++files;
      // Misses are gathered as path:line: "name", with the path relative to the source root, so
      // that one run reports them all instead of stopping at the first.
      for (const auto& found : assetscan::scanSource(packtest::readFile(f.path().string())))
        if (!known.count(found.name))
          missing.push_back(fs::relative(f.path(), BV_SOURCE_DIR).string() + ":" + std::to_string(found.line) +
                            ": \"" + found.name + "\"");
    }
  }
  std::string list;
  for (const auto& m : missing) list += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << "asset names missing from assets/manifest/:" << list;
  // Puts the number of scanned files into the test report.
  RecordProperty("scanned_files", files);
}

}  // namespace
