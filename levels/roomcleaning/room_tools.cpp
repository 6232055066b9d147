// Vacuuming and dusting: rubbing tools whose invisible half-size marker is the
// hit box. Every move event in which the marker meets a target counts one
// stroke; the target fades at fixed counts and is clean at the last. Both
// share the tool-sound guard: a guarded clip starts only when none plays and
// is cut 0.5 s after it started.
#include "actions/actions.h"
#include "app/globals.h"
#include "audio/audio_engine.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "levels/roomcleaning/room_cleaning.h"
#include "levels/roomcleaning/room_layout.h"
#include "levels/roomcleaning/room_parts.h"
#include "screens/setting_panel.h"
#include "toolkit/drag_target.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_build.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using namespace roomlayout;
using levelkit::playClip;
using roomparts::at;
using levelkit::addDesignSprite;

// Building list group 10: the vacuum's three sprites, off-screen.
void phase2_bad_room_view::buildVacuum() {
  // vacuum_in_use is the picture shown during a drag, vacuum the one at rest, and vacuum_nozzle
  // the hidden hit box. Pick-up tests the box of vacuum_in_use even while it is hidden, so it has
  // to travel with vacuum.
  vacuum_in_use = addDesignSprite(this, "phase2_tool-used.png", at(kVacuumStart), 25);
  vacuum_in_use->setVisible(false);
  vacuum = addDesignSprite(this, "phase2_tool-hand.png", at(kVacuumStart), 25);
  vacuum_nozzle = addDesignSprite(this, "close.png", at(kVacuumStart), 25);
  roomparts::setScale(vacuum_nozzle, 0.5f);
  vacuum_nozzle->setVisible(false);
}

// Dragging calls this on every move event, so calls made while a clip is running are dropped, not
// queued. A steady rub therefore starts the clip about once per 0.5 s.
void phase2_bad_room_view::playGuardedClip(const char* file) {
  if (tool_sound_busy != 0) return;
  tool_sound_busy = 1;
  tool_sound_id = AudioEngine::get().playEffect(file);
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::sound_mange), 0.5f);
}

// Frees the guard and cuts the clip by its stored id; the next stroke may then start a new one.
void phase2_bad_room_view::sound_mange(float) {
  tool_sound_busy = 0;
  AudioEngine::get().stopEffect(tool_sound_id);
}

// ---- vacuuming ------------------------------------------------------------------------

void phase2_bad_room_view::go_the_third_tools_used(float) {
  // The cleaner needs 0.5 s to leave; the 2 s timer brings her back together with the vacuum.
  cleaner->runAction(MoveTo::create(0.5, at(kCleanerOut)));
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::work_third_tools), 2.0f);
}

void phase2_bad_room_view::work_third_tools(float) {
  cleaner->runAction(MoveTo::create(0.5, at(kCleanerStand)));
  vacuum_in_use->runAction(MoveTo::create(0.5, at(kToolRest)));
  vacuum->runAction(MoveTo::create(0.5, at(kToolRest)));
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::start_tools_hint_fist), 0.5f);
}

void phase2_bad_room_view::hint_show_tools3() {
  roomparts::showGroup(patch_arrows, true);
}

void phase2_bad_room_view::hint_hind_tools3() {
  roomparts::showGroup(patch_arrows, false);
}

// Each call makes a new burst, and hold() drops the reference to the previous one, so a long drag
// doesn't pile up held bursts. dragVacuum() places it afterwards.
void phase2_bad_room_view::dryer_partcil() {
  roomparts::hold(vacuum_particle, levelkit::addBurst(this, "Dryer_Update.plist", Vec2(), 50));
  if (vacuum_particle) vacuum_particle->setScale(0.5f * DesignMean());
  playGuardedClip("vaccume cleaner.mp3");
}

void phase2_bad_room_view::dragVacuum() {
  settingPanel->HideSettingPanel();
  vacuum_in_use->setPosition(touch_point.x, touch_point.y + (isIphone5 ? 50 : 40));
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::and_work_hand_hint), 0.1f);
  const Vec2 nozzle = touch_point + kNozzleOffset;
  vacuum_nozzle->setPosition(nozzle);
  dryer_partcil();
  if (vacuum_particle) vacuum_particle->setPosition(nozzle);
  // The patches are tested separately, so a nozzle over both gives each a stroke in the same
  // event.
  for (int k = 1; k <= 2; ++k)
    if (levelkit::boxesMeet(vacuum_nozzle, vacuum_patches[k])) strokePatch(k);
}

void phase2_bad_room_view::strokePatch(int k) {
  levelkit::react(cleaner, "Lookaround_Down", false);
  if (k == 1) hint_hind_tools3();
  // The count grows by one per call and can't jump over a step, which is why the tests below use
  // equality. Patch 2 fades to 200 at stroke 25, 150 at 35, 50 at 45 and is clean at 55; later
  // strokes match nothing, so it can't finish twice.
  const int n = ++patch_strokes[k];
  const int* steps = kPatchSteps[k];
  if (n == steps[0]) vacuum_patches[k]->setOpacity(200);
  if (n == steps[1]) vacuum_patches[k]->setOpacity(150);
  if (n == steps[2]) vacuum_patches[k]->setOpacity(50);
  if (n != steps[3]) return;

  vacuum_patches[k]->setOpacity(0);
  patch_clean[k] = true;
  // Parked as well as cleaned, because picking the vacuum up again shows both arrows.
  patch_arrows[k]->setPosition(at(kPatchArrowParked[k]));
  prtical_done_event();
  if (completion_particle) completion_particle->setPosition(at(kPatchBurst[k]));
  if (patch_clean[1] && patch_clean[2]) {
    playClip("AW NEED TO DO DUSTING .mp3");
    // The vacuum is put down here while the finger may still be down: move events stop dragging it
    // and the touch-up finds nothing held, so its return to rest has to be done in this block.
    vacuum_held = false;
    settingPanel->ShowSettingPanel();
    if (vacuum_particle) vacuum_particle->resetSystem();
    vacuum_in_use->setVisible(false);
    vacuum->setVisible(true);
    for (Sprite* s : {vacuum_in_use, vacuum_nozzle, vacuum}) s->setPosition(at(kToolRest));
    scheduleOnce(TIDE_TIMER(phase2_bad_room_view::tools_fist_sound2), 3.0f);
  }
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::work_complet_tools3), 1.0f);
}

