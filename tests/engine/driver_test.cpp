// The headless driver, its script language and the executable's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/command_line.h"
#include "core/trace.h"
#include "driver/headless_driver.h"
#include "driver/script.h"

using tide::ScriptCommand;
using K = ScriptCommand::Kind;

namespace {

// ---- script parsing ------------------------------------------------------------

struct GoodLine {
  // What one line must parse to. Fields that a command does not use are expected to be 0, so a
  // value stored in the wrong field fails the test.
  const char* text;
  K kind;
  double x, y, x2, y2, seconds;
  int id;
};

TEST(Script, ParsesEachCommand) {
  // Some rows check values the text leaves out: an id is 0 unless given, and a drag lasts 0.25
  // seconds unless a fifth number follows. Numbers may be negative or have an exponent, as 1e2 for
  // 100.
  const GoodLine cases[] = {
      {"wait 1.5", K::Wait, 0, 0, 0, 0, 1.5, 0},
      {"wait 0", K::Wait, 0, 0, 0, 0, 0, 0},
      {"down 10 20", K::Down, 10, 20, 0, 0, 0, 0},
      {"down -5.5 1e2 3", K::Down, -5.5, 100, 0, 0, 0, 3},
      {"move 1 2 1", K::Move, 1, 2, 0, 0, 0, 1},
      {"  up\t7 8   2  ", K::Up, 7, 8, 0, 0, 0, 2},
      {"tap 512 384", K::Tap, 512, 384, 0, 0, 0, 0},
      {"drag 1 2 3 4", K::Drag, 1, 2, 3, 4, 0.25, 0},
      {"drag 1 2 3 4 1.0", K::Drag, 1, 2, 3, 4, 1.0, 0},
      {"key back", K::KeyBack, 0, 0, 0, 0, 0, 0},
      {"background", K::Background, 0, 0, 0, 0, 0, 0},
      {"foreground # back again", K::Foreground, 0, 0, 0, 0, 0, 0},
  };
  for (const GoodLine& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<ScriptCommand> out;
    tide::ScriptError err;
    // Stops the test on failure, because the checks below read out[0].
    ASSERT_TRUE(tide::parseScript(c.text, out, err)) << err.message;
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, c.kind);
    EXPECT_EQ(out[0].line, 1);
    EXPECT_DOUBLE_EQ(out[0].x, c.x);
    EXPECT_DOUBLE_EQ(out[0].y, c.y);
    EXPECT_DOUBLE_EQ(out[0].x2, c.x2);
    EXPECT_DOUBLE_EQ(out[0].y2, c.y2);
    EXPECT_DOUBLE_EQ(out[0].seconds, c.seconds);
    EXPECT_EQ(out[0].id, c.id);
  }
}

TEST(Script, TextArgumentsAndValues) {
  std::vector<ScriptCommand> out;
  tide::ScriptError err;
  ASSERT_TRUE(tide::parseScript("callback ScaleMyView 89\n"
                                "callback saveShareCallback  two  words \n"
                                "callback isAdColonyAdAvailable\n"
                                "random 0 4294967295 17\n"
                                "shot out dir/screen 1.png\n"
                                "monkey 200 7\n"
                                "monkey 50 3 noback\n",
                                out, err))
      << err.message;
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[0].name, "ScaleMyView");
  EXPECT_EQ(out[0].text, "89");
  EXPECT_EQ(out[1].text, "two  words");  // inner blanks kept
  // A callback without an argument has no text at all, which is kept apart from an empty text.
  EXPECT_FALSE(out[2].text.has_value());
  // 4294967295 is the largest 32-bit value and must come through whole. The bad lines further down
  // reject the next number up.
  EXPECT_EQ(out[3].values, (std::vector<uint32_t>{0u, 4294967295u, 17u}));
  // The file name is the rest of the line, blanks included, so no quoting is needed.
  EXPECT_EQ(out[4].name, "out dir/screen 1.png");
  EXPECT_EQ(out[5].events, 200u);
  EXPECT_EQ(out[5].seed, 7u);
  EXPECT_FALSE(out[5].noBack);
  EXPECT_EQ(out[6].events, 50u);
  EXPECT_TRUE(out[6].noBack);
  EXPECT_FALSE(out[5].stay);
  EXPECT_FALSE(out[6].stay);
  // The optional words in either order.
  const std::pair<const char*, std::pair<bool, bool>> words[] = {
      {"monkey 5 1 stay", {false, true}},
      {"monkey 5 1 noback stay", {true, true}},
      {"monkey 5 1 stay noback", {true, true}},
  };
  for (const auto& [line, flags] : words) {
    SCOPED_TRACE(line);
    // `out` still holds the commands of the parse before. Reading out[0] afterwards relies on
    // parseScript replacing the contents rather than adding to them.
    ASSERT_TRUE(tide::parseScript(line, out, err)) << err.message;
    EXPECT_EQ(out[0].noBack, flags.first);
    EXPECT_EQ(out[0].stay, flags.second);
  }
}

TEST(Script, CommentsAndBlankLinesKeepLineNumbers) {
  std::vector<ScriptCommand> out;
  tide::ScriptError err;
  ASSERT_TRUE(tide::parseScript("# intro\n\n   \nwait 1 # one second\r\n#tap 1 1\ntap 3 4\n", out, err));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].line, 4);
  EXPECT_EQ(out[1].line, 6);
  // UTF-8 text passes through.
  ASSERT_TRUE(tide::parseScript("callback saveShareCallback caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x8a", out, err));
  EXPECT_EQ(out[0].text, "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x8a");
  // '#' inside a word is not a comment.
  ASSERT_TRUE(tide::parseScript("callback saveShareCallback a#b", out, err));
  EXPECT_EQ(out[0].text, "a#b");
}

TEST(Script, BadLinesReportTheirLineNumber) {
  // Each entry is wrong in one way only where possible, so a rule that goes missing shows up as
  // one failing trace. Several sit just past a limit: 1000000001 is one above the largest
  // coordinate.
  const char* bad[] = {
      "jump 1 2",           // unknown command
      "wait",               // missing argument
      "wait -1",            // negative time
      "wait 1 2",           // extra argument
      "wait soon",          // not a number
      "wait nan",           // not finite
      "down 1",             // missing y
      "down 1 2 -1",        // negative id
      "down 1 2 1.5",       // fractional id
      "up 1 2 3 4",         // extra argument
      "tap 1 2 3",          // tap takes no id
      "drag 1 2 3",         // missing y2
      "drag 1 2 3 4 -1",    // negative duration
      "wait 1e10",          // past the longest wait
      "wait 35791395",      // as many frames as a 32-bit count holds, and more
      "wait 10000000.5",    // just past the limit
      "drag 1 2 3 4 1e10",  // past the longest drag
      "wait 1e400",         // out of range
      "key home",           // only back is known
      "key",                // missing key
      "background now",     // takes nothing
      "callback",           // missing name
      "random",             // missing values
      "random 4294967296",  // above 32 bits
      "random -1",          // negative
      "random 1.5",         // fractional
      "shot",               // missing file
      "monkey 10",          // missing seed
      "monkey 0 1",         // no events
      "monkey 10 x",        // bad seed
      "monkey 10 1 back",   // only noback may follow
      "monkey 10 1 noback 2",  // extra argument
      "monkey 10 1 stay stay",      // a word twice
      "monkey 10 1 noback noback",  // a word twice
      "monkey 10 1 stay noback x",  // extra argument
      "callback saveShareCallback \xff",          // not UTF-8
      "callback saveShareCallback \xc3",          // cut-off sequence
      "callback saveShareCallback \xc0\xaf",      // overlong
      "callback saveShareCallback \xed\xa0\x80",  // a surrogate
      "callback saveShareCallback a\x01b",        // control character
      "tap 1e39 -1e39",                           // past the float range
      "drag 1e300 5 -1e300 7",
      "down 1000000001 5",                        // just past the coordinate bound
      "move 5 -1.5e9 2",
      "up 5 5e9",
      "drag 1 2 3 -2e9 0.5",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    std::vector<ScriptCommand> out;
    tide::ScriptError err;
    std::string text = std::string("wait 1\n# fine\n") + line + "\nwait 1\n";
    EXPECT_FALSE(tide::parseScript(text, out, err));
    EXPECT_EQ(err.line, 3);
    EXPECT_FALSE(err.message.empty());
    EXPECT_TRUE(out.empty());  // nothing of a bad script runs
  }
}

