// Level 8: whole visits, from the knock to the next patient's scene, for a
// table of drawn injury pairs treated in either order.
#include "gfx/particles.h"
#include "gfx/render_texture.h"
#include "input/menu.h"
#include "level8_fixture.h"
#include "screens/setting_panel.h"
#include "toolkit/skeleton_sprite.h"

using namespace l8test;

namespace {

struct VisitCase {
  const char* name;
  int patient;
  uint32_t first, second;
  bool secondFirst;  // the second injury treated before the first
  const char* treatmentClip;
  bool jumps;  // the patient jumps at completion
};

const VisitCase kVisits[] = {
    {"BumpAndOxygen", 1, kBump, kOxygen, false, "oxygen mask.mp3", true},
    {"BumpAndSyrupSyrupFirst", 3, kBump, kSyrup, true, "syrup sip.mp3", true},
    {"JarAndBruises", 2, kJar, kBruises, false, "Spray.mp3", true},
    {"JarAndWoundWoundFirst", 4, kJar, kWound, true, "bandage.mp3", false},
    {"BumpAndWound", 2, kBump, kWound, false, "bandage.mp3", false},
    {"BumpAndBruises", 3, kBump, kBruises, true, "Spray.mp3", true},
    {"JarAndOxygen", 4, kJar, kOxygen, false, "oxygen mask.mp3", true},
    {"JarAndSyrup", 1, kJar, kSyrup, true, "syrup sip.mp3", true},
    {"ThornsAndSyrup", 1, kThorns, kSyrup, false, "thorn pick.mp3", true},
    {"InjectionAndWound", 3, kInjection, kWound, false, "blood check machine.mp3", false},
    {"BumpAndFracture", 4, kBump, kFracture, false, "A AW THERE IS A FRACTURE .mp3", false},
    {"FractureFirst", 1, kJar, kFracture, true, "scanning.mp3", false},
};

class Visit : public Level8, public ::testing::WithParamInterface<VisitCase> {};

}  // namespace

TEST_P(Visit, FromTheKnockToTheNextPatient) {
  const VisitCase& c = GetParam();
  visit(c.patient, c.first, c.second);
  EXPECT_EQ(level->patient_no, c.patient);
  const uint32_t firstCase = c.second == kFracture ? kBump : c.first;  // a fracture brings the bump
  EXPECT_EQ(level->first_kit, nullptr);  // no kit before the patient sits

  waitUntil(2.1);
  EXPECT_TRUE(level->patient_at_door);
  EXPECT_EQ(level->patient->getPosition(), Vec2(1010, 300));
  shot(std::string("1-doorway-") + c.name);
  seatPatient();
  EXPECT_EQ(level->patient->getPosition(), Vec2(628, 120));
  EXPECT_FLOAT_EQ(level->patient->getScaleX(), 0.85f);
  EXPECT_EQ(playedCount("YOU WILL BE OK NOW .mp3"), 1);
  ASSERT_NE(level->first_kit, nullptr);
  ASSERT_NE(level->second_kit, nullptr);
  shot(std::string("2-seated-") + c.name);

  if (c.secondFirst) {
    ASSERT_NE(c.first, kInjection);
    treatSecond(c.second);
    EXPECT_FALSE(level->second_treatment_pending);
    EXPECT_TRUE(level->first_treatment_pending);
    d->advance(0.6);  // the bandage frees the kits half a second after it is done
    EXPECT_EQ(level->first_kit->getOpacity(), 255);  // the first kit looks ready again
    treatFirst(firstCase);
  } else {
    treatFirst(firstCase);
    EXPECT_FALSE(level->first_treatment_pending);
    EXPECT_EQ(level->second_kit->getOpacity(), 255);
    treatSecond(c.second);
  }
  const double done = d->time();
  const double tc = complete();
  EXPECT_LE(tc - done, 1.5 / 60);  // at the next run of the check
  EXPECT_GE(playedCount(c.treatmentClip), 1);
  // The completion: the check fired in the frame after the last treatment.
  EXPECT_EQ(playedCount("TAKE REST AND YOU WILL BE GOOD .mp3"), 1);
  EXPECT_EQ(playedCount("character jump.mp3"), c.first == kInjection ? 2 : 1);  // the blood test's too
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 1);
  EXPECT_FALSE(level->kit_panel->isVisible());
  EXPECT_FALSE(level->first_kit->isVisible());
  EXPECT_FALSE(level->second_kit->isVisible());
  for (tide::Sprite* s : {level->tweezers_tip, level->syrup_bottle}) {
    if (s) {
      EXPECT_FALSE(s->isVisible());
    }
  }
  ASSERT_NE(level->celebration_particle, nullptr);
  EXPECT_EQ(level->celebration_particle->getPosition(), Vec2(512, 368));
  EXPECT_EQ(level->celebration_particle->getLocalZOrder(), 30);
  EXPECT_EQ(currentAnimation(level->patient), c.jumps ? "Jump_happy" : "Ideal_Happy");
  shot(std::string("3-complete-") + c.name);

  // The home item pulses while the panel opens.
  tide::MenuItemImage* home = level->setting_panel->item(SettingPanel::kHomeTag);
  ASSERT_NE(home, nullptr);
  d->advance(0.2);
  EXPECT_LT(home->getScaleX(), 1.0f);

  // The patient leaves at 3 s, the door closes at 4.8 s, the next patient at 8 s.
  Phase8* first = level;
  auto at = [&](double s) { d->advance(tc + s - d->time()); };
  at(3.9);
  EXPECT_EQ(first->patient->getPosition(), Vec2(1310, 300));
  EXPECT_EQ(playedCount("door close.mp3"), 0);
  at(4.85);
  EXPECT_EQ(playedCount("door close.mp3"), 1);
  at(7.95);
  EXPECT_EQ(current(), first);
  at(8.05);
  Phase8* next = current();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, first);
  EXPECT_EQ(next->tool_state, 0);
  EXPECT_TRUE(next->first_treatment_pending);
  EXPECT_FALSE(d->inTransition());  // replaced at once
}

