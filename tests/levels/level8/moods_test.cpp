// Level 8's hints, pulses and moods, and the input lock across scene changes:
// the door hint hand, the kit pulse, the seated patient's looks, a restart
// that meets a scene change, a visit entered through the round fade and from
// level 7's next arrow.
#include "input/menu.h"
#include "level8_fixture.h"
#include "screens/setting_panel.h"
#include "toolkit/scene_change.h"

using namespace l8test;

namespace {

// One row of the seated patient's looks: the number handed to the game's random source, the voice
// clip that must sound with it and the animation that must be queued.
struct LookCase {
  uint32_t draw;
  const char* voice;  // null: none
  const char* animation;
};

// Voice and animation are checked apart because neither follows from the other: draws 0 and 13
// both play EYE LEFT.mp3 but queue different animations, while 2 and 7 look without a voice.
const LookCase kLooks[] = {
    {0, "EYE LEFT.mp3", "Ideal_Left_around_EB_Sad"},
    {1, "EYE RIGHT.mp3", "Ideal_Right_around_EB_Sad"},
    {2, nullptr, "Ideal_Sad_EB"},
    {13, "EYE LEFT.mp3", "Lookaround_Down_Left_Sad"},
    {7, nullptr, "Lookaround_Down_Sad"},
};

class Look : public Level8, public ::testing::WithParamInterface<LookCase> {};

// Counts only the "add" records of the skeleton trace, those put behind the running animation, and
// only since the trace was last cleared.
int queuedAnimations(tide::HeadlessDriver& d, const std::string& name) {
  int n = 0;
  for (auto& r : d.trace().records("skeleton")) n += r["op"] == "add" && r["name"] == name;
  return n;
}

}  // namespace

TEST_P(Look, SeatedPatientLooksEveryFourSeconds) {
  const LookCase& c = GetParam();
  visit(1, kBump, kWound);
  // Input is locked for the first 2 s, so a drag before that would not move the patient.
  waitUntil(2.1);
  drag(kGrip, kSeat);
  const double seated = d->time();
  // The same number twice, because the look at 8 s is expected to be the same as the one at 4 s.
  tide::GameRandom::get().queue({c.draw, c.draw});
  d->advance(3.9);
  EXPECT_EQ(queuedAnimations(*d, c.animation), 0);
  // Drops what seating queued, so the counts of 1 below belong to this look alone. The two
  // advances bracket the 4 s mark: nothing at 3.9 s, one look at 4.1 s.
  d->trace().clear();
  d->advance(0.2);
  EXPECT_EQ(queuedAnimations(*d, c.animation), 1);
  EXPECT_EQ(queuedAnimations(*d, "Ideal_Sad"), 1);  // the sad loop again after the look
  EXPECT_EQ(playedCount("EYE LEFT.mp3") + playedCount("EYE RIGHT.mp3"), c.voice ? 1 : 0);
  if (c.voice) {
    EXPECT_EQ(playedCount(c.voice), 1);
  }
  // Aims at a time counted from the seating, so frame rounding in the earlier advances does not
  // add up. The trace was not cleared after the first look, hence a total of 2.
  d->advance(seated + 8.05 - d->time());
  EXPECT_EQ(queuedAnimations(*d, c.animation), 2);
}

// The animation doubles as the test's name, so a new row needs one that no other row uses, made of
// letters, digits and underscores, or gtest refuses the suite.
INSTANTIATE_TEST_SUITE_P(Draws, Look, ::testing::ValuesIn(kLooks), [](const auto& info) {
  return std::string(info.param.animation);
});

TEST_F(Level8, DoorHintHandShowsTheWayToTheChair) {
  visit(1, kBump, kWound);
  waitUntil(1.95);
  EXPECT_FLOAT_EQ(level->door_hint_hand->getScaleX(), 0);
  waitUntil(2.0 + 0.75);
  EXPECT_FLOAT_EQ(level->door_hint_hand->getScaleX(), 0.5f);
  const Vec2 at = level->door_hint_hand->getPosition();
  // Both bounds are strict: 0.75 s after it appears the hand must be somewhere along its way, not
  // resting at either end.
  EXPECT_LT(at.x, 967);
  EXPECT_GT(at.x, 599);
  // The press alone must hide the hand; the patient has not been moved yet.
  down(kGrip);
  EXPECT_FALSE(level->door_hint_hand->isVisible());
  up(kGrip);
}

