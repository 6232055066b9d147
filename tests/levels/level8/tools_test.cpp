// Level 8's tools away from their main road: let go short of the target,
// picked before their targets exist, the emptied syringe, the thorn tray's
// races, the x-ray viewer's re-arm and the cast picked again.
#include "gfx/particles.h"
#include "level8_fixture.h"
#include "toolkit/skeleton_sprite.h"

using namespace l8test;

namespace {

struct LetGoCase {
  const char* name;
  uint32_t first, second;
  bool firstKit;  // the tool comes from the upper slot
  const char* arrowName;
};

const LetGoCase kLetGo[] = {
    {"IceBag", kBump, kWound, true, "ice_bag_arrow"},
    {"Hammer", kJar, kWound, true, "hammer_arrow"},
    {"Syringe", kInjection, kWound, true, "syringe_arrow"},
    {"Oxygen", kBump, kOxygen, false, "oxygen_arrow"},
    {"Syrup", kBump, kSyrup, false, "syrup_arrow"},
    {"Spray", kBump, kBruises, false, "spray_arrow"},
};

tide::Sprite* arrowOf(Phase8& l, const std::string& name) {
  if (name == "ice_bag_arrow") return l.ice_bag_arrow;
  if (name == "hammer_arrow") return l.hammer_arrow;
  if (name == "syringe_arrow") return l.syringe_arrow;
  if (name == "oxygen_arrow") return l.oxygen_arrow;
  if (name == "syrup_arrow") return l.syrup_arrow;
  return l.spray_arrow;
}

class LetGo : public Level8, public ::testing::WithParamInterface<LetGoCase> {};

}  // namespace

TEST_P(LetGo, ToolGoesHomeAndTheOtherKitCanBePicked) {
  const LetGoCase& c = GetParam();
  visit(1, c.first, c.second);
  seatPatient();
  Phase8& l = *level;
  const Vec2 slot = c.firstKit ? kUpper : kLower;
  tide::Sprite* kit = c.firstKit ? l.first_kit : l.second_kit;
  tide::Sprite* other = c.firstKit ? l.second_kit : l.first_kit;
  down(slot);
  EXPECT_EQ(l.tool_state, 2);
  EXPECT_EQ(other->getOpacity(), 150);
  tide::Sprite* arrow = arrowOf(l, c.arrowName);
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->isVisible());
  move(Vec2(400, 650));
  up(Vec2(400, 650));
  EXPECT_EQ(l.tool_state, 1);
  EXPECT_EQ(kit->getPosition(), slot);
  EXPECT_TRUE(kit->isVisible());
  EXPECT_FALSE(arrow->isVisible());
  EXPECT_EQ(other->getOpacity(), 255);
  EXPECT_TRUE(l.first_treatment_pending && l.second_treatment_pending);
  for (tide::Sprite* s : {l.syringe, l.hammer, l.oxygen_mask}) {
    if (s) {
      EXPECT_FALSE(s->isVisible());
    }
  }
  // The other kit is picked next.
  down(c.firstKit ? kLower : kUpper);
  EXPECT_EQ(l.tool_state, 2);
  EXPECT_TRUE(c.firstKit ? l.second_tool_held || l.bandage_state == 2 : l.first_tool_held);
}

INSTANTIATE_TEST_SUITE_P(Tools, LetGo, ::testing::ValuesIn(kLetGo),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level8, ToolsPickedBeforeTheirTargetsExistTouchNothing) {
  visit(2, kBump, kOxygen);
  waitUntil(2.1);
  drag(kGrip, kSeat);
  d->advance(2.05);  // the kits are there, their hit areas and arrows not yet
  ASSERT_NE(level->first_kit, nullptr);
  ASSERT_EQ(level->bump_hit_area, nullptr);
  drag(kUpper, kIceBagDrop);
  EXPECT_EQ(level->ice_bag_state, 1);
  EXPECT_EQ(level->tool_state, 1);
  drag(kLower, kOxygenDrop);  // the mouth target exists with the kit
  EXPECT_EQ(level->oxygen_state, 1);
  EXPECT_EQ(playedCount("oxygen mask.mp3"), 1);
  EXPECT_EQ(level->oxygen_arrow, nullptr);
}

TEST_F(Level8, TheEmptiedSyringeTakesNoTouch) {
  visit(1, kInjection);
  seatPatient();
  bloodTest();
  ASSERT_TRUE(level->syringe_spent);
  EXPECT_EQ(level->second_kit->getOpacity(), 150);  // the release after the tube drop left it
  EXPECT_FALSE(level->syringe->isVisible());
  // The button reacts to its first press only.
  const int presses = playedCount("blood check machine.mp3");
  tap(kTestButton);
  EXPECT_EQ(playedCount("blood check machine.mp3"), presses);
  waitFor([this] { return level->tool_state == 1; });
  // A touch where the syringe was picks nothing, so the bandage still can.
  drag(Vec2(350, 306), Vec2(286, 302));
  EXPECT_FALSE(level->syringe_drawing);
  EXPECT_EQ(level->tool_state, 1);
  tap(kLower);
  EXPECT_EQ(level->bandage_state, 2);
  EXPECT_TRUE(waitFor([this] { return playedCount("TAKE REST AND YOU WILL BE GOOD .mp3") > 0; }));
}