// Durations up to the stated limit are taken whole; frames are counted in 64
// bits, so a long wait is not cut to nothing.
// Coordinates up to the bound are taken whole; the error line names the word.
TEST(Script, CoordinatesUpToTheBound) {
  std::vector<ScriptCommand> out;
  tide::ScriptError err;
  // Both ends of the range belong to it, for the plain points of a tap as well as for the end
  // point of a drag.
  ASSERT_TRUE(tide::parseScript("tap 1e9 -1e9\ndrag -1e9 0 1e9 768\n", out, err)) << err.message;
  EXPECT_EQ(out[0].x, 1e9);
  EXPECT_EQ(out[1].x2, 1e9);
  ASSERT_FALSE(tide::parseScript("tap 1e39 2\n", out, err));
  // The message is compared whole: it names the argument, gives the range and quotes the word as
  // it was written.
  EXPECT_EQ(err.message, "X must be within -1e9..1e9: '1e39'");
}

TEST(Script, LongDurationsUpToTheLimit) {
  std::vector<ScriptCommand> out;
  tide::ScriptError err;
  ASSERT_TRUE(tide::parseScript("wait 10000000\ndrag 1 2 3 4 9999999.5\n", out, err)) << err.message;
  EXPECT_EQ(out[0].seconds, tide::kMaxScriptSeconds);
  EXPECT_EQ(out[1].seconds, 9999999.5);
  // The driver is never launched, so a factory that returns no application is enough. framesFor()
  // only needs the default step of 1/60 second.
  tide::HeadlessDriver d(tide::HeadlessConfig{}, [] { return std::unique_ptr<tide::Application>(); });
  // 35791395 seconds at 60 frames each make 2147483700, which is 53 more than a signed 32-bit
  // count can hold. The parser refuses such a wait, so the count is asked of the driver directly.
  EXPECT_EQ(d.framesFor(35791395), 2147483700LL);
  EXPECT_EQ(d.framesFor(tide::kMaxScriptSeconds), 600000000LL);
}

// A bad word is quoted in the error line, cut to a readable length, at a
// character boundary so the line stays UTF-8.
TEST(Script, ErrorLinesCutLongWords) {
  // After the single byte of the leading 'x' the two-byte characters start at odd offsets. A cut
  // after an even number of bytes would split one of them.
  std::string accents;
  for (int i = 0; i < 100; ++i) accents += "\xc3\xa9";  // 'é', two bytes each
  struct Case {
    std::string line, starts;
  };
  const Case cases[] = {
      {"wait " + std::string(10'000'000, '9') + "x", "SECONDS is not a number: '9999"},
      {"tap 1 " + std::string(5000, 'y'), "Y is not a number: 'yyyy"},
      {"key " + std::string(300, 'k'), "unknown key 'kkkk"},
      {std::string(1000, 'z'), "unknown command 'zzzz"},
      {"wait x" + accents, "SECONDS is not a number: 'x\xc3\xa9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.starts);
    std::vector<ScriptCommand> out;
    tide::ScriptError err;
    ASSERT_FALSE(tide::parseScript(c.line + "\n", out, err));
    // rfind with position 0 looks only at the start of the string, so this is a test for a prefix.
    // The failure text is cut as well, or a message that was not shortened could print ten million
    // digits.
    EXPECT_EQ(err.message.rfind(c.starts, 0), 0u) << err.message.substr(0, 100);
    EXPECT_LE(err.message.size(), 100u);
    EXPECT_NE(err.message.find("...'"), std::string::npos);
    // Still clean text: it parses as a callback's text.
    const std::string msg = err.message;
    // Feeds the message back through the parser, which refuses cut-off UTF-8 sequences and control
    // characters. `msg` is a copy because `err` is handed to the same call.
    EXPECT_TRUE(tide::parseScript("callback x " + msg + "\n", out, err)) << err.message;
  }
}

// ---- command line --------------------------------------------------------------

bool parse(std::vector<std::string> args, tide::LaunchOptions& o, std::string& err) {
  // Gives every test the same made-up defaults, so a value that came from an argument can be told
  // from one that was left alone.
  tide::LaunchOptions defaults;
  defaults.dataDir = "/default/data/";
  defaults.assetDirs = {"/default/pack"};
  return tide::parseCommandLine(args, defaults, o, err);
}

TEST(CommandLine, DefaultsAndEveryOption) {
  tide::LaunchOptions o;
  std::string err;
  // No arguments is a valid command line and leaves the defaults as they are. languageGiven stays
  // false even though the language reads "en", so a caller can tell a default from a choice.
  ASSERT_TRUE(parse({}, o, err));
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.frame.width, 1024);
  EXPECT_EQ(o.frame.height, 768);
  EXPECT_EQ(o.language, "en");
  EXPECT_FALSE(o.languageGiven);
  EXPECT_FALSE(o.seed.has_value());
  EXPECT_EQ(o.dataDir, "/default/data/");
  EXPECT_EQ(o.assetDirs, std::vector<std::string>{"/default/pack"});
  EXPECT_FALSE(o.strict);

  ASSERT_TRUE(parse({"--headless", "--script", "s.txt", "--trace", "-", "--frame", "1136x640",
                     "--lang", "it", "--seed", "4294967295", "--data", "/tmp/d", "--assets",
                     "/a", "--scene", "Phase1", "--strict"},
                    o, err))
      << err;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scriptPath, "s.txt");
  EXPECT_EQ(o.tracePath, "-");
  EXPECT_EQ(o.frame.width, 1136);
  EXPECT_EQ(o.frame.height, 640);
  EXPECT_EQ(o.language, "it");
  EXPECT_TRUE(o.languageGiven);
  // The seed is optional and any 32-bit value is a real seed, so its absence has to be seen with
  // has_value() and not by comparing with a number.
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.dataDir, "/tmp/d/");  // a directory path ends with '/'
  // The given directory replaces the default list; it is not added to it.
  EXPECT_EQ(o.assetDirs, std::vector<std::string>{"/a"});
  EXPECT_EQ(o.scene, "Phase1");
  EXPECT_TRUE(o.strict);
}

TEST(CommandLine, RejectsBadArguments) {
  // Covers unknown words, options that lack their value, an empty value, and numbers that are out
  // of range or only partly numeric. "0x768" is refused as a frame with no width.
  const std::vector<std::vector<std::string>> bad = {
      {"--window"},        {"headless"},          {"--script"},
      {"--frame", "1024"}, {"--frame", "0x768"},  {"--frame", "axb"},
      {"--frame", "-1x2"}, {"--seed", "-1"},      {"--seed", "4294967296"},
      {"--seed", "12ab"},  {"--trace", ""},       {"--scene"},
  };
  for (const auto& args : bad) {
    // Options given without a value have one word only, so the second is added just when it
    // exists.
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    tide::LaunchOptions o;
    std::string err;
    EXPECT_FALSE(parse(args, o, err));
    EXPECT_FALSE(err.empty());
  }
}

}  // namespace

// ---- the in-process driver -------------------------------------------------------

#include <filesystem>
#include <map>
#include <set>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "core/director.h"
#include "core/host.h"
#include "core/log.h"
#include "core/random.h"
#include "core/scene.h"
#include "driver/headless_driver.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "driver/script_runner.h"
#include "input/dispatcher.h"
#include "input/listener.h"
#include "input/touch.h"
#include "store/key_value_store.h"
#include "store/files.h"

// At global scope, as game classes are, so that its class name reads plainly.
// A layer that writes down every touch it gets.
class DriverProbeLayer : public tide::Layer {
 public:
  static DriverProbeLayer* create() { return tide::makeAutoreleased<DriverProbeLayer>(); }
  // The comma operator records the touch and then returns true. The layer claims every touch,
  // which it must do to be sent the later phases.
  bool onTouchBegan(tide::Touch* t, tide::Event*) override { return note("began", t), true; }
  void onTouchMoved(tide::Touch* t, tide::Event*) override { note("moved", t); }
  void onTouchEnded(tide::Touch* t, tide::Event*) override { note("ended", t); }
  void onTouchCancelled(tide::Touch* t, tide::Event*) override { note("cancelled", t); }

