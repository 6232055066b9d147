// Floor sweeping: the dustpan and its brooms dragged over five dust patches;
// each sweep hops the dust into the pan, and the floor clean hands over to the
// bed.
#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "levels/roomcleaning/room_cleaning.h"
#include "levels/roomcleaning/room_layout.h"
#include "levels/roomcleaning/room_parts.h"
#include "screens/setting_panel.h"
#include "toolkit/drag_target.h"
#include "toolkit/level_kit.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using namespace roomlayout;
using levelkit::playClip;
using roomparts::at;

namespace {
// Each table here is indexed by dust number, with slot 0 unused; sweep() starts kCleanerLook[k]
// and kEyeClip[k] together, so the two rows have to agree.
const char* const kCleanerLook[6] = {nullptr, "Lookaround_Left_EB_LIPS", "Lookaround_Down",
                                     "Lookaround_Left", "Lookaround_Left", "Lookaround_Left"};
const char* const kEyeClip[6] = {nullptr, "EYE LEFT.mp3", "EYE DOWN.mp3", "EYE LEFT.mp3",
                                 "EYE LEFT.mp3", "EYE LEFT.mp3"};
const char* const kPanPicture[6] = {nullptr,
                                    "phase2_img_other_dust01.png",
                                    "phase2_img_other_dust02.png",
                                    "phase2_img_other_dust03.png",
                                    "phase2_img_other_dust04.png",
                                    "phase2_img_dust05.png"};
}  // namespace

// The burst is made at the origin, so the caller has to place it, as sweep() does. hold() stores
// null when there is no burst, hence the test before scaling.
void phase2_bad_room_view::fist_tools_particl() {
  playClip("PARTICLE.mp3");
  roomparts::hold(dust_particle, levelkit::addBurst(this, "Particle_Roter_Dust.plist", Vec2(), 30));
  if (dust_particle) dust_particle->setScale(0.5f * DesignMean());
}

void phase2_bad_room_view::hint_other_durt_work() {
  roomparts::showGroup(dust_arrows, true);
}

void phase2_bad_room_view::hint_other_durt_work_false() {
  roomparts::showGroup(dust_arrows, false);
}

// Runs on move events while drag_state is 1. All three tools share one point above the finger, so
// sweep() can swap broom for broom_used without a jump. At most one patch is swept per event.
void phase2_bad_room_view::dragFloorTools() {
  const Vec2 to(touch_point.x, touch_point.y + (isIphone5 ? 80 : 40));
  dust_pan->setPosition(to);
  broom->setPosition(to);
  broom_used->setPosition(to);
  tool_hint_hand->setVisible(false);
  settingPanel->HideSettingPanel();
  for (int k : kSweepOrder) {
    // A swept patch's sprite stays in the scene and travels to the pan, so it is dust_left that
    // keeps it from being swept twice.
    if (dust_left[k] && levelkit::boxesMeet(dust_pan, floor_dust[k])) {
      sweep(k);
      return;
    }
  }
}