TEST_F(Level8, FilledSyringeLetGoWaitsHigherAndTheHandComesBack) {
  visit(1, kInjection);
  seatPatient();
  drag(kUpper, kInjectionDrop);
  d->advance(2.6);
  down(kSyringeWaiting);
  move(Vec2(600, 600));
  EXPECT_EQ(level->tube_hint_hand->getLocalZOrder(), -1);
  up(Vec2(600, 600));
  EXPECT_EQ(level->syringe->getPosition(), Vec2(872, 200));
  EXPECT_EQ(level->tube_hint_hand->getLocalZOrder(), 10);
  EXPECT_EQ(level->tool_state, 2);
  drag(Vec2(872, 200), kTubeDrop);
  EXPECT_FALSE(level->syringe_drawing);
  EXPECT_GT(level->syringe->getNumberOfRunningActions(), 0u);  // on its way onto the tube
}

TEST_F(Level8, ThornTrayRaces) {
  visit(1, kThorns);
  seatPatient();
  // A grip within 1 s of a drop: the tray comes back 0.7 s after the grip, but
  // the drop's parking still takes it and its hit box away.
  down(kUpper);
  move(thornGrip(1));
  d->advance(0.8);
  move(overTray(1));
  ASSERT_EQ(level->thorn_stage[1], 22);
  up(overTray(1));
  d->advance(0.2);
  down(kUpper);
  move(thornGrip(2));
  ASSERT_EQ(level->thorn_stage[2], 1);
  d->advance(1.0);
  EXPECT_EQ(level->tray->getPositionX(), 3660);
  move(overTray(2));
  EXPECT_EQ(level->thorn_stage[2], 1);  // nothing to drop it in
  up(overTray(2));  // falls back
  EXPECT_EQ(level->thorn_stage[2], 2);
  EXPECT_TRUE(level->thorn_mark[2]->isVisible());
  EXPECT_EQ(level->first_kit->textureSourceName(), "phase3_tweezers.png");
  // A fall-back takes only the tray away: its hit box stays, still live.
  d->advance(1.2);
  down(kUpper);
  move(thornGrip(3));
  d->advance(0.8);
  up(thornGrip(3));
  d->advance(1.2);
  EXPECT_EQ(level->tray->getPositionX(), 3660);
  EXPECT_EQ(level->tray_hit_box->getPosition(), Vec2(872, 171));
  down(kUpper);
  move(thornGrip(3));
  move(overTray(3));
  EXPECT_EQ(level->thorn_stage[3], 22);
  up(overTray(3));
  // After a drop the empty tweezers keep the gripping picture.
  EXPECT_EQ(level->first_kit->textureSourceName(), "phase3_tweezers_use.png");
  // A thorn in the tray cannot be gripped again.
  down(kUpper);
  move(thornGrip(1));
  EXPECT_TRUE(level->tweezers_empty);
  up(thornGrip(1));
}

TEST_F(Level8, XrayViewerReArmsUntilTheScanEnds) {
  visit(1, kBump, kFracture);
  seatPatient();
  down(kLower);
  EXPECT_EQ(playedCount("X-RAY TIME .mp3"), 1);
  EXPECT_TRUE(level->xray_held);
  move(Vec2(600, 200));  // at y 241 or lower nothing moves
  EXPECT_EQ(level->viewer_box->getPosition(), Vec2(1233, 399));
  move(Vec2(30, 500));  // the strip's rectangle leaves the canvas on the left
  EXPECT_EQ(level->reveal_window->getContentSize(), tide::Size(80, 70));
  EXPECT_EQ(level->reveal_window->getPosition(), Vec2(0, 340));
  EXPECT_EQ(playedCount("scanning.mp3"), 1);
  up(Vec2(30, 500));
  EXPECT_FALSE(level->xray_held);
  // Any touch re-arms the viewer; the tap sound only on the viewer.
  const int taps = playedCount("tap button.mp3");
  down(Vec2(300, 600));
  EXPECT_TRUE(level->xray_held);
  EXPECT_EQ(playedCount("tap button.mp3"), taps);
  up(Vec2(300, 600));
  down(leveltest::centre(level->xray_viewer1));
  EXPECT_EQ(playedCount("tap button.mp3"), taps + 1);
  move(kOverFracture);
  EXPECT_EQ(playedCount("A AW THERE IS A FRACTURE .mp3"), 1);
  EXPECT_FALSE(level->xray_held);
  up(kOverFracture);
  d->advance(2.1);
  EXPECT_TRUE(level->xray_finished);
  down(Vec2(300, 600));
  EXPECT_FALSE(level->xray_held);
  up(Vec2(300, 600));
}

TEST_F(Level8, CastPickedAgainIsPlacedAgainWithoutABurst) {
  visit(1, kBump, kFracture);
  seatPatient();
  scanAndCast();
  ASSERT_FALSE(level->second_treatment_pending);
  EXPECT_TRUE(level->arm_cast->isVisible());
  EXPECT_FALSE(level->cast_in_hand->isVisible());
  const int bursts = playedCount("PARTICLE.mp3");
  down(Vec2(712, 391));  // where the hidden cast was dropped
  EXPECT_FALSE(level->cast_free);
  move(Vec2(712, 300));
  move(Vec2(712, 311));
  EXPECT_TRUE(level->cast_free);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), bursts);
  up(Vec2(712, 311));
  EXPECT_EQ(level->tool_state, 1);
}