  // The frame number is kept with each touch, so tests can check in which frame a touch arrived
  // and not only that it did.
  struct Seen {
    std::string phase;
    int id;
    tide::Vec2 at;
    uint64_t frame;
  };
  std::vector<Seen> seen;
  // Filled by the keyboard listener that TestApp attaches to this layer; the layer itself has no
  // key handler.
  std::vector<int> keys;

 private:
  void note(const char* phase, tide::Touch* t) {
    // Copies what it needs out of the touch during the callback. The stored entries can then be
    // read after the touch is over.
    seen.push_back({phase, t->getId(), t->getLocation(), tide::Director::get().frame()});
  }
};

// A scene that every fifth touch leaves through a short fade, as a level's home
// button does, for a scene with no way back. Started by name from the registry.
class MonkeyAwayLayer : public tide::Layer {
 public:
  // Does nothing with touches, so a run that lands here has no way to leave by itself.
  static MonkeyAwayLayer* create() { return tide::makeAutoreleased<MonkeyAwayLayer>(); }
};

class MonkeyHomeLayer : public tide::Layer {
 public:
  static MonkeyHomeLayer* create() { return tide::makeAutoreleased<MonkeyHomeLayer>(); }
  // The builder that the registry test registers under the layer's name. Touches are switched on
  // here because create() leaves them off.
  static tide::Scene* scene() {
    tide::Scene* s = tide::Scene::create();
    MonkeyHomeLayer* l = create();
    l->setTouchEnabled(true);
    s->addChild(l);
    return s;
  }
  bool onTouchBegan(tide::Touch*, tide::Event*) override {
    // Touches 1 to 4 only count; the fifth starts the fade. left_ keeps touches 10, 15 and so on
    // from starting another replacement on the same layer. A new scene gets a new layer, so its
    // count starts again from 0.
    if (++touches_ % 5 == 0 && !left_) {
      left_ = true;
      tide::Scene* away = tide::Scene::create();
      away->addChild(MonkeyAwayLayer::create());
      tide::Director::get().replaceScene(tide::TransitionFade::create(0.5f, away));
    }
    return true;
  }

 private:
  int touches_ = 0;
  bool left_ = false;
};

namespace {

using tide::Director;
using tide::HeadlessConfig;
using tide::HeadlessDriver;
using tide::Vec2;

// The application under test: launch sets the design resolution and runs a scene
// with a probe layer; the hooks count their calls.
class TestApp : public tide::Application {
 public:
  // These are static so that they outlive the application object. Some tests drop the driver at
  // once and read the values afterwards. The counters are cleared in SetUp; the other two are
  // overwritten by each launch.
  static inline int launches = 0, backgrounds = 0, foregrounds = 0;
  static inline std::vector<uint32_t> drawnAtLaunch;
  static inline std::string storedAtLaunch;
  // A plain pointer that owns nothing: the scene tree keeps the layer alive, so it is good only
  // while that scene exists.
  DriverProbeLayer* layer = nullptr;

  bool applicationDidFinishLaunching() override {
    ++launches;
    Director& d = Director::get();
    // Comes before the scene is built, so that everything created below sees the 1024 x 768 design
    // space instead of the frame's own size.
    d.setDesignResolutionSize(1024, 768);
    tide::Scene* s = tide::Scene::create();
    layer = DriverProbeLayer::create();
    layer->setTouchEnabled(true);
    auto* keys = tide::KeyboardListener::create();
    keys->onKeyReleased = [this](int code, tide::Event*) { layer->keys.push_back(code); };
    // Registered after the touch switch was turned on. The listener query reports them in this
    // order, and a test further down checks it.
    d.dispatcher().addEventListenerWithSceneGraphPriority(keys, layer);
    s->addChild(layer);
    d.runWithScene(s);
    // Takes the first two values the game would draw, before any test code can draw one. The seed
    // and the queued values have to be in place by then.
    drawnAtLaunch = {tide::GameRandom::get().next(), tide::GameRandom::get().next()};
    storedAtLaunch = tide::KeyValueStore::get().getString("greeting");
    return true;
  }
  void applicationDidEnterBackground() override { ++backgrounds; }
  void applicationWillEnterForeground() override { ++foregrounds; }
};

// Returns a factory and not an application, because the driver builds the object itself and needs
// a new one when it relaunches.
HeadlessDriver::AppFactory testApp() {
  return [] { return std::make_unique<TestApp>(); };
}

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Several tests provoke failures and log lines on purpose; this keeps them off the error
    // stream. TearDown turns the output on again for whatever test comes next.
    tide::setLogToStderr(false);
    TestApp::launches = TestApp::backgrounds = TestApp::foregrounds = 0;
  }
  void TearDown() override { tide::setLogToStderr(true); }

  // Uses EXPECT for the launch because ASSERT can only be used in functions that return void. The
  // step at the end makes frame 1 the starting point of the tests that count frames.
  std::unique_ptr<HeadlessDriver> start(HeadlessConfig cfg = {}) {
    auto d = std::make_unique<HeadlessDriver>(std::move(cfg), testApp());
    EXPECT_TRUE(d->launch());
    d->step(1);  // the first frame enters the first scene
    return d;
  }
  // The cast is right only for drivers made with testApp(). Call it after launch, since the layer
  // is created there.
  static DriverProbeLayer* probe(HeadlessDriver& d) { return static_cast<TestApp*>(d.app())->layer; }
};

