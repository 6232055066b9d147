// Level 8's set-up: the draw of the patient and its injuries with their marks,
// the 2 s input lock and the back key, the phone-class frame.
#include <algorithm>

#include "input/dispatcher.h"
#include "level8_fixture.h"
#include "screens/setting_panel.h"
#include "toolkit/skeleton_sprite.h"

using namespace l8test;

namespace {

// One set of random draws and what must come of it. The values are used in the order the level
// asks for them. A null log text means that the line must not appear, not that it goes unchecked.
struct DrawCase {
  const char* name;
  std::vector<uint32_t> values;  // patient, first case, second case
  int patient, first, second;
  const char* secondLog;  // null: not logged
  const char* firstLog;
  const char* stem;
};

// The rows fit a remainder plus one: by 4 for the patient and the first case, by 5 for the second,
// so 7, 7, 7 gives 4, 4, 3. Thorns and injection settle the second case themselves (3 brings 2, 2
// brings 5), so those rows hold no third value. In the fracture row the drawn jar, 4, is replaced
// by the bump, 1.
const DrawCase kDraws[] = {
    {"ThornsBringSyrup", {0, 2}, 1, 3, 2, nullptr, nullptr, "Boy_01"},
    {"InjectionBringsWound", {5, 1}, 2, 2, 5, nullptr, nullptr, "Boy_02"},
    {"BumpWithOxygen", {2, 4, 5}, 3, 1, 1, "second no = 1", "fist_tools = 1", "Girl_02"},
    {"FractureTurnsJarIntoBump", {3, 3, 3}, 4, 1, 4, "second no = 4", nullptr, "Girl_03"},
    {"JarWithBruises", {7, 7, 7}, 4, 4, 3, "second no = 3", "fist_tools = 4", "Girl_03"},
};

class Draw : public Level8, public ::testing::WithParamInterface<DrawCase> {};

}  // namespace

