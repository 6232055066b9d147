// Bed making: the bed tool onto the bed opens a close-up popup, the two pillows
// go to the head of the bed, strokes across the middle spread the sheet, and
// the made bed hands over to the cover chooser.
#include "actions/actions.h"
#include "app/globals.h"
#include "core/director.h"
#include "gfx/animation.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "levels/roomcleaning/room_cleaning.h"
#include "levels/roomcleaning/room_layout.h"
#include "levels/roomcleaning/room_parts.h"
#include "screens/setting_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/drag_target.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_build.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using namespace roomlayout;
using levelkit::playClip;
using roomparts::at;
using levelkit::addDesignSprite;

// Building list group 9: the bed tool, the made bed, the cover panel and the popup.
void phase2_bad_room_view::buildBedTools() {
  // Three copies of one picture at falling scales form the stack on the bed. The middle and top
  // copies stay hidden until placeBedTool drops the first one.
  bed_tool = addDesignSprite(this, "phase2_tool-on-hand.png", at(kBedToolStart));
  bed_tool_middle = addDesignSprite(this, "phase2_tool-on-hand.png", at(kBedToolMiddle));
  roomparts::setScale(bed_tool_middle, 0.8f);
  bed_tool_middle->setVisible(false);
  bed_tool_top = addDesignSprite(this, "phase2_tool-on-hand.png", at(kBedToolTop));
  roomparts::setScale(bed_tool_top, 0.7f);
  bed_tool_top->setVisible(false);
  // Hidden box that dragBedTool tests the tool against; the two pillow targets below work the same
  // way inside the popup.
  bed_drop_marker = addDesignSprite(this, "close.png", at(kBedDropMarker));
  roomparts::setScale(bed_drop_marker, 0.5f);
  bed_drop_marker->setVisible(false);
  made_bed = addDesignSprite(this, "phase2_img_bed-01.png", at(kMadeBed));
  made_bed->setVisible(false);
  cover_preview = addDesignSprite(this, "phase2_img_bed-01.png", at(kMadeBed));
  cover_preview->setVisible(false);

  covers.panel = addDesignSprite(this, "phase2_panel.png", at(kChooserPanelStart), 25);

  // Built at scale 0 like the basin view, so the popup is ready but not seen until placeBedTool
  // scales it up.
  bed_popup = Layer::create();
  bed_popup->setPosition(0, 0);
  bed_popup->setScale(0);
  addChild(bed_popup, 20);
  popup_frame = addDesignSprite(bed_popup, "bad_room_popup.png", at(kPopupFrame));
  popup_sheet = addDesignSprite(bed_popup, "phase2_popup01.png", at(kPopupSheet));
  pillow1 = addDesignSprite(bed_popup, "phase2_pillow01.png", at(kPillowHome[1]));
  pillow1->setRotation(-20);
  pillow1_target = addDesignSprite(bed_popup, "close.png", at(kPillowTarget[1]));
  roomparts::setScale(pillow1_target, 0.2f);
  pillow1_target->setVisible(false);
  pillow2_target = addDesignSprite(bed_popup, "close.png", at(kPillowTarget[2]));
  roomparts::setScale(pillow2_target, 0.2f);
  pillow2_target->setRotation(-20);
  pillow2_target->setVisible(false);
  pillow2 = addDesignSprite(bed_popup, "phase2_pillow02.png", at(kPillowHome[2]));
}

void phase2_bad_room_view::work_seconde_tools(float) {
  bath_hint->HideHint();
  bed_tool->runAction(MoveTo::create(0.5, at(kToolRest)));
  cleaner->runAction(MoveTo::create(0.5, at(kCleanerStand)));
  // The hand jumps to its new place after half a second, just as the tool finishes sliding in.
  tool_hint_hand->runAction(
      Sequence::create({DelayTime::create(0.5), MoveTo::create(0, at(kBedToolHint))}));
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::start_tools_hint_fist), 2.0f);
}

bool phase2_bad_room_view::dragBedTool() {
  tool_hint_hand->setVisible(false);
  tool_hint_hand->setLocalZOrder(-1);
  bed_tool->setPosition(touch_point.x, touch_point.y + (isIphone5 ? 50 : 40));
  settingPanel->HideSettingPanel();
  if (levelkit::boxesMeet(bed_tool, bed_drop_marker)) placeBedTool();
  return true;
}