TEST_F(DriverTest, FrameSizesAndViewPixels) {
  // Each frame maps view pixels (y down) onto the 1024 x 768 design space.
  struct Case {
    float w, h;
    Vec2 view, design;
  };
  // The axes scale separately. For 568 x 320 the view point (284, 80) gives x = 284 / 568 × 1024 =
  // 512 and y = 768 − 80 / 320 × 768 = 576.
  const Case cases[] = {
      {1024, 768, {0, 0}, {0, 768}},        {1024, 768, {512, 384}, {512, 384}},
      {1136, 640, {1136, 640}, {1024, 0}},  {568, 320, {284, 80}, {512, 576}},
      {1280, 720, {320, 180}, {256, 576}},  {640, 1136, {160, 1136}, {256, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    HeadlessConfig cfg;
    cfg.frame = {c.w, c.h};
    auto d = start(cfg);
    EXPECT_EQ(Director::get().getFrameSize().width, c.w);
    EXPECT_EQ(Director::get().getFrameSize().height, c.h);
    d->touch(tide::TouchPhase::Began, 0, c.view, HeadlessDriver::Space::View);
    d->step(1);
    ASSERT_EQ(probe(*d)->seen.size(), 1u);
    // The point goes through a division and a multiplication in floats, so a small tolerance is
    // allowed.
    EXPECT_NEAR(probe(*d)->seen[0].at.x, c.design.x, 1e-3);
    EXPECT_NEAR(probe(*d)->seen[0].at.y, c.design.y, 1e-3);
  }
}

TEST_F(DriverTest, WindowEqualsFrameUntilDesignResolution) {
  HeadlessConfig cfg;
  cfg.frame = {568, 320};
  HeadlessDriver d(cfg, [] {
    // An application that launches without setting a design resolution or running a scene. The
    // window size must then be the frame size, with no scaling between them.
    struct Bare : tide::Application {
      bool applicationDidFinishLaunching() override { return true; }
      void applicationDidEnterBackground() override {}
      void applicationWillEnterForeground() override {}
    };
    return std::make_unique<Bare>();
  });
  ASSERT_TRUE(d.launch());
  EXPECT_EQ(Director::get().getWinSize().width, 568);
  EXPECT_EQ(Director::get().getWinSize().height, 320);
}

TEST_F(DriverTest, DeviceLanguage) {
  struct Case {
    const char* code;
    tide::LanguageType id;
  };
  // "hr" and the empty code have no engine language of their own and map to English. The code
  // itself is still reported as given, so the two getters can disagree.
  const Case cases[] = {{"it", tide::LanguageType::Italian},
                        {"de", tide::LanguageType::German},
                        {"zh", tide::LanguageType::Chinese},
                        {"hr", tide::LanguageType::English},  // not an engine language
                        {"", tide::LanguageType::English}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    HeadlessConfig cfg;
    cfg.language = c.code;
    auto d = start(cfg);
    EXPECT_EQ(d->app()->getCurrentLanguageCode(), c.code);  // "" stays ""
    EXPECT_EQ(d->app()->getCurrentLanguage(), int(c.id));
  }
}

TEST_F(DriverTest, ClockStepsInWholeFrames) {
  auto d = start();
  uint64_t f0 = d->frame();
  d->advance(0.5);
  // Half a second at 60 frames a second is 30 frames.
  EXPECT_EQ(d->frame() - f0, 30u);
  // One frame from start(), 30 from the advance and these 29 make 60, so the clock should stand at
  // one second.
  d->step(29);
  // Compared with ==, which holds only if the time is worked out as frame count times step. Adding
  // 1/60 sixty times could be off in the last digits.
  EXPECT_EQ(d->time(), 60 * (1.0 / 60.0));  // a product, exact
  // 0.008 × 60 is 0.48 of a frame, which rounds to none.
  d->advance(0.008);                         // under half a frame: none
  EXPECT_EQ(d->frame() - f0, 59u);
  d->pause();
  d->step(10);
  EXPECT_EQ(d->time(), 1.0);  // a paused director keeps its time
  d->resume();
  d->step(1);
  EXPECT_DOUBLE_EQ(d->time(), 61.0 / 60.0);

  int calls = 0;
  // The condition is met on its fifth call, long before the limit of 100, and it must not be
  // called again after that.
  EXPECT_TRUE(d->runUntil([&] { return ++calls == 5; }, 100));
  EXPECT_EQ(calls, 5);
  uint64_t before = d->frame();
  // When the condition never holds, the limit decides: exactly 7 frames run and the result is
  // false.
  EXPECT_FALSE(d->runUntil([] { return false; }, 7));
  EXPECT_EQ(d->frame() - before, 7u);
}

TEST_F(DriverTest, CustomStep) {
  HeadlessConfig cfg;
  cfg.dt = 1.0 / 30.0;
  auto d = start(cfg);
  d->advance(1.0);
  // One second makes 30 frames at this step, and start() has already run one.
  EXPECT_EQ(d->frame(), 31u);
  EXPECT_DOUBLE_EQ(d->time(), 31.0 / 30.0);
}

TEST_F(DriverTest, TouchesArriveAtTheNextFrameInBatches) {
  HeadlessConfig cfg;
  auto d = start(cfg);
  DriverProbeLayer* p = probe(*d);
  // Taken before any touch, so the expected frames can be written as f + 1 and f + 2.
  uint64_t f = d->frame();
  d->touchDown({100, 200}, 3);
  EXPECT_TRUE(p->seen.empty());  // queued, not delivered inside the call
  d->step(1);
  // Both moves fall into the same frame; the layer sees one, while the driver records two.
  d->touchMove({110, 210}, 3);
  d->touchMove({120, 220}, 3);
  d->step(1);
  d->touchCancel({120, 220}, 3);
  d->step(1);
  // Two moves of one finger in a frame make one moved event at the last point.
  ASSERT_EQ(p->seen.size(), 3u);
  EXPECT_EQ(p->seen[0].phase, "began");
  EXPECT_EQ(p->seen[0].id, 3);
  EXPECT_EQ(p->seen[0].frame, f + 1);
  EXPECT_EQ(p->seen[1].at, Vec2(120, 220));
  EXPECT_EQ(p->seen[1].frame, f + 2);
  EXPECT_EQ(p->seen[2].phase, "cancelled");
  // The driver records what it injected.
  auto injected = d->trace().records("inject");
  // One down, two moves and one cancel. The record is written for each call, so it holds four
  // entries against the three events the layer saw.
  ASSERT_EQ(injected.size(), 4u);
  EXPECT_EQ(injected[0]["op"], "down");
  EXPECT_EQ(injected[0]["id"], 3);
  EXPECT_EQ(injected[3]["op"], "cancel");
}

TEST_F(DriverTest, BackgroundCallsTheHooksAndCancelsTouches) {
  auto d = start();
  DriverProbeLayer* p = probe(*d);
  d->touchDown({10, 10});
  d->step(1);
  // The hook runs inside this call, as the check right below shows before any further frame is
  // stepped. The touch that is down gets cancelled as well.
  d->background();
  EXPECT_EQ(TestApp::backgrounds, 1);
  EXPECT_FALSE(Director::get().isPaused());  // the platform pauses nothing itself
  d->step(1);
  d->foreground();
  EXPECT_EQ(TestApp::foregrounds, 1);
  d->touchUp({10, 10});  // after the cancel, the up reaches nobody
  d->step(1);
  // Only the began and the cancel. The up that was sent later belongs to a touch that is already
  // over and adds nothing.
  ASSERT_EQ(p->seen.size(), 2u);
  EXPECT_EQ(p->seen[1].phase, "cancelled");
  auto app = d->trace().records("app");
  ASSERT_EQ(app.size(), 2u);
  EXPECT_EQ(app[0]["op"], "background");
  EXPECT_EQ(app[1]["op"], "foreground");
}

TEST_F(DriverTest, KeysAndHostCallbacks) {
  auto d = start();
  std::vector<std::string> got;
  tide::HostChannel::get().setCallback("ScaleMyView",
                                       [&](const std::string& arg) { got.push_back(arg); });
  d->key(tide::kKeyBack);
  d->hostCallback("ScaleMyView", "89");
  // Neither the key nor the callback runs inside the call that sends it. Both wait for the next
  // frame, as input from a device would.
  EXPECT_TRUE(got.empty());
  d->step(1);
  EXPECT_EQ(probe(*d)->keys, std::vector<int>{tide::kKeyBack});
  EXPECT_EQ(got, std::vector<std::string>{"89"});
  auto cb = d->trace().records("callback");
  ASSERT_EQ(cb.size(), 1u);
  EXPECT_EQ(cb[0]["name"], "ScaleMyView");
  EXPECT_EQ(cb[0]["arg"], "89");
}

TEST_F(DriverTest, RandomSourceSeedAndScriptedValues) {
  HeadlessConfig cfg;
  cfg.seed = 42;
  cfg.randomValues = {7};
  // The driver is dropped at the end of this line. Only the values noted at launch are needed, and
  // those are static.
  start(cfg);
  std::vector<uint32_t> first = TestApp::drawnAtLaunch;
  EXPECT_EQ(first[0], 7u);  // queued values come first
  // The same seed gives the same stream after the queue; another seed another.
  cfg.randomValues = {};
  start(cfg);
  std::vector<uint32_t> again = TestApp::drawnAtLaunch;
  cfg.seed = 43;
  start(cfg);
  std::vector<uint32_t> other = TestApp::drawnAtLaunch;
  // first[1] has to equal the first number of a fresh generator with seed 42. The queued 7
  // therefore takes nothing from the stream, and the run without a queue starts at that same
  // number.
  tide::SplitMix64 expect(42);
  EXPECT_EQ(first[1], expect.next32());
  EXPECT_EQ(again[0], first[1]);
  EXPECT_NE(other[0], again[0]);
}

TEST_F(DriverTest, MissingHostMethods) {
  HeadlessConfig cfg;
  // A missing method is named as class, a dot and method. Only this pair fails; another method of
  // the same class still answers true.
  cfg.missingHostMethods = {"org/game/demoClass.My_LanguageCodeIs"};
  auto d = start(cfg);
  tide::HostChannel& host = tide::HostChannel::get();
  EXPECT_FALSE(host.callStatic("org/game/demoClass", "My_LanguageCodeIs", "(I)V", "13"));
  EXPECT_TRUE(host.callStatic("org/game/demoClass", "other", "()V"));
  auto calls = d->trace().records("host");
  // The failed call is recorded too, so the trace shows what the game tried to call.
  ASSERT_EQ(calls.size(), 2u);
}

TEST_F(DriverTest, StoreIsPrefilledAndKeptAcrossRelaunches) {
  std::string dir;
  {
    HeadlessConfig cfg;
    cfg.store = {{"greeting", std::string("hello")}, {"count", 3}};
    HeadlessDriver d(cfg, testApp());
    // Copied out so that the path can still be checked after the driver has gone at the end of
    // this block.
    dir = d.writableDir();
    ASSERT_EQ(dir.back(), '/');
    ASSERT_TRUE(d.launch());
    EXPECT_EQ(TestApp::storedAtLaunch, "hello");
    // Changes a prefilled entry and flushes it before the relaunch. If the prefill ran again, the
    // second launch would read "hello" instead.
    tide::KeyValueStore::get().setString("greeting", "again");
    tide::KeyValueStore::get().flush();
    ASSERT_TRUE(d.relaunch());
    EXPECT_EQ(TestApp::launches, 2);
    EXPECT_EQ(TestApp::storedAtLaunch, "again");  // the prefill is not applied twice
    // The untouched entry also survives, so the relaunch reads the store back from the same
    // directory.
    EXPECT_EQ(tide::KeyValueStore::get().getInt("count"), 3);
    EXPECT_TRUE(std::filesystem::exists(dir));
  }
  EXPECT_FALSE(std::filesystem::exists(dir));  // the temporary directory goes with the driver
}

// Store writes skip the wait for the disk only in the driver's own temporary
// directory; the file is written all the same, and a given directory keeps it.
TEST_F(DriverTest, StoreWritesWaitForTheDiskOutsideTheDriversOwnDirectory) {
  tide::KeyValueStore& store = tide::KeyValueStore::get();
  // The process id keeps two runs of the test at the same time from using one directory.
  const std::string given = (std::filesystem::temp_directory_path() /
                             ("driver_test_kept_" + std::to_string(::getpid())))
                                .string();
  for (bool own : {true, false}) {
    SCOPED_TRACE(own ? "temporary directory" : "given directory");
    {
      HeadlessConfig cfg;
      if (!own) cfg.writableDir = given;
      auto d = start(cfg);
      EXPECT_EQ(store.syncedWrites(), !own);
      store.setInt("count", 7);
      ASSERT_TRUE(store.flush());
      // Reads the file and not the store, whose values in memory would look right even if nothing
      // had been written.
      auto bytes = tide::Files::get().readFile(store.filePath());
      ASSERT_TRUE(bytes);
      auto entries = tide::KeyValueStore::parse(*bytes);
      ASSERT_TRUE(entries);
      EXPECT_EQ(entries->count("count"), 1u);
    }
    EXPECT_TRUE(store.syncedWrites());  // a process without a driver waits again
  }
  // The test made up this directory and removes it itself, along with the store file inside.
  std::filesystem::remove_all(given);
}

TEST_F(DriverTest, StrictModeCountsFailures) {
  // Both modes count the failure; they differ only in whether it makes the run fail. That is why
  // the last check compares failed() with the flag itself.
  for (bool strict : {false, true}) {
    HeadlessConfig cfg;
    cfg.strict = strict;
    auto d = start(cfg);
    EXPECT_FALSE(d->failed());
    TIDE_ASSERT(false, "Invalid Animation Name");
    EXPECT_EQ(d->failures(), 1);
    EXPECT_EQ(d->failed(), strict);
    // rfind with position 0 matches only at the start, so this says that the logged text does not
    // begin with the name of this source file.
    EXPECT_EQ(d->trace().records("log").back()["text"].get<std::string>().rfind("driver_test", 0),
              std::string::npos);
  }
}

// ---- the application base ------------------------------------------------------

TEST_F(DriverTest, ApplicationDefaults) {
  auto d = start();
  d->app()->initContextAttributes();
  const tide::ContextAttributes& a = tide::Application::getContextAttributes();
  // The expected list is in the order red, green, blue, alpha, depth, stencil.
  EXPECT_EQ((std::vector<int>{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil}),
            (std::vector<int>{8, 8, 8, 8, 24, 8}));
  EXPECT_EQ(tide::Application::getInstance(), d->app());
  {
    // The block ends the second object before the next check. The first must stay the instance
    // both while the second exists and after it is destroyed.
    TestApp second;  // a second object never takes over
    EXPECT_EQ(tide::Application::getInstance(), d->app());
  }
  EXPECT_EQ(tide::Application::getInstance(), d->app());
  d->app()->setAnimationInterval(1.0 / 30);
  EXPECT_EQ(Director::get().getAnimationInterval(), 1.0 / 30);
}

TEST_F(DriverTest, WindowedRunFallsBackToHeadless) {
  // The loop is a setting of the whole process, so it is kept here and put back on the last line
  // for the tests that follow.
  tide::Application::WindowedLoop saved = tide::Application::windowedLoop();
  // Static, so that the lambda below can write to it without a capture.
  static std::string seenLanguage;
  struct Case {
    tide::Application::WindowedLoop loop;
    bool languageGiven;
    int rc;
    bool fellBack;
  };
  // The three rows are a loop that finds no window, one that runs and returns 5, and no loop at
  // all. The first and the last must fall back and return 0, and the middle one must hand its own
  // result through.
  const Case cases[] = {
      {[](tide::Application&, const tide::LaunchOptions&) { return tide::Application::kNoWindow; },
       false, 0, true},
      {[](tide::Application& app, const tide::LaunchOptions&) {
         seenLanguage = app.getCurrentLanguageCode();
         return 5;
       },
       true, 5, false},
      {nullptr, false, 0, true},
  };
  for (const Case& c : cases) {
    // Made before run() so that it records the log lines from the start; the fallback shows only
    // as one of those lines.
    tide::TraceLog trace;
    tide::Application::setWindowedLoop(c.loop);
    TestApp app;
    tide::LaunchOptions o;
    o.dataDir = (std::filesystem::temp_directory_path() / "brightvilla-windowed-test/").string();
    o.language = "hr";
    o.languageGiven = c.languageGiven;
    EXPECT_EQ(app.run(o), c.rc);
    bool fellBack = false;
    for (const auto& r : trace.records("log"))
      if (r["text"].get<std::string>().find("running headless") != std::string::npos) fellBack = true;
    EXPECT_EQ(fellBack, c.fellBack);
    std::filesystem::remove_all(o.dataDir);
  }
  EXPECT_EQ(seenLanguage, "hr");  // an explicit --lang wins over the system locale
  tide::Application::setWindowedLoop(saved);
}

// ---- queries ---------------------------------------------------------------------

TEST_F(DriverTest, NodeTreeInChildAndDrawOrder) {
  auto d = start();
  DriverProbeLayer* layer = probe(*d);
  auto make = [](const char* name, int tag) {
    tide::Node* n = tide::Node::create();
    n->setName(name);
    n->setTag(tag);
    return n;
  };
  tide::Node* a = make("a", 1);
  tide::Node* b = make("b", 2);
  tide::Node* c = make("c", 3);
  tide::Node* inner = make("inner", -86050082);
  // Added in the order a, b, c. Sorting by z puts b first, and a and c share z 0 and keep their
  // order of arrival.
  layer->addChild(a, 0);
  layer->addChild(b, -1);
  layer->addChild(c, 0);
  c->addChild(inner, -2);
  a->setPosition(10, 20);
  // A size of 4 x 6 scaled by 2 and 0.5 covers 8 x 3. Turned by 90 degrees the bounding box is 3
  // wide and 8 high, as checked below.
  a->setContentSize({4, 6});
  a->setScale(2, 0.5f);
  a->setRotation(90);
  a->setOpacity(100);
  a->setVisible(false);

  tide::NodeInfo tree = tide::describeTree(d->runningScene());
  ASSERT_EQ(tree.children.size(), 1u);
  const tide::NodeInfo& l = tree.children[0];
  EXPECT_EQ(l.className, "DriverProbeLayer");
  EXPECT_EQ(l.type, "Layer");
  EXPECT_TRUE(l.ignoreAnchor);
  ASSERT_EQ(l.children.size(), 3u);  // (z, arrival): b, a, c
  EXPECT_EQ(l.children[0].name, "b");
  EXPECT_EQ(l.children[1].name, "a");
  EXPECT_EQ(l.children[2].name, "c");
  const tide::NodeInfo& ai = l.children[1];
  EXPECT_EQ(ai.position, Vec2(10, 20));
  EXPECT_EQ(ai.scaleX, 2);
  EXPECT_EQ(ai.scaleY, 0.5f);
  EXPECT_EQ(ai.rotation, 90);
  EXPECT_FALSE(ai.visible);
  EXPECT_EQ(ai.opacity, 100);
  EXPECT_TRUE(ai.running);
  EXPECT_EQ(ai.boundingBox.size.width, 3.0f);  // 6 × 0.5 turned a quarter
  EXPECT_EQ(ai.boundingBox.size.height, 8.0f);  // 4 × 2

  std::vector<std::string> order;
  // The empty name is the layer itself: b has a negative z and is drawn before its parent, and
  // inner comes before c for the same reason. The hidden node a is listed all the same.
  for (const tide::NodeInfo& i : tide::drawOrder(layer)) order.push_back(i.name);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "", "a", "inner", "c"}));

  layer->setTag(5);
  // A path is a list of steps divided by '/'. A step that starts with '#' is a tag, which may be
  // negative, and any other is a name. The first step is matched below the running scene.
  EXPECT_EQ(d->find("#5/c/#-86050082"), inner);
  EXPECT_EQ(d->find("#5/nothing"), nullptr);
  EXPECT_EQ(tide::findByName(d->runningScene(), "inner"), inner);
  EXPECT_EQ(tide::findByTag(d->runningScene(), 2), b);
}