// Scheduled 1 s after each finished patch; the call for the first one ends at this test, and the
// one for the second hands over to dusting.
void phase2_bad_room_view::work_complet_tools3(float) {
  if (!(patch_clean[1] && patch_clean[2])) return;
  vacuum_step_open = false;
  dusting_step_open = true;
  cleaner->runAction(MoveTo::create(0.5, at(kCleanerOut)));
  vacuum_in_use->runAction(MoveTo::create(0.5, at(kVacuumOut)));
  vacuum->runAction(MoveTo::create(0.5, at(kVacuumOut)));
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::forth_tools_start), 2.0f);
}

// ---- dusting --------------------------------------------------------------------------

void phase2_bad_room_view::forth_tools_start(float) {
  // Starts 2 s after the hand-over, when the 0.5 s exits of the cleaner and the vacuum are long
  // over, so she can walk back in with the duster.
  cleaner->runAction(MoveTo::create(0.5, at(kCleanerStand)));
  duster->runAction(MoveTo::create(0.5, at(kToolRest)));
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::start_tools_hint_fist), 2.0f);
}

void phase2_bad_room_view::hint_tools4_work() {
  roomparts::showGroup(spot_arrows, true);
}

void phase2_bad_room_view::hint_tools4_work_false() {
  roomparts::showGroup(spot_arrows, false);
}

void phase2_bad_room_view::dragDuster() {
  settingPanel->HideSettingPanel();
  tool_hint_hand->setLocalZOrder(-1);
  const Vec2 p = touch_point;
  duster->setPosition(p.x, p.y + (isIphone5 ? 70 : 40));
  // The hit marker sits 40 right of the finger and 50 above the duster's own position on either
  // layout (120 - 70 or 90 - 40).
  duster_tip->setPosition(p + (isIphone5 ? Vec2(40, 120) : Vec2(40, 90)));
  // A clean spot has scale 0: its box is its position point, which still counts.
  for (int k = 1; k <= 4; ++k)
    if (levelkit::boxesMeet(duster_tip, dust_spots[k])) strokeSpot(k);
}

// Works like strokePatch(), but with the same steps for each spot: opacity 200 at stroke 10, 150
// at 20, clean at 35. The count runs on past 35 without finishing the spot again.
void phase2_bad_room_view::strokeSpot(int k) {
  static const char* const kLook[5] = {nullptr, "Lookaround_Up", "Lookaround_Right",
                                       "Lookaround_Left", "Lookaround_Left_EB_LIPS"};
  levelkit::react(cleaner, kLook[k], false);
  const int n = ++spot_strokes[k];
  hint_tools4_work_false();
  playGuardedClip("duster cleaner.mp3");
  if (n == 10) dust_spots[k]->setOpacity(200);
  if (n == 20) dust_spots[k]->setOpacity(150);
  if (n != 35) return;

  dust_spots[k]->setOpacity(0);
  dust_spots[k]->setScale(0);
  spot_clean[k] = true;
  // Put behind instead of hidden, since the next pick-up makes the whole arrow group visible.
  spot_arrows[k]->setLocalZOrder(-1);
  prtical_done_event();
  if (completion_particle) completion_particle->setPosition(at(kSpotBurst[k]));
  tools_fist_sound3();
  if (k == 2) duster->setTexture("phase2_tool-after-used.png");
  // Returns while a spot is still dirty; below this point the last spot is done, so the duster is
  // taken from the finger and dusting_done blocks another pick-up.
  for (int j = 1; j <= 4; ++j)
    if (!spot_clean[j]) return;
  duster_held = false;
  dusting_done = true;
  settingPanel->ShowSettingPanel();
  duster->setTexture("phase2_tool-after-used.png");
  duster->setPosition(at(kToolRest));
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::go_to_the_bath_view), 2.0f);
  if (k == 4) scheduleOnce(TIDE_TIMER(phase2_bad_room_view::start_tools_hint_fist), 2.0f);
}

// Opens the way to the basin: state 22 together with basin_input_on is what pickUpInBasin() needs
// before a tap on the basin is accepted. Both duster sprites are moved off-screen so neither can
// be touched.
void phase2_bad_room_view::go_to_the_bath_view(float) {
  dusting_step_open = false;
  basin_input_on = true;
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::and_work_hand_hint), 0.1f);
  cleaner->runAction(MoveTo::create(0.5, at(kCleanerOut)));
  duster->setPosition(at(kDusterGone));
  duster_tip->setPosition(at(kDusterTipGone));
  basin_state = 22;
  basin_hand->setVisible(true);
}
