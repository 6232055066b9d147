// Level 8: oxygen (the mask dragged from its bottle onto the face) and syrup
// (the spoon with the poured syrup brought to the mouth).
#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/animation.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "levels/level8/phase8.h"
#include "levels/level8/phase8_layout.h"
#include "toolkit/level_kit.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using namespace level8;
using levelkit::playClip;

// ---- oxygen -------------------------------------------------------------------------------------

void Phase8::pickOxygen() {
  const Vec2 p = touch_point;
  // The arrow is created by a timer half a second after the kits, so it is tested before use.
  if (oxygen_arrow) oxygen_arrow->setVisible(true);
  oxygen_mask->setVisible(true);
  oxygen_bottle_use->setVisible(true);
  second_kit->setVisible(false);
  oxygen_bottle_use->setLocalZOrder(10);
  oxygen_mask->setLocalZOrder(10);
  oxygen_bottle_use->setPosition(kBottleInUse.x + 2.0f * x_offset, kBottleInUse.y);
  // The large offset matches the resting points on the face, which also lie about 390 right of the
  // mouth. The first carry step uses -290 in place of -320, lifting the mask by 30.
  oxygen_mask->setPosition(p.x + 390, p.y - 320);
}

void Phase8::carryOxygen() {
  const Vec2 p = touch_point;
  hideMenu();
  second_kit->setPosition(p.x, p.y + (isIphone5 ? 50 : 30));
  // Above y 650 the mask stops following and stays at its last place, while the contact box goes
  // on tracking the finger.
  if (p.y <= 650) oxygen_mask->setPosition(p.x + 390, p.y - 290);
  // Contact is judged by this small box and not by the mask picture, so it must be moved before
  // the test below.
  mask_box->setPosition(p.x, p.y + (isIphone5 ? 100 : 30));
  if (!meets(mask_box, oxygen_mouth_target)) return;
  playClip("oxygen mask.mp3");
  second_tool_held = false;
  if (oxygen_arrow) oxygen_arrow->setLocalZOrder(-1);
  // Empties the tracks first, so the mouth animation does not wait behind one already playing.
  patient->clearTracks();
  showMenu();
  patient->addAnimation(1, "Ideal_EB_Mouth", false);
  // The phone test comes first, so boy and girl share one place there. These points are final and
  // take no shift.
  oxygen_mask->setPosition(isIphone5 ? kMaskOnFacePhone : isGirl() ? kMaskOnFaceGirl : kMaskOnFaceBoy);
  oxygen_mask_then_animatino();
}

// Undoes the pick: the bottle and mask are parked and hidden, and the kit picture returns to its
// slot. The oxygen state is untouched, so the drag can be repeated.
void Phase8::releaseOxygen() {
  tool_state = 1;
  oxygen_bottle_use->setLocalZOrder(10);
  secondKitHome();
  oxygen_bottle_use->setPosition(lowerSlot());
  oxygen_mask->setPosition(shifted(kMaskParked.x, kMaskParked.y));
  second_kit->setVisible(true);
  oxygen_bottle_use->setVisible(false);
  oxygen_mask->setVisible(false);
  if (oxygen_arrow) oxygen_arrow->setVisible(false);
}

// Starts the recovery: three frames of 0.2 s change the face mark within 0.6 s, and the treatment
// is closed after 3 s.
void Phase8::oxygen_mask_then_animatino() {
  if (oxygen_mark) {
    FrameAnimation* frames = FrameAnimation::create();
    for (const char* f : {"pahse_3_oxygen_injury_boy01.png", "pahse_3_oxygen_injury_boy02.png",
                          "pahse_3_oxygen_injury_use_boy01.png"})
      frames->addFrameWithFile(f);
    frames->setDelayPerUnit(0.2f);
    oxygen_mark->runAction(Animate::create(frames));
  }
  patient->addAnimation(1, "Ideal_EB_Mouth", false);
  scheduleOnce(TIDE_TIMER(Phase8::oxygen_work_complet), 3);
}