TEST_F(DriverTest, TimersPerNode) {
  auto d = start();
  tide::Node* n = tide::Node::create();
  probe(*d)->addChild(n);
  int fired = 0;
  // The arguments after the callback are the interval, the repeat count and the delay of the first
  // call, so it is first due 1.0 second from now and every half second after that.
  n->schedule({[&](float) { ++fired; }, "tick"}, 0.5f, tide::kRepeatForever, 1.0f);
  n->scheduleOnce({[&](float) {}, "once"}, 2.0f);
  double t0 = d->time();
  std::vector<tide::Scheduler::TimerInfo> timers = tide::describeNode(n).timers;
  ASSERT_EQ(timers.size(), 2u);
  EXPECT_EQ(timers[0].key, "tick");
  EXPECT_EQ(timers[0].kind, "repeat");
  EXPECT_NEAR(timers[0].due, t0 + 1.0, 1e-9);
  EXPECT_EQ(timers[0].interval, 0.5);
  EXPECT_EQ(timers[1].key, "once");
  EXPECT_EQ(timers[1].kind, "once");
  // The sequence number follows the order in which the timers were scheduled, which is not the
  // order in which they are due in general.
  EXPECT_LT(timers[0].sequence, timers[1].sequence);
  // Sixty frames bring the clock to the first due time and not past it, so the timer fires once.
  // The next due time is the old one plus the interval, 1.5. The one-shot timer at 2.0 is still
  // waiting.
  d->advance(1.0);
  EXPECT_EQ(fired, 1);
  timers = tide::describeNode(n).timers;
  ASSERT_EQ(timers.size(), 2u);
  EXPECT_NEAR(timers[0].due, t0 + 1.5, 1e-9);
  EXPECT_TRUE(tide::describeNode(probe(*d)).timers.empty());  // the parent has none of its own
}

