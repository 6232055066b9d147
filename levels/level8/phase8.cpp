// Level 8: the set-up of one visit (the room and its moving scenery, the blood
// machine and its result popup, the patient with the marks of the drawn
// injuries, the hidden boxes, the overlay), the back key and the input lock.
#include "levels/level8/phase8.h"

#include "actions/actions.h"
#include "app/globals.h"
#include "core/director.h"
#include "core/random.h"
#include "gfx/animation.h"
#include "gfx/label.h"
#include "gfx/sprite.h"
#include "input/dispatcher.h"
#include "levels/level8/phase8_layout.h"
#include "levels/phase_layer.h"
#include "screens/setting_panel.h"
#include "toolkit/scene_build.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using namespace level8;

namespace {

// The layer that switched the game's input off and has not switched it on yet.
const Phase8* g_inputLockOwner = nullptr;

const char* const kPatientStem[5] = {nullptr, "Boy_01", "Boy_02", "Girl_02", "Girl_03"};

AnimatedSkeleton* makePatient(int no) { return levelkit::loadSkeleton(kPatientStem[no]); }

}  // namespace

Phase8* Phase8::create() { return levels::createLevel<Phase8>(); }

Scene* Phase8::scene() { return levels::levelScene<Phase8>("Phase8"); }

Vec2 Phase8::shifted(float x, float y) const { return Vec2(x + static_cast<float>(x_offset), y); }
Vec2 Phase8::upperSlot() const { return shifted(kUpperSlot.x, kUpperSlot.y); }
Vec2 Phase8::lowerSlot() const { return shifted(kLowerSlot.x, kLowerSlot.y); }

Sprite* Phase8::addSprite(const char* picture, Vec2 at, int z, Node* parent) {
  return levelkit::addSprite(parent ? parent : this, picture, at, z);
}

bool Phase8::init() {
  // 1. The engine layer.
  if (!Layer::init()) return false;

  // 2. The back key.
  keyboard_listener = levels::listenToBackKey(this);

  // 3. Analytics and the host's more-apps button.
  levels::sendScreenView("brightvilla_Phase8");

  // 4. State values.
  first_kit_active = second_kit_active = true;
  first_treatment_pending = second_treatment_pending = true;
  first_pick_pending = second_pick_pending = 1;
  test_button_armed = false;
  xray_held = xray_finished = false;
  xray_sound_guard = 0;
  cast_free = true;

  // 5. The back key waits 2 s; the welcome voice comes at 1.5 s.
  levels::keypadOffUntilTimer(this);
  scheduleOnce(TIDE_TIMER(Phase8::key_back_stop), 2);
  scheduleOnce(TIDE_TIMER(Phase8::welcome_Sound), 1.5f);

  // 6.-9. The device class, the sky, clouds, birds and the room.
  x_offset = isIphone5 ? 44 : 0;
  buildScenery();

  // 10. The tray, the blood machine, the door hint and the result popup.
  buildBloodMachine();

  // 11.-13. The patient and its twin in the popup; 14. the door and the draw.
  buildPatient();
  door_animation();
  ran_no_pass();

  // 15. The marks of the drawn injuries.
  attachMarks();

  // 16. The patient's grip box and the seat.
  patient_grip_box = addSprite("phase3_close.png", kGripParked, 0);
  patient_grip_box->setVisible(false);
  patient_grip_box->setScale(2);
  seat_target = addSprite("phase3_close.png", kSeatTarget, 0);
  seat_target->setVisible(false);
  seat_target->setScale(2);

  // 17. The completion check, every frame.
  schedule(TIDE_TIMER(Phase8::phase_comptl_partical), 0);

  // 18. The cast's arrow, hopping in place.
  cast_arrow = addSprite("Arrow.png", shifted(kCastArrow.x, kCastArrow.y), 0);
  cast_arrow->setVisible(false);
  cast_arrow->runAction(RepeatForever::create(JumpBy::create(1, Vec2(0, 0), 10, 2)));

  // 19. The overlay.
  setting_panel = levels::addOverlay(this);

  // 20. The touch handlers; every touch is claimed, none swallowed.
  levels::listenToLevelTouches(this);

  // 21. Input comes on 2 s after the layer enters (onEnter switches it off).
  runAction(Sequence::create(
      {DelayTime::create(2), CallFunc::create([this] { enable_touch_after_delay(); })}));
  return true;
}

