// Level 8: the fractured arm. The x-ray viewer is moved over the patient and
// a strip of the skeleton picture shows through under it (the reveal window,
// re-made on every move from a render texture holding the picture over
// black); at the broken bone the scan ends, and a cast is offered and put on.
#include "actions/actions.h"
#include "app/globals.h"
#include "audio/audio_engine.h"
#include "gfx/particles.h"
#include "gfx/render_texture.h"
#include "gfx/sprite.h"
#include "levels/level8/phase8.h"
#include "levels/level8/phase8_layout.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_build.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using namespace level8;
using levelkit::playClip;

namespace {

Action* pulseForever() {
  return levelkit::forever({ScaleTo::create(0.7, 0.85f), ScaleTo::create(0.7, 1)});
}

}  // namespace

// ---- the viewer ------------------------------------------------------------------------

void Phase8::pickXray() { prepareViewer(); }

// Used by the first pick and by touch-down for later touches until the scan is over. It redraws
// the canvas, swaps the kit for the two viewer sprites and sets xray_held, which makes touch-move
// call scanStep.
void Phase8::prepareViewer() {
  reveal_window->setScale(1);
  patient->setToSetupPose();
  xray_picture->setVisible(true);
  if (reveal_canvas) reveal_canvas->setAutoDraw(false);
  ClearTexture();
  if (reveal_canvas) reveal_canvas->setVisible(true);
  second_kit->setVisible(false);
  xray_viewer1->setVisible(true);
  xray_viewer2->setVisible(true);
  xray_held = true;
}

// The skeleton picture over opaque black, drawn twice at its place.
void Phase8::ClearTexture() {
  if (!reveal_canvas) return;
  reveal_canvas->clear(0, 0, 0, 1);
  // A hidden node draws nothing, so the picture is shown for the visits and hidden again
  // afterwards. On screen the skeleton then appears through the reveal window alone.
  xray_picture->setVisible(true);
  reveal_canvas->begin();
  reveal_canvas->setLocalZOrder(-1);
  reveal_canvas->visit(xray_picture);
  reveal_canvas->visit(xray_picture);
  reveal_canvas->end();
  xray_picture->setVisible(false);
}

void Phase8::scanStep(bool findFracture) {
  const Vec2 p = touch_point;
  xray_used = true;
  hideMenu();
  // A touch at or below this height leaves the viewer and the strip where they were.
  if (p.y <= kScanFloorY) return;
  // The box tested against the fracture lies near the revealed strip, well below the viewer
  // sprites. For a touch at (500, 400) the box goes to (470, 250), the sprites to (470, 550) and
  // the window to (470, 240), or (470, 230) with isIphone5.
  viewer_box->setPosition(p.x - 30, p.y - 150);
  second_kit->setPosition(p);
  second_kit->setVisible(false);
  for (Sprite* v : {xray_viewer1, xray_viewer2}) {
    v->setPosition(p.x - 30, p.y + 150);
    v->setVisible(true);
  }
  // The strip: the canvas is bottom row first, so the rectangle is measured
  // from its lower left and the window is mirrored to show it upright.
  if (reveal_canvas) {
    const Size frame = xray_viewer2->getContentSize();
    const float below = isIphone5 ? 125 : 180;
    // For a touch at (500, 400) the strip's lower left corner is (430, 220), or (430, 275) with
    // isIphone5. It is half the viewer's width and a tenth of its height.
    reveal_window->initWithTexture(reveal_canvas->getTexture(),
                                   Rect(p.x - 70, p.y - below, frame.width / 2, frame.height / 10));
    reveal_window->setPosition(p.x - 30, p.y - (isIphone5 ? 170 : 160));
    reveal_window->setScaleY(-1);
  }
  // Moves arrive far more often than the sound should start. The guard allows one start per half
  // second; sound_stop then ends the sound and lifts the guard, so it goes on while the finger
  // moves and falls silent soon after it rests.
  if (xray_sound_guard == 0) {
    xray_sound_guard = 1;
    xray_sound_id = static_cast<unsigned>(AudioEngine::get().playEffect("scanning.mp3"));
    scheduleOnce(TIDE_TIMER(Phase8::sound_stop), 0.5f);
  }
  if (findFracture && meets(viewer_box, fracture_target)) fractureFound();
}