// Ends the bed tool's drag and opens the popup. The waiting tool hint is cancelled and the hand
// hidden, so that neither points at a tool already in place.
void phase2_bad_room_view::placeBedTool() {
  bed_tool_done = true;
  unschedule("phase2_bad_room_view::start_tools_hint_fist");
  for (float t : {1.0f, 1.5f, 2.0f, 2.5f})
    scheduleOnce(TIDE_TIMER(phase2_bad_room_view::and_work_hand_hint), t);
  tool_hint_hand->setVisible(false);
  tool_hint_hand->setLocalZOrder(-1);
  bed_arrow->setPosition(kBedArrowParked);
  drag_state = 4;
  bed_tool_middle->setVisible(true);
  bed_tool_top->setVisible(true);
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::and_work_hand_hint), 0.1f);

  struct Hop {
    Sprite* piece;
    Vec2 point;
    float jump, height, back;
  };
  // Jump and settle times add up to 0.7 s for each piece (0.5 + 0.2, 0.4 + 0.3, 0.3 + 0.4). The
  // upper pieces jump higher but faster, and all three come to rest together.
  const Hop hops[3] = {{bed_tool, at(kBedToolOnBed), 0.5f, 30, 0.2f},
                       {bed_tool_middle, at(kBedToolMiddle), 0.4f, 40, 0.3f},
                       {bed_tool_top, at(kBedToolTop), 0.3f, 50, 0.4f}};
  for (const Hop& h : hops) {
    h.piece->setPosition(h.point);
    h.piece->runAction(Sequence::create(
        {JumpBy::create(h.jump, Vec2(0, 0), h.height, 1), MoveTo::create(h.back, h.point)}));
  }
  // Opening starts at 1.5 s, after the stack has settled, and ends at 2.5 s; the first pillow hint
  // follows at 3 s.
  bed_popup->runAction(Sequence::create({DelayTime::create(1.5), ScaleTo::create(1, 1)}));

  tool_hint_hand->setLocalZOrder(-1);
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::bad_view_hint), 3.0f);
  playClip("put on bed.mp3");
  settingPanel->ShowSettingPanel();
}

bool phase2_bad_room_view::dragPillow(int k) {
  Sprite* pillow = k == 1 ? pillow1 : pillow2;
  pillow->setLocalZOrder(25);
  pillow->setPosition(touch_point.x, touch_point.y + (isIphone5 ? 50 : 40));
  settingPanel->HideSettingPanel();
  // Both hint hands are cleared at once, whichever pillow is held. The hint timers keep running
  // and can show a hand again for a pillow that is still open.
  for (Sprite* h : {pillow1_hint, pillow2_hint}) {
    h->stopAllActions();
    h->setScale(0);
  }
  if (levelkit::boxesMeet(pillow, k == 1 ? pillow1_target : pillow2_target)) placePillow(k);
  return true;
}

void phase2_bad_room_view::placePillow(int k) {
  Sprite* pillow = k == 1 ? pillow1 : pillow2;
  settingPanel->ShowSettingPanel();
  // Pillow 1 is built with a tilt of -20 degrees, which is removed before the landing turns begin.
  if (k == 1) pillow->setRotation(0);
  pillow->runAction(Sequence::create(
      {Spawn::create({MoveTo::create(0.4, at(kPillowLand1[k])), RotateTo::create(0.4, -30)}),
       Spawn::create({MoveTo::create(0.3, at(kPillowLand2[k])),
                      RotateTo::create(0.2, kPillowLand2Angle[k])})}));
  // The pillow placed last decides where the stroke count starts. Since finishBed runs at 8,
  // ending with pillow 2 leaves four strokes to make (from 4), and ending with pillow 1 leaves six
  // (from 2).
  pillow_state = k == 1 ? 2 : 4;
  (k == 1 ? pillow1_open : pillow2_open) = false;
  // Pillow 2 is tested against its own target, so this one can change its role even while pillow 2
  // is still to be placed.
  if (k == 1) {
    // From now on the left target is the spreading line across the sheet.
    pillow1_target->setPosition(at(kSpreadLine));
    pillow1_target->setScaleY(3 * POSY());
  }
  drag_state = 4;
  pillow_partical();
  // pillow_partical has just created the burst without a useful position, so it is moved to the
  // landing point and restarted there.
  if (feather_particle) {
    feather_particle->setPosition(at(kPillowLand2[k]));
    feather_particle->resetSystem();
  }
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::bad_view_hint1), 4.0f);
  playClip("pillow put.mp3");
}

void phase2_bad_room_view::pillow_partical() {
  settingPanel->ShowSettingPanel();
  playClip("PARTICLE.mp3");
  // The burst is a child of the room layer, not of the popup, so it does not shrink when the popup
  // closes.
  roomparts::hold(feather_particle,
                  levelkit::addBurst(this, "cover_feathers_pillow_blue.plist", Vec2(), 50));
}

