// Running the generator: the same manifest gives the same bytes, awkward file
// names reach the disk as written, and a broken manifest stops it with the
// file and line.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "process.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Each test writes small manifests into a scratch directory of its own, runs the generator on them
// as a separate program, and judges the run by its result, its log and the files on disk. The
// helpers share that directory: write() returns full paths that packgen() can take as arguments,
// and log() has something to read only after packgen() has run. TearDown removes everything,
// whether the test passed or not.
class PackgenRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id separates test programs running at the same time, and the test name separates
    // tests within one process.
    dir_ = fs::temp_directory_path() / ("packgen-test-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is handed on.
    std::ofstream((dir_ / name).string()) << text;
    return (dir_ / name).string();
  }
  packgen::RunResult packgen(std::vector<std::string> args) {
    args.insert(args.begin(), BV_PACKGEN);
    return packgen::run(args, (dir_ / "log.txt").string());
  }
  std::string log() { return packtest::readFile((dir_ / "log.txt").string()); }

  fs::path dir_;
};

// Names with blanks, quotes, shell characters and a leading dash.
const char* const kAwkward =
    "\"it's a - test .mp3\"        voice\n"
    "\"-dash & $(true); `x`.mp3\"  effect loop tone=noise\n"
    "\"Tap button.mp3\"            effect tone=click\n"
    "\"tap button.mp3\"            effect tone=pop\n"
    "\"loop.mp3\"                  music length=2\n"
    "\"sq (2) *.png\"              picture size=30x20\n"
    "\"art%d.png\" range=1..2      picture size=60x40 shape=lineart\n"
    "\"burst.plist\"               particle style=burst duration=0.5 count=20\n"
    "\"words.plist\"               strings key=Hi\n"
    "\"Skel\"                      skeleton\n";

TEST_F(PackgenRun, SameManifestSameBytes) {
  const std::string manifest = write("m.txt", kAwkward);
  const fs::path a = dir_ / "a", b = dir_ / "b";
  // Three jobs here against one below: the bytes must not depend on how the work is shared out.
  ASSERT_TRUE(packgen({"--jobs", "3", "--out", a.string(), manifest}).ok) << log();
  ASSERT_TRUE(packgen({"--jobs", "1", "--out", b.string(), "--stamp", (dir_ / "stamp").string(), manifest}).ok)
      << log();
  EXPECT_TRUE(fs::exists(dir_ / "stamp"));

  packgen::Manifest m;
  packgen::loadManifestFile(manifest, m);
  ASSERT_TRUE(m.ok());
  int files = 0;
  for (const auto& e : m.entries) {
    if (e.kind == packgen::Kind::Skeleton) {
      EXPECT_FALSE(fs::exists(a / e.name)) << "skeletons are made elsewhere";
      continue;
    }
    const std::string one = packtest::readFile((a / e.name).string());
    // Two empty reads would compare equal, so emptiness is ruled out before the comparison.
    EXPECT_FALSE(one.empty()) << e.name;
    EXPECT_EQ(one, packtest::readFile((b / e.name).string())) << e.name << " differs between runs";
    ++files;
  }
  // Nothing else is left behind: no work files, no probe.
  int inPack = 0;
  // Every expected file was read above, so an equal count means there are no extras.
  for (const auto& f : fs::directory_iterator(a)) {
    (void)f;
    ++inPack;
  }
  EXPECT_EQ(inPack, files);
  EXPECT_GT(packtest::mp3Seconds((a / "it's a - test .mp3").string()), 1.4);
}

TEST_F(PackgenRun, BrokenManifestStopsWithItsPlace) {
  // The good manifest goes first on the command line, so a generator that worked through them one
  // by one would already have made A.png.
  const std::string good = write("good.txt", "\"A.png\" picture size=4x4\n");
  const std::string bad = write("bad.txt", "\"B.png\" picture size=4x4\n\"C.png\" picture size=4\n");
  packgen::RunResult r = packgen({"--out", (dir_ / "out").string(), good, bad});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(log().find("bad.txt:2: size must be"), std::string::npos) << log();
  EXPECT_FALSE(fs::exists(dir_ / "out" / "A.png")) << "nothing is made from a broken manifest";

  r = packgen({"--out", (dir_ / "out").string(), (dir_ / "absent.txt").string()});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(log().find("absent.txt: cannot read"), std::string::npos) << log();
}

TEST_F(PackgenRun, AFailedFileIsNamedAndNoStampIsWritten) {
  // This manifest parses; the failure comes later, when the font's source cannot be read.
  const std::string manifest =
      write("m.txt", "\"ok.png\" picture size=4x4\n\"Font.ttf\" font source=/nonexistent/font.ttf\n");
  // A stamp from an earlier run is in place, so the test shows that failure removes it, not merely
  // that none is written.
  const std::string stamp = write("stamp", "old");
  packgen::RunResult r = packgen({"--out", (dir_ / "out").string(), "--stamp", stamp, manifest});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(log().find("\"Font.ttf\" (m.txt:2)"), std::string::npos) << log();
  EXPECT_FALSE(fs::exists(stamp)) << "a failed run must be run again";
  EXPECT_TRUE(fs::exists(dir_ / "out" / "ok.png"));
}

}  // namespace
