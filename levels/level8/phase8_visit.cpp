// Level 8: the visit cycle (the door, the patient in the doorway, the
// completion check, the departure and the next patient's scene) and the
// patient's moods, voices and the level's shared effects.
#include <initializer_list>

#include "actions/actions.h"
#include "core/director.h"
#include "core/log.h"
#include "gfx/animation.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "levels/level8/phase8.h"
#include "levels/level8/phase8_layout.h"
#include "screens/setting_panel.h"
#include "toolkit/level_kit.h"
#include "toolkit/moods.h"
#include "toolkit/scene_build.h"
#include "toolkit/scene_change.h"
#include "toolkit/skeleton_texture.h"
#include "toolkit/sound_action.h"

using namespace tide;
using namespace level8;
using levelkit::playClip;

namespace {

// The door's frame animations: 0.2 s a picture, played once, ending on the last.
Animate* doorFrames(std::initializer_list<int> pictures) {
  FrameAnimation* a = FrameAnimation::create();
  for (int k : pictures) a->addFrameWithFile(levelkit::numbered("phase8_door0%d.png", k));
  a->setDelayPerUnit(0.2f);
  return Animate::create(a);
}

// The seated patient's looks, drawn (random & 7) + 1 = row + 1.
const levelkit::Look kLooks[8][1] = {{{"EYE LEFT.mp3", "Ideal_Left_around_EB_Sad"}},
                                     {{"EYE RIGHT.mp3", "Ideal_Right_around_EB_Sad"}},
                                     {{nullptr, "Ideal_Sad_EB"}},
                                     {{"EYE LEFT.mp3", "Ideal_Up_Left_around_EB_Sad"}},
                                     {{"EYE RIGHT.mp3", "Ideal_Up_Right_around_EB_Sad"}},
                                     {{"EYE LEFT.mp3", "Lookaround_Down_Left_Sad"}},
                                     {{nullptr, "Lookaround_Down_Right_Sad"}},
                                     {{nullptr, "Lookaround_Down_Sad"}}};

const char* const kPraise[5] = {"THAT MUST BE HURTING .mp3", "HAVE TO BE CAREFUL .mp3",
                                "THIS WILL HELP YOU .mp3", "GET WELL SOON .mp3",
                                "YOU FEEL GOOD AFTER THAT .mp3"};

}  // namespace

// ---- moods, voices, shared effects ---------------------------------------------------

void Phase8::welcome_Sound(float) { playClip("TIME TO GIVE SOME MEDICAL HELP.mp3"); }

// Repeats every 4 s from the moment the patient is seated until complet_the_work cancels all
// timers.
void Phase8::eye_blik_animation(float) {
  levelkit::playLook(patient, levelkit::drawLook(kLooks, 0), "Ideal_Sad");
}

void Phase8::happy_animaiton(float) {
  patient->clearTracks();
  patient->addAnimation(1, "Ideal_Happy", false);
}

// Pulses the two kits in turn: turn 0 picks the first kit and flips to 1, the next call picks the
// second and flips back. A pulse lasts 1.4 s and ends at full scale. Picking either kit
// unschedules this by its name string, so that string must match.
void Phase8::ran_effect(float) {
  Sprite* kit = kit_pulse_turn == 0 ? first_kit : second_kit;
  kit_pulse_turn = 1 - kit_pulse_turn;
  if (kit) kit->runAction(Sequence::create({ScaleTo::create(0.7, 0.85f), ScaleTo::create(0.7, 1)}));
}

void Phase8::tools_complt_particl() {
  playClip("PARTICLE.mp3");
  tool_complete_particle = levelkit::addParticles(this, "ToolCompleteParticle.plist", Vec2(), 30);
}

// The particles are made at the origin and moved straight away to the wanted place. The pointer
// may be null, hence the test; a later burst overwrites it.
void Phase8::burstAt(Vec2 at) {
  tools_complt_particl();
  if (tool_complete_particle) tool_complete_particle->setPosition(at);
}

// Shared ending of the spray and the cast. Clearing second_treatment_pending satisfies half of the
// completion check, clearing second_kit_active stops further picks and brightening, and tool_state
// 1 frees the first kit for use.
void Phase8::secondTreatmentDone() {
  second_treatment_pending = false;
  second_kit_active = false;
  first_kit->setOpacity(255);
  patientPlays("Ideal_Happy");
  tool_state = 1;
}

void Phase8::restet_partical(float) {
  if (blood_test_particle) blood_test_particle->setPosition(kParticleParked);
}

void Phase8::sound_apprecation_vocal() { levelkit::playOneOf(kPraise); }

// The tracks are cleared first so that the new animation starts now instead of queueing behind the
// one playing. It is not looped.
void Phase8::patientPlays(const char* animation) {
  patient->clearTracks();
  patient->addAnimation(1, animation, false);
}

// ---- arrival ---------------------------------------------------------------------------------