TEST_F(DriverTest, ListenersWithClaims) {
  auto d = start();
  d->touchDown({5, 5}, 0);
  d->step(1);
  tide::NodeInfo l = tide::describeNode(probe(*d));
  ASSERT_EQ(l.listeners.size(), 2u);  // touch switch, then the keyboard listener
  EXPECT_EQ(l.listeners[0].kind, "one-by-one");
  EXPECT_FALSE(l.listeners[0].swallow);
  // The touch is still down, so its id is held by the listener that claimed it. It would be gone
  // after the up.
  EXPECT_EQ(l.listeners[0].claimed, std::vector<int>{0});
  EXPECT_EQ(l.listeners[1].kind, "keyboard");
}

TEST_F(DriverTest, SceneStateAndTransitions) {
  auto d = start();
  EXPECT_EQ(d->runningLayerClass(), "DriverProbeLayer");
  EXPECT_FALSE(d->inTransition());
  EXPECT_EQ(d->pendingScene(), "");
  EXPECT_TRUE(d->inputEnabled());
  EXPECT_FALSE(d->multiTouch());

  tide::Scene* next = tide::Scene::create();
  next->addChild(DriverProbeLayer::create());
  Director::get().replaceScene(tide::TransitionFade::create(1.0f, next));
  // The replacement is only asked for here; it starts with the next frame. Until then the coming
  // scene is pending and is reported by the class name of its layer.
  EXPECT_EQ(d->pendingScene(), "DriverProbeLayer");
  d->step(1);
  EXPECT_TRUE(d->inTransition());
  EXPECT_EQ(d->transitionKind(), "TransitionFade");
  EXPECT_TRUE(d->inputBlocked());
  // The frame before started the transition at zero, so these six frames put it at 6 / 60 = 0.1
  // second.
  d->step(6);
  EXPECT_NEAR(d->transitionElapsed(), 0.1, 1e-9);
  auto t = d->trace().records("transition");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0]["kind"], "TransitionFade");
  EXPECT_EQ(t[0]["to"], "DriverProbeLayer");
}

TEST_F(DriverTest, TypeDetailsAndJson) {
  HeadlessConfig cfg;
  cfg.assetDirs = {BV_PACK_DIR};
  auto d = start(cfg);
  tide::Sprite* sprite = tide::Sprite::create("Arrow.png");
  ASSERT_NE(sprite, nullptr);
  sprite->setFlippedX(true);
  tide::MenuItem* item = tide::MenuItem::create();
  // Gives the item an area that can be hit; the touch below lands in the middle of it.
  item->setContentSize({50, 50});
  tide::Menu* menu = tide::Menu::create({item});
  probe(*d)->addChild(sprite);
  // At z 1 the menu is offered the touch before the sprite's level and before the layer, its
  // parent. It swallows what it claims.
  probe(*d)->addChild(menu, 1);
  d->touchDown({512, 384});  // the menu sits at the window centre, its item around it
  d->step(1);

  tide::NodeInfo si = tide::describeNode(sprite);
  EXPECT_EQ(si.details["texture"], "Arrow.png");
  EXPECT_EQ(si.details["flipX"], true);
  EXPECT_EQ(si.details["flipY"], false);
  EXPECT_EQ(si.details["rect"][2], sprite->getContentSize().width);
  tide::NodeInfo mi = tide::describeNode(menu);
  // The touch is held down, so the menu is still tracking. The same selection shows in two forms:
  // as the index 0 on the menu and as true on the item.
  EXPECT_EQ(mi.details["state"], "tracking");
  EXPECT_EQ(mi.details["selected"], 0);
  EXPECT_EQ(tide::describeNode(item).details["selected"], true);
  // A type with nothing special to tell has null details and not an empty object.
  EXPECT_TRUE(tide::describeNode(probe(*d)).details.is_null());

  nlohmann::json tree = tide::toJson(tide::describeTree(d->runningScene()));
  const nlohmann::json& layer = tree["children"][0];
  EXPECT_EQ(layer["class"], "DriverProbeLayer");
  ASSERT_EQ(layer["children"].size(), 2u);
  EXPECT_EQ(layer["children"][0]["details"]["texture"], "Arrow.png");
  EXPECT_EQ(layer["children"][1]["type"], "Menu");
  EXPECT_EQ(layer["children"][1]["listeners"][0]["claimed"], nlohmann::json::array({0}));
  EXPECT_EQ(layer["listeners"][0]["claimed"], nlohmann::json::array());  // the menu swallowed it
}

TEST_F(DriverTest, StrictModeFailsOnAMissingPicture) {
  HeadlessConfig cfg;
  cfg.assetDirs = {BV_PACK_DIR};
  cfg.strict = true;
  auto d = start(cfg);
  // A picture that exists must leave a strict run unfailed, so the failure below can only come
  // from the missing one.
  EXPECT_NE(tide::Sprite::create("Arrow.png"), nullptr);
  EXPECT_FALSE(d->failed());
  EXPECT_EQ(tide::Sprite::create("phase3_back_ground_picbg01 (9).png"), nullptr);
  EXPECT_TRUE(d->failed());
}

// ---- scripts through the driver ----------------------------------------------------

