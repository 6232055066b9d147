// Launch, background and foreground of the game's application.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/create_app.h"
#include "app/game_fixture.h"
#include "app/language.h"
#include "bridge/demo_class.h"
#include "audio/audio_engine.h"
#include "core/director.h"
#include "core/scene.h"
#include "store/files.h"
#include "store/key_value_store.h"
#include "store/plist.h"

using bvtest::makeDriver;
using tide::KeyValueStore;

namespace {

// Launches the game headless and checks what it leaves behind: globals, stored keys, window setup
// and the trace of host, sound, store and log events. In the table tests a config seeds the device
// language, frame size or store, makeDriver resets the globals, and launch() runs the start-up
// before the expectations. Values the launch should find therefore go into the config before
// makeDriver. hostCalls turns host records into strings in trace order, such as
// AppActivity.call_multilang(13), leaving the brackets off when the argument is not a string.
std::vector<std::string> hostCalls(tide::HeadlessDriver& d) {
  std::vector<std::string> out;
  for (auto& r : d.trace().records("host")) {
    std::string call = r["class"].get<std::string>() + "." + r["call"].get<std::string>();
    if (r["arg"].is_string()) call += "(" + r["arg"].get<std::string>() + ")";
    out.push_back(call);
  }
  return out;
}

TEST(Launch, FreshStoreSetsEverythingUp) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  KeyValueStore& s = KeyValueStore::get();
  // 1000 is also the first key of the marker list, so this end value means an empty list.
  EXPECT_EQ(s.getInt("OssixResetData"), 1000);
  EXPECT_EQ(s.getInt("OssixIndex"), 1);
  // has() is needed beside getBool(), which would also give false for a key that was not written.
  EXPECT_TRUE(s.has("IsAppOpenFirsTime_Ossix"));
  EXPECT_FALSE(s.getBool("IsAppOpenFirsTime_Ossix"));
  EXPECT_FLOAT_EQ(s.getFloat("AdScaleRatio"), 1.0f);
  EXPECT_FLOAT_EQ(s.getFloat("Scale_Ratio"), 1.0f);
  EXPECT_TRUE(s.getBool("Ad_Gravity_Bottom"));
  // The language goes to the host first, then the splash hides the more-apps
  // button; the launch hooks call nothing.
  EXPECT_EQ(hostCalls(*d), (std::vector<std::string>{"AppActivity.call_multilang(13)",
                                                      "AppActivity.hideMore"}));

  tide::Director& dir = tide::Director::get();
  EXPECT_EQ(dir.surfaceName(), "AndroidSampleProject");
  EXPECT_FALSE(dir.isDisplayStats());
  EXPECT_DOUBLE_EQ(dir.getAnimationInterval(), 1.0 / 60);
  EXPECT_EQ(dir.getWinSize().width, 1024);
  EXPECT_EQ(dir.getWinSize().height, 768);
  EXPECT_NE(towerPositions, nullptr);
  const auto& ctx = tide::Application::getContextAttributes();
  EXPECT_EQ(ctx.red + ctx.green + ctx.blue + ctx.alpha, 32);
  EXPECT_EQ(ctx.depth, 24);
  EXPECT_EQ(ctx.stencil, 8);

  // Every store write is flushed at once: the file already holds them.
  s.reload();
  EXPECT_EQ(s.getInt("OssixResetData"), 1000);
  EXPECT_TRUE(s.getBool("Ad_Gravity_Bottom"));

  // launch() leaves the splash waiting; the first step makes it the running scene, with no
  // transition.
  EXPECT_EQ(d->runningScene(), nullptr);
  d->step(1);
  ASSERT_NE(d->runningScene(), nullptr);
  EXPECT_FALSE(d->inTransition());
}

// A stored language flag with no id beside it.
constexpr int kFlagOnly = -1000;

// One row of the language table. storedId goes into the store only when stored is true; otherwise
// the device code alone decides.
struct LanguageCase {
  const char* device;
  bool stored;
  int storedId;
  int expected;
};

