// Clips the game loops join without a click: across the join the sound moves
// no further than it does from one sample to the next inside the clip.

#include <gtest/gtest.h>
#include <mpg123.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// The clip's samples as the game's decoder gives them (gapless, mono 16 bit).
std::vector<short> decode(const std::string& path) {
  static const bool ready = mpg123_init() == MPG123_OK;
  std::vector<short> out;
  int err = 0;
  mpg123_handle* h = ready ? mpg123_new(nullptr, &err) : nullptr;
  if (!h) return out;
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_FORCE_MONO, 0);
  mpg123_format_none(h);
  for (long rate : {44100L, 48000L, 22050L, 32000L}) mpg123_format(h, rate, MPG123_MONO, MPG123_ENC_SIGNED_16);
  if (mpg123_open(h, path.c_str()) == MPG123_OK) {
    unsigned char buf[8192];
    for (;;) {
      std::size_t done = 0;
      int r = mpg123_read(h, buf, sizeof buf, &done);
      const short* s = reinterpret_cast<const short*>(buf);
      out.insert(out.end(), s, s + done / 2);
      if (r != MPG123_OK && r != MPG123_NEW_FORMAT) break;
    }
    mpg123_close(h);
  }
  mpg123_delete(h);
  return out;
}

TEST(LoopSeam, LoopedClipsJoinWithoutAClick) {
  std::vector<std::string> faults;
  int loops = 0;
  for (const auto& e : packtest::gameManifest().entries) {
    if (!e.loop) continue;
    ++loops;
    const std::vector<short> s = decode((fs::path(BV_PACK_DIR) / e.name).string());
    if (s.size() < 100) {
      faults.push_back(e.name + ": does not decode");
      continue;
    }
    int step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    const int join = std::abs(s.front() - s.back());
    // The encoder smears the clip's very start a little, hence the margin.
    if (join > 1.5 * step + 64)
      faults.push_back(e.name + ": jumps by " + std::to_string(join) + " at the join; inside it by at most " +
                       std::to_string(step));
  }
  EXPECT_GT(loops, 0);
  std::string list;
  for (const auto& f : faults) list += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << list;
}

}  // namespace