void Phase8::buildScenery() {
  const float x5 = static_cast<float>(x_offset);
  sky_backdrop = addSprite(isIphone5 ? "i5_ph8_background03.png" : "ipad_background03.png",
                           shifted(kSky.x, kSky.y), 0);

  for (int k = 1; k <= 6; ++k) {
    clouds[k] = addSprite("phase4_Cloud.png", kCloudStart, 0);
    clouds[k]->runAction(levelkit::forever(
        {DelayTime::create(kCloudDelay[k]), Show::create(),
         MoveTo::create(40, Vec2(1100 + x5, kCloudY[k])), Hide::create(),
         MoveTo::create(40, Vec2(kCloudStart.x + x5, kCloudStart.y))}));
  }

  for (int k = 1; k <= 3; ++k) {
    birds[k] = addSprite("mapBird00.png", shifted(kBirdStart[k].x, kBirdStart[k].y), 0);
    birds[k]->setOpacity(100);
    birds[k]->runAction(
        RepeatForever::create(Animate::create(levelkit::frames("mapBird0%d.png", 2, 9, 0.1f))));
    std::vector<Action*> flight;
    if (k == 3) flight.push_back(DelayTime::create(3));
    flight.push_back(MoveTo::create(10, shifted(kBirdEnd[k].x, kBirdEnd[k].y)));
    flight.push_back(Hide::create());
    flight.push_back(Place::create(shifted(kBirdBack[k].x, kBirdBack[k].y)));
    flight.push_back(Show::create());
    birds[k]->runAction(RepeatForever::create(Sequence::create(flight)));
  }

  room_backdrop = addSprite(isIphone5 ? "i5_ph8_background01.png" : "Ph8_background01.png",
                            shifted(kRoomBackdrop.x, kRoomBackdrop.y), 0);
  if (!isIphone5)
    room_front = addSprite("Ph8_background02.png", shifted(kRoomFront.x, kRoomFront.y), 0);
  door = addSprite("Ph8_door01.png", shifted(kDoor.x, kDoor.y), 0);
  photo_frame = addSprite("Ph8_photo_frame.png", shifted(kPhotoFrame.x, kPhotoFrame.y), 0);
  board = addSprite("Ph8_board.png", shifted(kBoard.x, kBoard.y), 0);
  chair = addSprite("Ph8_chair.png", shifted(kChair.x, kChair.y), 0);
  table = addSprite("Ph8_table.png", shifted(kTable.x, kTable.y), 0);
}

void Phase8::buildBloodMachine() {
  tray_hit_box = addSprite("close.png", shifted(kTrayParked.x, kTrayParked.y), 2);
  tray_hit_box->setVisible(false);
  tray = addSprite("phase3_tray.png", shifted(kTrayParked.x, kTrayParked.y), 2);
  blood_machine = addSprite("phase3_testtube_body.png", shifted(kBloodMachine.x, kBloodMachine.y), 0);
  blood_machine_lit =
      addSprite("phase3_testtube_on_button.png", shifted(kBloodMachineLit.x, kBloodMachineLit.y), 0);
  blood_machine_lit->setVisible(false);
  tube_stand_front =
      addSprite("phase3_tube_stand_part02.png", shifted(kTubeStand.x, kTubeStand.y), 0);
  tube_cap = addSprite("phase3_tube_cap.png", shifted(kTubeCap.x, kTubeCap.y), 0);
  tube_cap2 = addSprite("phase3_tube_cap.png", shifted(kTubeCap.x, kTubeCap.y), 0);
  tube_cap2->setVisible(false);
  door_hint_hand = addSprite("Indication_Hand_phase2.png", shifted(kDoorHand.x, kDoorHand.y), 10);
  door_hint_hand->setScale(0);
  door_hint_hand->setRotation(-90);

  blood_result_popup = Layer::create();
  blood_result_popup->setPosition(0, 0);
  blood_result_popup->setScale(0);
  addChild(blood_result_popup, 51);
  blood_result_panel = addSprite("blood_popup_panel.png", shifted(kPopupPanel.x, kPopupPanel.y), 0,
                                 blood_result_popup);
  blood_result_close =
      addSprite("phase3_close.png", shifted(kPopupClose.x, kPopupClose.y), 0, blood_result_popup);
  blood_result_close->setVisible(false);
}

