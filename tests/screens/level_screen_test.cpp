// The level screen: entry, paging, picks, home and the back key.
#include <gtest/gtest.h>

#include "audio/audio_engine.h"
#include "input/menu.h"
#include "screens/level_screen.h"
#include "screens/main_screen.h"
#include "screens_fixture.h"

using namespace screenstest;

namespace {

// Touch points in the 1024 by 768 design area. They are not read from the screen's nodes, so
// moving an arrow, the picture or the home button means changing them here too.
const tide::Vec2 kNext{953, 397};
const tide::Vec2 kBack{70, 397};
const tide::Vec2 kPicture{512, 384};
const tide::Vec2 kHome{850, 700};

// Launch straight into the level screen (as `--scene LevelScreen` does).
LevelScreen* levelScreen(tide::HeadlessDriver& d, double settle = 1.0) {
  // A fatal assertion cannot be used in a function that returns a value, so a failed launch is
  // only reported here and each caller checks the returned pointer for null.
  EXPECT_TRUE(d.launch());
  d.step(1);
  // This change goes into the trace as a request for LevelScreen. Tests that count requests either
  // clear the trace after this helper or expect that record first.
  tide::Director::get().replaceScene(LevelScreen::scene());
  d.step(1);
  // The default of 1 s runs past the ad request at 0.9 s, which also switches the back key on. A
  // shorter settle stops before it.
  d.advance(settle);
  return layer<LevelScreen>(d);
}

// Gives the one visible page, 0 when none is, and -1 when several are. With pages 2 and 3 visible,
// shown goes 0, 2, -1, and it stays -1 because that counts as true.
int shownPage(LevelScreen* s) {
  int shown = 0;
  for (int k = 1; k <= LevelScreen::kPages; ++k)
    if (s->levelMenu(k)->isVisible()) shown = shown ? -1 : k;
  return shown;
}

}  // namespace

TEST(LevelScreen, EntryResetsTheLevelsStateAndAsksForAnAdAfter0_9s) {
  auto d = driver();
  // Set after driver(), which resets the globals, and before the screen is built, so only the
  // screen's own entry can put these values back.
  keyLevelValue = 4;
  phase_6complet = true;
  isMainScreen = true;
  touchManage = true;
  Phase3_enter = true;
  LevelScreen* s = levelScreen(*d, 0.5);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(keyLevelValue, 1);
  EXPECT_FALSE(phase_6complet);
  EXPECT_FALSE(isMainScreen);
  EXPECT_FALSE(touchManage);
  EXPECT_FALSE(Phase3_enter);
  EXPECT_EQ(tide::AudioEngine::get().currentMusic(), "LEVEL SCREEN.mp3");
  EXPECT_EQ(bvtest::recordsWhere(*d, "host", "arg", "brightvilla_LevelScreen").size(), 1u);
  EXPECT_EQ(hostCalls(*d, "EngineActivity", "showInterstitialAd"), 0u);
  // The back key is off until the ad request.
  d->key(6);
  d->step(1);
  EXPECT_TRUE(d->trace().records("request").size() == 1u);  // the level screen's own
  // The 0.5 s settle and this 0.4 s make 0.9 s, and the single frames stepped in between carry the
  // clock just past the ad request.
  d->advance(0.4);
  EXPECT_EQ(hostCalls(*d, "EngineActivity", "showInterstitialAd"), 1u);
  EXPECT_EQ(hostCalls(*d, "AppActivity", "mainScreenFalse"), 1u);
  EXPECT_EQ(hostCalls(*d, "AppActivity", "showMore"), 1u);
  // Two presses in a row must give a single Main_Screen request below.
  d->key(6);
  d->key(6);
  d->step(1);
  EXPECT_EQ(requests(*d), (std::vector<std::string>{"LevelScreen", "Main_Screen"}));
  EXPECT_EQ(d->transitionKind(), "TransitionRoundFade");
  EXPECT_TRUE(reach(*d, "Main_Screen", 1.2));
}