// Checks how launch picks the language: a stored id wins if it is offered, otherwise the device
// code is looked up, and a result that is not offered becomes 13. So "de" with 54 stored gives 54,
// but with 99 stored gives 10.
TEST(Launch, LanguageIdTable) {
  const LanguageCase cases[] = {
      {"it", false, 0, 13},  // not offered
      {"de", false, 0, 10},  {"en", false, 0, 13}, {"zh", false, 0, 54}, {"ar", false, 0, 2},
      {"ko", false, 0, 29},  {"ad", false, 0, 13}, {"hr", false, 0, 13}, {"", false, 0, 13},
      {"EN", false, 0, 13},  // exact comparison
      {"de", true, 54, 54},  // the stored choice wins
      {"it", true, 19, 19},
      // A choice that is no offered id counts as none: the device decides.
      {"de", true, 99, 10},
      {"de", true, -5, 10},
      {"it", true, 55, 13},
      {"zh", true, 2147483647, 54},
      {"fr", true, 25, 19},  // in the table, not offered
      {"de", true, kFlagOnly, 10},  // a damaged store kept the flag, not the id
  };
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(std::string("device '") + c.device + "' stored " + std::to_string(c.storedId));
    tide::HeadlessConfig cfg = bvtest::gameConfig();
    cfg.language = c.device;
    if (c.stored) cfg.store = {{"IsLocalAppLanguage", true}, {"MyMultiLanguageID", c.storedId}};
    // Replaces the store set on the line above, so that this case has the flag and no id.
    if (c.storedId == kFlagOnly) cfg.store = {{"IsLocalAppLanguage", true}};
    auto d = makeDriver(cfg);
    ASSERT_TRUE(d->launch());
    EXPECT_EQ(LanguageID, c.expected);
    // The host must be told the same id the game uses, and before any other host call.
    EXPECT_EQ(hostCalls(*d).front(), "AppActivity.call_multilang(" + std::to_string(c.expected) + ")");
  }
}

// A frame size with the two device flags and the extra width I5_Width it should produce.
struct FrameCase {
  float w, h;
  bool iphone5, iphone6;
  int i5;
};

// The flags depend on listed sizes, not on proportions: 1334 x 750 is in the class while 1280 x
// 720, nearly the same shape, is not, and 1136 x 641 fails by one pixel. Both orientations of a
// listed size count, and 568 x 320 sets isIphone5 alone.
TEST(Launch, ScreenClassTable) {
  const FrameCase cases[] = {
      {1136, 640, true, true, 44},  {640, 1136, true, true, 44},  {568, 320, true, false, 44},
      {320, 568, true, false, 44},  {2208, 1242, true, true, 44}, {1242, 2208, true, true, 44},
      {1334, 750, true, true, 44},  {1704, 960, true, true, 44},  {960, 1704, true, true, 44},
      {1280, 720, false, false, 0}, {1920, 1080, false, false, 0}, {2048, 1536, false, false, 0},
      {1024, 768, false, false, 0}, {1136, 641, false, false, 0}, {640, 640, false, false, 0},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    tide::HeadlessConfig cfg = bvtest::gameConfig();
    cfg.frame = {c.w, c.h};
    auto d = makeDriver(cfg);
    ASSERT_TRUE(d->launch());
    EXPECT_EQ(isIphone5, c.iphone5);
    EXPECT_EQ(isIphone6, c.iphone6);
    EXPECT_EQ(I5_Width, c.i5);
    // The globals keep the device's frame as given, with portrait sizes not swapped.
    EXPECT_EQ(GlobalSizeX, c.w);
    EXPECT_EQ(GlobalSizeY, c.h);
    // Whatever the device, the window is the design space afterwards.
    EXPECT_FLOAT_EQ(POSX(), 1.0f);
    EXPECT_FLOAT_EQ(POSY(), 1.0f);
    EXPECT_FLOAT_EQ(DesignMean(), 1.0f);
  }
}

