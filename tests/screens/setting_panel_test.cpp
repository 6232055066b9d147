// The in-level overlay inside a small test level: layout, home, previous and
// next, the switches, the slide-out and snapshot sharing.
#include <gtest/gtest.h>

#include <filesystem>

#include "audio/audio_engine.h"
#include "core/host.h"
#include "input/menu.h"
#include "screens/level_screen.h"
#include "screens_fixture.h"
#include "store/files.h"

using namespace screenstest;

namespace {

// The same height for all three, 50 below the top edge of the 768 high design area.
const tide::Vec2 kHome{50, 718};
const tide::Vec2 kPrevious{140, 718};
const tide::Vec2 kNext{960, 718};

// Launch, then the test level as level `page` (as the level screen opens it).
TestLevel* inLevel(tide::HeadlessDriver& d, int page) {
  EXPECT_TRUE(d.launch());
  d.step(1);
  // Set before the scene is made, because the overlay chooses its arrows by level number while it
  // is being built. Other globals a test wants the overlay to see must also be set before this
  // helper is called, and after driver().
  Which_Page = RunningPhase = page;
  // The scene is made directly and not through the level entries. TestLevels matters for what the
  // overlay's arrows open from here.
  tide::Director::get().replaceScene(TestLevel::scene());
  d.step(2);
  // Drops the records of launch and entry, so the tests count only what follows.
  d.trace().clear();
  return layer<TestLevel>(d);
}

// The fatal check on null leaves this helper only; the calling test carries on with its next line.
void expectAt(const tide::Node* n, float x, float y) {
  ASSERT_NE(n, nullptr);
  EXPECT_FLOAT_EQ(n->getPositionX(), x);
  EXPECT_FLOAT_EQ(n->getPositionY(), y);
}

}  // namespace

