// Level 8: the injection mark. The syringe fills at the mark, waits over the
// tray, is carried into the test tube and empties there; the machine's button
// runs the test and the result popup grows and closes by itself.
#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/animation.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "levels/level8/phase8.h"
#include "levels/level8/phase8_layout.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_build.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"
#include "toolkit/sound_action.h"

using namespace tide;
using namespace level8;
using levelkit::playClip;

namespace {

// ScaleBy multiplies, so a factor of 0 ends at zero size whatever scale the node had before.
Action* shrinkAway() { return Sequence::create({DelayTime::create(2), ScaleBy::create(0.2, 0)}); }

// Filling shows pictures 1, 2, 3, 4; emptying uses 5 - i and shows 4, 3, 2, 1. Either way it lasts
// 4 x 0.2 = 0.8 s, which fits inside the 1 s waits the callers put after it.
Animate* syringeFrames(bool filling) {
  FrameAnimation* a = FrameAnimation::create();
  for (int i = 1; i <= 4; ++i) a->addFrameWithFile(levelkit::numbered("phase3_syringe0%d.png", filling ? i : 5 - i));
  a->setDelayPerUnit(0.2f);
  return Animate::create(a);
}

}  // namespace

// ---- to the injection mark ------------------------------------------------------------

void Phase8::carrySyringe() {
  const Vec2 p = touch_point;
  hideMenu();
  // The kit is hidden but still moved along with the syringe, because its box is the one tested
  // against the injection mark.
  first_kit->setVisible(false);
  syringe->setVisible(true);
  syringe->setLocalZOrder(10);
  const Vec2 at(p.x, p.y + (isIphone5 ? 80 : 30));
  first_kit->setPosition(at);
  syringe->setPosition(at);
  if (!meets(first_kit, injection_hit_area)) return;
  showMenu();
  playClip("injection suck blood.mp3");
  if (syringe_arrow) syringe_arrow->setLocalZOrder(-1);
  // Ends the drag: further moves no longer reach this method, and the touch-up skips
  // releaseFirstTool, so the syringe stays on the arm until syringe_animation runs a second later.
  first_tool_held = false;
  if (injection_mark) {
    injection_mark->CanUpdateScaling(false);
    injection_mark->runAction(shrinkAway());
  }
  const Vec2 onArm = isGirl() ? (isIphone5 ? kSyringeOnArmGirlPhone : kSyringeOnArmGirl)
                              : (isIphone5 ? kSyringeOnArmBoyPhone : kSyringeOnArmBoy);
  syringe->setPosition(onArm);
  scheduleOnce(TIDE_TIMER(Phase8::syringe_animation), 1);
  injection_hit_area->runAction(shrinkAway());
}

// Reached when the syringe is let go before it touches the mark. The kit picture takes the
// syringe's place again and tool_state 1 allows the next pick.
void Phase8::releaseSyringe() {
  first_kit->setVisible(true);
  tool_state = 1;
  if (syringe_arrow) syringe_arrow->setVisible(false);
  syringe->setVisible(false);
  syringe->setPosition(upperSlot());
}

// One timer callback serves both halves of the treatment, chosen by syringe_stage. The first call,
// from carrySyringe, fills the syringe and sets the stage to 2; the second, from
// carryFilledSyringe, finds 2 and empties it.
void Phase8::syringe_animation(float) {
  if (syringe_stage == 2) {  // emptying into the tube
    playClip("HOPE YOU WILL BE OK NOW .mp3");
    tube_cap2->setVisible(false);
    syringe->runAction(syringeFrames(false));
    scheduleOnce(TIDE_TIMER(Phase8::blood_proedd_complet), 1);
    return;
  }
  playClip("TIME TO DO THE BLOOD TEST .mp3");
  syringe->runAction(syringeFrames(true));
  first_kit->setPosition(upperSlot());
  tube_cap->setVisible(false);
  tube_cap2->setVisible(true);
  // The jump has no displacement of its own; it adds a 60-high hop during the first half of the
  // one-second move.
  tube_cap2->runAction(Spawn::create({MoveTo::create(1, shifted(kCapLands.x, kCapLands.y)),
                                      JumpBy::create(0.5, Vec2(0, 0), 60, 1)}));
  // The 1 s delay lets the 0.8 s filling finish before the syringe leaves the arm for its waiting
  // place.
  syringe->runAction(Sequence::create(
      {DelayTime::create(1), MoveTo::create(0.5, isIphone5 ? kSyringeWaitsPhone : kSyringeWaits)}));
  tray->setPosition(isIphone5 ? kTrayUnderSyringePhone : kSyringeWaits);
  // Stage 2 lets touch-down pick the filled syringe, and stops dragFirstTool from calling
  // carrySyringe.
  syringe_stage = 2;
  if (!tube_hint_hand) return;
  const Vec2 from = shifted(kTubeHandFrom.x, kTubeHandFrom.y);
  // The zero-length steps set up and hide the hand between rounds: it appears at half size,
  // glides, taps, then shrinks to nothing before jumping back. The turn of -30 cancels the earlier
  // 30; without it the hand would lean further on each round.
  tube_hint_hand->runAction(levelkit::forever(
      {DelayTime::create(1.5), MoveTo::create(0, from), ScaleTo::create(0, 0.5f),
       MoveTo::create(1.5, shifted(kTubeHandTo.x, kTubeHandTo.y)),
       Spawn::create({MoveTo::create(0.5, shifted(kTubeHandTap.x, kTubeHandTap.y)),
                      RotateBy::create(0.2, 30), JumpBy::create(1.5, Vec2(0, 0), 10, 3)}),
       ScaleTo::create(0, 0), RotateBy::create(0, -30), MoveTo::create(0, from)}));
}