TEST(LevelScreen, OpensOnThePageLastShown) {
  // The two ends and one page between them: an arrow with nowhere to go is dimmed to opacity 150
  // but stays in place, the other keeps 255.
  for (int page : {1, 5, 8}) {
    auto d = driver();
    Which_Page = page;
    LevelScreen* s = levelScreen(*d, 0.1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(shownPage(s), page);
    EXPECT_FLOAT_EQ(s->levelPicture(page)->getScaleX(), 1.0f);
    EXPECT_EQ(s->backArrow()->getOpacity(), page == 1 ? 150 : 255) << page;
    EXPECT_EQ(s->nextArrow()->getOpacity(), page == 8 ? 150 : 255) << page;
  }
}

TEST(LevelScreen, ArrowsPageAndEachIsBusyForHalfASecond) {
  auto d = driver();
  LevelScreen* s = levelScreen(*d);
  ASSERT_NE(s, nullptr);
  d->trace().clear();
  d->tap(kBack);  // dimmed on page 1
  d->step(2);
  EXPECT_EQ(Which_Page, 1);
  d->tap(kNext);
  d->step(2);
  EXPECT_EQ(Which_Page, 2);
  EXPECT_EQ(s->backArrow()->getOpacity(), 255);
  // The busy time belongs to each arrow, so this press is lost while the press on the back arrow
  // further down still works.
  d->tap(kNext);  // within its busy half second
  d->step(2);
  EXPECT_EQ(Which_Page, 2);
  d->advance(0.2);
  EXPECT_EQ(shownPage(s), 2);
  EXPECT_FLOAT_EQ(s->levelPicture(2)->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(s->levelPicture(1)->getScaleX(), 0.0f);
  d->tap(kBack);  // the other arrow is not busy
  d->step(2);
  EXPECT_EQ(Which_Page, 1);
  EXPECT_EQ(s->backArrow()->getOpacity(), 150);
  EXPECT_EQ(s->nextArrow()->getOpacity(), 255);
  // Waits out the half second of both arrows. The presses below are also 0.6 s apart, so none is
  // swallowed and seven of them lead from page 1 to page 8.
  d->advance(0.6);
  for (int i = 0; i < 7; ++i) {
    d->tap(kNext);
    d->advance(0.6);
  }
  EXPECT_EQ(Which_Page, 8);
  EXPECT_EQ(s->nextArrow()->getOpacity(), 150);
  d->tap(kNext);
  d->advance(0.6);
  EXPECT_EQ(Which_Page, 8);
  EXPECT_EQ(shownPage(s), 8);
  EXPECT_EQ(d->trace().count("sound"), 0u);  // the arrows are silent
}

TEST(LevelScreen, ARepeatedPickBurstsAgainButOpensTheLevelOnce) {
  // Declared before the driver and so destroyed after it: the level entries are put back only once
  // the driver is gone.
  TestLevels test({1});
  auto d = driver();
  LevelScreen* s = levelScreen(*d);
  ASSERT_NE(s, nullptr);
  d->trace().clear();
  // A value other than 0, so that the reset made by the pick can be seen.
  character = 3;
  d->tap(kPicture);
  d->advance(0.2);
  EXPECT_EQ(character, 0);
  EXPECT_TRUE(touchManage);
  EXPECT_EQ(RunningPhase, 1);
  d->tap(kPicture);
  d->step(2);
  EXPECT_EQ(sounds(*d, "PARTICLE.mp3"), 2u);
  EXPECT_EQ(d->trace().count("particles") >= 2, true);
  // Paging, home and the back key do nothing after a pick.
  d->tap(kNext);
  d->tap(kHome);
  d->key(6);
  d->advance(0.35);
  EXPECT_EQ(Which_Page, 1);
  EXPECT_EQ(requests(*d), std::vector<std::string>{"TestLevel"});
  EXPECT_EQ(d->transitionKind(), "TransitionRoundFade");
  // Long enough for a scene change started by the second tap to have come due as well. The list
  // must still hold one request, and no drop shows that the director was not asked twice.
  d->advance(0.5);
  EXPECT_EQ(requests(*d), std::vector<std::string>{"TestLevel"});
  EXPECT_TRUE(d->trace().records("drop").empty());
  EXPECT_TRUE(reach(*d, "TestLevel", 1.2));
}

TEST(LevelScreen, EveryPictureTapAddsAParkedParticle) {
  TestLevels test({5});
  auto d = driver();
  Which_Page = 5;
  LevelScreen* s = levelScreen(*d);
  ASSERT_NE(s, nullptr);
  // Collects the bursts afresh on each call, since every tap adds a child to the screen.
  auto particles = [&] {
    std::vector<const tide::Node*> out;
    for (tide::Node* c : s->getChildren())
      if (tide::describeNode(c).type == "ParticleSystem") out.push_back(c);
    return out;
  };
  d->trace().clear();
  d->tap(kPicture);
  d->step(2);
  ASSERT_EQ(particles().size(), 1u);
  EXPECT_FLOAT_EQ(particles()[0]->getPositionX(), 503);
  EXPECT_EQ(particles()[0]->getLocalZOrder(), 10000);
  // The level-5 picture acts once: a second tap only adds a parked burst.
  d->tap(kPicture);
  d->step(2);
  ASSERT_EQ(particles().size(), 2u);
  EXPECT_FLOAT_EQ(particles()[1]->getPositionX(), 100000);
  EXPECT_FLOAT_EQ(particles()[1]->getPositionY(), 100000);
  EXPECT_EQ(sounds(*d, "PARTICLE.mp3"), 1u);
  // Both taps reach the host, although the sound plays once: only part of the press is limited to
  // the first tap.
  EXPECT_EQ(hostCalls(*d, "AppActivity", "mainScreenFalse"), 2u);
  EXPECT_EQ(hostCalls(*d, "AppActivity", "hideMore"), 2u);
  EXPECT_TRUE(reach(*d, "TestLevel", 2));
  EXPECT_EQ(RunningPhase, 5);
}

TEST(LevelScreen, ALevelNotBuiltYetBurstsAndStaysUsable) {
  // Level 7 stands in for a level whose code is not built yet.
  struct NotBuilt {
    // The member initialiser runs before the constructor's body, so the real entry is saved before
    // it is cleared. The destructor puts it back even when an assertion ends the test early.
    tide::Scene* (*before)() = levels::entry(7)->scene;
    NotBuilt() { levels::setSceneEntry(7, nullptr); }
    ~NotBuilt() { levels::setSceneEntry(7, before); }
  } notBuilt;
  auto d = driver();
  Which_Page = 7;
  LevelScreen* s = levelScreen(*d);
  ASSERT_NE(s, nullptr);
  d->trace().clear();
  d->tap(kPicture);
  // Well past the delay between a pick and its scene change, so an empty request list means that
  // no change is still on its way.
  d->advance(2);
  EXPECT_EQ(sounds(*d, "PARTICLE.mp3"), 1u);
  EXPECT_EQ(bvtest::logCount(*d, "level 7 is not built yet"), 1u);
  EXPECT_TRUE(d->trace().records("request").empty());
  EXPECT_EQ(d->runningLayerClass(), "LevelScreen");
  // The picker is not locked: paging and the back key work again.
  EXPECT_FALSE(touchManage);
  d->tap(kNext);
  d->step(2);
  EXPECT_EQ(Which_Page, 8);
  d->key(6);
  d->step(1);
  EXPECT_EQ(requests(*d), std::vector<std::string>{"Main_Screen"});
}

TEST(LevelScreen, HomeLeadsToTheMainScreenAndAPickDuringItMakesOneChange) {
  TestLevels test({1});
  auto d = driver();
  LevelScreen* s = levelScreen(*d);
  ASSERT_NE(s, nullptr);
  d->trace().clear();
  d->tap(kHome);
  d->step(2);
  EXPECT_EQ(sounds(*d, "Other button.mp3"), 1u);
  EXPECT_EQ(hostCalls(*d, "AppActivity", "hideMore"), 1u);
  d->tap(kPicture);  // within the 0.3 s before the change
  d->advance(0.8);
  EXPECT_EQ(requests(*d), std::vector<std::string>{"Main_Screen"});
  // The pick's level is not even built: nothing reaches the director to drop.
  EXPECT_TRUE(requests(*d, "drop").empty());
  EXPECT_EQ(bvtest::logCount(*d, "scene change refused: another change is pending or running"), 1u);
  EXPECT_TRUE(reach(*d, "Main_Screen", 1.2));
}