std::vector<tide::ScriptCommand> script(const std::string& text) {
  std::vector<tide::ScriptCommand> out;
  tide::ScriptError err;
  // Uses EXPECT because the function returns a value. A script that does not parse marks the test
  // as failed and comes back empty.
  EXPECT_TRUE(tide::parseScript(text, out, err)) << err.line << ": " << err.message;
  return out;
}

TEST_F(DriverTest, ScriptTapDragAndTheFinalFrame) {
  auto d = start();
  DriverProbeLayer* p = probe(*d);
  uint64_t f = d->frame();
  tide::runScript(*d, script("tap 100 100\ndrag 0 0 90 30 0.05\n"));
  // tap: down, a frame, up; drag: down, 3 moves a frame apart, up; then one more frame.
  std::vector<std::string> phases;
  for (const auto& s : p->seen) phases.push_back(s.phase);
  EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended", "began", "moved", "moved",
                                              "moved", "ended"}));
  // The tap's down arrives at f + 1. Its up and the drag's down are queued before the next frame
  // and both arrive at f + 2. The drag lasts 0.05 × 60 = 3 frames, so its moves arrive at f + 3 to
  // f + 5, each a third of the way to (90, 30), and its up at f + 6.
  EXPECT_EQ(p->seen[1].frame, f + 2);  // tap's up
  EXPECT_EQ(p->seen[2].frame, f + 2);  // the drag's down in the same frame, after it
  EXPECT_EQ(p->seen[3].at, Vec2(30, 10));
  EXPECT_EQ(p->seen[5].at, Vec2(90, 30));
  EXPECT_EQ(p->seen[5].frame, f + 5);
  EXPECT_EQ(p->seen[6].frame, f + 6);
  EXPECT_EQ(d->frame(), f + 6);
}

TEST_F(DriverTest, ScriptCommandsReachTheGame) {
  auto d = start();
  std::vector<std::string> got;
  tide::HostChannel::get().setCallback("saveShareCallback",
                                       [&](const std::string& arg) { got.push_back(arg); });
  // The last line names a file that cannot be written. It stands at the end, and the checks below
  // still find the effect of every line before it.
  tide::runScript(*d, script("key back\nbackground\nwait 0.1\nforeground\n"
                             "callback saveShareCallback done it\nrandom 5 6\nshot /nonexistent/x.png\n"));
  EXPECT_EQ(probe(*d)->keys, std::vector<int>{tide::kKeyBack});
  EXPECT_EQ(TestApp::backgrounds, 1);
  EXPECT_EQ(TestApp::foregrounds, 1);
  EXPECT_EQ(got, std::vector<std::string>{"done it"});
  // The script's values wait in the random source's queue. Nothing in the test application draws
  // after launch, so they are still there in the order given.
  EXPECT_EQ(tide::GameRandom::get().next(), 5u);
  EXPECT_EQ(tide::GameRandom::get().next(), 6u);
}

// Width and height from a PNG's header, or 0 x 0.
std::pair<uint32_t, uint32_t> pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // 24 bytes cover the 8-byte signature, the length and name of the first chunk, and then width
  // and height. A shorter file leaves the stream in a failed state and gives 0 x 0.
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  auto be = [&](int at) {
    // PNG stores numbers with the highest byte first. The casts come before the shifts, since
    // shifting a byte of 128 or more by 24 places would not fit in an int.
    return uint32_t(h[at]) << 24 | uint32_t(h[at + 1]) << 16 | uint32_t(h[at + 2]) << 8 | h[at + 3];
  };
  return {be(16), be(20)};
}

TEST_F(DriverTest, ShotWritesTheDesignArea) {
  HeadlessConfig cfg;
  cfg.frame = {568, 320};
  auto d = start(cfg);
  // The blank in the name also checks that the script takes the rest of the line as the file name.
  std::string file = d->writableDir() + "screen one.png";
  tide::runScript(*d, script("shot " + file + "\nshot /nonexistent/dir/x.png\n"));
  EXPECT_EQ(pngSize(file), (std::pair<uint32_t, uint32_t>{1024, 768}));  // whatever the frame
  EXPECT_FALSE(std::filesystem::exists("/nonexistent/dir/x.png"));  // logged, the run goes on
  // One frame from start() and the one that closes every script. Taking a picture costs no frame,
  // and neither does failing to.
  EXPECT_EQ(d->frame(), 2u);
}

std::vector<std::string> monkeyRun(uint32_t seed, uint32_t* gameDraws, unsigned events = 40,
                                   bool noBack = false) {
  // A new driver for each run, so two runs with one seed start from the same state and can be
  // compared line by line.
  HeadlessDriver d({}, testApp());
  d.launch();
  d.step(1);
  // The difference between this count and the one after the run is the number of values the monkey
  // took from the game's random source.
  uint64_t draws = tide::GameRandom::get().draws();
  d.trace().clear();
  // Asking for kinds by name lifts the limit on the number of records kept. With the default
  // window a long run would lose its first events and the counted shares would be wrong.
  d.trace().keepOnly({"inject", "monkey", "app"});
  tide::runMonkey(d, events, seed, noBack);
  *gameDraws = uint32_t(tide::GameRandom::get().draws() - draws);
  std::vector<std::string> lines;
  for (const auto& r : d.trace().records()) {
    if (r["ev"] == "inject" || r["ev"] == "monkey" || r["ev"] == "app") lines.push_back(r.dump());
    if (r["ev"] == "inject" && r.contains("x")) {
      // Each injected point must lie inside the 1024 x 768 design area, the lower edges included
      // and the upper ones not. Records without a point, such as keys, are passed over.
      EXPECT_GE(r["x"].get<double>(), 0);
      EXPECT_LT(r["x"].get<double>(), 1024);
      EXPECT_GE(r["y"].get<double>(), 0);
      EXPECT_LT(r["y"].get<double>(), 768);
    }
  }
  return lines;
}

TEST_F(DriverTest, MonkeyIsDeterministicPerSeed) {
  uint32_t draws = 0;
  std::vector<std::string> a = monkeyRun(7, &draws);
  EXPECT_EQ(draws, 0u);  // never the game's random source
  std::vector<std::string> b = monkeyRun(7, &draws);
  std::vector<std::string> c = monkeyRun(8, &draws);
  // The whole records are compared, with their positions and ids, so two runs that only chose the
  // same kinds of event would not pass.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  std::set<std::string> kinds;
  // Records without an op count as an empty string. The set mixes the monkey's own ops, such as
  // tap, with the single down, move and up events injected for them.
  for (const auto& l : a) kinds.insert(nlohmann::json::parse(l).value("op", ""));
  for (const char* k : {"tap", "drag", "down", "move", "up"}) EXPECT_TRUE(kinds.count(k)) << k;
}

TEST_F(DriverTest, MonkeyWithoutBackKeysTapsInstead) {
  uint32_t draws = 0;
  std::map<std::string, int> with, without;
  // One back event shows twice in these lines: as "back" in the monkey's record and as "key" in
  // the injected one.
  for (const auto& l : monkeyRun(5, &draws, 300)) ++with[nlohmann::json::parse(l).value("op", "")];
  for (const auto& l : monkeyRun(5, &draws, 300, true))
    ++without[nlohmann::json::parse(l).value("op", "")];
  EXPECT_GT(with["back"], 0);
  EXPECT_GT(with["key"], 0);
  // count() is used because looking up a missing key with [] would add it to the map.
  EXPECT_EQ(without.count("back"), 0u);
  EXPECT_EQ(without.count("key"), 0u);
  EXPECT_GT(without["tap"], with["tap"]);
  EXPECT_GT(without["background"], 0);  // the other kinds stay
}

