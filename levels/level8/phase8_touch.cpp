// Level 8: the three touch handlers. Touch-down runs its tests in a fixed
// order, each on its own (one touch may pass several); touch-move runs its
// blocks in order, each under its own gate; touch-up releases what is held.
// The treatments' own steps live in their files; this file holds the frame,
// the patient's drag from the door to the chair and the kit picks.
#include "actions/actions.h"
#include "audio/audio_engine.h"
#include "core/director.h"
#include "core/log.h"
#include "gfx/sprite.h"
#include "input/touch.h"
#include "levels/level8/phase8.h"
#include "levels/level8/phase8_layout.h"
#include "screens/setting_panel.h"
#include "toolkit/level_kit.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using namespace level8;
using levelkit::playClip;

bool Phase8::inBox(const Node* n, Vec2 p) { return n && n->getBoundingBox().containsPoint(p); }

bool Phase8::meets(const Node* a, const Node* b) {
  return a && b && a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

void Phase8::convertTouch(Touch* touch) {
  touch_point = convertToNodeSpace(Director::get().convertToGL(touch->getLocationInView()));
}

void Phase8::showMenu() { setting_panel->ShowSettingPanel(); }
void Phase8::hideMenu() { setting_panel->HideSettingPanel(); }

void Phase8::firstKitHome() {
  first_kit->setLocalZOrder(5);
  first_kit->setPosition(upperSlot());
}

void Phase8::secondKitHome() { second_kit->setPosition(lowerSlot()); }

// After a tool of one kit is let go, the other kit looks ready again while it
// can still be picked.
void Phase8::brightenOtherKit(bool first) {
  if (first && second_kit_active) second_kit->setOpacity(255);
  if (!first && first_kit_active) first_kit->setOpacity(255);
}

// ---- touch-down -----------------------------------------------------------------------------

bool Phase8::onTouchBegan(Touch* touch, Event*) {
  convertTouch(touch);
  const Vec2 p = touch_point;

  // 1. The cast, once offered.
  if (cast_ready && inBox(cast_in_hand, p)) pickCast();

  // 2. The x-ray viewer, once used and until the scan is over: any touch re-arms it.
  if (xray_used && !xray_finished) {
    if (inBox(xray_viewer1, p)) playClip("tap button.mp3");
    prepareViewer();
  }

  // 3. The patient in the doorway.
  if (patient_at_door && inBox(patient_grip_box, p)) {
    playClip("tap button.mp3");
    patient_held = true;
    patient->setScale(0.6f);
    door_hint_hand->stopAllActions();
    door_hint_hand->setVisible(false);
    patient->setPosition(p.x, p.y - kPatientDragDrop);
  }

  // 4. The blood machine's button and the filled syringe.
  if (!patient_at_door && syringe_state == 1) {
    if (test_button_armed && inBox(blood_machine_lit, p)) pressTestButton();
    if (syringe && !syringe_spent && syringe_stage == 2 && inBox(syringe, p)) pickFilledSyringe();
  }

  // 5. The kits; tool_state is read once for both.
  if (tool_state == 1) {
    const bool firstHit = first_kit && first_kit_active && inBox(first_kit, p);
    const bool secondHit = second_kit && second_kit_active && inBox(second_kit, p);
    if (firstHit) pickFirstKit();
    if (secondHit) pickSecondKit();
  }
  return true;
}

void Phase8::pickFirstKit() {
  second_kit->setOpacity(150);
  unschedule("Phase8::ran_effect");
  patientPlays("Lookaround_Right_Sad");
  first_tool_held = true;
  tool_state = 2;
  first_kit->setLocalZOrder(10);
  playClip("tap button.mp3");
  first_pick_pending = 2;
  Sprite* arrowShown = nullptr;
  if (ice_bag_state == 1)
    arrowShown = ice_bag_arrow;
  else if (syringe_state == 1)
    arrowShown = syringe_arrow;
  else if (tweezers_state == 1)
    pickTweezers();
  else if (hammer_state == 1)
    arrowShown = hammer_arrow;
  if (arrowShown) arrowShown->setVisible(true);  // absent in the kits' first half second
}

void Phase8::pickSecondKit() {
  first_kit->setOpacity(150);
  unschedule("Phase8::ran_effect");
  patientPlays("Lookaround_Down_Right_Sad");
  second_tool_held = true;
  tool_state = 2;
  playClip("tap button.mp3");
  const char* voice = nullptr;
  if (oxygen_state == 1)
    voice = "AW YOU NEED OXYGEN .mp3";
  else if (syrup_state == 1)
    voice = "TIME TO TAKE THE MEDICINE .mp3";
  else if (spray_state == 1)
    voice = "YOU NEED SPRAY FOR THE BRUSES .mp3";
  else if (xray_state == 1)
    voice = "X-RAY TIME .mp3";
  if (voice && second_pick_pending == 1) {
    playClip(voice);
    second_pick_pending = 2;
  }
  if (oxygen_state == 1)
    pickOxygen();
  else if (syrup_state == 1)
    pickSyrup();
  else if (spray_state == 1)
    pickSpray();
  else if (xray_state == 1)
    pickXray();
  else if (bandage_state == 1)
    tapBandage();
}

// ---- touch-move -------------------------------------------------------------------------------

void Phase8::onTouchMoved(Touch* touch, Event*) {
  convertTouch(touch);
  if (patient_held) dragPatient();
  if (xray_held) scanStep();
  if (syringe_drawing)
    carryFilledSyringe();
  else if (tweezers_state == 1)
    thornCarry();
  if (!cast_free) carryCast();
  if (first_tool_held)
    dragFirstTool();
  else if (second_tool_held)
    dragSecondTool();
}

void Phase8::dragPatient() {
  const Vec2 p = touch_point;
  hideMenu();
  patient_grip_box->setPosition(p);
  patient->setPosition(p.x, p.y - kPatientDragDrop);
  if (!meets(patient_grip_box, seat_target)) return;
  showMenu();
  patient->setScale(0.85f);
  patient->setPosition(shifted(kPatientSeated.x, kPatientSeated.y));
  patient_at_door = false;
  tool_state = 1;
  schedule(TIDE_TIMER(Phase8::eye_blik_animation), 4);
  runDoor({6, 5, 4, 3, 1});
  patient_held = false;
  scheduleOnce(TIDE_TIMER(Phase8::all_toll_ran_move), 2);
}

void Phase8::dragFirstTool() {
  if (ice_bag_state == 1)
    carryIceBag();
  else if (syringe_state == 1) {
    if (syringe_stage == 1) carrySyringe();
  } else if (tweezers_state == 1)
    tweezersGrip();
  else if (hammer_state == 1)
    carryHammer();
}

void Phase8::dragSecondTool() {
  if (oxygen_state == 1)
    carryOxygen();
  else if (syrup_state == 1)
    carrySyrup();
  else if (spray_state == 1)
    carrySpray();
  else if (xray_state == 1) {
    // The viewer's first move: from now on it is the scan.
    xray_state = 2;
    xray_held = xray_used = true;
    hideMenu();
    scanStep(false);
  }
}

// ---- touch-up ---------------------------------------------------------------------------------

void Phase8::onTouchEnded(Touch* touch, Event*) {
  convertTouch(touch);
  if (xray_held) {
    xray_held = false;
    xray_used = true;
    showMenu();
  }
  if (patient_held) releasePatient();
  if (!cast_free) releaseCast();
  if (first_tool_held)
    releaseFirstTool();
  else if (second_tool_held)
    releaseSecondTool();
  log("Phase8", "ccp(POSX*%2.0f,POSY*%2.0f)", touch_point.x, touch_point.y);
}

void Phase8::releasePatient() {
  showMenu();
  patient->setScale(0.6f);
  patient_grip_box->setPosition(shifted(kGripAtDoor.x, kGripAtDoor.y));
  patient->setPosition(shifted(kPatientAtDoor.x, kPatientAtDoor.y));
  patient_held = false;
}

void Phase8::releaseFirstTool() {
  showMenu();
  firstKitHome();
  first_tool_held = false;
  if (syringe_drawing) {
    releaseFilledSyringe();
    return;
  }
  // After the filled syringe's drop on the tube the finger still holds the
  // first tool: its release does only the steps above.
  if (syringe_state == 1 && syringe_stage == 2) return;
  brightenOtherKit(true);
  if (ice_bag_state == 1)
    releaseIceBag();
  else if (syringe_state == 1)
    releaseSyringe();
  else if (tweezers_state == 1)
    thornFallBack();
  else if (hammer_state == 1)
    releaseHammer();
}

void Phase8::releaseSecondTool() {
  showMenu();
  second_tool_held = false;
  if (oxygen_state == 1) {
    brightenOtherKit(false);
    releaseOxygen();
  } else if (syrup_state == 1) {
    brightenOtherKit(false);
    releaseSyrup();
  } else if (spray_state == 1 && spray_ready) {
    brightenOtherKit(false);
    releaseSpray();
  }
}