void Phase8::buildPatient() {
  // 11. The draw: each of the four is equally likely.
  patient_no = static_cast<int>(GameRandom::get().next() & 3) + 1;

  // 12. The twin in the result popup and its two lines.
  popup_patient = makePatient(patient_no);
  popup_patient->addAnimation(1, "Ideal_Sad", true);
  popup_patient->setScale(0.6f);
  popup_patient->setPosition(shifted(kPopupPatient.x, kPopupPatient.y));
  blood_result_popup->addChild(popup_patient, 0);
  popup_title = Label::create("GREATE JOB", "cars", 30);
  popup_title->setTextColor(Color3B(0, 0, 255));
  popup_title->setPosition(shifted(kPopupTitle.x, kPopupTitle.y));
  blood_result_popup->addChild(popup_title, 0);
  popup_line = Label::create("You ARE IN GOOD SHAPE", "cars", 30);
  popup_line->setTextColor(Color3B(0, 0, 255));
  popup_line->setPosition(shifted(kPopupLine.x, kPopupLine.y));
  blood_result_popup->addChild(popup_line, 0);

  // 13. The patient, parked outside the room.
  patient = makePatient(patient_no);
  patient->setAnimation(1, "Ideal_Sad", true);
  patient->setScale(0.6f);
  patient->setPosition(shifted(kPatientParked.x, kPatientParked.y));
  addChild(patient, 0);
  if (isIphone5)
    room_front = addSprite("i5_ph8_background02.png", shifted(kRoomFront.x, kRoomFront.y), 0);
}

SkeletonSprite* Phase8::mark(const char* picture, const char* bone, Vec2 offset, float scale,
                             bool followRotation) {
  SkeletonSprite* m = SkeletonSprite::create(picture, patient);
  if (!m) return nullptr;  // the engine has logged the missing picture
  m->setScale(scale);
  m->AttachBone(bone, offset.x, offset.y);
  if (!followRotation) m->CanUpdateRotation(false);
  return m;
}

void Phase8::attachMarks() {
  if (tweezers_state == 1) {
    thorn_mark[1] = mark("phase8_tweezers_injury01.png", "L_Hand3", {180, 120}, 1, false);
    thorn_mark[2] = mark("phase8_tweezers_injury02.png", "L_Leg1", {90, -40}, 1, false);
    thorn_mark[3] = mark("phase8_tweezers_injury03.png", "R_Leg2", {-70, -40}, 1, false);
    thorn_mark[4] = mark("phase8_tweezers_injury04.png", "Body", {-50, 60}, 1, false);
  } else if (ice_bag_state == 1) {
    bump_mark = mark("phase3_bump.png", "Head", {-10, 110}, 1, false);
  } else if (syringe_state == 1) {
    injection_mark = mark("phase3_syringe_injury.png", "R_Hand2", {-170, -10}, 1, true);
  } else if (hammer_state == 1) {
    jar_mark = mark("pahse_3_jar_up01.png", "R_Hand3", {-235, -20}, 1, true);
  }

  if (oxygen_state == 1) {
    oxygen_mark = mark("oxygen_injury_use_boy01.png", "Lips", {0, 35}, 1, true);
  } else if (spray_state == 1) {
    bruise_face_mark = mark("phase3_spray_injury_face.png", "Lips", {0, 10}, 1, true);
    bruise_body_mark = mark("phase3_spray_injury_body.png", "Body",
                            isGirl() ? Vec2(10, 100) : Vec2(0, 120), 2, false);
  } else if (xray_state == 1) {
    arm_cast = mark("pahse8_cast.png", "R_Hand3", {-15, 30}, 1, false);
    if (arm_cast) {
      arm_cast->CanUpdatePosition(true);
      arm_cast->setRotation(20);
      arm_cast->setVisible(false);
    }
  } else if (bandage_state == 1) {
    wound_mark = mark("phase3_bandage_injury.png", "R_Hand1", {30, -45}, 1, false);
    bandage_full = mark("phase3_bandage_patti_full.png", "R_Hand1", {30, -45}, 0, false);
    bandage_strip = mark("phase3_bandage_patti.png", "R_Hand1", {30, -45}, 0, false);
    for (SkeletonSprite* b : {bandage_full, bandage_strip})
      if (b) b->CanUpdateScaling(false);
  }
}

// ---- back key and input lock -------------------------------------------------------

void Phase8::key_back_stop(float) { setKeypadEnabled(true); }

// The level's timers are not cancelled: the round fade ends the scene.
void Phase8::onKeyReleased(int keyCode, Event*) { levels::leaveOnBackKey(this, keyCode, "Phase8"); }

// The lock belongs to the layer's time on screen: off at entry on every path
// that takes the scene, on again 2 s later, and on again if the layer leaves
// before that, so a visit that never gets its 2 s cannot leave input off.
void Phase8::onEnter() {
  Layer::onEnter();
  Director::get().dispatcher().setEnabled(false);
  g_inputLockOwner = this;
}

void Phase8::enable_touch_after_delay() {
  Director::get().dispatcher().setEnabled(true);
  if (g_inputLockOwner == this) g_inputLockOwner = nullptr;
}

void Phase8::onExit() {
  if (g_inputLockOwner == this) enable_touch_after_delay();
  Layer::onExit();
}