// The shares of a long run's events, with and without back keys: the back
// keys' share goes to taps alone, so a run without them drags as much.
TEST_F(DriverTest, MonkeyKeepsItsSharesWithoutBackKeys) {
  struct Shares {
    bool noBack;
    double tap, drag, back, background;
  };
  // Without back keys the tap share is 0.55 + 0.10 = 0.65 and the others stay the same. Each row
  // adds up to 1.
  const Shares cases[] = {{false, 0.55, 0.30, 0.10, 0.05}, {true, 0.65, 0.30, 0.0, 0.05}};
  const unsigned events = 4000;
  for (const Shares& want : cases) {
    uint32_t draws = 0;
    std::map<std::string, double> got;
    for (const auto& l : monkeyRun(9, &draws, events, want.noBack)) {
      auto r = nlohmann::json::parse(l);
      // Each event adds 1 / 4000, so the sums are shares directly. Only the monkey's own records
      // count, since one drag injects many touch events.
      if (r["ev"] == "monkey") got[r["op"]] += 1.0 / events;
    }
    SCOPED_TRACE(want.noBack ? "noback" : "all kinds");
    // With 4000 events a share of 0.55 varies by about 0.008 as a standard deviation, so 0.03
    // leaves room for more than three of them. The seed is fixed, so the result does not change
    // from run to run.
    EXPECT_NEAR(got["tap"], want.tap, 0.03);
    EXPECT_NEAR(got["drag"], want.drag, 0.03);
    // A tolerance of 0 in the run without back keys means that not a single one may occur.
    EXPECT_NEAR(got["back"], want.back, want.noBack ? 0.0 : 0.02);
    EXPECT_NEAR(got["background"], want.background, 0.015);
  }
}

// The ops of the first events of seed 7, as every run before it gave them: the
// optional words must leave a run without them as it was.
TEST_F(DriverTest, MonkeyEventsOfASeedAreFixed) {
  uint32_t draws = 0;
  std::vector<std::string> ops;
  for (const auto& l : monkeyRun(7, &draws, 12)) {
    auto r = nlohmann::json::parse(l);
    if (r["ev"] == "monkey") ops.push_back(r["op"]);
  }
  // Any change in how many random numbers an event takes, or in their order, shifts everything
  // after it and breaks this list. Scripts with a fixed seed would then play differently.
  EXPECT_EQ(ops, (std::vector<std::string>{"back", "tap", "drag", "back", "tap", "back", "drag", "drag",
                                            "tap", "tap", "tap", "drag"}));
}

// What a run with `stay` did, from its trace: its events, those sent while the
// starting scene was running (a transition counts as no scene), its returns.
struct Landing {
  int events = 0, inHome = 0, returns = 0;
  std::vector<std::string> sent;  // each event's number and op
};

// Starts the home scene, plays one script line and works out from the trace alone where each event
// went.
Landing runFromScene(HeadlessDriver& d, const std::string& line) {
  tide::Application::startNamedScene("MonkeyHomeLayer");
  // The named scene is entered in this frame. It has to be running before the script starts, or
  // the first events would go to the scene before it.
  d.step(1);
  d.trace().clear();
  d.trace().keepOnly({"monkey", "scene", "transition"});
  tide::runScript(d, script(line));
  Landing out;
  // The record of entering the home scene was cleared above, so the starting value is set by hand.
  std::string running = "MonkeyHomeLayer";
  for (const auto& r : d.trace().records()) {
    // The records are read in order: a transition empties the name and the next scene record fills
    // it again. Events in between count for neither scene.
    if (r["ev"] == "scene") running = r["name"];
    if (r["ev"] == "transition") running.clear();
    if (r["ev"] != "monkey") continue;
    // A return is the monkey's own doing and not one of the events asked for, so it must not raise
    // the event count or enter the list that is compared.
    if (r["op"] == "return") {
      ++out.returns;
      EXPECT_EQ(r["from"], "MonkeyAwayLayer");
      EXPECT_EQ(r["scene"], "MonkeyHomeLayer");
      continue;
    }
    ++out.events;
    out.inHome += running == "MonkeyHomeLayer";
    // Joins number and op, as "12tap" for event 12. Comparing two such lists shows a skipped or
    // doubled event as well as a changed one.
    out.sent.push_back(r["n"].dump() + r["op"].get<std::string>());
  }
  return out;
}

TEST_F(DriverTest, MonkeyThatStaysBringsItsSceneBack) {
  // Registered before the driver starts, because both the start by name and the return need to
  // find the builder in the registry.
  tide::SceneRegistry::get().add("MonkeyHomeLayer", &MonkeyHomeLayer::scene);
  auto d = start();
  Landing away = runFromScene(*d, "monkey 300 5");
  EXPECT_EQ(away.returns, 0);
  // The fifth touch starts the fade, and not every event is a touch on the layer, so the limit is
  // looser than five.
  EXPECT_LT(away.inHome, 30);  // left within a few taps, for good
  EXPECT_EQ(d->runningLayerClass(), "MonkeyAwayLayer");

  // The run before ended in the other scene. runFromScene() starts the home scene anew, so both
  // runs begin alike.
  Landing stay = runFromScene(*d, "monkey 300 5 stay");
  EXPECT_GE(stay.returns, 10);
  EXPECT_EQ(stay.events, 300);
  EXPECT_GE(stay.inHome, 295);  // the fades away are let run out before the next event
  // The positions in the random stream must not depend on the returns. If bringing the scene back
  // used up a number, the two lists would part after the first return.
  EXPECT_EQ(stay.sent, away.sent);  // the same events, only brought home
  EXPECT_EQ(d->failures(), 0);
}

TEST_F(DriverTest, MonkeyCannotStayInAnUnregisteredScene) {
  auto d = start();  // the test app's own scene is in no registry
  tide::runScript(*d, script("monkey 20 5 stay"));
  EXPECT_EQ(d->failures(), 1);  // noted once, and the run goes on
  // Twenty events and no return record: without a registered builder there is nothing to go back
  // to, but the events are still sent.
  EXPECT_EQ(d->trace().count("monkey"), 20u);
  EXPECT_EQ(d->runningLayerClass(), "DriverProbeLayer");
}

}  // namespace

namespace {

// What the driver's trace log keeps: a bounded window by default, or what its
// caller asked for; asking for nothing switches the records off altogether.
TEST_F(DriverTest, TheTraceLogKeepsOnlyWhatItsCallerAskedFor) {
  auto d = start();
  // Numbers the records from 0, so the last one tells how far the writing got even when older ones
  // have been dropped.
  auto emit = [](const char* ev, int n) {
    for (int i = 0; i < n; ++i) tide::TraceRecord(ev).integer("i", i).emit();
  };
  d->trace().clear();
  // Five more than fit: the five oldest fall out and the last number, window + 4, is still there.
  emit("monkey", int(tide::TraceLog::kDefaultWindow) + 5);
  EXPECT_EQ(d->trace().lines().size(), tide::TraceLog::kDefaultWindow);
  EXPECT_EQ(d->trace().records().back()["i"], int(tide::TraceLog::kDefaultWindow) + 4);

  // The smaller window takes effect at once on what is already kept, not only on the records to
  // come.
  d->trace().keepWindow(3);
  EXPECT_EQ(d->trace().lines().size(), 3u);
  // Two new records push out the two oldest of the three, which leaves one monkey and two sounds.
  emit("sound", 2);
  ASSERT_EQ(d->trace().lines().size(), 3u);
  EXPECT_EQ(d->trace().count("sound"), 2u);
  EXPECT_EQ(d->trace().count("monkey"), 1u);

  // The filter also works backwards: the remaining monkey record goes at once, and the two sounds
  // stay because their kind is asked for.
  d->trace().keepOnly({"scene", "sound"});
  EXPECT_EQ(d->trace().count("monkey"), 0u);
  emit("monkey", 50000);
  emit("scene", 30000);  // all of a kind asked for, past any window
  EXPECT_EQ(d->trace().count("scene"), 30000u);
  // 30000 scenes and the two sounds from before. The 50000 monkey records left no trace and pushed
  // nothing out.
  EXPECT_EQ(d->trace().lines().size(), 30002u);

  // The count below is exactly the 25000 written after this call; records that the filter refused
  // earlier do not come back.
  d->trace().keepAll();
  emit("monkey", 25000);
  EXPECT_EQ(d->trace().count("monkey"), 25000u);

  // Drops what is kept and takes the log off the trace. With nobody listening the trace reports
  // itself as disabled, and records emitted now are lost.
  d->trace().keepNothing();
  EXPECT_TRUE(d->trace().lines().empty());
  EXPECT_FALSE(tide::Trace::get().enabled());  // nothing builds records now
  emit("monkey", 10);
  EXPECT_TRUE(d->trace().lines().empty());
  // Asking for a window again puts the log back on the trace, so keeping nothing is not final.
  d->trace().keepWindow(10);
  EXPECT_TRUE(tide::Trace::get().enabled());
}

}  // namespace