void Phase8::door_animation() {
  // The opening sound follows the knock by half a second. The five door pictures take 1 s, so the
  // door has stood open for about a second when char_come brings the patient at 2 s.
  playClip("door knock.mp3");
  runAction(Sequence::create({DelayTime::create(0.5), SoundAction::create("door open.mp3", 1, 1)}));
  runDoor({2, 3, 4, 5, 6});
  scheduleOnce(TIDE_TIMER(Phase8::char_come), 2);
}

void Phase8::char_come(float) {
  const Vec2 from = shifted(kDoorHand.x, kDoorHand.y);
  // The hand glides for 1.5 s, shrinks to nothing and returns unseen to its start. Touch-down
  // stops this loop once the patient is grabbed.
  door_hint_hand->runAction(levelkit::forever(
      {MoveTo::create(0, from), ScaleTo::create(0, 0.5f),
       MoveTo::create(1.5, shifted(kDoorHandEnd.x, kDoorHandEnd.y)), ScaleTo::create(0, 0),
       MoveTo::create(0, from)}));
  patient_grip_box->setPosition(shifted(kGripAtDoor.x, kGripAtDoor.y));
  patient->setPosition(shifted(kPatientAtDoor.x, kPatientAtDoor.y));
  // Enables the grab in touch-down. It also holds back the blood machine and the filled syringe
  // until dragPatient clears it at the chair.
  patient_at_door = true;
}

// ---- completion and departure ------------------------------------------------------

void Phase8::phase_comptl_partical(float) {
  // Both flags must be clear, in whichever order the treatments ended. With one still pending the
  // check simply returns and waits for the next tick.
  if (first_treatment_pending || second_treatment_pending) return;
  playClip("TAKE REST AND YOU WILL BE GOOD .mp3");
  unschedule("Phase8::phase_comptl_partical");
  for (Sprite* s : {kit_panel, first_kit, second_kit})
    if (s) s->setVisible(false);
  // The tweezers' tip and the syrup bottle are sprites apart from the kits, so hiding the kits
  // leaves them on screen. State 2 tells that the treatment was the one played.
  if (tweezers_state == 2 && tweezers_tip) tweezers_tip->setVisible(false);
  if (syrup_state == 2 && syrup_bottle) syrup_bottle->setVisible(false);
  complet_the_work();
}

// Opens the settings panel with a pulsing home button, and stores the celebration burst for
// complet_the_work to position.
void Phase8::phase_complt_done() {
  setting_panel->OpenSettingPanel();
  if (MenuItemImage* home = setting_panel->item(SettingPanel::kHomeTag))
    home->runAction(levelkit::forever({ScaleTo::create(0.3, 0.85f), ScaleTo::create(0.3, 1)}));
  celebration_particle = levelkit::LevelCompleteBurst(this, Vec2(), 30);
}

void Phase8::complet_the_work() {
  phase_complt_done();
  if (celebration_particle)
    celebration_particle->setPosition(shifted(kCelebration.x, kCelebration.y));
  playClip("character jump.mp3");
  // Must come before the scheduleOnce below, or it would cancel the departure as well. It ends the
  // patient's idle looks, the kits' pulsing and any spray ticks still running.
  unscheduleAllCallbacks();
  patient->clearTracks();
  // The happy jump is left out after a bandage or an x-ray. The looped Ideal_Happy is added last
  // because a looping animation has no end of its own.
  if (bandage_state != 2 && xray_state != 2) patient->addAnimation(1, "Jump_happy", false);
  patient->addAnimation(1, "Ideal_Happy", true);
  runDoor({2, 3, 4, 5, 6});
  scheduleOnce(TIDE_TIMER(Phase8::complet_the_work1), 3);
}

// The patient is gone after 0.8 s, the door starts closing at 1.8 s and takes 1 s, and the next
// scene comes at 5 s. Counted from complet_the_work, which waits 3 s first, that is 8 s in all.
void Phase8::complet_the_work1(float) {
  patient->runAction(Spawn::create({ScaleTo::create(0.5, 0.6f),
                                    MoveTo::create(0.8, shifted(kPatientLeaves.x, kPatientLeaves.y))}));
  scheduleOnce(TIDE_TIMER(Phase8::door_colse), 1.8f);
  scheduleOnce(TIDE_TIMER(Phase8::phase_re_start), 5);
}

void Phase8::door_colse(float) {
  playClip("door close.mp3");
  runDoor({6, 5, 4, 2, 1});
}

// Replaced at once, without a transition; only when the director takes it.
void Phase8::phase_re_start(float) {
  changeScene("Phase8", [] { return Phase8::scene(); });
}

// Plays the pictures in the order given, so the caller chooses the direction: rising numbers open
// the door, falling ones close it.
void Phase8::runDoor(std::initializer_list<int> pictures) { door->runAction(doorFrames(pictures)); }
