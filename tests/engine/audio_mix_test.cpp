// The mix the device plays: a voice over the music and effects keeps under
// full scale. The mixer's output is taken from SDL's disk audio driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "audio/audio_engine.h"
#include "audio/limiter.h"
#include "core/director.h"
#include "core/log.h"
#include "store/files.h"

using tide::AudioEngine;

namespace {

// The table pins exact results for 0, 0.5 and -0.8, which must come through unchanged, and ranges
// for louder input, where even 40 or minus infinity must stay within 0.98 of zero. NAN must come
// out as 0: a NAN result would fail both comparisons, since each is false for it.
TEST(SoftLimit, PassesQuietSamplesAndBendsLoudOnesUnderFullScale) {
  struct Case {
    float in;
    float lo, hi;  // the output lies within
  };
  const Case cases[] = {
      {0.f, 0.f, 0.f},          {0.5f, 0.5f, 0.5f},       {-0.8f, -0.8f, -0.8f},
      {0.85f, 0.845f, 0.85f},   {1.f, 0.9f, 0.98f},       {-1.5f, -0.98f, -0.95f},
      {40.f, 0.97f, 0.98f},     {-INFINITY, -0.98f, -0.97f}, {NAN, 0.f, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const float out = tide::softLimit(c.in);
    EXPECT_GE(out, c.lo);
    EXPECT_LE(out, c.hi);
  }
  float last = 0;
  // The comparison allows equal neighbours, so a curve that flattens near its ceiling passes while
  // one that dips at any step fails.
  for (float x = 0; x < 4; x += 0.01f) {  // louder in, louder out
    EXPECT_GE(tide::softLimit(x), last) << x;
    last = tide::softLimit(x);
  }
}

// The pack's clips of one kind in the game's manifests.
std::vector<std::string> clipsOfKind(const std::string& kind) {
  std::vector<std::string> out;
  // Takes lines that start with a quoted .mp3 name, then blanks, then the kind as a whole word.
  // With kind "voice", a line `"a.mp3" voice x` yields a.mp3. The kind is pasted in as regex text,
  // so special characters in it would act as a pattern.
  const std::regex line("^\"([^\"]+\\.mp3)\"\\s+" + kind + "\\b.*");
  const std::string dir = std::string(BV_SOURCE_DIR) + "/assets/manifest";
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(f.path());
    std::smatch m;
    for (std::string s; std::getline(in, s);)
      if (std::regex_match(s, m, line)) out.push_back(m[1]);
  }
  // Directory order is unspecified; sorting gives the same list on every run. Names listed twice
  // stay twice.
  std::sort(out.begin(), out.end());
  return out;
}

// The loudest sample of a clip, decoded as the device plays it.
float peakOf(const std::string& name) {
  // Mix_LoadWAV converts to the open device's format, so the device must be open and use float
  // samples before this is called; the cast below relies on that. A clip that fails to load counts
  // as silent.
  Mix_Chunk* c = Mix_LoadWAV((std::string(BV_PACK_DIR) + "/" + name).c_str());
  if (!c) return 0;
  const float* s = reinterpret_cast<const float*>(c->abuf);
  float peak = 0;
  // alen is in bytes, hence the division to get the number of samples over all channels.
  for (std::size_t i = 0; i < c->alen / sizeof(float); ++i) peak = std::max(peak, std::fabs(s[i]));
  Mix_FreeChunk(c);
  return peak;
}

// Rank 0 is the loudest, 1 the next. Equal peaks are ordered by name, last name first, and a rank
// past the end gives an empty string.
std::string loudestOf(const std::vector<std::string>& clips, std::size_t rank = 0) {
  std::vector<std::pair<float, std::string>> byPeak;
  for (const std::string& c : clips) byPeak.emplace_back(peakOf(c), c);
  std::sort(byPeak.rbegin(), byPeak.rend());
  return rank < byPeak.size() ? byPeak[rank].second : std::string();
}

class AudioMix : public ::testing::Test {
 protected:
  void SetUp() override {
    tide::setLogToStderr(false);
    file_ = (std::filesystem::temp_directory_path() /
             ("bv-mix-" + std::to_string(::getpid()) + ".raw")).string();
    // Read when the device opens; put back for the tests after this one.
    if (const char* d = std::getenv("SDL_AUDIODRIVER")) driver_ = d;
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    tide::Files::get().setSearchPaths({BV_PACK_DIR});
  }
  void TearDown() override {
    // Repeats the test's own reset and close because a skip or a failed ASSERT leaves the test
    // early. The device closes before its output file is removed.
    AudioEngine::get().reset();
    AudioEngine::get().closeDevice();
    tide::Files::get().reset();
    std::remove(file_.c_str());
    if (driver_.empty()) ::unsetenv("SDL_AUDIODRIVER");
    else ::setenv("SDL_AUDIODRIVER", driver_.c_str(), 1);
    ::unsetenv("SDL_DISKAUDIOFILE");
  }
  std::string file_, driver_;
};

TEST_F(AudioMix, TheLoudestVoiceOverTheMusicAndTwoEffectsIsNeverAtFullScale) {
  AudioEngine& audio = AudioEngine::get();
  if (!audio.openDevice()) GTEST_SKIP() << "no disk audio device";
  ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
  int rate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
  // Both peakOf and the reading of the raw file below treat the data as floats, so another format
  // would make every peak meaningless.
  ASSERT_EQ(format, AUDIO_F32SYS);

  const std::string voice = loudestOf(clipsOfKind("voice"));
  const std::vector<std::string> effects = clipsOfKind("effect");
  const std::string music = "MAIN SCREEN.mp3";
  ASSERT_FALSE(voice.empty());
  // Played together they add up past full scale: the case is a real one.
  ASSERT_GT(peakOf(voice) + peakOf(music), 1.f) << voice;

  // The music loops so that it lasts under the whole voice.
  audio.playBackgroundMusic(music, true);
  const int v = audio.playEffect(voice);
  ASSERT_NE(v, 0);
  EXPECT_NE(audio.playEffect(loudestOf(effects, 0)), 0);
  EXPECT_NE(audio.playEffect(loudestOf(effects, 1)), 0);
  // Waits in real time, at most 1000 steps of 10 ms, about 10 seconds, so a voice that never ends
  // fails the check below instead of hanging the run.
  for (int i = 0; i < 1000 && audio.isEffectPlaying(v); ++i) {
    SDL_Delay(10);
    audio.update();
  }
  EXPECT_FALSE(audio.isEffectPlaying(v)) << "the voice did not end";
  audio.reset();
  audio.closeDevice();

  // Read only after the device has closed, when the driver has finished writing the file.
  std::ifstream in(file_, std::ios::binary);
  std::vector<float> mix;
  for (float s; in.read(reinterpret_cast<char*>(&s), sizeof s);) mix.push_back(s);
  ASSERT_GT(mix.size(), std::size_t(rate));  // more than half a second, in stereo
  long fullScale = 0;
  float peak = 0;
  for (float s : mix) {
    peak = std::max(peak, std::fabs(s));
    fullScale += std::fabs(s) >= 1.f;
  }
  EXPECT_EQ(fullScale, 0) << "of " << mix.size() << " samples; peak " << peak;
  // Guards against an empty success: if the peak stayed under the knee, the limiter had nothing to
  // bend and the check above would prove little.
  EXPECT_GT(peak, tide::kLimiterKnee) << "the mix never came near full scale";
}

}  // namespace
