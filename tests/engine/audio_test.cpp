/*
 * Checks the audio engine by what it reports: the fixture puts it on its recorder back end and
 * gathers the trace lines it writes, which the tests parse as JSON. Time passes only when a test
 * steps the Director, so clip ends fall on exact frames, 60 to the second. A typical test plays or
 * stops something, steps some frames, then compares the records with the engine's own answers.
 * Engine, Director, trace and file search are shared by the whole process, so the fixture resets
 * them around each test. The last test swaps the recorder for the mixer and back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "audio/audio_engine.h"
#include "core/director.h"
#include "core/log.h"
#include "core/scene.h"
#include "core/trace.h"
#include "store/files.h"

using nlohmann::json;
using tide::AudioEngine;
using tide::Director;

namespace {

// The closing slash lets a clip name be appended directly, as the clipLength calls do.
const std::string kClips = std::string(BV_SOURCE_DIR) + "/tests/engine/data/audio/";

// Clips: "tone half.mp3" 0.5 s, "tone one.mp3" 1.0 s, "THAT'S NICE .mp3" 0.25 s,
// "broken.mp3" is text.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::reset();
    tide::setLogToStderr(false);
    tide::resetFailures();
    audio().useRecorder();
    tide::Files::get().setSearchPaths({kClips});
    // The sink captures this fixture, so it has to be removed in TearDown before the fixture is
    // destroyed.
    sink_ = tide::Trace::get().addSink([this](const std::string& l) { lines_.push_back(l); });
    Director::get().runWithScene(tide::Scene::create());
    Director::get().stepFrame();
    // Drops whatever starting the scene traced, so that lines_[0] is the first record a test
    // itself causes.
    lines_.clear();
  }
  void TearDown() override {
    // Removed first, so nothing traced by the resets below reaches lines_.
    tide::Trace::get().removeSink(sink_);
    audio().reset();
    tide::Files::get().reset();
    Director::reset();
    tide::setLogToStderr(true);
  }
  static AudioEngine& audio() { return AudioEngine::get(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) Director::get().stepFrame();
  }
  // Parsed records of one kind ("sound", "music", "log").
  std::vector<json> records(const std::string& ev) const {
    std::vector<json> out;
    for (auto& l : lines_) {
      json j = json::parse(l);
      // Indexing a mutable json object with a missing key adds a null, so a record without "ev" is
      // passed over rather than throwing.
      if (j["ev"] == ev) out.push_back(j);
    }
    return out;
  }
  std::vector<std::string> ops(const std::string& ev) const {
    std::vector<std::string> out;
    for (auto& r : records(ev)) out.push_back(r["op"]);
    return out;
  }
  // The frame of the end record of `id`, or -1.
  long long endFrame(int id) const {
    // The first match is enough, since ids are not reused.
    for (auto& r : records("sound"))
      if (r["op"] == "end" && r["id"] == id) return r["f"];
    return -1;
  }

  std::vector<std::string> lines_;
  int sink_ = 0;
};

TEST_F(AudioTest, PlayRecordHasTheFixedFieldsFirstAndIdsAreUniqueAndNonZero) {
  int a = audio().playEffect("tone half.mp3");
  int b = audio().playEffect("tone one.mp3", true, 1.5f, -0.5f, 0.8f);
  int c = audio().playEffect("tone half.mp3");
  ASSERT_NE(a, 0);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  ASSERT_EQ(lines_.size(), 3u);
  EXPECT_NE(lines_[0].find("\"ev\":\"sound\",\"op\":\"play\",\"file\":\"tone half.mp3\","
                           "\"loop\":false,\"id\":" + std::to_string(a)),
            std::string::npos)
      << lines_[0];
  json r = json::parse(lines_[1]);
  EXPECT_EQ(r["loop"], true);
  EXPECT_EQ(r["pitch"], 1.5);
  EXPECT_EQ(r["pan"], -0.5);
  EXPECT_FLOAT_EQ(float(r["gain"]), 0.8f);
  // Ids are never reused, also after a reset.
  audio().reset();
  EXPECT_GT(audio().playEffect("tone half.mp3"), c);
}

// A name must match in letter case and in every blank, including the one before the dot in "THAT'S
// NICE .mp3". A refused clip gives id 0, one more failure, one log line with the name in quotes,
// and no sound record.
TEST_F(AudioTest, NamesAreExactAndMissingOrBrokenClipsGiveZeroAndALogLine) {
  struct Case {
    const char* name;
    bool plays;
  } cases[] = {
      {"tone half.mp3", true},      {"THAT'S NICE .mp3", true}, {"THAT'S NICE.mp3", false},
      {"Tone half.mp3", false},     {"tone half.mp3 ", false},  {"broken.mp3", false},
      {"", false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    lines_.clear();
    int before = tide::failureCount();
    int id = audio().playEffect(c.name);
    EXPECT_EQ(id != 0, c.plays);
    EXPECT_EQ(audio().isEffectPlaying(id), c.plays);
    if (c.plays) continue;
    EXPECT_EQ(tide::failureCount(), before + 1);
    auto logs = records("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(std::string(logs[0]["text"]).find("\"" + std::string(c.name) + "\""),
              std::string::npos);
    EXPECT_TRUE(records("sound").empty());
  }
}

TEST_F(AudioTest, StopIsHarmlessOnZeroUnknownAndFinishedIds) {
  int done = audio().playEffect("THAT'S NICE .mp3");
  // 0.25 s is 15 frames, so 30 leave a margin.
  frames(30);  // 0.25 s clip has ended
  ASSERT_FALSE(audio().isEffectPlaying(done));
  // Looped so that it cannot end before the table reaches it.
  int live = audio().playEffect("tone one.mp3", true);
  struct Case {
    int id;
    bool hit;
  } cases[] = {{0, false}, {999999, false}, {done, false}, {live, true}, {live, false}};
  for (auto& c : cases) {
    lines_.clear();
    audio().stopEffect(c.id);
    auto r = records("sound");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["op"], "stop");
    EXPECT_EQ(r[0]["id"], c.id);
    EXPECT_EQ(r[0]["hit"], c.hit) << c.id;
  }
  EXPECT_TRUE(audio().playingEffects().empty());
}

TEST_F(AudioTest, CopiesOverlapAndStopAllStopsEveryOne) {
  int a = audio().playEffect("tone one.mp3");
  frames(10);
  int b = audio().playEffect("tone one.mp3");
  int l = audio().playEffect("tone half.mp3", true);
  // The ids come back in the order the clips were started.
  EXPECT_EQ(audio().playingEffects(), (std::vector<int>{a, b, l}));
  audio().stopEffect(a);
  EXPECT_EQ(audio().playingEffects(), (std::vector<int>{b, l}));
  audio().stopAllEffects();
  EXPECT_TRUE(audio().playingEffects().empty());
  EXPECT_EQ(ops("sound").back(), "stopAll");
  // Two seconds, twice the length of the longer clip, so an end record for b would have shown up
  // by now.
  frames(120);
  EXPECT_EQ(endFrame(b), -1);  // stopped clips never end by themselves
}

TEST_F(AudioTest, ClipsEndAfterTheirDecodedLengthOnTheDirectorsClock) {
  EXPECT_NEAR(audio().clipLength(kClips + "tone half.mp3"), 0.5, 1e-4);
  EXPECT_NEAR(audio().clipLength(kClips + "tone one.mp3"), 1.0, 1e-4);
  // A file that cannot be decoded has a negative length, which sets it apart from a very short
  // clip.
  EXPECT_LT(audio().clipLength(kClips + "broken.mp3"), 0);

  long long f0 = (long long)Director::get().frame();
  int half = audio().playEffect("tone half.mp3");
  int loop = audio().playEffect("tone half.mp3", true);
  int paused = 0;
  frames(10);
  // A clip paused for 20 frames ends 20 frames late.
  audio().pauseAllEffects();
  paused = audio().playEffect("tone half.mp3");  // started while paused: plays
  frames(20);
  audio().resumeAllEffects();
  frames(60);
  // Half a second is 30 frames. The first clip ran 10 frames, stood still for 20 and ran its last
  // 20, ending at f0 + 50. The one started during the pause began at f0 + 10 and was not held, so
  // it ended at f0 + 40.
  EXPECT_EQ(endFrame(half), f0 + 30 + 20);
  EXPECT_EQ(endFrame(paused), f0 + 10 + 30);
  EXPECT_EQ(endFrame(loop), -1);
  EXPECT_EQ(audio().playingEffects(), std::vector<int>{loop});

  // While the director is paused the clock stands still, and so does the clip.
  Director::get().pause();
  int frozen = audio().playEffect("tone half.mp3");
  // More than the clip's 30 frames, so it would have ended had the clock run.
  frames(40);
  EXPECT_TRUE(audio().isEffectPlaying(frozen));
  Director::get().resume();
  frames(30);
  EXPECT_FALSE(audio().isEffectPlaying(frozen));
}

// Both sounds loop, so if either is gone after the change of scene it was stopped and did not just
// run out.
TEST_F(AudioTest, ReplacingTheSceneStopsNothing) {
  int id = audio().playEffect("tone one.mp3", true);
  audio().playBackgroundMusic("tone half.mp3", true);
  Director::get().replaceScene(tide::Scene::create());
  frames(3);
  EXPECT_TRUE(audio().isEffectPlaying(id));
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  // The pump survives a director reset: the next play installs it again.
  audio().reset();
  Director::reset();
  Director::get().runWithScene(tide::Scene::create());
  int again = audio().playEffect("THAT'S NICE .mp3");
  // The clip lasts 15 frames. It can end only if the engine is being driven by the new Director.
  frames(20);
  EXPECT_FALSE(audio().isEffectPlaying(again));
}

TEST_F(AudioTest, EffectsVolumeIsClampedAndMutedEffectsStillPlay) {
  struct Case {
    float set, got;
  } cases[] = {{0.5f, 0.5f}, {-1, 0}, {2, 1}, {0, 0}};
  for (auto& c : cases) {
    lines_.clear();
    audio().setEffectsVolume(c.set);
    EXPECT_EQ(audio().getEffectsVolume(), c.got);
    auto r = records("sound");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["op"], "volume");
    EXPECT_EQ(float(r[0]["value"]), c.got);
  }
  // The last table row left the volume at 0, so this clip is silent. It must still get an id and
  // end on time, here within 31 frames for a clip of 30.
  int id = audio().playEffect("tone half.mp3");
  EXPECT_NE(id, 0);
  frames(31);
  EXPECT_NE(endFrame(id), -1);
}

TEST_F(AudioTest, MusicReplacesTheTrackKeepsItsVolumeAndEndsWhenNotLooping) {
  audio().setBackgroundMusicVolume(0.25f);
  audio().playBackgroundMusic("tone one.mp3", true);
  audio().playBackgroundMusic("tone half.mp3", false);
  EXPECT_EQ(audio().currentMusic(), "tone half.mp3");
  EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.25f);
  // Starting a second track records a stop for the first one before the new play, which puts the
  // new play at index 3 here and in lines_.
  EXPECT_EQ(ops("music"), (std::vector<std::string>{"volume", "play", "stop", "play"}));
  auto plays = records("music");
  EXPECT_EQ(plays[3]["file"], "tone half.mp3");
  EXPECT_EQ(plays[3]["loop"], false);
  EXPECT_NE(lines_[3].find("\"ev\":\"music\",\"op\":\"play\",\"file\":\"tone half.mp3\","
                           "\"loop\":false"),
            std::string::npos);

  // Volume 0 silences without pausing; pause does not let the track run out.
  audio().setBackgroundMusicVolume(0);
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  frames(10);
  audio().pauseBackgroundMusic();
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  frames(60);
  audio().resumeBackgroundMusic();
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  // The track has 30 frames: 10 ran before the pause, the 60 paused ones do not count, and 19 more
  // leave it one short. The next frame ends it.
  frames(19);
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  frames(1);
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  EXPECT_EQ(audio().currentMusic(), "");
  EXPECT_EQ(ops("music").back(), "end");

  // A missing track logs its name and leaves no music playing.
  audio().playBackgroundMusic("tone one.mp3", true);
  int before = tide::failureCount();
  audio().playBackgroundMusic("MAIN SCREEN.mp3", true);
  EXPECT_EQ(tide::failureCount(), before + 1);
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  EXPECT_NE(std::string(records("log").back()["text"]).find("MAIN SCREEN.mp3"),
            std::string::npos);
  audio().stopBackgroundMusic();
  EXPECT_EQ(ops("music").back(), "stop");
}

// The mixer on SDL's dummy device: the same ids, stops and failures.
TEST_F(AudioTest, MixerBackEndPlaysStopsAndRefusesBadClips) {
  if (!audio().openDevice()) GTEST_SKIP() << "no audio device";
  EXPECT_STREQ(audio().backendName(), "mixer");
  EXPECT_TRUE(audio().openDevice());  // a second open keeps the device
  // Looped, as is the next one, so that the lists of playing ids below do not depend on how fast
  // the device runs.
  int a = audio().playEffect("tone one.mp3", true, 1, 0.5f, 1);
  int b = audio().playEffect("tone one.mp3", true);
  EXPECT_NE(a, 0);
  EXPECT_GT(b, a);
  EXPECT_EQ(audio().playEffect("broken.mp3"), 0);
  EXPECT_EQ(audio().playEffect("missing.mp3"), 0);
  audio().setEffectsVolume(0.5f);
  audio().pauseAllEffects();
  audio().resumeAllEffects();
  frames(2);
  EXPECT_EQ(audio().playingEffects(), (std::vector<int>{a, b}));
  audio().stopEffect(a);
  EXPECT_EQ(audio().playingEffects(), std::vector<int>{b});
  audio().playBackgroundMusic("tone one.mp3", true);
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  audio().stopBackgroundMusic();
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  // More effects than the first channel allotment.
  for (int i = 0; i < 40; ++i) EXPECT_NE(audio().playEffect("tone half.mp3", true), 0);
  // The 40 new loops and b, since a was stopped above.
  EXPECT_EQ(audio().playingEffects().size(), 41u);
  // Closing the device puts the engine back on the recorder.
  audio().closeDevice();
  EXPECT_STREQ(audio().backendName(), "recorder");
}

}  // namespace