TEST(SettingPanel, LayoutHomeAndTwoArrowsTheRestParkedAndOff) {
  TestLevels test({3});
  auto d = driver();
  TestLevel* level = inLevel(*d, 3);
  ASSERT_NE(level, nullptr);
  SettingPanel* p = level->panel;
  ASSERT_NE(p->panelMenu, nullptr);
  // The menu is the overlay's only child, which is why hiding the menu is enough to hide every
  // button.
  EXPECT_EQ(p->getChildren(), std::vector<tide::Node*>{p->panelMenu});
  // Menu order: home, music, voice, share, toggle, previous, next.
  const int order[] = {1001, 1002, 1003, 1004, 1000, 1005, 1006};
  ASSERT_EQ(p->panelMenu->getChildrenCount(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(p->panelMenu->getChildren()[i]->getTag(), order[i]);
  expectAt(p->item(1001), 50, 718);
  EXPECT_TRUE(p->item(1001)->isEnabled());
  for (int tag : {1000, 1002, 1003, 1004}) {
    // Parked far to the right at x 100974, where no tap on the screen can land. Of these four only
    // the toggle, tag 1000, is left enabled.
    expectAt(p->item(tag), 1024 - 50 + 100000, 718);
    EXPECT_EQ(p->item(tag)->isEnabled(), tag == 1000) << tag;
  }
  expectAt(p->previousButton, kPrevious.x, kPrevious.y);
  expectAt(p->nextButton, kNext.x, kNext.y);
  EXPECT_FLOAT_EQ(p->previousButton->getScaleX(), 1);
  // The next arrow is drawn mirrored, so -1 is its full size across and 0 means hidden. Its bounce
  // and pulse therefore work with negative x scales.
  EXPECT_FLOAT_EQ(p->nextButton->getScaleX(), -1);
  EXPECT_FLOAT_EQ(p->nextButton->getScaleY(), 1);
  EXPECT_EQ(pictureOf(p->item(1002)->getNormalImage()), "Setting_3.png");
  // Hide and show give back the same three buttons.
  p->HideSettingPanel();
  EXPECT_FALSE(p->panelMenu->isVisible());
  p->ShowSettingPanel();
  EXPECT_TRUE(p->panelMenu->isVisible());
  expectAt(p->item(1002), 1024 - 50 + 100000, 718);
}

TEST(SettingPanel, FirstAndLastLevelsHideAnArrowSwitchedOffSoundsShowTheirPictures) {
  struct Case {
    int page;
    int music, voice;
    float previousScale, nextScale;
  };
  // Level 1 has no previous arrow and level 8 no next one, shown by a scale of 0. Level 4 has
  // both, and is used with both sounds off.
  const Case cases[] = {{1, 0, 1, 0, -1}, {8, 1, 0, 1, 0}, {4, 0, 0, 1, -1}};
  for (const Case& c : cases) {
    TestLevels test({c.page});
    auto d = driver();
    // These come after driver(), which resets the globals, and before the level is built, since
    // the overlay picks its pictures then.
    music = c.music;
    vocal_Sound = c.voice;
    TestLevel* level = inLevel(*d, c.page);
    ASSERT_NE(level, nullptr);
    SettingPanel* p = level->panel;
    EXPECT_FLOAT_EQ(p->previousButton->getScaleX(), c.previousScale) << c.page;
    EXPECT_FLOAT_EQ(p->nextButton->getScaleX(), c.nextScale) << c.page;
    EXPECT_EQ(pictureOf(p->item(1002)->getNormalImage()),
              c.music ? "Setting_3.png" : "Setting_sound-off.png");
    EXPECT_EQ(pictureOf(p->item(1002)->getSelectedImage()), "Setting_3.png");
    EXPECT_EQ(pictureOf(p->item(1003)->getNormalImage()),
              c.voice ? "Setting_4.png" : "Setting_vocal-off.png");
    // A hidden arrow takes no touch.
    d->tap(c.page == 1 ? kPrevious : kNext);
    d->advance(0.2);
    if (c.page == 1 || c.page == 8) {
      EXPECT_EQ(sounds(*d, "Other button.mp3"), 0u) << c.page;
    }
  }
}

TEST(SettingPanel, HomeGoesToTheLevelScreenOnceAndTheLevelsTimersRunOn) {
  TestLevels test({2});
  auto d = driver();
  TestLevel* level = inLevel(*d, 2);
  ASSERT_NE(level, nullptr);
  d->tap(kHome);
  d->step(2);
  d->tap(kHome);
  d->step(2);
  EXPECT_TRUE(level->panel->homeBusy);
  EXPECT_EQ(sounds(*d, "Other button.mp3"), 1u);
  EXPECT_EQ(requests(*d), std::vector<std::string>{"LevelScreen"});
  EXPECT_EQ(d->transitionKind(), "TransitionRoundFade");
  // Counted after the scene change was requested. The timer ticks every 0.25 s, so 0.4 s must
  // bring at least one more tick if it is still running.
  int ticks = TestLevel::ticks;
  d->advance(0.4);
  EXPECT_GT(TestLevel::ticks, ticks);
  EXPECT_TRUE(reach(*d, "LevelScreen", 1.0));
  // The page is kept, so the level screen opens on the level just left.
  EXPECT_EQ(Which_Page, 2);
}

TEST(SettingPanel, NextAndPreviousStopTheLevelsTimersAndOpenTheNeighbourOnce) {
  struct Case {
    int from;
    tide::Vec2 press;
    int to;
  };
  const Case cases[] = {{1, kNext, 2}, {4, kNext, 5}, {3, kPrevious, 2}, {8, kPrevious, 7}};
  for (const Case& c : cases) {
    TestLevels test({c.from, c.to});
    auto d = driver();
    // True only when leaving level 3; whichever level is left, the flag must be false after the
    // press.
    Phase3_enter = c.from == 3;
    character = 4;
    TestLevel* level = inLevel(*d, c.from);
    ASSERT_NE(level, nullptr);
    d->tap(c.press);
    d->step(2);
    // The second press comes two frames after the first and must add neither a sound, nor a
    // request, nor a further page.
    d->tap(c.press);
    d->step(2);
    EXPECT_EQ(Which_Page, c.to);
    EXPECT_EQ(RunningPhase, c.to);
    EXPECT_EQ(character, 0);
    EXPECT_FALSE(Phase3_enter);
    if (c.to == 5) {
      EXPECT_EQ(keyLevelValue, 1);
    }
    EXPECT_EQ(sounds(*d, "Other button.mp3"), 1u);
    EXPECT_EQ(requests(*d), std::vector<std::string>{"TestLevel"});
    // Unlike home, an arrow stops the outgoing level's actions and timers at the press, before the
    // new scene has taken over.
    EXPECT_TRUE(level->getNumberOfRunningActions() == 0 && !level->isScheduled("TestLevel::tick"));
    for (int tag = 1001; tag <= 1004; ++tag) EXPECT_FALSE(level->panel->item(tag)->isEnabled());
    EXPECT_TRUE(reach(*d, "TestLevel", 1.2));
    EXPECT_NE(layer<TestLevel>(*d), level);
  }
}

TEST(SettingPanel, NextPressBounceEndsTallerThanItStarted) {
  struct Case {
    bool phase3;
  };
  // The bounce must be the same whether or not Phase3_enter is set.
  for (Case c : {Case{false}, Case{true}}) {
    TestLevels test({3, 4});
    auto d = driver();
    TestLevel* level = inLevel(*d, 3);
    ASSERT_NE(level, nullptr);
    Phase3_enter = c.phase3;
    tide::MenuItemImage* next = level->panel->nextButton;
    d->tap(kNext);
    d->advance(0.15);
    // The wide tolerance takes any scale from -1.01 to -0.79, because the arrow is still moving at
    // this moment.
    EXPECT_NEAR(next->getScaleX(), -0.9f, 0.11f);
    d->advance(0.1);
    // The outgoing level is still drawn under the fade: the arrow ends 1.1 high.
    EXPECT_FLOAT_EQ(next->getScaleX(), -1.0f);
    EXPECT_FLOAT_EQ(next->getScaleY(), 1.1f);
  }
}

TEST(SettingPanel, AnArrowToALevelNotBuiltYetLeavesTheLevelRunning) {
  TestLevels test({2, 3});
  // Level 4 stands in for a level whose code is not built yet.
  struct NotBuilt {
    // Saved by the initialiser before the constructor clears the entry, and put back by the
    // destructor however the test ends.
    tide::Scene* (*before)() = levels::entry(4)->scene;
    NotBuilt() { levels::setSceneEntry(4, nullptr); }
    ~NotBuilt() { levels::setSceneEntry(4, before); }
  } notBuilt;
  auto d = driver();
  TestLevel* level = inLevel(*d, 3);
  ASSERT_NE(level, nullptr);
  d->advance(2.5);  // past the overlay's own start-up lock
  ASSERT_TRUE(level->isScheduled("TestLevel::tick"));
  d->tap(kNext);
  d->step(2);
  EXPECT_EQ(bvtest::logCount(*d, "level 4 is not built yet"), 1u);
  // The refusal leaves the page number alone as well, so the previous arrow below leads from 3 to
  // 2.
  EXPECT_EQ(Which_Page, 3);
  EXPECT_EQ(requests(*d), std::vector<std::string>{});
  // The level's own timers go on (its back key still comes on), the panel stays usable.
  EXPECT_TRUE(level->isScheduled("TestLevel::tick"));
  EXPECT_TRUE(level->panel->item(SettingPanel::kHomeTag)->isEnabled());
  d->tap(kPrevious);
  d->step(2);
  EXPECT_EQ(Which_Page, 2);
}

TEST(SettingPanel, NextButtonPulseMirroredOnBothAxesAndSkippedOnAnEmptyOverlay) {
  TestLevels test({2, 3});
  auto d = driver();
  TestLevel* level = inLevel(*d, 2);
  ASSERT_NE(level, nullptr);
  tide::MenuItemImage* next = level->panel->nextButton;
  // The first pair is the x and y scale the pulse goes to, the second the pair it returns to. Each
  // leg takes 0.3 s and the pulse repeats: -0.85 at 0.3 s, -1 at 0.6 s and -0.85 again at 0.9 s.
  level->panel->NextButtonPulse(-0.85f, -0.85f, -1, -1);
  d->advance(0.3);
  EXPECT_NEAR(next->getScaleX(), -0.85f, 1e-3);
  EXPECT_NEAR(next->getScaleY(), -0.85f, 1e-3);
  d->advance(0.3);
  EXPECT_NEAR(next->getScaleY(), -1.0f, 1e-3);
  d->advance(0.3);
  EXPECT_NEAR(next->getScaleY(), -0.85f, 1e-3);
  // It stays usable while it pulses.
  d->tap(kNext);
  d->step(2);
  EXPECT_EQ(Which_Page, 3);
}

TEST(SettingPanel, WhileALevel3PopupIsOpenItBuildsNothingAndEveryOperationIsHarmless) {
  TestLevels test({3});
  auto d = driver();
  // Set before the level is built, so the overlay makes no menu and its button pointers stay null.
  isPopupopen = true;
  TestLevel* level = inLevel(*d, 3);
  ASSERT_NE(level, nullptr);
  SettingPanel* p = level->panel;
  EXPECT_EQ(p->panelMenu, nullptr);
  EXPECT_EQ(p->nextButton, nullptr);
  EXPECT_EQ(p->getChildrenCount(), 0u);
  // None of these calls has a result to check. They must simply get through without a menu or
  // buttons to work on.
  p->HideSettingPanel();
  p->ShowSettingPanel();
  p->DisabledPanel();
  p->EnabledPanel();
  p->OpenSettingPanel();
  p->NextButtonPulse(-0.85f, 0.85f, -1, 1);
  d->tap(kHome);
  d->tap(kNext);
  // Runs past the 2 s after which an opened panel enables its buttons, so that delayed step is
  // also tried on the empty overlay.
  d->advance(2.5);
  EXPECT_TRUE(d->trace().records("request").empty());
  EXPECT_EQ(d->trace().count("sound"), 0u);
  // The flag is a global and outlives the driver, so it is put back by hand.
  isPopupopen = false;
}

TEST(SettingPanel, PressesAreIgnoredWhileAPopupIsOpen) {
  TestLevels test({3});
  auto d = driver();
  TestLevel* level = inLevel(*d, 3);
  ASSERT_NE(level, nullptr);
  // Here the popup opens after the overlay was built: the buttons exist and receive the taps. That
  // homeBusy stays false shows the press is turned away before the button locks itself.
  isPopupopen = true;
  d->tap(kHome);
  d->tap(kNext);
  d->advance(0.5);
  EXPECT_FALSE(level->panel->homeBusy);
  EXPECT_TRUE(d->trace().records("request").empty());
  isPopupopen = false;
}

// ---- the slide-out, the switches and sharing --------------------------------------

namespace {

// The end of level 8: the row along the top edge, usable 2 s later.
SettingPanel* openedPanel(tide::HeadlessDriver& d, TestLevel* level) {
  SettingPanel* p = level->panel;
  p->OpenSettingPanel();
  d.step(1);
  for (int tag = 1001; tag <= 1004; ++tag) EXPECT_FALSE(p->item(tag)->isEnabled());
  // Together 2.1 s, just past the 2 s at which the row becomes usable, so callers can tap the
  // items at once.
  d.advance(1.1);
  d.advance(1.0);
  return p;
}

// Where the item is on screen.
tide::Vec2 at(SettingPanel* p, int tag) {
  // Item positions are relative to the menu, while taps are given in screen coordinates. The two
  // differ once the level is scaled, as in the sharing test, so taps on the opened row go through
  // here.
  return p->panelMenu->convertToWorldSpace(p->item(tag)->getPosition());
}

}  // namespace

TEST(SettingPanel, OpenSlidesARowFromTheToggleAndEnablesItTwoSecondsLater) {
  TestLevels test({8});
  auto d = driver();
  TestLevel* level = inLevel(*d, 8);
  ASSERT_NE(level, nullptr);
  SettingPanel* p = level->panel;
  p->OpenSettingPanel();
  // 1.9 s and then 0.2 s more put the two checks on either side of the 2 s mark.
  d->advance(1.9);
  EXPECT_FALSE(p->item(1002)->isEnabled());
  d->advance(0.2);
  for (int tag = 1001; tag <= 1004; ++tag) {
    EXPECT_TRUE(p->item(tag)->isEnabled()) << tag;
    // The items stand 99 apart from the toggle's place at 50: tag 1001 at 149, tag 1002 at 248,
    // tag 1004 at 446.
    expectAt(p->item(tag), 50 + 1.1f * float(tag - 1000) * 90, 718);
  }
  // The previous arrow uses a step of 80 instead of 90 and counts as fifth in the row: 50 + 1.1 *
  // 5 * 80 = 490.
  expectAt(p->previousButton, 50 + 1.1f * 5 * 80, 718);
  EXPECT_FLOAT_EQ(p->item(1001)->getScaleX(), 1);
}

TEST(SettingPanel, MusicAndVoiceSwitchesHoldForTheNextScenes) {
  TestLevels test({8});
  auto d = driver();
  TestLevel* level = inLevel(*d, 8);
  ASSERT_NE(level, nullptr);
  SettingPanel* p = openedPanel(*d, level);
  tide::AudioEngine& audio = tide::AudioEngine::get();
  d->trace().clear();
  d->tap(at(p, 1002));
  d->step(2);
  EXPECT_EQ(music, 0);
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0);
  EXPECT_EQ(sounds(*d, "Other button.mp3"), 1u);
  EXPECT_EQ(pictureOf(p->item(1002)->getNormalImage()), "Setting_sound-off.png");
  d->tap(at(p, 1003));
  d->step(2);
  EXPECT_EQ(vocal_Sound, 0);
  EXPECT_EQ(sounds(*d, "Other button.mp3"), 1u);  // no click switching off
  // Switching the voice back on does click, which brings the count to two: one for music off and
  // one for voice on.
  d->tap(at(p, 1003));
  d->step(2);
  EXPECT_EQ(vocal_Sound, 1);
  EXPECT_EQ(sounds(*d, "Other button.mp3"), 2u);
  EXPECT_EQ(pictureOf(p->item(1003)->getNormalImage()), "Setting_4.png");
  // The next overlay shows music off.
  tide::Director::get().replaceScene(TestLevel::scene());
  d->step(2);
  TestLevel* again = layer<TestLevel>(*d);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(pictureOf(again->panel->item(1002)->getNormalImage()), "Setting_sound-off.png");
}

TEST(SettingPanel, ShareSavesTheSnapshotFirstThenAsksTheHostAndRestsThreeSeconds) {
  TestLevels test({8});
  auto d = driver();
  TestLevel* level = inLevel(*d, 8);
  ASSERT_NE(level, nullptr);
  // The axes get different scales, so the checks after the snapshot can tell whether each one
  // still has its own value.
  level->setScale(0.5f, 0.9f);
  SettingPanel* p = openedPanel(*d, level);
  const std::string file = d->writableDir() + "Image_Save.png";
  // A picture left by an earlier run would make the file seem saved before the host was asked.
  std::filesystem::remove(file);
  bool existedWhenAsked = false;
  // The handler looks at the disk at the moment the host is asked. A check after the step could
  // not tell which of the two came first.
  tide::HostChannel::get().setCallHandler(
      "AndroidJNI", "SaveImageAndroidJNI", [&](const std::optional<std::string>& arg) {
        existedWhenAsked = std::filesystem::exists(file);
        EXPECT_EQ(arg.value_or(""), "Image_Save.png");
      });
  d->trace().clear();
  d->tap(at(p, 1004));
  d->step(2);
  EXPECT_TRUE(existedWhenAsked);
  EXPECT_EQ(hostCalls(*d, "AndroidJNI", "SaveImageAndroidJNI"), 1u);
  EXPECT_EQ(sounds(*d, "Other button.mp3"), 1u);
  EXPECT_TRUE(p->shareBusy);
  EXPECT_TRUE(p->isVisible());
  EXPECT_FLOAT_EQ(level->getScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(level->getScaleY(), 0.9f);
  d->tap(at(p, 1004));  // within 3 s: nothing, not even the click
  d->advance(2.5);
  EXPECT_EQ(hostCalls(*d, "AndroidJNI", "SaveImageAndroidJNI"), 1u);
  EXPECT_EQ(sounds(*d, "Other button.mp3"), 1u);
  // 2.5 s and 0.6 s make 3.1 s since the first share, just past its rest, so the next tap counts
  // again.
  d->advance(0.6);
  EXPECT_FALSE(p->shareBusy);
  d->tap(at(p, 1004));
  d->step(2);
  EXPECT_EQ(hostCalls(*d, "AndroidJNI", "SaveImageAndroidJNI"), 2u);
}

TEST(SettingPanel, ShareLogsTheSnapshotsPathAndAFailedSaveIsNotShared) {
  TestLevels test({8});
  auto d = driver();
  TestLevel* level = inLevel(*d, 8);
  ASSERT_NE(level, nullptr);
  SettingPanel* p = openedPanel(*d, level);
  const std::string file = d->writableDir() + "Image_Save.png";
  d->trace().clear();
  d->tap(at(p, 1004));
  d->step(2);
  EXPECT_EQ(bvtest::logCount(*d, "share " + file), 1u);
  // A directory where the file should go: the save fails, the host is not asked.
  std::filesystem::remove(file);
  // The directory takes the picture's own name, so the file cannot be written there.
  std::filesystem::create_directory(file);
  // Waits out the 3 s rest of the first share; otherwise the tap would be ignored and the missing
  // host call would prove nothing about the failed save.
  d->advance(3.1);
  d->trace().clear();
  d->tap(at(p, 1004));
  d->step(2);
  EXPECT_EQ(hostCalls(*d, "AndroidJNI", "SaveImageAndroidJNI"), 0u);
  EXPECT_EQ(bvtest::logCount(*d, "snapshot Image_Save.png was not saved: not shared"), 1u);
  // Removes the directory, which works because it is empty, so that later saves under this name
  // can succeed.
  std::filesystem::remove(file);
}
