/*
 * Takes particle systems from file to screen and checks what comes out at each stage. A test
 * writes a property list into a folder of its own, or fills a config in memory, makes a system
 * from it, hangs it in the running scene and steps the director, 1/60 s a frame. Results are read
 * from the config, the live particles, the draws caught by a recording context and the trace lines
 * collected by the fixture's sink. Director, search paths, trace and failure count are global, so
 * the fixture has to reset them between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/director.h"
#include "core/log.h"
#include "core/scene.h"
#include "core/trace.h"
#include "engine/recording_context.h"
#include "gfx/image.h"
#include "gfx/particles.h"
#include "gfx/texture.h"
#include "store/files.h"
#include "store/plist.h"

using tide::Director;
using tide::ParticleConfig;
using tide::ParticleSystem;
using tide::Vec2;
using PT = tide::ParticleConfig::PositionType;

namespace {

// Packs three bytes into 24 bits and cuts them into four 6-bit indexes. Missing bytes count as
// zero bits and their characters become '='. The single byte 0xFF gives 0xFF0000, so the indexes
// 63 and 48, and the text "/w==".
std::string base64(const std::vector<uint8_t>& in) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < in.size(); i += 3) {
    uint32_t n = uint32_t(in[i]) << 16;
    if (i + 1 < in.size()) n |= uint32_t(in[i + 1]) << 8;
    if (i + 2 < in.size()) n |= in[i + 2];
    out += abc[(n >> 18) & 63];
    out += abc[(n >> 12) & 63];
    out += i + 1 < in.size() ? abc[(n >> 6) & 63] : '=';
    out += i + 2 < in.size() ? abc[n & 63] : '=';
  }
  return out;
}

// A 3 x 2 PNG.
std::vector<uint8_t> tinyPng() {
  // Six pixels of four channels, each 200. Width and height differ, so a reader that swaps them is
  // caught.
  std::vector<uint8_t> rgba(3 * 2 * 4, 200);
  return tide::encodePNG(rgba.data(), 3, 2, true);
}

// Adds only the outer wrapper. The body brings its own root element, which lets a test pass an
// array where a dictionary is expected.
std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body +
         "\n</plist>\n";
}

class ParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::reset();
    // Many of these tests provoke failures, and their messages would flood the output. The log
    // lines still reach the sink below, and TearDown turns stderr on again.
    tide::setLogToStderr(false);
    tide::resetFailures();
    // The seed and the test's name go into the path, so that tests running side by side do not
    // write into each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("particles_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    // The folder is the only search path, so a bare name such as "all.plist" can only be found
    // there.
    tide::Files::get().setSearchPaths({dir_.string()});
    // The lambda holds this fixture, so it has to be removed before the fixture dies. Each trace
    // line is kept as raw text, in the order it arrives.
    sink_ = tide::Trace::get().addSink([this](const std::string& l) { lines_.push_back(l); });
    scene_ = tide::Scene::create();
    Director::get().runWithScene(scene_);
    // After this frame the scene is running, so a system added by a test enters at once and emits
    // in the next frame.
    Director::get().stepFrame();
  }
  void TearDown() override {
    // Goes first, so that nothing traced by the reset below is written to the fixture.
    tide::Trace::get().removeSink(sink_);
    Director::reset();
    tide::Files::get().reset();
    std::filesystem::remove_all(dir_);
    tide::setLogToStderr(true);
  }
  // Replaces the whole file if it exists. The stream is a temporary that closes at the end of the
  // statement, so the text is complete before the next line of a test reads it.
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) Director::get().stepFrame();
  }
  // A still burst: every particle appears in the first frame and lives `life`.
  static ParticleConfig burst(int count, float duration, float life) {
    // At 10000 a second one frame has room for 166 particles, so a count up to that is reached in
    // the first frame. Fields not set here keep their defaults; tests that need speed or another
    // position type set them afterwards.
    ParticleConfig c;
    c.maxParticles = count;
    c.rate = 10000;
    c.duration = duration;
    c.life = life;
    c.startSize = c.endSize = 4;
    return c;
  }
  // The position is set before the system enters the scene, so that the first particles already
  // start at the given point. The scene then owns the system.
  ParticleSystem* add(const ParticleConfig& c, Vec2 at = {100, 100}) {
    ParticleSystem* p = ParticleSystem::createWithConfig(c, "test.plist");
    p->setPosition(at);
    scene_->addChild(p);
    return p;
  }
  // Picks the particle events out of the trace, oldest first. Each collected line is parsed, so
  // one that is not JSON throws and fails the test.
  std::vector<nlohmann::json> records() const {
    std::vector<nlohmann::json> out;
    for (auto& l : lines_) {
      auto j = nlohmann::json::parse(l);
      if (j["ev"] == "particles") out.push_back(j);
    }
    return out;
  }

  std::filesystem::path dir_;
  // Not retained here: the director keeps it alive while it is the running scene.
  tide::Scene* scene_ = nullptr;
  std::vector<std::string> lines_;
  int sink_ = 0;
};

TEST_F(ParticlesTest, ReadsTheWholeKeySet) {
  write("all.plist", plist(R"(<dict>
    <key>textureData</key><data>)" + base64(tinyPng()) + R"(</data>
    <key>kind</key><string>radius</string>
    <key>maxParticles</key><integer>40</integer>
    <key>duration</key><real>-1</real>
    <key>life</key><real>2</real><key>lifeVar</key><real>0.5</real>
    <key>angle</key><real>90</real><key>angleVar</key><real>10</real>
    <key>speed</key><real>50</real><key>speedVar</key><real>5</real>
    <key>gravityX</key><real>1</real><key>gravityY</key><real>-2</real>
    <key>radialAccel</key><real>3</real><key>radialAccelVar</key><real>4</real>
    <key>tangentialAccel</key><real>5</real><key>tangentialAccelVar</key><real>6</real>
    <key>startSize</key><real>30</real><key>startSizeVar</key><real>2</real>
    <key>endSize</key><real>10</real><key>endSizeVar</key><real>1</real>
    <key>startColor</key><array><real>1</real><real>0.5</real><real>0</real><real>1</real></array>
    <key>startColorVar</key><array><real>0</real><real>0</real><real>0.1</real><real>0</real></array>
    <key>endColor</key><array><real>0</real><real>0</real><real>1</real><real>0</real></array>
    <key>endColorVar</key><array><real>0</real><real>0</real><real>0</real><real>0.2</real></array>
    <key>startSpin</key><real>0</real><key>startSpinVar</key><real>7</real>
    <key>endSpin</key><real>180</real><key>endSpinVar</key><real>8</real>
    <key>sourceVarX</key><real>12</real><key>sourceVarY</key><real>13</real>
    <key>blendSrc</key><string>one</string><key>blendDst</key><string>one-minus-src-alpha</string>
    <key>positionType</key><string>grouped</string>
    <key>startRadius</key><real>100</real><key>startRadiusVar</key><real>1</real>
    <key>endRadius</key><real>0</real><key>endRadiusVar</key><real>2</real>
    <key>rotatePerSecond</key><real>45</real><key>rotatePerSecondVar</key><real>3</real>
  </dict>)"));
  ParticleSystem* p = ParticleSystem::create("all.plist");
  ASSERT_NE(p, nullptr);
  const ParticleConfig& c = p->getConfig();
  EXPECT_EQ(c.kind, ParticleConfig::Kind::Radius);
  EXPECT_EQ(c.maxParticles, 40);
  // 40 / 2 = 20 a second; lifeVar takes no part in it.
  EXPECT_EQ(c.rate, 20);  // absent: maxParticles / life
  EXPECT_EQ(c.duration, -1);
  EXPECT_EQ(c.lifeVar, 0.5f);
  EXPECT_EQ(c.angleVar, 10);
  EXPECT_EQ(c.gravity, Vec2(1, -2));
  EXPECT_EQ(c.tangentialAccelVar, 6);
  EXPECT_EQ(c.endSizeVar, 1);
  EXPECT_EQ(c.startColor.g, 0.5f);
  // Exact comparison works because the value ends up as a float, rounded just as the literal 0.1f
  // is.
  EXPECT_EQ(c.startColorVar.b, 0.1f);
  EXPECT_EQ(c.endColor.b, 1);
  EXPECT_EQ(c.endColorVar.a, 0.2f);
  EXPECT_EQ(c.endSpin, 180);
  EXPECT_EQ(c.sourceVar, Vec2(12, 13));
  EXPECT_EQ(c.blend.src, tide::BlendFactor::One);
  EXPECT_EQ(c.blend.dst, tide::BlendFactor::OneMinusSrcAlpha);
  EXPECT_EQ(c.positionType, PT::Grouped);
  EXPECT_EQ(c.startRadius, 100);
  EXPECT_EQ(c.endRadiusVar, 2);
  EXPECT_EQ(c.rotatePerSecondVar, 3);
  EXPECT_EQ(c.textureData, tinyPng());
  ASSERT_NE(p->getTexture(), nullptr);
  EXPECT_EQ(p->getTexture()->getPixelsWide(), 3);
  EXPECT_EQ(p->getTexture()->getPixelsHigh(), 2);
  // A new system counts as active before it has a parent or has seen a frame.
  EXPECT_TRUE(p->isActive());
  EXPECT_EQ(tide::failureCount(), 0);
  auto r = records();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]["op"], "create");
  EXPECT_EQ(r[0]["file"], "all.plist");
}

TEST_F(ParticlesTest, BrokenOrMissingFilesLogTheirNameAndGiveAnEmptySystem) {
  // One row for each way a file can fail: absent, unparsable, the wrong root, an unknown word, a
  // colour of two numbers instead of four, text in place of a number.
  struct Case {
    const char* name;
    std::string text;  // empty: no file
  } cases[] = {
      {"missing.plist", ""},
      {"not xml.plist", "this is not a property list"},
      {"array root.plist", plist("<array><integer>1</integer></array>")},
      {"bad kind.plist", plist("<dict><key>kind</key><string>laser</string></dict>")},
      {"bad type.plist", plist("<dict><key>positionType</key><string>sideways</string></dict>")},
      {"bad colour.plist",
       plist("<dict><key>startColor</key><array><real>1</real><real>1</real></array></dict>")},
      {"bad blend.plist", plist("<dict><key>blendSrc</key><string>two</string></dict>")},
      {"bad number.plist", plist("<dict><key>life</key><string>long</string></dict>")},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.text.empty()) write(c.name, c.text);
    // The count runs on through the rows, so each row is measured against its own start. A bad
    // file has to add exactly one failure, however early or late reading breaks off.
    int before = tide::failureCount();
    lines_.clear();
    ParticleSystem* p = ParticleSystem::create(c.name);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(tide::failureCount(), before + 1);
    bool named = false;
    for (auto& l : lines_)
      if (l.find("\"log\"") != std::string::npos && l.find(c.name) != std::string::npos)
        named = true;
    EXPECT_TRUE(named);
    // The empty system must also be harmless in a live scene: it takes frames and drawing like any
    // other, yet yields no particles and no draws.
    scene_->addChild(p);
    frames(5);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParticleCount(), 0u);
    tide::testing::RecordingContext ctx;
    Director::get().drawScene(ctx);
    EXPECT_TRUE(ctx.draws.empty());
    // The draw check looks at the whole scene, so each row has to take its system out again.
    p->removeFromParent();
  }
}

// A picture that cannot be had is logged; the system still runs, with flat squares.
TEST_F(ParticlesTest, AMissingOrBrokenPictureLeavesAWorkingSystem) {
  // The first body names a picture that is not in the folder, the second embeds bytes that do not
  // decode to one. Both cost one failure but keep the rest of the config.
  const char* bodies[] = {
      "<key>texture</key><string>no such picture.png</string>",
      "<key>textureData</key><data>UE5HIQ==</data>",
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    write("pic.plist", plist(std::string("<dict><key>maxParticles</key><integer>2</integer>"
                                         "<key>rate</key><real>100</real>"
                                         "<key>duration</key><real>-1</real>"
                                         "<key>life</key><real>1</real>") +
                             body + "</dict>"));
    int before = tide::failureCount();
    ParticleSystem* p = ParticleSystem::create("pic.plist");
    EXPECT_EQ(tide::failureCount(), before + 1);
    EXPECT_EQ(p->getTexture(), nullptr);
    scene_->addChild(p);
    frames(1);
    // 100 / 60 = 1.67 particles are due after one frame, and only whole ones are emitted. The
    // maximum of 2 plays no part yet.
    EXPECT_EQ(p->getParticleCount(), 1u);
    p->removeFromParent();
  }
}

// Systems made again from an unchanged file take what the first one read (the
// key set and the decoded picture); a changed or removed file is read anew.
TEST_F(ParticlesTest, SystemsOfOneFileFollowItsCurrentContent) {
  auto body = [](int count, const std::string& picture) {
    return plist("<dict><key>maxParticles</key><integer>" + std::to_string(count) +
                 "</integer><key>life</key><real>1</real>" + picture + "</dict>");
  };
  const std::string dot = "<key>textureData</key><data>" + base64(tinyPng()) + "</data>";
  write("same.plist", body(7, dot));
  std::vector<ParticleSystem*> made;
  for (int i = 0; i < 3; ++i) made.push_back(ParticleSystem::create("same.plist"));
  for (ParticleSystem* p : made) {
    EXPECT_EQ(p->getConfig().maxParticles, 7);
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 3);
    EXPECT_EQ(p->getTexture()->getPixelsHigh(), 2);
  }
  EXPECT_NE(made[0]->getTexture(), made[1]->getTexture());  // each system owns its picture

  // The new text lacks the picture and so differs in length. That shows the change even if both
  // versions are written within one tick of the clock.
  write("same.plist", body(9, ""));  // changed: read again
  ParticleSystem* changed = ParticleSystem::create("same.plist");
  EXPECT_EQ(changed->getConfig().maxParticles, 9);
  EXPECT_EQ(changed->getTexture(), nullptr);

  const int before = tide::failureCount();
  std::filesystem::remove(dir_ / "same.plist");  // gone: the failure as ever
  ParticleSystem* gone = ParticleSystem::create("same.plist");
  EXPECT_EQ(tide::failureCount(), before + 1);
  // What was kept from the earlier reads must not be served once the file is gone; the result is
  // the empty system of any missing file.
  EXPECT_EQ(gone->getConfig().maxParticles, 0);

  write("same.plist", body(3, "<key>textureData</key><data>UE5HIQ==</data>"));
  for (int i = 0; i < 2; ++i) {  // a broken picture is reported every time
    const int was = tide::failureCount();
    ParticleSystem* p = ParticleSystem::create("same.plist");
    EXPECT_EQ(tide::failureCount(), was + 1);
    // The file itself parses, so its keys still apply, and only the texture is missing.
    EXPECT_EQ(p->getConfig().maxParticles, 3);
    EXPECT_EQ(p->getTexture(), nullptr);
  }
}

// A system made again looks at its file's size and modification time and reads
// the bytes only when they differ; a file written just now is read every time,
// since a same-size replacement within one tick of the clock keeps its stamp.
TEST_F(ParticlesTest, ASystemMadeAgainRereadsItsFileOnlyWhenItChanged) {
  using namespace std::chrono_literals;
  const auto now = std::filesystem::file_time_type::clock::now();
  // An hour is old enough for an equal size and stamp to count as proof that the file is
  // unchanged.
  const auto old = now - 1h;
  auto body = [](int count) {
    return plist("<dict><key>maxParticles</key><integer>" + std::to_string(count) +
                 "</integer><key>life</key><real>1</real></dict>");
  };
  // Each row creates a system from a first version with count 10, swaps the file for a second
  // version, creates again and counts the reads. Counts 10 and 20 give files of equal size, 100
  // one that is a byte longer.
  struct Case {
    const char* name;
    std::filesystem::file_time_type first;  // the first version's stamp
    int count;                              // the second version's; 0: the file is removed
    std::filesystem::file_time_type second;
    std::size_t reads;  // what the second creation reads
  } cases[] = {
      {"unchanged.plist", old, 10, old, 0},
      {"longer.plist", old, 100, old, 1},    // the size differs, the stamp does not
      {"newer.plist", old, 20, old + 1s, 1},  // the same size, a newer stamp
      {"touched.plist", old, 10, old + 1s, 1},
      {"just written.plist", now, 20, now, 1},  // same size, same stamp: too young to trust
      {"removed.plist", old, 0, old, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.name, body(10));
    // Has to follow the write, which would otherwise set the stamp to the present.
    std::filesystem::last_write_time(dir_ / c.name, c.first);
    // The read counter is shared by all systems and never reset here, so only differences from
    // this value mean anything.
    const std::size_t before = ParticleSystem::fileReads();
    EXPECT_EQ(ParticleSystem::create(c.name)->getConfig().maxParticles, 10);
    EXPECT_EQ(ParticleSystem::fileReads(), before + 1);

    if (c.count) {
      write(c.name, body(c.count));
      std::filesystem::last_write_time(dir_ / c.name, c.second);
    } else {
      std::filesystem::remove(dir_ / c.name);
    }
    const int failures = tide::failureCount();
    lines_.clear();
    ParticleSystem* again = ParticleSystem::create(c.name);
    // One read for the first creation plus those of the second. The touched file costs a read
    // although its bytes are the same, since only size and stamp are compared; the removed one
    // costs none, as there is nothing to read.
    EXPECT_EQ(ParticleSystem::fileReads(), before + 1 + c.reads);
    EXPECT_EQ(again->getConfig().maxParticles, c.count);
    EXPECT_EQ(tide::failureCount(), failures + (c.count ? 0 : 1));
    // A trace line is JSON, so the quotes around the file name appear in it with backslashes, and
    // the search text has to contain those as well.
    const bool logged = std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) {
      return l.find("\"log\"") != std::string::npos &&
             l.find(std::string("cannot load \\\"") + c.name + "\\\"") != std::string::npos;
    });
    EXPECT_EQ(logged, c.count == 0);
  }
}

TEST_F(ParticlesTest, AFinishedBurstIsInactiveButStaysInTheTree) {
  ParticleSystem* p = add(burst(10, 0.1f, 0.5f));
  EXPECT_TRUE(p->isActive());
  frames(1);
  EXPECT_EQ(p->getParticleCount(), 10u);
  frames(6);  // 0.117 s: emission over, particles alive
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->isActive());
  frames(23);  // emitted in frame 1, advanced 29 times: 29/60 s < 0.5 s
  EXPECT_EQ(p->getParticleCount(), 10u);
  // The 30th advance brings the age to 30 / 60 = 0.5 s, and reaching the life is enough to die.
  frames(1);
  EXPECT_EQ(p->getParticleCount(), 0u);
  EXPECT_FALSE(p->isActive());
  frames(120);
  EXPECT_EQ(p->getParent(), scene_);

  // Endless: keeps emitting, capped at its maximum.
  ParticleConfig e = burst(30, -1, 1);
  // One particle a frame in place of the burst, hence 10 after 10 frames. With a life of 1 s about
  // 60 would be alive in the long run, so the 30 seen below is the cap at work.
  e.rate = 60;
  ParticleSystem* q = add(e);
  frames(10);
  EXPECT_EQ(q->getParticleCount(), 10u);
  frames(600);
  EXPECT_TRUE(q->isEmitting());
  EXPECT_EQ(q->getParticleCount(), 30u);
}

TEST_F(ParticlesTest, OnlyARunningUnpausedSystemAdvances) {
  ParticleSystem* p = ParticleSystem::createWithConfig(burst(5, 1, 1));
  // Without a parent the system would be freed at the end of the first frame, and the checks below
  // would use a dead object.
  tide::RefGuard keep(p);
  frames(3);
  EXPECT_EQ(p->getParticleCount(), 0u);
  scene_->addChild(p);
  // Now the system is in the tree, so the pause alone must hold it back.
  Director::get().pause();
  frames(3);
  EXPECT_EQ(p->getParticleCount(), 0u);
  Director::get().resume();
  frames(1);
  EXPECT_EQ(p->getParticleCount(), 5u);
}

TEST_F(ParticlesTest, StopEndsEmissionAndLiveParticlesFinish) {
  ParticleConfig c = burst(100, -1, 0.5f);
  c.rate = 60;
  ParticleSystem* p = add(c);
  frames(10);
  p->stopSystem();
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->isActive());
  frames(1);
  EXPECT_EQ(p->getParticleCount(), 10u);  // none added, none died yet
  // The youngest particle came in frame 10 and has now been advanced 31 times: 31 / 60 = 0.517 s,
  // past its life of 0.5 s.
  frames(30);
  EXPECT_EQ(p->getParticleCount(), 0u);
  EXPECT_FALSE(p->isActive());
  EXPECT_EQ(records().back()["op"], "stop");
}

TEST_F(ParticlesTest, RestartKillsLiveParticlesAndEmitsAgainAtTheCurrentPosition) {
  ParticleConfig c = burst(3, 0.1f, 10);
  ParticleSystem* p = add(c, {100000, 100000});  // parked
  // 20 frames are 0.33 s, well past the emission time of 0.1 s, while a life of 10 s keeps the
  // three particles around for the restart to kill.
  frames(20);
  EXPECT_FALSE(p->isEmitting());
  EXPECT_EQ(p->getParticleCount(), 3u);
  p->setPosition(300, 200);
  // The old particles go at once and the new ones come with the next frame, so the count is 0 in
  // between. The position is set first because the trace record reports the place of the restart.
  p->resetSystem();
  EXPECT_EQ(p->getParticleCount(), 0u);
  EXPECT_TRUE(p->isEmitting());
  EXPECT_EQ(p->getElapsed(), 0);
  frames(1);
  ASSERT_EQ(p->getParticleCount(), 3u);
  for (Vec2 q : p->particlePositions()) EXPECT_EQ(q, Vec2(300, 200));
  // Seven frames since the restart make 0.117 s, just over the duration of 0.1 s.
  frames(6);
  EXPECT_FALSE(p->isEmitting());  // the duration counts from the restart
  auto r = records().back();
  EXPECT_EQ(r["op"], "restart");
  EXPECT_EQ(r["x"], 300);
  EXPECT_EQ(r["y"], 200);
}

// A still particle emitted at (100, 100); then the emitter moves to (300, 100).
TEST_F(ParticlesTest, FreeParticlesStayWhereEmittedRelativeOnesFollowTheEmitter) {
  struct Case {
    PT type;
    Vec2 after;
  } cases[] = {{PT::Free, {100, 100}}, {PT::Relative, {300, 100}}, {PT::Grouped, {300, 100}}};
  for (auto& c : cases) {
    SCOPED_TRACE(int(c.type));
    // The emission time is shorter than one frame and the maximum is 1, so a single particle
    // exists and nothing new appears after the move. Its life of 10 s outlasts the test.
    ParticleConfig cfg = burst(1, 0.01f, 10);
    cfg.positionType = c.type;
    ParticleSystem* p = add(cfg);
    frames(1);
    p->setPosition(300, 100);
    frames(1);
    ASSERT_EQ(p->particlePositions().size(), 1u);
    Vec2 q = p->particlePositions()[0];
    EXPECT_NEAR(q.x, c.after.x, 1e-3);
    EXPECT_NEAR(q.y, c.after.y, 1e-3);
    // Drawn where it is: the quad's centre in the scene.
    tide::testing::RecordingContext ctx;
    Director::get().drawScene(ctx);
    ASSERT_EQ(ctx.draws.size(), 1u);
    auto& v = ctx.draws[0].vertices;
    // A particle is drawn as two triangles of three vertices. For a free one of size 4 at (100,
    // 100), the lower edge runs from x 98 to 102, whose mean is the centre.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NEAR((v[0].pos.x + v[1].pos.x) / 2, c.after.x, 1e-3);  // v0 v1: lower edge
    EXPECT_NEAR((v[1].pos.y + v[2].pos.y) / 2, c.after.y, 1e-3);  // v1 v2: right edge
    // Leaves the scene empty, so that the next row again finds exactly one draw.
    p->removeFromParent();
  }
}

TEST_F(ParticlesTest, TheNodeTransformTurnsScalesAndHidesTheEmission) {
  // Emitted along +x at 60 units/s, for 1 s.
  ParticleConfig c = burst(1, 0.01f, 10);
  c.speed = 60;
  c.positionType = PT::Relative;
  tide::Node* holder = tide::Node::create();  // a parent such as a carried sprite
  holder->setPosition(50, 0);
  scene_->addChild(holder);
  ParticleSystem* p = ParticleSystem::createWithConfig(c);
  p->setPosition(100, 100);
  p->setRotation(90);  // clockwise: +x turns to -y
  p->setScale(2);
  holder->addChild(p);
  // Emitted in the first frame and advanced in the other 60, the particle has flown for 1 s, so 60
  // units in the system's own space.
  frames(61);
  ASSERT_EQ(p->getParticleCount(), 1u);
  // Positions include the system's own transform but not the holder's: scale 2 makes 60 into 120,
  // the turn points it to -y, and x stays at 100 instead of 150.
  Vec2 q = p->particlePositions()[0];
  EXPECT_NEAR(q.x, 100, 1e-2);
  EXPECT_NEAR(q.y, 100 - 120, 1e-2);

  tide::testing::RecordingContext ctx;
  Director::get().drawScene(ctx);
  ASSERT_EQ(ctx.draws.size(), 1u);
  // The lower-left corner (-2, -2) of the size-4 quad, scaled 2 and turned 90°
  // clockwise about the emitter, in the holder.
  Vec2 corner = ctx.draws[0].vertices[0].pos;
  // The corner is (58, -2) in the system, (116, -4) when scaled and (-4, -116) when turned. Adding
  // (100, 100) and the holder's (50, 0) gives (146, -16).
  EXPECT_NEAR(corner.x, 50 + 100 - 4, 1e-2);
  EXPECT_NEAR(corner.y, 100 - 116, 1e-2);
  EXPECT_EQ(ctx.draws[0].blend, tide::kBlendAlpha);

  // Scale 0 hides the system while it goes on living.
  p->setScale(0);
  tide::testing::RecordingContext hidden;
  Director::get().drawScene(hidden);
  EXPECT_TRUE(hidden.draws.empty());
  EXPECT_EQ(p->getParticleCount(), 1u);
}

TEST_F(ParticlesTest, RadiusEmittersCircleTheirOrigin) {
  ParticleConfig c = burst(1, 0.01f, 10);
  c.kind = ParticleConfig::Kind::Radius;
  // Equal radii keep the distance constant, so only the angle changes.
  c.startRadius = c.endRadius = 50;
  c.rotatePerSecond = 90;
  c.positionType = PT::Relative;
  ParticleSystem* p = add(c, {0, 0});
  frames(1);  // emitted at angle 0
  EXPECT_EQ(p->particlePositions()[0], Vec2(50, 0));
  frames(60);
  Vec2 q = p->particlePositions()[0];
  EXPECT_NEAR(std::hypot(q.x, q.y), 50, 1e-3);
  // 60 advances at 90 degrees a second make a quarter turn. It goes counter-clockwise, from +x to
  // +y, unlike a node's rotation.
  EXPECT_NEAR(std::atan2(q.y, q.x) * 180 / M_PI, 90, 1e-2);
}

TEST_F(ParticlesTest, ColourAndSizeRunFromStartToEndOverTheLife) {
  ParticleConfig c = burst(1, 0.01f, 1);
  c.startColor = {1, 0, 0, 1};
  c.endColor = {0, 0, 1, 0};
  c.startSize = 10;
  c.endSize = 30;
  ParticleSystem* p = add(c);
  p->setOpacity(128);
  frames(31);  // emitted in frame 1, then half its life
  tide::testing::RecordingContext ctx;
  Director::get().drawScene(ctx);
  ASSERT_EQ(ctx.draws.size(), 1u);
  auto& v = ctx.draws[0].vertices;
  // Half way through its life the size is 10 + (30 - 10) * 0.5 = 20.
  EXPECT_NEAR(v[1].pos.x - v[0].pos.x, 20, 0.5);
  EXPECT_NEAR(v[0].color.r, 128, 5);
  EXPECT_NEAR(v[0].color.b, 128, 5);
  // The alpha of 0.5 at half life is multiplied by the node's opacity: 0.5 * 128 = 64. Red and
  // blue stay near 128, so opacity touches alpha only.
  EXPECT_NEAR(v[0].color.a, 64, 3);
}

}  // namespace

// Each number of a file is kept within its cap: a value past it (an infinity
// too) is clamped, NaN reads as 0, and a log line names the file and the key.
TEST_F(ParticlesTest, NumbersPastTheirCapsAreClampedAndLogged) {
  struct Case {
    const char* key;
    const char* value;  // the <real> text
    // A pointer to member lets one loop check whichever field the row's key fills.
    float ParticleConfig::*field;
    float expected;
  } cases[] = {
      {"rate", "1e30", &ParticleConfig::rate, 10000},
      {"rate", "nan", &ParticleConfig::rate, 0},
      {"life", "inf", &ParticleConfig::life, 1e6f},
      {"life", "-3", &ParticleConfig::life, 0},
      {"lifeVar", "-infinity", &ParticleConfig::lifeVar, -1e6f},
      {"duration", "1e300", &ParticleConfig::duration, 1e6f},
      {"duration", "-7", &ParticleConfig::duration, -1},
      {"startSize", "3e9", &ParticleConfig::startSize, 1e4f},
      {"endSize", "nan", &ParticleConfig::endSize, 0},
      {"endSizeVar", "-5e4", &ParticleConfig::endSizeVar, -1e4f},
      {"speed", "1e39", &ParticleConfig::speed, 1e5f},
      {"radialAccel", "-1e20", &ParticleConfig::radialAccel, -1e5f},
      {"angle", "1e12", &ParticleConfig::angle, 36000},
      {"startRadius", "inf", &ParticleConfig::startRadius, 1e4f},
      {"rotatePerSecond", "-inf", &ParticleConfig::rotatePerSecond, -36000},
  };
  // Lower limits differ by field: life stops at 0 but duration at -1, which means endless, and a
  // variation may go as far below zero as above.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value);
    // The tested key comes after a plain life of 1. In the rows that test life the key appears
    // twice, and the later entry has to win, or -3 would not end up as 0.
    write("capped.plist", plist(std::string("<dict><key>maxParticles</key><integer>5</integer>") +
                                "<key>life</key><real>1</real><key>" + c.key + "</key><real>" +
                                c.value + "</real></dict>"));
    lines_.clear();
    ParticleSystem* p = ParticleSystem::create("capped.plist");
    EXPECT_EQ(p->getConfig().*c.field, c.expected);
    // Exactly one line may name both file and key, so a clamp reported twice fails too.
    int logged = 0;
    for (auto& l : lines_)
      if (l.find("\"log\"") != std::string::npos && l.find("capped.plist") != std::string::npos &&
          l.find(c.key) != std::string::npos)
        ++logged;
    EXPECT_EQ(logged, 1);
  }
  EXPECT_EQ(tide::failureCount(), 0);  // a clamped file is no broken one
}

TEST_F(ParticlesTest, ParticleCountsAndColoursAreCapped) {
  // The value 3e9 does not fit a 32-bit int, so the limit has to be applied before the conversion.
  // Colours are held to the range of a channel: NaN becomes 0 and a variation of -inf becomes -1.
  struct Case {
    const char* body;
    int maxParticles;
    float startRed, startRedVar;
  } cases[] = {
      {"<key>maxParticles</key><integer>100000000</integer>", 10000, 1, 0},
      {"<key>maxParticles</key><real>3e9</real>", 10000, 1, 0},
      {"<key>maxParticles</key><real>inf</real>", 10000, 1, 0},
      {"<key>maxParticles</key><real>nan</real>", 0, 1, 0},
      {"<key>maxParticles</key><integer>40</integer><key>startColor</key><array><real>nan</real>"
       "<real>1</real><real>1</real><real>1</real></array>",
       40, 0, 0},
      {"<key>maxParticles</key><integer>40</integer><key>startColorVar</key><array>"
       "<real>-inf</real><real>0</real><real>0</real><real>0</real></array>",
       40, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    write("many.plist",
          plist(std::string("<dict><key>life</key><real>100</real>") + c.body + "</dict>"));
    lines_.clear();
    ParticleSystem* p = ParticleSystem::create("many.plist");
    EXPECT_EQ(p->getConfig().maxParticles, c.maxParticles);
    EXPECT_EQ(p->getConfig().startColor.r, c.startRed);
    EXPECT_EQ(p->getConfig().startColorVar.r, c.startRedVar);
    // These files give no rate, so it is derived from the capped count: 10000 / 100 = 100 a
    // second.
    EXPECT_LE(p->getConfig().rate, 10000);
    bool logged = false;
    for (auto& l : lines_)
      if (l.find("\"log\"") != std::string::npos && l.find("many.plist") != std::string::npos)
        logged = true;
    EXPECT_TRUE(logged);
    scene_->addChild(p);
    frames(3);
    EXPECT_LE(p->getParticleCount(), 10000u);
    p->removeFromParent();
  }
}
