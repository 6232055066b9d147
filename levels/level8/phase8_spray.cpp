// Level 8: the bruises sprayed away. Once the can reaches the bruises it
// sweeps over them by itself for 4.3 s with its jet, the bruises fade in
// three steps and a praise line plays; 5 s after the start the can goes home.
#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "levels/level8/phase8.h"
#include "levels/level8/phase8_layout.h"
#include "toolkit/level_kit.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/sound_action.h"

using namespace tide;
using namespace level8;

void Phase8::pickSpray() {
  if (spray_arrow) spray_arrow->setVisible(true);
}

// Runs on each move while the can is held. The spray_ready test lets the sweep start once, because
// startSpray clears that flag.
void Phase8::carrySpray() {
  const Vec2 p = touch_point;
  hideMenu();
  levelkit::carry(second_kit, p, Vec2(0, isIphone5 ? 50 : 30));
  if (spray_ready && meets(second_kit, spray_arrow)) startSpray();
}

void Phase8::releaseSpray() {
  secondKitHome();
  if (spray_arrow) spray_arrow->setVisible(false);
  tool_state = 1;
}

// Takes the can away from the finger. With second_tool_held cleared, later moves no longer reach
// carrySpray and the touch-up no longer sends the can home, so neither disturbs the sweep.
void Phase8::startSpray() {
  showMenu();
  spray_arrow->setLocalZOrder(-1);
  spray_ready = false;
  second_tool_held = false;
  runAction(Repeat::create(SoundAction::create("Spray.mp3", 0.5, 1), 10));
  spray_particl_work();
  std::vector<Action*> sweep;
  for (const SweepStep& step : kSpraySweep)
    sweep.push_back(MoveTo::create(step.seconds, shifted(step.to.x, step.to.y)));
  second_kit->runAction(Sequence::create(sweep));
  scheduleOnce(TIDE_TIMER(Phase8::spay_work_done_tols), 5);
  schedule(TIDE_TIMER(Phase8::spray_injury_romve), 0.5f);
}

void Phase8::spray_particl_work() {
  spray_particle = levelkit::addParticles(second_kit, "GunSparyParticle.plist", kNozzle, 109);
}

// Ticks every 0.5 s. Counting up from zero, the marks drop to 150, 75 and 0 on ticks 3, 6 and 9,
// about 1.5, 3 and 4.5 s in. An opacity of -1 means this tick changes nothing, which also covers
// the ticks after the ninth.
void Phase8::spray_injury_romve(float) {
  ++spray_counter;
  int opacity = -1;
  if (spray_counter == 3) opacity = 150;
  if (spray_counter == 6) opacity = 75;
  if (spray_counter == 9) opacity = 0;
  if (opacity < 0) return;
  for (Node* n : std::initializer_list<Node*>{bruise_face_mark, bruise_body_mark,
                                              bruise_body_hit_area, bruise_face_hit_area})
    if (n) n->setOpacity(static_cast<uint8_t>(opacity));
  if (spray_counter == 9) sound_apprecation_vocal();
}

// Fires 5 s after the start, half a second after the last fade step. Setting spray_state to 2
// takes the spray branch out of the touch handlers.
void Phase8::spay_work_done_tols(float) {
  showMenu();
  burstAt(shifted(kSprayBurst.x, kSprayBurst.y));
  secondTreatmentDone();
  spray_state = 2;
  if (spray_particle) spray_particle->setScale(0);
  second_kit->setOpacity(150);
  second_kit->setPosition(shifted(kSecondKitHome.x, kSecondKitHome.y));
}