// ---- into the test tube ------------------------------------------------------------------

void Phase8::pickFilledSyringe() {
  // syringe_drawing routes later moves to carryFilledSyringe, while first_tool_held makes the
  // touch-up reach releaseFirstTool. A tool_state of 2 keeps the same touch from also picking a
  // kit, since touch-down tests the kits afterwards.
  syringe_drawing = true;
  tool_state = 2;
  first_tool_held = true;
  playClip("tap button.mp3");
}

void Phase8::carryFilledSyringe() {
  const Vec2 p = touch_point;
  if (tube_hint_hand) tube_hint_hand->setLocalZOrder(-1);
  syringe->setPosition(p.x, p.y + (isIphone5 ? 80 : 60));
  hideMenu();
  if (!meets(tube_cap, syringe)) return;
  showMenu();
  runAction(Sequence::create(
      {DelayTime::create(1), SoundAction::create("injection suck blood.mp3", 1, 1)}));
  patientPlays("Lookaround_Down_Left_Sad");
  if (tube_hint_hand) tube_hint_hand->stopAllActions();
  syringe->runAction(MoveTo::create(0.5, shifted(kSyringeOnTube.x, kSyringeOnTube.y)));
  // The 1 s wait covers the 0.5 s glide onto the tube, so emptying begins with the syringe in
  // place.
  scheduleOnce(TIDE_TIMER(Phase8::syringe_animation), 1);
  // Cleared at the drop while first_tool_held stays set. The coming touch-up then takes the early
  // return in releaseFirstTool; were the flag still set, releaseFilledSyringe would pull the
  // syringe back off the tube.
  syringe_drawing = false;
}

// Let go short of the tube, the syringe returns to its waiting place and the hint hand comes to
// the front again. The stage stays 2, so it can be picked up once more.
void Phase8::releaseFilledSyringe() {
  brightenOtherKit(true);
  syringe_drawing = false;
  if (tube_hint_hand) tube_hint_hand->setLocalZOrder(10);
  syringe->setPosition(shifted(kSyringeWaitsAgain.x, kSyringeWaitsAgain.y));
}

// Runs 1 s after emptying starts, when its 0.8 s of frames are over. Arming the button here means
// the machine cannot be started before the blood is in the tube.
void Phase8::blood_proedd_complet(float) {
  first_kit->setVisible(true);
  first_kit->setPosition(upperSlot());
  first_kit->setOpacity(150);
  if (button_hint_hand) button_hint_hand->setVisible(true);
  tube_stand_front->setTexture("phase3_tube_stand_ani01.png");
  syringe->setVisible(false);
  syringe_spent = true;  // touches on its place are ignored from now on
  tray->setPosition(kTrayGone);
  test_button_armed = true;
}

// ---- the machine and its result ------------------------------------------------------

void Phase8::pressTestButton() {
  playClip("switch on off.mp3");
  if (button_hint_hand) button_hint_hand->setLocalZOrder(-1);
  blood_machine_lit->setVisible(true);
  // Disarmed on the first press, so further taps during the test do not start it again.
  test_button_armed = false;
  patientPlays("Lookaround_Down_Left_Sad");
  blood_proess();
}

void Phase8::blood_proess() {
  playClip("blood check machine.mp3");
  FrameAnimation* run = FrameAnimation::create();
  // The expression i % 2 + 1 alternates pictures 1, 2, 1 and so on. Nine frames of 0.2 s take 1.8
  // s, ending on picture 1 just before the 2 s callback.
  for (int i = 0; i < 9; ++i)
    run->addFrameWithFile(levelkit::numbered("phase3_tube_stand_ani0%d.png", i % 2 + 1));
  run->setDelayPerUnit(0.2f);
  tube_stand_front->runAction(Animate::create(run));
  scheduleOnce(TIDE_TIMER(Phase8::blood_proess_complet), 2);
}

void Phase8::blood_proess_complet(float) {
  playClip("switch on off.mp3");
  blood_machine_lit->setVisible(false);
  // Anchored at the middle of its bottom edge, the popup grows upward from there.
  blood_result_popup->setAnchorPoint(Vec2(0.5f, 0));
  blood_result_popup->runAction(
      Sequence::create({DelayTime::create(0.2), ScaleTo::create(0.5, 1)}));
  // The popup is full size after 0.7 s and begins to close at 3 s. The treatment stays pending
  // until that callback, so the completion check cannot start the departure while the result is
  // showing.
  scheduleOnce(TIDE_TIMER(Phase8::blood_proess_complet1), 3);
  tool_state = 1;
  first_kit_active = false;
  playClip("character jump.mp3");
  popup_patient->addAnimation(1, "Jump_happy", false);
  blood_work_complet();
}

// The burst is left to play for 3 s, then restet_partical moves it to its parking place.
void Phase8::blood_work_complet() {
  blood_test_particle = levelkit::addParticles(this, "PhaseCompleteParticle.plist",
                                               shifted(kBloodBurst.x, kBloodBurst.y), 30);
  scheduleOnce(TIDE_TIMER(Phase8::restet_partical), 3);
}

// Closes the popup and clears first_treatment_pending, one of the two flags the completion check
// waits for.
void Phase8::blood_proess_complet1(float) {
  first_treatment_pending = false;
  first_kit_active = false;
  second_kit->setOpacity(255);
  patientPlays("Lookaround_Down_Right_Sad");
  blood_result_popup->runAction(ScaleTo::create(0.5, 0));
}