INSTANTIATE_TEST_SUITE_P(Pairs, Visit, ::testing::ValuesIn(kVisits),
                         [](const auto& info) { return std::string(info.param.name); });

// On a phone-class frame (1136 x 640) the room sits 44 units further right and
// some tools ride further above the finger; visits still play to the end.
struct PhoneCase {
  const char* name;
  uint32_t first, second;
};
class PhoneVisit : public Level8, public ::testing::WithParamInterface<PhoneCase> {};

TEST_P(PhoneVisit, PlaysToTheNextPatient) {
  const PhoneCase& c = GetParam();
  tide::HeadlessConfig config = bvtest::gameConfig();
  config.frame = tide::Size(1136, 640);
  start({0, c.first, c.second}, config);
  ASSERT_EQ(level->x_offset, 44);
  const Vec2 upper(993, 501), lower(1001, 326);
  waitUntil(2.1);
  drag(Vec2(1041, 483), kSeat);
  d->advance(2.6);
  ASSERT_NE(level->first_kit, nullptr);
  if (c.first == kThorns) {
    const Vec2 thorn[5] = {{}, {685, 465}, {675, 302}, {590, 223}, {575, 363}};
    for (int k = 1; k <= 4; ++k) {
      down(upper);
      move(Vec2(thorn[k].x + 44 + 30, thorn[k].y - 130));
      d->advance(0.8);
      move(Vec2(946, 41));
      up(Vec2(946, 41));
      d->advance(1.2);
    }
  } else if (c.first == kJar) {
    down(upper);
    move(Vec2(700, 600));
    EXPECT_EQ(level->first_kit->getPosition(), Vec2(700, 650));  // 50 above on phone frames
    EXPECT_EQ(level->hammer->getPosition(), Vec2(700, 630));
    move(Vec2(604, 300));
    up(Vec2(604, 300));
  } else {
    drag(upper, Vec2(666, 518));  // the ice bag rides 80 above the finger on every frame
  }
  EXPECT_TRUE(waitFor([this] { return !level->first_treatment_pending; }));
  if (c.second == kWound) tap(lower);
  if (c.second == kSyrup) drag(lower, Vec2(684, 450));
  if (c.second == kFracture) {
    drag(lower, Vec2(786, 541));
    d->advance(3.1);
    drag(Vec2(916, 180), Vec2(756, 311));
    EXPECT_EQ(level->reveal_canvas->pixelsWide(), 568);  // the canvas keeps its phone size
  }
  EXPECT_TRUE(waitFor([this] { return !level->second_treatment_pending; }));
  const double tc = complete();
  ASSERT_NE(level->celebration_particle, nullptr);
  EXPECT_EQ(level->celebration_particle->getPosition(), Vec2(556, 368));  // over the shifted room
  Phase8* first = level;
  d->advance(tc + 3.9 - d->time());
  EXPECT_EQ(first->patient->getPosition(), Vec2(1354, 300));
  EXPECT_TRUE(waitFor([&] { return current() != first; }, 9));
  EXPECT_NE(current(), nullptr);
}

const PhoneCase kPhoneVisits[] = {
    {"BumpAndWound", kBump, kWound},
    {"JarAndWound", kJar, kWound},
    {"ThornsAndSyrup", kThorns, kSyrup},
    {"BumpAndFracture", kBump, kFracture},
};
INSTANTIATE_TEST_SUITE_P(Phone, PhoneVisit, ::testing::ValuesIn(kPhoneVisits),
                         [](const auto& info) { return std::string(info.param.name); });
