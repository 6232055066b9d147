// Level 8: the wound bandaged by a tap on the roll. The roll flies to the
// hand and wraps it twice; the full bandage grows after the first pass, the
// strip after the second; then the roll flies home.
#include "actions/actions.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "levels/level8/phase8.h"
#include "levels/level8/phase8_layout.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/sound_action.h"

using namespace tide;
using namespace level8;

namespace {

// The roll's pass: small, to the hand, a pause, one stroke.
std::vector<Action*> wrappingPass(Vec2 atHand, Vec2 stroke) {
  return {ScaleTo::create(0, 0.4f), MoveTo::create(0.2, atHand), DelayTime::create(1.2),
          MoveTo::create(0.2, stroke)};
}

void growBandage(SkeletonSprite* b) {
  if (!b) return;
  b->CanUpdateScaling(false);
  b->runAction(Sequence::create({DelayTime::create(1.5), ScaleTo::create(0.2, 1.1f)}));
}

}  // namespace

void Phase8::tapBandage() {
  const Vec2 p = touch_point;
  second_kit->setScale(0.4f);
  second_pick_pending = 2;
  tool_state = 2;
  second_kit->setPosition(p.x, p.y + 30);
  second_kit->setScale(0.4f);
  second_kit->setRotation(-30);
  second_kit->setLocalZOrder(10);
  runAction(Sequence::create({DelayTime::create(0.5), SoundAction::create("bandage.mp3", 1, 1)}));
  second_kit->runAction(Sequence::create(
      wrappingPass(shifted(kRollAtHand.x, kRollAtHand.y), shifted(kRollStroke.x, kRollStroke.y))));
  second_tool_held = false;
  growBandage(bandage_full);
  bandage_state = 2;
  second_kit_active = false;
  scheduleOnce(TIDE_TIMER(Phase8::bandage_work_second_time), 3);
}

void Phase8::bandage_work_second_time(float) {
  runAction(Sequence::create({DelayTime::create(1), SoundAction::create("bandage.mp3", 1, 1)}));
  growBandage(bandage_strip);
  scheduleOnce(TIDE_TIMER(Phase8::var_manage), 3);
  std::vector<Action*> pass =
      wrappingPass(shifted(kRollAtHand.x, kRollAtHand.y), shifted(kRollStroke.x, kRollStroke.y));
  pass.push_back(DelayTime::create(2));
  pass.push_back(Spawn::create({ScaleTo::create(0.1, 1),
                                MoveTo::create(0.2, shifted(kSecondKitHome.x, kSecondKitHome.y))}));
  second_kit->runAction(Sequence::create(pass));
  scheduleOnce(TIDE_TIMER(Phase8::bandage_mange), 3.5f);
}

void Phase8::var_manage(float) {
  second_treatment_pending = false;
  second_kit_active = false;
  patientPlays("Ideal_Happy");
}

void Phase8::bandage_mange(float) {
  burstAt(shifted(kBandageBurst.x, kBandageBurst.y));
  second_kit->setOpacity(150);
  first_kit->setOpacity(255);
  tool_state = 1;
}