// Keys from "1000" up name the markers a run has set, and OssixResetData holds the end of that
// list. Launch turns each name into an OssixDataFlag_ key and sets it to false: "1001" names
// Sun.atlas, so OssixDataFlag_Sun.atlas is cleared. Afterwards the list end and OssixIndex are
// back at their start values.
TEST(Launch, ClearsTheMarkersOfThePreviousRun) {
  tide::HeadlessConfig cfg = bvtest::gameConfig();
  cfg.store = {
      {"OssixResetData", 1003},
      {"1000", std::string("Boy_02.atlas")},
      {"1001", std::string("Sun.atlas")},
      {"1002", std::string("cleaner.atlas")},
      {"OssixDataFlag_Boy_02.atlas", true},
      {"OssixDataFlag_Sun.atlas", true},
      {"OssixDataFlag_cleaner.atlas", true},
      {"OssixDataFlag_", true},
      {"OssixDataFlag_Girl_01.atlas", true},  // never listed: left alone
      {"OssixIndex", 4},
  };
  auto d = makeDriver(cfg);
  ASSERT_TRUE(d->launch());
  KeyValueStore& s = KeyValueStore::get();
  EXPECT_FALSE(s.getBool("OssixDataFlag_Boy_02.atlas"));
  EXPECT_FALSE(s.getBool("OssixDataFlag_Sun.atlas"));
  EXPECT_FALSE(s.getBool("OssixDataFlag_cleaner.atlas"));
  // The loop runs up to and including 1003, whose absent key names "".
  EXPECT_TRUE(s.has("OssixDataFlag_"));
  EXPECT_FALSE(s.getBool("OssixDataFlag_"));
  EXPECT_TRUE(s.getBool("OssixDataFlag_Girl_01.atlas"));
  EXPECT_EQ(s.getInt("OssixResetData"), 1000);
  EXPECT_EQ(s.getInt("OssixIndex"), 1);
}