void Phase8::oxygen_work_complet(float) {
  burstAt(shifted(kOxygenBurst.x, kOxygenBurst.y));
  secondTreatmentDone();
  if (oxygen_mark) {
    // Own scaling is switched off before the scale is set, the same order growBandage uses.
    oxygen_mark->CanUpdateScaling(false);
    oxygen_mark->setScale(0);
  }
  // Leaving 1 marks the oxygen case as treated for code that tests the state.
  oxygen_state = 2;
  second_kit->setOpacity(150);
  secondKitHome();
  oxygen_bottle_use->setPosition(lowerSlot());
  patient->addAnimation(1, "Ideal_Sad", false);
  oxygen_mask->setPosition(shifted(kMaskParked.x, kMaskParked.y));
  second_tool_held = false;
  second_kit->setVisible(true);
  oxygen_bottle_use->setVisible(false);
  oxygen_mask->setVisible(false);
}

// ---- syrup ---------------------------------------------------------------------------------------

void Phase8::pickSyrup() {
  syrup_bottle->setLocalZOrder(10);
  if (syrup_arrow) syrup_arrow->setVisible(true);
  // The joined step lasts as long as its longer part, 0.5 s, though the tilt is reached at 0.2 s;
  // straightening then takes another 0.1 s.
  syrup_bottle->runAction(Sequence::create(
      {Spawn::create({JumpBy::create(0.5, Vec2(0, 0), 50, 1), RotateTo::create(0.2, -30)}),
       RotateTo::create(0.1, 0)}));
}

void Phase8::carrySyrup() {
  const Vec2 p = touch_point;
  hideMenu();
  second_kit->setVisible(false);
  empty_spoon->setPosition(p.x, p.y + 100);
  syrup_pour->setVisible(true);
  empty_spoon->setVisible(true);
  syrup_pour->setLocalZOrder(12);
  empty_spoon->setLocalZOrder(10);
  // Takes the bottle back down from the layer 10 that pickSyrup gave it, so it passes behind the
  // spoon and the pour.
  syrup_bottle->setLocalZOrder(4);
  syrup_pour->setPosition(p.x - 53, p.y + 110);
  // The poured syrup, not the spoon, has to reach the mouth.
  if (!meets(syrup_mouth_target, syrup_pour)) return;
  showMenu();
  if (syrup_arrow) syrup_arrow->setLocalZOrder(-1);
  patient->clearTracks();
  playClip("syrup sip.mp3");
  patient->addAnimation(1, "Ideal_EB_Mouth", false);
  second_tool_held = false;
  const Vec2 pourTo = isIphone5 ? kPourAtMouthPhone : shifted(kPourAtMouth.x, kPourAtMouth.y);
  const Vec2 spoonTo = isIphone5 ? kSpoonAtMouthPhone : shifted(kSpoonAtMouth.x, kSpoonAtMouth.y);
  syrup_pour->runAction(MoveTo::create(0.2, pourTo));
  empty_spoon->runAction(MoveTo::create(0.2, spoonTo));
  // Runs alongside the 0.2 s move: the syrup waits 1 s at the mouth and shrinks to nothing by 1.5
  // s, a second before spoon_work_done.
  syrup_pour->runAction(Sequence::create({DelayTime::create(1), ScaleBy::create(0.5, 0)}));
  scheduleOnce(TIDE_TIMER(Phase8::spoon_work_done), 2.5f);
}

// Returns the spoon, the pour and the kit to the lower slot and leaves syrup_state at 1, so
// another attempt is possible.
void Phase8::releaseSyrup() {
  tool_state = 1;
  if (syrup_arrow) syrup_arrow->setVisible(false);
  secondKitHome();
  second_kit->setVisible(true);
  syrup_bottle->setLocalZOrder(4);
  for (Sprite* s : {syrup_pour, empty_spoon}) {
    s->setVisible(false);
    s->setPosition(lowerSlot());
  }
}

void Phase8::spoon_work_done(float) {
  burstAt(shifted(kSyrupBurst.x, kSyrupBurst.y));
  secondTreatmentDone();
  second_kit->setOpacity(150);
  syrup_bottle->setOpacity(150);
  // The burst and the dimming above do not depend on the state; the tidying below runs while it is
  // still 1 and then sets it to 2.
  if (syrup_state != 1) return;
  second_kit->setVisible(true);
  for (Sprite* s : {syrup_pour, empty_spoon}) s->setVisible(false);
  for (Sprite* s : {second_kit, empty_spoon, syrup_pour}) s->setPosition(lowerSlot());
  syrup_state = 2;
}