// The kits take turns one second apart: 2.35 s after the starting point the first has shrunk while
// the second is still at full size, and at 3.35 s the second has shrunk too.
TEST_F(Level8, KitsPulseInTurnUntilTheFirstPick) {
  visit(1, kBump, kWound);
  waitUntil(2.1);
  drag(kGrip, kSeat);
  d->advance(2.0);
  ASSERT_NE(level->first_kit, nullptr);
  const double kits = d->time();
  d->advance(kits + 2.35 - d->time());
  EXPECT_LT(level->first_kit->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(level->second_kit->getScaleX(), 1.0f);
  d->advance(1.0);
  EXPECT_LT(level->second_kit->getScaleX(), 1.0f);
  down(kUpper);
  // Checked before the finger lifts: picking a kit has to stop the pulse at once, or it would go
  // on scaling a kit that is being dragged.
  EXPECT_FALSE(level->isScheduled("Phase8::ran_effect"));
  up(kUpper);
}

TEST_F(Level8, RestartMeetingASceneChangeBuildsNoPatient) {
  visit(1, kBump, kOxygen);
  seatPatient();
  treatFirst(kBump);
  treatSecond(kOxygen);
  const double tc = complete();
  // The next patient is due 8 s after completion. Pressing back at 7.6 s puts that moment inside
  // the fade, and the advance of 1.2 s carries the test to 8.8 s, past both.
  d->advance(tc + 7.6 - d->time());
  backKey();  // the round fade to the level screen runs over the restart
  d->advance(1.2);
  EXPECT_EQ(logCount("scene change refused: another change is pending or running"), 1u);
  EXPECT_EQ(d->runningLayerClass(), "LevelScreen");
  // A patient built at 8 s would still hold its 2 s input lock at 8.8 s, so enabled input also
  // shows that none was built.
  EXPECT_TRUE(d->inputEnabled());
}

// Two things can keep input off here, the fade and the level's own 2 s lock. At 1.2 s the fade is
// over and input must still be off, which leaves only the lock; it has to open by 2.05 s.
TEST_F(Level8, EnteredThroughTheRoundFadeTheLockOutlastsIt) {
  d = bvtest::makeDriver(bvtest::gameConfig());
  ASSERT_TRUE(d->launch());
  d->step(1);
  levels::enterLevel(8);
  ASSERT_EQ(changeSceneWithFade("test", 1, [] { return Phase8::scene(); }), SceneChange::Requested);
  d->step(1);
  const double entered = d->time();
  EXPECT_FALSE(d->inputEnabled());
  d->advance(1.2);
  EXPECT_FALSE(d->inTransition());
  EXPECT_FALSE(d->inputEnabled());
  d->advance(entered + 2.05 - d->time());
  EXPECT_TRUE(d->inputEnabled());
}

TEST_F(Level8, LevelSevensNextArrowOpensTheFirstPatient) {
  d = bvtest::makeDriver(bvtest::gameConfig());
  ASSERT_TRUE(d->launch());
  d->step(1);
  levels::enterLevel(7);
  tide::Director::get().replaceScene(levels::makeScene(7));
  d->step(1);
  d->advance(2.5);
  SettingPanel* overlay = nullptr;
  // The panel is looked up by type among the children of the scene's first child, since the test
  // has no pointer to level 7's layer.
  for (tide::Node* n : d->runningScene()->getChildren()[0]->getChildren())
    if (auto* p = dynamic_cast<SettingPanel*>(n)) overlay = p;
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(overlay->nextButton, nullptr);
  tap(leveltest::centre(overlay->nextButton));
  EXPECT_EQ(d->transitionKind(), "TransitionRoundFade");
  d->advance(1.2);
  EXPECT_EQ(d->runningLayerClass(), "Phase8");
  EXPECT_EQ(RunningPhase, 8);
  EXPECT_EQ(logCount("level 8 is not built yet"), 0u);
  // The level was reached by the arrow and not through the fixture's start or visit, so the
  // pointer has to be taken from the running scene before its panel is read.
  level = current();
  ASSERT_NE(level, nullptr);
  EXPECT_FLOAT_EQ(level->setting_panel->nextButton->getScaleX(), 0);  // no level after this one
}