// A stored list end that this game cannot have written (a damaged or edited
// store) is taken as absent: launch neither walks nor flushes up to it.
TEST(Launch, AStoredListEndOutOfBoundsIsTakenAsAbsent) {
  // The rows sit on both sides of the limits: 1200 is still walked and 1201 is not, while 999 lies
  // just below the start.
  struct Case {
    int stored;
    bool walked;  // the markers up to it are cleared
  } cases[] = {
      {2147483647, false}, {1000000, false}, {1201, false}, {999, false},
      {-5, false},         {1200, true},     {1001, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    tide::HeadlessConfig cfg = bvtest::gameConfig();
    // One marker at key 1000 is enough to tell the outcomes apart, since a walk from 1000 reaches
    // it first.
    cfg.store = {{"OssixResetData", c.stored},
                 {"1000", std::string("Sun.atlas")},
                 {"OssixDataFlag_Sun.atlas", true}};
    auto d = makeDriver(cfg);
    ASSERT_TRUE(d->launch());
    KeyValueStore& s = KeyValueStore::get();
    // The flag stays true exactly when the list was not walked; the stored end goes back to 1000
    // in both cases.
    EXPECT_EQ(s.getBool("OssixDataFlag_Sun.atlas"), !c.walked);
    EXPECT_EQ(s.getInt("OssixResetData"), 1000);
    const std::string line = "the stored OssixResetData " + std::to_string(c.stored) +
                             " is outside 1000..1200; taken as absent";
    EXPECT_EQ(bvtest::logCount(*d, line), c.walked ? 0u : 1u);
    // The longest accepted list, 1000 to 1200, has 201 keys, so 402 records for a set and a flush
    // each. The limit of 420 leaves 18 for launch's other writes and fails at once if a huge end
    // is walked.
    EXPECT_LE(d->trace().count("store"), 2u * 210);  // a set and a flush a marker at most
  }
}

// With no asset folder the dictionary is null and lookups give empty text, yet launch succeeds and
// a scene still runs.
TEST(Launch, MissingDictionaryGivesEmptyTexts) {
  tide::HeadlessConfig cfg = bvtest::gameConfig();
  cfg.assetDirs = {BV_PACK_DIR "/no-such-folder"};
  auto d = makeDriver(cfg);
  ASSERT_TRUE(d->launch());
  EXPECT_EQ(towerPositions, nullptr);
  EXPECT_EQ(WexMultiLanguageString("Hello"), "");
  d->step(2);
  EXPECT_NE(d->runningScene(), nullptr);
}

// ---- background and foreground ----------------------------------------------------

struct SwitchCase {
  // The switches as the player left them, then the volumes expected after the return to the
  // foreground.
  int music, voice;
  float musicVolume, effectsVolume;
};

// Background must mute both volumes and stop the clock, and foreground must set each volume from
// its switch. All four switch combinations are run, since music and effects are restored
// separately.
TEST(Lifecycle, BackgroundSilencesForegroundFollowsTheSwitches) {
  const SwitchCase cases[] = {
      {1, 1, 1.0f, 1.0f}, {1, 0, 1.0f, 0.0f}, {0, 1, 0.0f, 1.0f}, {0, 0, 0.0f, 0.0f}};
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE("music " + std::to_string(c.music) + " voice " + std::to_string(c.voice));
    auto d = makeDriver();
    ASSERT_TRUE(d->launch());
    // Set after makeDriver, whose reset would put the switches back. The engine's volumes are not
    // touched here, so the values seen after foreground() can only come from the globals.
    music = c.music;
    vocal_Sound = c.voice;
    tide::AudioEngine& audio = tide::AudioEngine::get();
    d->step(1);
    audio.playBackgroundMusic("PARTICLE.mp3", true);
    int clip = audio.playEffect("PUT THE GARBAGE IN THE DUST BINN.mp3", true);
    double t0 = d->time();

    d->background();
    EXPECT_TRUE(tide::Director::get().isPaused());
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(bvtest::recordsWhere(*d, "sound", "op", "pauseAll").size(), 1u);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());  // silenced, not paused
    EXPECT_FALSE(KeyValueStore::get().getBool("isResumeOnLangChange"));
    // Thirty steps would advance a running clock; the time must stay equal to t0.
    d->step(30);
    EXPECT_DOUBLE_EQ(d->time(), t0);  // the clock stands still

    d->foreground();
    EXPECT_FALSE(tide::Director::get().isPaused());
    EXPECT_EQ(bvtest::recordsWhere(*d, "sound", "op", "resumeAll").size(), 1u);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), c.musicVolume);
    EXPECT_EQ(audio.getEffectsVolume(), c.effectsVolume);
    // The clip started before the switch must outlast it, even when its volume comes back as 0.
    EXPECT_TRUE(audio.isEffectPlaying(clip));
    d->step(1);
    EXPECT_GT(d->time(), t0);
  }
}

// Follows the flag through the calls: background() writes false, the first foreground() turns it
// true without a notice, the second finds it true, notifies the host and turns it false, and the
// third turns it true again. A notice therefore needs a foreground that finds the flag already
// true.
TEST(Lifecycle, ResumeFlagAndHostNotice) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  KeyValueStore& s = KeyValueStore::get();
  // Counts the notices in the whole trace so far, so the expected numbers are running totals, not
  // calls since the last check.
  auto resumes = [&] {
    return bvtest::recordsWhere(*d, "host", "call", "engineResumeCallback").size();
  };
  d->background();
  d->foreground();
  EXPECT_TRUE(s.getBool("isResumeOnLangChange"));
  EXPECT_EQ(resumes(), 0u);
  // A second foreground with no background between notifies the host once.
  d->foreground();
  EXPECT_FALSE(s.getBool("isResumeOnLangChange"));
  EXPECT_EQ(resumes(), 1u);
  d->foreground();
  EXPECT_TRUE(s.getBool("isResumeOnLangChange"));
  EXPECT_EQ(resumes(), 1u);
  s.reload();  // flushed each time
  EXPECT_TRUE(s.getBool("isResumeOnLangChange"));
}