void Phase8::sound_stop(float) {
  xray_sound_guard = 0;
  AudioEngine::get().stopEffect(static_cast<int>(xray_sound_id));
}

void Phase8::fractureFound() {
  // Clearing xray_held here and second_tool_held below detaches the viewer from the finger, so it
  // rests on the break for the 2 s before spray_xray_work_complet clears it away.
  xray_held = false;
  second_kit->setOpacity(150);
  showMenu();
  playClip("A AW THERE IS A FRACTURE .mp3");
  for (Node* n : std::initializer_list<Node*>{xray_viewer1, xray_viewer2, reveal_canvas})
    if (n) n->runAction(Sequence::create({ScaleTo::create(0.2, 0.9f), ScaleTo::create(0.2, 1)}));
  xray_state = 2;
  second_tool_held = false;
  scheduleOnce(TIDE_TIMER(Phase8::spray_xray_work_complet), 2);
}

void Phase8::spray_xray_work_complet(float) {
  // Cleared again because a touch during the 2 s wait re-arms the viewer. Setting xray_finished
  // closes that path for good.
  xray_held = false;
  xray_finished = true;
  burstAt(shifted(kXrayBurst.x, kXrayBurst.y));
  patient->addAnimation(1, "Ideal_Sad", true);
  // Alpha 0 this time, so the black backing disappears along with the skeleton.
  if (reveal_canvas) reveal_canvas->clear(0, 0, 0, 0);
  second_kit->setPosition(shifted(kSecondKitHome.x, kSecondKitHome.y));
  for (Sprite* s : {xray_picture, xray_viewer1, xray_viewer2})
    s->setPosition(shifted(kXrayViewer.x, kXrayViewer.y));
  second_kit->setVisible(true);
  xray_viewer1->setVisible(false);
  xray_viewer2->setVisible(false);
  scheduleOnce(TIDE_TIMER(Phase8::x_ray_work_done), 1);
}

// ---- the cast ---------------------------------------------------------------------------

void Phase8::x_ray_work_done(float) {
  // Touch-down ignores the cast until this is set, one second after the viewer is put away.
  cast_ready = true;
  cast_in_hand->runAction(pulseForever());
  cast_in_hand->setPosition(shifted(kCastOffered.x, kCastOffered.y));
  tray->setPosition(isIphone5 ? kTrayUnderCastPhone : shifted(kTrayUnderCast.x, kTrayUnderCast.y));
}

void Phase8::pickCast() {
  playClip("tap button.mp3");
  // False means the cast is in the hand: touch-move and touch-up act on it while this flag is
  // false. The pulse is stopped here because releaseCast starts a new one.
  cast_free = false;
  cast_arrow->setVisible(true);
  cast_in_hand->stopAllActions();
  patientPlays("Lookaround_Down_Right_Sad");
}

void Phase8::carryCast() {
  const Vec2 p = touch_point;
  hideMenu();
  cast_in_hand->setPosition(p.x, p.y + 80);
  if (meets(cast_in_hand, fracture_target)) placeCast();
}

void Phase8::releaseCast() {
  showMenu();
  cast_arrow->setVisible(false);
  cast_in_hand->runAction(pulseForever());
  cast_in_hand->setPosition(shifted(kCastOffered.x, kCastOffered.y));
  cast_free = true;
}

void Phase8::placeCast() {
  showMenu();
  cast_arrow->setLocalZOrder(-1);
  // Tested before secondTreatmentDone clears the flag, so the burst belongs to the first
  // placement.
  if (second_treatment_pending) burstAt(shifted(kXrayBurst.x, kXrayBurst.y));
  // With the cast marked free, the touch-up skips releaseCast, which would send it back to the
  // offered place and start it pulsing.
  cast_free = true;
  cast_in_hand->setVisible(false);
  if (arm_cast) {
    arm_cast->setVisible(true);
    arm_cast->runAction(JumpBy::create(0.2, Vec2(0, 0), 20, 1));
  }
  tray->setPosition(kTrayAway);
  secondTreatmentDone();
}