// Every move with both pillows placed moves the finger marker; a move whose
// marker meets the spreading line is one stroke.
void phase2_bad_room_view::spreadSheet() {
  // With both pillows down, the second target is free to serve as the finger marker.
  pillow2_target->setPosition(touch_point.x, touch_point.y + (isIphone5 ? 50 : 0));
  if (!levelkit::boxesMeet(pillow2_target, pillow1_target)) return;
  settingPanel->ShowSettingPanel();
  bath_hint->HideHint();
  levelkit::react(cleaner, "Lookaround_Left", false);
  // Counts on from the value placePillow left. The tests below use equality, so the clip plays at
  // one stroke and the bed is finished at one stroke.
  pillow_state += 1;
  settingPanel->HideSettingPanel();
  if (pillow_state == 5) playClip("EYE LEFT.mp3");
  if (pillow_state == 8) finishBed();
}

void phase2_bad_room_view::finishBed() {
  playClip("bed sheet drag.mp3");
  // An animation of a single frame, used to change the sheet's picture to the spread one.
  FrameAnimation* spread = FrameAnimation::create();
  spread->addFrameWithFile("phase2_popup03.png");
  spread->setDelayPerUnit(0.5f);
  popup_sheet->runAction(Animate::create(spread));
  for (Sprite* s : {bed_tool, bed_tool_middle, bed_tool_top}) s->setScale(0);
  // Stops the pillow hint cycle and any other waiting timer of this object. The cover chooser's
  // timer is queued further down for this reason; queued earlier, it would be cancelled here.
  unscheduleAllCallbacks();
  bed_popup->stopAllActions();  // an opening still on its way would outlast the close
  bed_popup->runAction(ScaleTo::create(1, 0));
  // The room's own pillows are hidden because the made bed is shown in their place.
  for (Sprite* s : {bed_pillow_left, bed_pillow_right, loose_yellow, loose_blue}) s->setScale(0);
  made_bed->setVisible(true);
  bath_hint->HideHint();
  settingPanel->ShowSettingPanel();
  dusting_done = false;
  prtical_done_event();
  if (completion_particle) completion_particle->setPosition(at(kBedToolOnBed));
  // Closes the bed step and opens the vacuum step in the same call, so the two are not open
  // together.
  bed_step_open = false;
  vacuum_step_open = true;
  // Strokes can finish the bed before the bed tool was placed (both pillows
  // placed while the popup was closed): the bed tool is done either way, so it
  // can no longer open the popup over the room.
  bed_tool_done = true;
  drag_state = 4;
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::bad_chang_scroll), 2.2f);
  playClip("WOW THE BED LOOKS NICE NOW .mp3");
}

// ---- the pillow hint cycle ------------------------------------------------------------

// Pillow k's hint hand strokes from near the pillow toward its target.
void phase2_bad_room_view::pillowHintStroke(int k) {
  static const float kTurn[3] = {0, 90, -90};
  Sprite* hand = k == 1 ? pillow1_hint : pillow2_hint;
  tool_hint_hand->setLocalZOrder(-1);
  hand->stopAllActions();
  // Both hands are hidden first, so at most one is seen; the zero-length scale below then brings
  // back the chosen one.
  pillow1_hint->setScale(0);
  pillow2_hint->setScale(0);
  bath_hint->setLocalZOrder(30);
  hand->setRotation(0);
  hand->setPosition(at(kPillowHintFrom[k]));
  hand->runAction(Spawn::create(
      {ScaleTo::create(0, POSX(), POSY()), MoveTo::create(0, at(kPillowHintFrom[k])),
       RotateTo::create(1, kTurn[k]), MoveTo::create(1, at(kPillowHintTo[k]))}));
}

// The cycle alternates: this step shows pillow 1, bad_view_hint1 shows pillow 2 two seconds later,
// and then it returns here. A placed pillow's turn passes without a stroke. Each step also queues
// bad_view_hint2 with no delay to see whether the cycle should end.
void phase2_bad_room_view::bad_view_hint(float) {
  bath_hint->HideHint();
  if (pillow1_open) pillowHintStroke(1);
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::bad_view_hint1), 2.0f);
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::bad_view_hint2), 0);
}

void phase2_bad_room_view::bad_view_hint1(float) {
  if (pillow2_open) pillowHintStroke(2);
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::bad_view_hint), 2.0f);
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::bad_view_hint2), 0);
}

// Does nothing while a pillow is open. Once both are placed it cancels all three steps, without
// which the cycle would go on, and replaces the pillow hands with a hint for the strokes across
// the sheet.
void phase2_bad_room_view::bad_view_hint2(float) {
  if (pillow1_open || pillow2_open) return;
  unschedule("phase2_bad_room_view::bad_view_hint1");
  unschedule("phase2_bad_room_view::bad_view_hint2");
  unschedule("phase2_bad_room_view::bad_view_hint");
  pillow1_hint->setScale(0);
  pillow2_hint->setScale(0);
  const Vec2 from = roomparts::windowPoint(kStrokeHintFrom, true);
  const Vec2 to = roomparts::windowPoint(kStrokeHintTo, true);
  bath_hint->OneWayHintAnimation(1, from.x, from.y, to.x, to.y, -1, 2);
}