// Launch does not clear the stored flag, so the first foreground with no background before it
// already notifies the host.
TEST(Lifecycle, FlagLeftTrueByAPreviousRun) {
  tide::HeadlessConfig cfg = bvtest::gameConfig();
  cfg.store = {{"isResumeOnLangChange", true}};
  auto d = makeDriver(cfg);
  ASSERT_TRUE(d->launch());
  d->foreground();
  EXPECT_EQ(bvtest::recordsWhere(*d, "host", "call", "engineResumeCallback").size(), 1u);
  EXPECT_FALSE(KeyValueStore::get().getBool("isResumeOnLangChange"));
}

// ---- localised text ------------------------------------------------------------------

struct TextCase {
  // The device code and optional stored id to start with, the key to look up, then the text and
  // the LanguageID expected after the lookup.
  const char* device;
  bool stored;
  int storedId;
  const char* key;
  std::string text;
  int languageId;
};

// Each "Hello" text ends in its own array index, so the result shows which language entry was
// read. A stored id that is offered decides; otherwise the device's id is used even if it is not
// offered, as with "it" and 25.
TEST(Language, LookupTable) {
  const TextCase cases[] = {
      {"it", false, 0, "Hello", "Hello 25", 25},  // the raw device id, not narrowed
      {"en", false, 0, "Hello", "Hello 13", 13},
      {"zh", false, 0, "Hello", "Hello 54", 54},
      {"ad", false, 0, "Hello", "Hello 0", 0},
      {"th", false, 0, "Hello", "Hello 13", 13},  // " th" never matches
      {"lv", false, 0, "Hello", "Hello 13", 13},
      {"it", true, 19, "Hello", "Hello 19", 19},
      {"en", false, 0, "NoSuchKey", "", 13},
      {"en", true, 55, "Hello", "Hello 13", 13},  // no offered id: the device's
      {"it", true, -1, "Hello", "Hello 25", 25},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " " + c.key + " " + std::to_string(c.storedId));
    tide::HeadlessConfig cfg = bvtest::gameConfig();
    cfg.language = c.device;
    if (c.stored) cfg.store = {{"IsLocalAppLanguage", true}, {"MyMultiLanguageID", c.storedId}};
    auto d = makeDriver(cfg);
    ASSERT_TRUE(d->launch());
    // The lookup has to come before the LanguageID check, because it sets the global itself: for
    // device "it" launch leaves 13 and the lookup makes it 25.
    EXPECT_EQ(WexMultiLanguageString(c.key), c.text);
    EXPECT_EQ(LanguageID, c.languageId);
  }
}

// The default device language is 13, so index 13 is read from each entry. "Short" has two
// elements, "Text" is no array, and "Mixed" has thirteen strings at 0 to 12 and an integer at 13;
// each must give an empty text.
TEST(Language, ShortArrayAndWrongTypesGiveEmptyText) {
  auto d = makeDriver();
  ASSERT_TRUE(d->launch());
  // towerPositions is a global that the lookup reads, so the loaded dictionary is kept aside and
  // put back at the end.
  tide::PlistDict* saved = towerPositions;
  towerPositions = tide::PlistDict::createWithData(
      "<plist><dict><key>Short</key><array><string>a</string><string>b</string></array>"
      "<key>Text</key><string>plain</string>"
      "<key>Mixed</key><array>" +
          [] {
            std::string s;
            for (int i = 0; i < 13; ++i) s += "<string>x</string>";
            return s;
          }() +
          "<integer>5</integer></array></dict></plist>",
      "test.plist");
  ASSERT_NE(towerPositions, nullptr);
  EXPECT_EQ(WexMultiLanguageString("Short"), "");
  EXPECT_EQ(WexMultiLanguageString("Text"), "");
  EXPECT_EQ(WexMultiLanguageString("Mixed"), "");
  towerPositions = saved;
}

// Some codes in the table begin with a space, as " hr" does, and comparison is exact, so a plain
// "hr" falls back to 13.
TEST(Language, CodeTable) {
  EXPECT_EQ(LanguageCodeTable[13], std::string("en"));
  EXPECT_EQ(LanguageCodeTable[22], std::string(" hr"));
  for (int id = 0; id < kLanguageCount; ++id) {
    SCOPED_TRACE(id);
    // The round trip also shows that no two ids share a code: a repeated code would lead back to
    // one id and fail for the other.
    int back = languageIdFromCode(LanguageCodeTable[id]);
    EXPECT_EQ(back, id);
  }
  EXPECT_EQ(languageIdFromCode("hr"), 13);
  int offered = 0;
  for (int id = 0; id < kLanguageCount; ++id) offered += isOfferedLanguage(id);
  EXPECT_EQ(offered, 11);
}

}  // namespace