TEST_P(Draw, PatientCasesAndMarks) {
  const DrawCase& c = GetParam();
  start(c.values);
  Phase8& l = *level;
  EXPECT_EQ(l.patient_no, c.patient);
  EXPECT_EQ(logCount(std::string(c.stem) + ".atlas Created From Cache Animations "), 1u);
  EXPECT_EQ(l.fist_tools, c.first);
  EXPECT_EQ(l.second_no, c.second);
  // For a null text the line is built from the expected number and must be logged zero times;
  // otherwise the given text must be logged exactly once.
  EXPECT_EQ(logCount(c.secondLog ? c.secondLog : "second no = " + std::to_string(c.second)),
            c.secondLog ? 1u : 0u);
  EXPECT_EQ(logCount(c.firstLog ? c.firstLog : "fist_tools = " + std::to_string(c.first)),
            c.firstLog ? 1u : 0u);

  // Exactly the drawn cases are 1; a fracture withdraws the other seven.
  const int states[10] = {0,           l.ice_bag_state, l.syringe_state, l.tweezers_state,
                          l.hammer_state, l.oxygen_state, l.syrup_state, l.spray_state,
                          l.xray_state, l.bandage_state};
  // States 1 to 4 belong to the first cases and 5 to 9 to second cases 1 to 5, hence the 4 added;
  // slot 0 is filler. Bump with oxygen expects 1 at k = 1 and 5 and 0 elsewhere; bump with
  // fracture expects 1 at k = 1 and 8 and 11 elsewhere.
  for (int k = 1; k <= 9; ++k) {
    const bool drawn = k == c.first || k == 4 + c.second;
    const int expected = drawn ? 1 : c.second == 4 ? 11 : 0;
    EXPECT_EQ(states[k], expected) << "case state " << k;
  }

  // The marks of the drawn cases only.
  EXPECT_EQ(l.thorn_mark[1] != nullptr, c.first == 3);
  EXPECT_EQ(l.bump_mark != nullptr, c.first == 1);
  EXPECT_EQ(l.injection_mark != nullptr, c.first == 2);
  EXPECT_EQ(l.jar_mark != nullptr, c.first == 4);
  EXPECT_EQ(l.oxygen_mark != nullptr, c.second == 1);
  EXPECT_EQ(l.bruise_body_mark != nullptr, c.second == 3);
  EXPECT_EQ(l.arm_cast != nullptr, c.second == 4);
  EXPECT_EQ(l.wound_mark != nullptr, c.second == 5);
  if (l.bruise_body_mark) {
    EXPECT_EQ(Vec2(l.bruise_body_mark->GetOffsetX(), l.bruise_body_mark->GetOffsetY()),
              l.isGirl() ? Vec2(10, 100) : Vec2(0, 120));
  }
  // The cast and the full bandage exist only for some draws, so they are tested for null first.
  // Where they exist they must start unseen, the cast by visibility and the bandage by a scale of
  // 0.
  if (l.arm_cast) {
    EXPECT_FALSE(l.arm_cast->isVisible());
  }
  if (l.bandage_full) {
    EXPECT_FLOAT_EQ(l.bandage_full->getScaleX(), 0);
  }
  EXPECT_FLOAT_EQ(l.blood_result_popup->getScaleX(), 0);
  EXPECT_FLOAT_EQ(l.door_hint_hand->getScaleX(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Draw, ::testing::ValuesIn(kDraws),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level8, InputIsOffForTheFirstTwoSeconds) {
  visit(1, kBump, kOxygen);
  EXPECT_FALSE(d->inputEnabled());
  waitUntil(1.9);
  EXPECT_FALSE(level->patient_at_door);  // the patient comes at 2 s
  // The back key and a press on the patient are both tried under the lock, and neither may leave
  // anything behind that takes effect later.
  d->key(6);
  down(kGrip);
  EXPECT_FALSE(d->inTransition());
  EXPECT_FALSE(level->patient_held);
  up(kGrip);
  waitUntil(2.05);
  EXPECT_TRUE(d->inputEnabled());
  EXPECT_TRUE(level->patient_at_door);

  // From 2 s on one back key gives one round fade to the level screen.
  d->key(6);
  d->step();
  EXPECT_EQ(d->transitionKind(), "TransitionRoundFade");
  // A second back key while the fade is running must not start another change; the transition
  // count of 1 at the end proves it.
  d->key(6);
  d->advance(1.2);
  EXPECT_EQ(d->runningLayerClass(), "LevelScreen");
  EXPECT_EQ(d->trace().count("transition"), 1u);
}

TEST_F(Level8, ALayerThatLeavesEarlyGivesInputBack) {
  visit(1, kBump, kOxygen);
  d->advance(1.0);
  ASSERT_FALSE(d->inputEnabled());
  // The scene is replaced after 1 s, halfway through the lock. Two frames later the level's 2 s
  // are far from over, so input can only be back because leaving released it. Without that the
  // next screen would stay dead to touch.
  tide::Director::get().replaceScene(tide::Scene::create());
  d->step(2);
  EXPECT_TRUE(d->inputEnabled());
}

TEST_F(Level8, PatientDroppedShortGoesBackToTheDoor) {
  visit(2, kBump, kWound);
  waitUntil(2.1);
  drag(kGrip, Vec2(800, 400));
  EXPECT_FALSE(level->patient_held);
  EXPECT_TRUE(level->patient_at_door);
  EXPECT_FLOAT_EQ(level->patient->getScaleX(), 0.6f);
  EXPECT_EQ(level->patient->getPosition(), Vec2(1010, 300));
  // The grip box has to return along with the patient, since the second drag below takes hold at
  // the same place.
  EXPECT_EQ(level->patient_grip_box->getPosition(), Vec2(997, 483));
  EXPECT_FALSE(level->door_hint_hand->isVisible());
  // The state is 0 until the patient sits and 1 once he is seated with no tool in use. It turns 1
  // about 2 s before the kits exist, so a touch in between must cope with null kits.
  EXPECT_EQ(level->tool_state, 0);
  // A touch in the 2 s after seating finds no kit.
  drag(kGrip, kSeat);
  EXPECT_EQ(level->tool_state, 1);
  tap(kUpper);
  EXPECT_EQ(level->tool_state, 1);
  EXPECT_EQ(level->first_kit, nullptr);
  d->advance(2.1);
  EXPECT_NE(level->first_kit, nullptr);
}

TEST_F(Level8, PhoneFrameShiftsTheRoom) {
  tide::HeadlessConfig config = bvtest::gameConfig();
  config.frame = tide::Size(1136, 640);
  // start takes the raw draws, so 0 here means patient 1, whereas visit is given the patient's
  // number.
  start({0, kBump, kOxygen}, config);
  ASSERT_TRUE(isIphone5);
  EXPECT_EQ(level->x_offset, 44);
  EXPECT_EQ(level->door->getPosition(), Vec2(991, 495));
  EXPECT_EQ(level->setting_panel->getPositionX(), 44);
  EXPECT_EQ(level->seat_target->getPosition(), Vec2(621, 264));
  EXPECT_EQ(level->clouds[1]->getPosition(), Vec2(-200, 715));
  // The room's front is drawn over the patient.
  const auto& kids = level->getChildren();
  auto index = [&](tide::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
  // A child later in the list is drawn later, so the greater index is the one in front.
  EXPECT_GT(index(level->room_front), index(level->patient));
}
