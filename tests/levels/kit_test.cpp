// The level shape through a small level built from its pieces, the one way to
// change scene, and the level table's scene registry.
#include <gtest/gtest.h>

#include <string>

#include "app/game_fixture.h"
#include "app/globals.h"
#include "input/listener.h"
#include "input/menu.h"
#include "level_fixture.h"
#include "levels/phase_layer.h"
#include "screens/level_entries.h"
#include "screens/setting_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/particle_setup.h"

// Outside any namespace, so that its class reads "KitLevel".
class KitLevel : public tide::Layer {
 public:
  static tide::Scene* scene() { return levels::levelScene<KitLevel>("KitLevel"); }
  // Static, so it would fail the set-up of later KitLevels too; a test that raises it lowers it
  // again right after its one scene() call.
  static inline bool failSetUp = false;

  bool init() override {
    // The flag is tested before Layer::init, so a forced failure returns before a listener, timer
    // or child layer has been added.
    if (failSetUp || !Layer::init()) return false;
    keyboardListener = levels::listenToBackKey(this);
    levels::sendScreenView("brightvilla_KitLevel");
    levels::keypadOffUntilTimer(this);
    hint = levels::addHintLayer(this);
    overlay = levels::addOverlay(this);
    bursts = levels::addBurstLayer(this);
    // Ends the keypad's off time: key_back_stop switches it on 2 s after set-up, so a back key at
    // 1.9 s does nothing and one at 2.05 s leaves the level.
    scheduleOnce(TIDE_TIMER(KitLevel::key_back_stop), 2);
    levels::listenToLevelTouches(this);
    return true;
  }
  void key_back_stop(float) { setKeypadEnabled(true); }
  virtual void onKeyReleased(int code, tide::Event*) {
    acted += levels::leaveOnBackKey(this, code, "KitLevel");
  }
  bool onTouchBegan(tide::Touch*, tide::Event*) override {
    seen += "d";
    return true;
  }
  void onTouchMoved(tide::Touch*, tide::Event*) override { seen += "m"; }
  void onTouchEnded(tide::Touch*, tide::Event*) override { seen += "u"; }

  tide::KeyboardListener* keyboardListener = nullptr;
  HintAnimation* hint = nullptr;
  SettingPanel* overlay = nullptr;
  ParticleSetup* bursts = nullptr;
  int acted = 0;
  // One letter per touch call, in order: d for began, m for moved, u for ended.
  std::string seen;
};

namespace {

using tide::Vec2;

class Kit : public leveltest::LevelFixture<KitLevel> {
 protected:
  void SetUp() override { startWith(bvtest::gameConfig(), [] { return KitLevel::scene(); }); }
  int requests() const { return static_cast<int>(d->trace().count("request")); }
};

TEST_F(Kit, TheShapesLayersSitOverTheLevel) {
  // The three members have different pointer types; the casts give the braced list the single
  // element type that the loop needs.
  for (tide::Node* n : {static_cast<tide::Node*>(level->hint), static_cast<tide::Node*>(level->overlay),
                        static_cast<tide::Node*>(level->bursts)}) {
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getParent(), level);
    EXPECT_EQ(n->getLocalZOrder(), 1000);
  }
  EXPECT_FLOAT_EQ(level->overlay->getPositionX(), 0);  // the default frame has no offset
  // Touches reach the level's handlers, none swallowed.
  drag(Vec2(100, 100), Vec2(300, 300));
  // One press, two moves and one release; a missing letter would mean that a layer above had taken
  // part of the touch.
  EXPECT_EQ(level->seen, "dmmu");
}

TEST_F(Kit, TheBackKeyWaitsForTheLevelsTimerThenFadesToTheLevelScreen) {
  waitUntil(1.9);
  backKey();
  EXPECT_EQ(level->acted, 0);
  EXPECT_EQ(stopAllCount(), 0);
  EXPECT_EQ(requests(), 0);
  waitUntil(2.05);
  backKey();
  EXPECT_EQ(level->acted, 1);
  EXPECT_GE(stopAllCount(), 1);
  EXPECT_EQ(d->transitionKind(), "TransitionRoundFade");
  EXPECT_EQ(requests(), 1);
  ASSERT_TRUE(waitFor([&] { return d->runningLayerClass() == "LevelScreen" && !d->inTransition(); }, 2));
}