namespace {

// A host call that finds no method is still recorded, with found set to false, and the launch
// carries on to a running scene.
TEST(Bridge, HostCallsAndMissingMethods) {
  tide::HeadlessConfig cfg = bvtest::gameConfig();
  cfg.missingHostMethods = {"AppActivity.call_multilang"};
  auto d = makeDriver(cfg);
  ASSERT_TRUE(d->launch());  // a host without the method launches all the same
  auto lang = bvtest::recordsWhere(*d, "host", "call", "call_multilang");
  ASSERT_EQ(lang.size(), 1u);
  EXPECT_EQ(lang[0]["found"], false);
  d->step(1);
  EXPECT_NE(d->runningScene(), nullptr);

  // These two calls go to different host classes, and the second has no argument, which the trace
  // records as null.
  demoClass::ShowFullScreenAd();
  demoClass::engineResumeCallback();
  auto ad = bvtest::recordsWhere(*d, "host", "call", "showInterstitialAd");
  ASSERT_EQ(ad.size(), 1u);
  EXPECT_EQ(ad[0]["class"], "EngineActivity");
  EXPECT_EQ(ad[0]["found"], true);
  auto resume = bvtest::recordsWhere(*d, "host", "call", "engineResumeCallback");
  ASSERT_EQ(resume.size(), 1u);
  EXPECT_EQ(resume[0]["class"], "AndroidJNI");
  EXPECT_TRUE(resume[0]["arg"].is_null());
}

// The game keeps its settings in its own folder: $XDG_DATA_HOME/brightvilla/,
// else ~/.local/share/brightvilla/, else brightvilla/ under the current
// directory, made absolute when the launch sets it.
TEST(Launch, TheGameNamesItsOwnDataFolder) {
  // One setting of the two environment variables and the folder it should give. Null means unset,
  // which differs from the empty string tried in the third row; both make the choice fall through
  // to HOME.
  struct Case {
    const char* what;
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    std::string dataDir;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME", "/x/data", "/h", "/x/data/brightvilla/"},
      {"XDG_DATA_HOME with a slash", "/x/data/", "/h", "/x/data/brightvilla/"},
      {"empty XDG_DATA_HOME", "", "/h", "/h/.local/share/brightvilla/"},
      {"HOME only", nullptr, "/h", "/h/.local/share/brightvilla/"},
      {"neither", nullptr, nullptr, "./brightvilla/"},
  };
  // Copies the value, because the pointer from getenv may not stay valid after setenv or unsetenv.
  // The optional keeps an unset variable apart from an empty one.
  auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto put = [](const char* name, const std::optional<std::string>& v) {
    if (v) ::setenv(name, v->c_str(), 1);
    else ::unsetenv(name);
  };
  const auto xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put("XDG_DATA_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
    put("HOME", c.home ? std::optional<std::string>(c.home) : std::nullopt);
    // Asked for inside the loop, after both variables are set, since the folder is worked out from
    // the environment at the call.
    const tide::LaunchOptions o = gameLaunchDefaults();
    EXPECT_EQ(o.productName, "brightvilla");
    EXPECT_EQ(o.dataFolder, "brightvilla");
    EXPECT_EQ(o.windowTitle, "Bright Villa");
    EXPECT_EQ(o.dataDir, c.dataDir);
    // dataDir itself may be relative, as "./brightvilla/" is in the last row; it must still
    // resolve to a path from the root.
    EXPECT_EQ(tide::Files::absolutePath(o.dataDir).front(), '/');
  }
  // The environment belongs to the whole process, so the first values go back for the tests that
  // run later.
  put("XDG_DATA_HOME", xdg);
  put("HOME", home);
}

}  // namespace
