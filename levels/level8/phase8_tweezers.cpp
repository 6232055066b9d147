// Level 8: four thorns pulled one at a time with the tweezers and dropped in
// the tray that comes in 0.7 s after each grip; a thorn let go on the way
// falls back into the patient. The fourth drop ends the treatment.
#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "levels/level8/phase8.h"
#include "levels/level8/phase8_layout.h"
#include "toolkit/level_kit.h"
#include "toolkit/skeleton_sprite.h"

using namespace tide;
using namespace level8;
using levelkit::playClip;

namespace {

// A 1 s wait, then a 0.1 s move off-screen at height y.
Action* leaveAfterASecond(float y) {
  return Sequence::create({DelayTime::create(1), MoveTo::create(0.1, Vec2(kOffScreenX, y))});
}

}  // namespace

void Phase8::tweezer_hint_show() {
  for (int k = 1; k <= 4; ++k)
    if (thorn_arrow[k]) thorn_arrow[k]->setVisible(true);
}

void Phase8::tweezer_hint_false() {
  for (int k = 1; k <= 4; ++k)
    if (thorn_arrow[k]) thorn_arrow[k]->setVisible(false);
}

void Phase8::pickTweezers() { tweezer_hint_show(); }

// Drag and grip: the tweezers follow; empty, they take the first thorn not yet
// carried whose hit area the grip box meets.
void Phase8::tweezersGrip() {
  const Vec2 p = touch_point;
  hideMenu();
  const Vec2 at(p.x, p.y + (isIphone5 ? 80 : 30));
  first_kit->setPosition(at);
  if (!tweezers_empty) return;
  tweezers_tip->setPosition(at);
  tweezers_grip_box->setPosition(p.x - 30, p.y + (isIphone5 ? 130 : 80));
  for (int k = 1; k <= 4; ++k) {
    if (thorn_carried[k] || !meets(thorn_hit_area[k], tweezers_grip_box)) continue;
    playClip("thorn pick.mp3");
    if (thorn_mark[k]) thorn_mark[k]->setVisible(false);
    thorn_hit_area[k]->setVisible(true);
    thorn_carried[k] = true;
    thorn_stage[k] = 1;
    tweezers_empty = false;
    first_kit->setTexture("phase3_tweezers_use.png");
    scheduleOnce(TIDE_TIMER(Phase8::plat_come_inused_tweezer), 0.7f);
    return;
  }
}

// Carry and drop: the gripped thorn rides with the tweezers; over the tray it
// hops in.
void Phase8::thornCarry() {
  int k = 1;
  while (k <= 4 && thorn_stage[k] != 1) ++k;
  if (k > 4) return;
  const Vec2 p = touch_point;
  hideMenu();
  const Vec2 at(p.x, p.y + (isIphone5 ? 80 : 30));
  first_kit->setPosition(at);
  tweezers_tip->setPosition(at);
  tweezers_grip_box->setPosition(p.x - 30, p.y + (isIphone5 ? 120 : k == 1 ? 80 : 50));
  if (thorn_arrow[k]) thorn_arrow[k]->setLocalZOrder(-1);
  thorn_hit_area[k]->setPosition(p.x - 30, p.y + (isIphone5 ? 98 : 70));
  thorn_hit_area[k]->setLocalZOrder(10);
  tweezers_tip->setLocalZOrder(12);
  if (thorn_progress[k] == 1) thorn_progress[k] = 2;
  if (!meets(tweezers_grip_box, tray_hit_box)) return;
  showMenu();
  burstAt(shifted(kThornBurst.x, kThornBurst.y));
  playClip("thorn pick.mp3");
  patientPlays("Lookaround_Down_Right_Sad");
  thorn_hit_area[k]->setLocalZOrder(5);
  thorn_hit_area[k]->runAction(
      Spawn::create({JumpBy::create(0.3, Vec2(0, 0), 50, 1),
                     MoveTo::create(0.2, Vec2(kThornInTray.x + 2.0f * x_offset, kThornInTray.y))}));
  thorn_stage[k] = 22;
  thorn_hit_area[k]->runAction(leaveAfterASecond(kThornInTray.y));
  tray_hit_box->runAction(leaveAfterASecond(kTray.y));
  tray->runAction(leaveAfterASecond(kTray.y));
  tweezers_empty = true;
  for (int j = 1; j <= 4; ++j)
    if (thorn_progress[j] != 2) return;
  tweezer_work_done();
  tweezers_state = 2;
  tweezers_empty = false;
}

// Let go: the tweezers go home; a thorn still carried falls back.
void Phase8::thornFallBack() {
  tool_state = 1;
  showMenu();
  tweezer_hint_false();
  tweezers_tip->setLocalZOrder(5);
  second_kit->setLocalZOrder(5);
  tweezers_tip->setPosition(upperSlot());
  for (int k = 1; k <= 4; ++k) {
    if (thorn_stage[k] != 1) continue;
    thorn_stage[k] = 2;
    thorn_carried[k] = false;
    tweezers_empty = true;
    if (thorn_arrow[k]) thorn_arrow[k]->setLocalZOrder(10);
    if (thorn_mark[k]) thorn_mark[k]->setVisible(true);
    thorn_hit_area[k]->setVisible(false);
    thorn_hit_area[k]->setPosition(shifted(kThornHit[k].x, kThornHit[k].y));
    thorn_progress[k] = 1;
    first_kit->setTexture("phase3_tweezers.png");
    tray->runAction(leaveAfterASecond(kTray.y));  // its hit box stays where it was
    return;
  }
}

void Phase8::plat_come_inused_tweezer(float) {
  if (isIphone5) {
    tray->setPosition(878 + 2.0f * x_offset, kTray.y);
    tray_hit_box->setPosition(shifted(kTrayHitPhone.x, kTrayHitPhone.y));
  } else {
    tray->setPosition(kTray);
    tray_hit_box->setPosition(kTray);
  }
}

void Phase8::tweezer_work_done() {
  tool_state = 1;
  first_treatment_pending = false;
  first_kit_active = false;
  second_kit->setOpacity(255);
  patientPlays("Ideal_Happy");
  tray->runAction(leaveAfterASecond(kTray.y));
  first_kit->setLocalZOrder(5);
  tweezers_empty = false;
  first_tool_held = false;
  first_kit->setOpacity(150);
  first_kit->setPosition(upperSlot());
  tweezers_grip_box->setPosition(upperSlot());
  tweezers_tip->setPosition(kTipParked.x + static_cast<float>(x_offset), kTipParked.y);
}