TEST_F(Kit, NextLevelPulseMirrorsAsTheLevelChooses) {
  struct Case {
    levels::PulseMirror mirror;
    float signY;
  };
  // X is mirrored in both cases and the sign of Y tells them apart: BothAxes goes through (-0.85,
  // -0.85) to (-1, -1), XOnly through (-0.85, 0.85) to (-1, 1).
  for (Case c : {Case{levels::PulseMirror::BothAxes, -1}, Case{levels::PulseMirror::XOnly, 1}}) {
    tide::MenuItemImage* next = level->overlay->nextButton;
    // Both cases share one button, so the first case's pulse and its negative scale are cleared
    // before the second starts.
    next->stopAllActions();
    next->setScale(1);
    levels::nextLevelPulse(level->overlay, c.mirror);
    d->advance(0.3);
    EXPECT_NEAR(next->getScaleX(), -0.85f, 1e-3);
    EXPECT_NEAR(next->getScaleY(), c.signY * 0.85f, 1e-3);
    d->advance(0.3);
    EXPECT_NEAR(next->getScaleX(), -1, 1e-3);
    EXPECT_NEAR(next->getScaleY(), c.signY, 1e-3);
  }
}

TEST(KitScene, AFailedSetUpGivesAnEmptySceneAndALogLine) {
  auto d = bvtest::makeDriver();
  ASSERT_TRUE(d->launch());
  KitLevel::failSetUp = true;
  tide::Scene* s = KitLevel::scene();
  // Lowered before the first assertion, since a failing ASSERT returns at once and would leave the
  // flag up for later tests.
  KitLevel::failSetUp = false;
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->getChildren().empty());
  EXPECT_EQ(bvtest::logCount(*d, "the level could not be made; its scene stays empty"), 1u);
}

TEST(KitScene, ChangeSceneBuildsOnlyWhenTheDirectorWillTakeIt) {
  auto d = bvtest::makeDriver();
  ASSERT_TRUE(d->launch());
  d->step(2);
  int built = 0;
  // Counts its calls, so that built shows whether a refused change still made a scene: it stays at
  // 1 after the first refusal and at 2 after the one during the fade.
  auto build = [&] {
    ++built;
    return KitLevel::scene();
  };
  EXPECT_EQ(changeScene("test", build), SceneChange::Requested);
  EXPECT_EQ(changeScene("test", build), SceneChange::Busy);  // one is pending
  EXPECT_EQ(built, 1);
  d->step(1);
  EXPECT_EQ(d->runningLayerClass(), "KitLevel");
  EXPECT_EQ(changeSceneWithFade("test", 1, build), SceneChange::Requested);
  d->step(2);
  ASSERT_TRUE(d->inTransition());
  EXPECT_EQ(changeScene("test", build), SceneChange::Busy);  // the fade runs
  EXPECT_EQ(built, 2);
  // Outlasts the 1 s fade, so the next call gets as far as the null scene and is not answered with
  // Busy.
  d->advance(1.2);
  EXPECT_EQ(changeScene("test", [] { return static_cast<tide::Scene*>(nullptr); }),
            SceneChange::NoScene);
  // The two Busy answers; the null scene does not add to this line's count.
  EXPECT_EQ(bvtest::logCount(*d, "scene change refused: another change is pending or running"), 2u);
}

TEST(KitScene, ALevelsNamedSceneSetsWhatThePickerSets) {
  levels::setSceneEntry(4, &KitLevel::scene);
  auto d = bvtest::makeDriver();
  ASSERT_TRUE(d->launch());  // the launch registers the table's scenes
  // The table is put back as soon as the launch has read it; the registered "Phase4" must still
  // make a KitLevel without the entry.
  levels::setSceneEntry(4, nullptr);
  d->step(1);
  // Start values that differ from the expected 4, 4 and 0, so the checks below pass only if make()
  // has written all three.
  RunningPhase = 1;
  Which_Page = 7;
  character = 5;
  ASSERT_TRUE(tide::SceneRegistry::get().has("Phase4"));
  tide::Scene* s = tide::SceneRegistry::get().make("Phase4");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(RunningPhase, 4);
  EXPECT_EQ(Which_Page, 4);
  EXPECT_EQ(character, 0);
  tide::Director::get().replaceScene(s);
  d->step(1);
  EXPECT_EQ(d->runningLayerClass(), "KitLevel");
  // The driver goes first, so that nothing run by its teardown can change the globals after they
  // are reset.
  d.reset();
  bvtest::resetGlobals();
  character = 0;
}

}  // namespace