void phase2_bad_room_view::sweep(int k) {
  const Vec2 point = at(kSweepPoint[k]);
  fist_tools_particl();
  if (dust_particle) dust_particle->setPosition(point);
  levelkit::react(cleaner, kCleanerLook[k], false);
  playClip(kEyeClip[k]);
  dust_left[k] = false;
  broom_used->setVisible(true);
  broom->setVisible(false);
  dust_pan->runAction(MoveTo::create(0.2, point));
  broom_used->runAction(MoveTo::create(0.2, at(kSweepBroomTo[k])));
  // The 0.3 s wait plus three swings of 0.4 s make 1.5 s, the moment set_porper_pos() hides this
  // broom.
  broom_used->runAction(Sequence::create(
      {DelayTime::create(0.3), Repeat::create(Sequence::create({RotateTo::create(0.2, 30),
                                                                RotateTo::create(0.2, 0)}),
                                              3)}));
  // The dust starts to move at 0.8 s and would arrive at 1.3 s, but other_durt_opacitey() swaps it
  // for the copy in the pan at 1 s.
  floor_dust[k]->runAction(Sequence::create(
      {DelayTime::create(0.8),
       Spawn::create({JumpBy::create(0.2, Vec2(0, 0), 50, 2), RotateTo::create(0.2, -180),
                      ScaleTo::create(0.5, 0.5f), MoveTo::create(0.5, point)})}));
  // Leaving state 1 ends the drag with the finger still down, so move events no longer pull the
  // tools away from the sweep; the next patch needs a new touch on the pan.
  drag_state = 2;
  sweep_count += 1;

  pan_dust[k] = Sprite::create(kPanPicture[k]);
  // The empty sprite keeps pan_dust[k] usable if the picture can't be loaded; the calls below and
  // the later reveal use it unchecked.
  if (!pan_dust[k]) pan_dust[k] = Sprite::create();
  pan_dust[k]->setPosition(kPanCopy[k]);
  pan_dust[k]->setScale(0.5f * POSX(), 0.5f * POSY());
  dust_pan->addChild(pan_dust[k], 0);
  pan_dust[k]->setOpacity(0);
  if (k == 3) pan_dust[k]->runAction(JumpBy::create(0.2, Vec2(0, 0), 10, 1));
  if (k == 4) dust_pan->setLocalZOrder(2);

  settingPanel->ShowSettingPanel();
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::other_durt_opacitey), 1.0f);
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::set_porper_pos), 1.5f);
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::next_tools), 2.0f);
  show_dust_arrows = true;
  playClip("broom duster cleaner.mp3");
  // Hiding is not enough for a swept patch, because the next pick-up shows the whole arrow group
  // again; its arrow is moved far off-screen instead.
  dust_arrows[k]->setPosition(kDustArrowParkedPlain[k] ? kDustArrowParked[k]
                                                       : at(kDustArrowParked[k]));
  hint_other_durt_work_false();
  if (sweep_count % 2 == 0) tools_fist_sound();
}

// One swept dust at a time shows in the pan: the first in test order whose floor
// sprite is still opaque.
void phase2_bad_room_view::other_durt_opacitey(float) {
  for (int k : kSweepOrder) {
    // A floor sprite already handed over has opacity 0 and is passed over, so each call reaches
    // the next swept patch.
    if (dust_left[k] || floor_dust[k]->getOpacity() <= 100) continue;
    floor_dust[k]->setOpacity(0);
    pan_dust[k]->setOpacity(255);
    return;
  }
}

// broom_used is only hidden here, not moved: the next drag places all three tools before it is
// shown again.
void phase2_bad_room_view::set_porper_pos(float) {
  broom_used->setVisible(false);
  broom->setVisible(true);
  dust_pan->setPosition(at(kPanRest));
  broom->setPosition(at(kBroomRest));
  for (int k : kSweepOrder) {
    if (dust_left[k]) continue;
    floor_dust[k]->setPosition(at(kPanRest));
    return;
  }
}

// Runs 2 s after each sweep and stops at the first patch still dirty. The hint call comes first,
// so after the last sweep the hand has to be parked again below.
void phase2_bad_room_view::next_tools(float) {
  start_tools_hint_fist();
  for (int k = 1; k <= 5; ++k)
    if (dust_left[k]) return;
  floor_step_open = false;
  bed_step_open = true;
  playClip("TIME TO ARRANG THE BED.mp3");
  tool_hint_hand->setPosition(at(kToolHintParked));
  floor_step_done = true;
  dust_pan->runAction(MoveTo::create(0.6, at(kPanOut)));
  broom->runAction(MoveTo::create(0.6, at(kBroomOut)));
  cleaner->runAction(MoveTo::create(0.5, kCleanerOutFloor));
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::work_seconde_tools), 2.0f);
}
