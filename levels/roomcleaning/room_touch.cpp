// The room's three touch handlers. Touch-down tests a fixed table of rows in
// groups: the groups are independent (one touch can match rows of several) and
// within a group only the first matching row runs. Touch-move runs the drag
// blocks of the steps in a fixed order; touch-up puts down what is held, in
// three groups of first-matching rows.
#include "actions/actions.h"
#include "app/globals.h"
#include "core/director.h"
#include "core/log.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "input/touch.h"
#include "levels/roomcleaning/room_cleaning.h"
#include "levels/roomcleaning/room_layout.h"
#include "levels/roomcleaning/room_parts.h"
#include "screens/setting_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using namespace roomlayout;
using levelkit::playClip;
using roomparts::at;
using roomparts::contains;

// Turns the touch from view coordinates into this node's space. The handlers and drag methods read
// touch_point instead of the touch, so this has to run first in each handler.
void phase2_bad_room_view::convertTouch(Touch* touch) {
  touch_point = convertToNodeSpace(Director::get().convertToGL(touch->getLocationInView()));
}

// ---- touch-down ----------------------------------------------------------------------

bool phase2_bad_room_view::onTouchBegan(Touch* touch, Event*) {
  convertTouch(touch);
  // A cleaner who has turned sad goes back to her looping idle clip; otherwise the pending ran_sed
  // timer from the last release is cancelled.
  if (cleaner_sad == 1) {
    cleaner_sad = 0;
    levelkit::react(cleaner, "Ideal", true);
  } else {
    unschedule("phase2_bad_room_view::ran_sed");
  }
  pickUpInBasin();
  pickUpTool();
  return true;
}

// Groups A to E: the basin entrance, its close button, the puzzle pieces, the
// dustbin items and the towel button.
bool phase2_bad_room_view::pickUpInBasin() {
  const Vec2 p = touch_point;
  // State 22 is set by go_to_the_bath_view(), so the basin can't be entered this way before the
  // dusting is over.
  if (basin_state == 22 && contains(basin_hit_area, p) && basin_input_on) {  // A
    basin_hand->setVisible(false);
    opene_the_bath_view();
    playClip("tap button.mp3");
  }
  if (contains(basin_close_button, p) && basin_input_on) closeBasin();  // B
  // State 1 means no piece is in hand and 2 that one is. Taking a piece leaves state 1, and the
  // break stops the search, so overlapping pieces can't both be held.
  if (puzzle_state == 1) {  // C
    for (int k = 1; k <= 4; ++k) {
      if (!contains(puzzle_pieces[k], p) || !piece_open[k] || !basin_input_on) continue;
      // The hand's actions are stopped before it is scaled to 0, so a running one can't change the
      // scale afterwards.
      puzzle_hand->stopAllActions();
      puzzle_hand->setScale(0);
      piece_held[k] = true;
      puzzle_state = 2;
      playClip("tap button.mp3");
      break;
    }
  }
  // The same scheme as for the pieces: bin_pick_state 1 is free and 2 is holding, and
  // putDownInBasin() sets it back to 1. The held item is raised to 25 and returns to 20.
  if (bin_pick_state == 1) {  // D
    for (int k = 1; k <= 3; ++k) {
      if (!contains(binItem(k), p) || !basin_input_on) continue;
      binItem(k)->setLocalZOrder(25);
      bin_item_held[k] = true;
      bath_hint->HideHint();
      bin_pick_state = 2;
      playClip("tap button.mp3");
      break;
    }
  }
  if (contains(towel_button, p)) {  // E
    // State 2 is what makes move events drag the towel and the touch-up put it down; it is not
    // entered once both dirts are clean.
    if (!(dirt_clean[1] && dirt_clean[2])) towel_state = 2;
    hint_of_bath_durt_show();
    towel->setVisible(true);
    towel_hand->setVisible(false);
    towel_button->setVisible(false);
    playClip("tap button.mp3");
  }
  return true;
}

// Groups F to I: the room's tools.
void phase2_bad_room_view::pickUpTool() {
  const Vec2 p = touch_point;
  // The pan is the handle for the whole set: the broom has no test of its own and follows the pan
  // in dragFloorTools().
  if (contains(dust_pan, p) && !floor_step_done && floor_step_open) {  // F
    drag_state = 1;
    // The flag is set again after a sweep or a release, so the arrows come back once per pick-up.
    if (show_dust_arrows) {
      hint_other_durt_work();
      tool_hint_hand->setVisible(false);
      show_dust_arrows = false;
      playClip("tap button.mp3");
    }
  }
  if (contains(bed_tool, p) && !bed_tool_done) {  // G
    drag_state = 3;
    bed_arrow->setPosition(at(kBedArrow));
    bed_arrow->setVisible(true);
    playClip("tap button.mp3");
  }
  // State 4 is reached when the bed tool or a pillow is put down, which keeps the pillows out of
  // reach while another tool is in hand. In pillow_state 1 and 3 mean pillow 1 or 2 is held, 2 and
  // 4 that it was released.
  if (drag_state == 4) {  // H
    if (contains(pillow1, p) && pillow1_open && bed_step_open) {
      pillow_state = 1;
      drag_state = 5;
      bath_hint->HideHint();
      playClip("tap button.mp3");
    } else if (contains(pillow2, p) && pillow2_open && bed_step_open) {
      pillow_state = 3;
      drag_state = 5;
      bath_hint->HideHint();
      playClip("tap button.mp3");
    }
  }
  // I. A vacuum pick-up also needs a patch still dirty, so no vacuum picture
  // can be left behind in the second before the hand-over.
  const bool patchLeft = !(patch_clean[1] && patch_clean[2]);
  // The hidden vacuum_in_use is the sprite tested; that works because it rests at the same point
  // as the visible vacuum.
  if (contains(vacuum_in_use, p) && vacuum_step_open && patchLeft) {
    vacuum_held = true;
    hint_show_tools3();
    vacuum_in_use->setVisible(true);
    vacuum->setVisible(false);
    playClip("tap button.mp3");
  } else if (contains(duster, p) && !dusting_done) {
    duster_held = true;
    hint_tools4_work();
    scheduleOnce(TIDE_TIMER(phase2_bad_room_view::and_work_hand_hint), 0.2f);
    playClip("tap button.mp3");
  } else if (contains(gift, p) && gift_open) {
    gift_held = true;
    gift_arrow->setVisible(true);
    playClip("tap button.mp3");
  }
}

// ---- touch-move ------------------------------------------------------------------------

void phase2_bad_room_view::onTouchMoved(Touch* touch, Event*) {
  convertTouch(touch);
  // A moving finger counts as activity, so the idle timer is cancelled here too.
  unschedule("phase2_bad_room_view::ran_sed");
  dragPuzzlePiece();
  if (towel_state == 2) dragTowel();
  dragBinItem();
  if (duster_held && dusting_step_open) dragDuster();
  if (vacuum_held) dragVacuum();
  // With both pillows closed and the bed step open, a move is passed on as a stroke over the
  // sheet; no tool has to be held.
  if (!pillow1_open && !pillow2_open && bed_step_open) spreadSheet();
  if (drag_state == 1) {
    dragFloorTools();
    // While the floor tools are dragged, the bed, pillow and gift blocks below are skipped; the
    // blocks above have already run.
    return;
  }
  // Each of these drags reports whether the event is used up; on false the next block still gets
  // its turn.
  if (drag_state == 3 && dragBedTool()) return;
  if (pillow_state == 1 && pillow1_open && dragPillow(1)) return;
  if (pillow_state == 3 && pillow2_open && dragPillow(2)) return;
  if (gift_held && gift_open) dragGift();
}

// ---- touch-up ----------------------------------------------------------------------------

void phase2_bad_room_view::onTouchEnded(Touch* touch, Event*) {
  convertTouch(touch);
  // The idle wait of 35 s starts at the release, and the next touch-down or move normally cancels
  // it.
  schedule(TIDE_TIMER(phase2_bad_room_view::ran_sed), 35.0f);
  // The results are not used: one release can put down something from the basin, a tool and the
  // gift, at most one from each group.
  putDownInBasin();
  putDownTool();
  if (gift_held && gift_open) {  // L
    settingPanel->ShowSettingPanel();
    gift_held = false;
    gift_arrow->setVisible(false);
    scheduleOnce(TIDE_TIMER(phase2_bad_room_view::start_tools_hint_fist), 1.0f);
    gift->setPosition(at(kGiftRest));
  }
  log("phase2_bad_room_view", "ccp(POSX*%2.0f,POSY*%2.0f)", touch_point.x, touch_point.y);
}

// Group J: the towel, then the dustbin items.
bool phase2_bad_room_view::putDownInBasin() {
  // The towel goes first, so a bin item held at the same time would wait for a later release.
  if (towel_state == 2) {
    settingPanel->ShowSettingPanel();
    hint_of_baht_durt_hide();
    towel_state = 1;
    // Only the latest release pulse runs beside the dustbin's own pulse.
    towel_button->stopActionByTag(kTowelReleasePulseTag);
    // The zero-length step snaps the button to 0.95 of its scale, then it grows back over 0.5 s,
    // again and again.
    Action* pulse = RepeatForever::create(Sequence::create(
        {ScaleTo::create(0, 0.95f * DesignMean()), ScaleTo::create(0.5, DesignMean())}));
    pulse->setTag(kTowelReleasePulseTag);
    towel_button->runAction(pulse);
    // The towel and its button return to the same point, so swapping one for the other doesn't
    // look like a jump.
    towel_button->setPosition(at(kTowelRest));
    towel->setPosition(at(kTowelRest));
    towel->setVisible(false);
    towel_button->setVisible(true);
    towel_hand->setVisible(true);
    return true;
  }
  for (int k = 1; k <= 3; ++k) {
    if (!bin_item_held[k]) continue;
    settingPanel->ShowSettingPanel();
    binItem(k)->setPosition(at(kBinItem[k]));
    scheduleOnce(TIDE_TIMER(phase2_bad_room_view::bath_view_hand_indecation1), 3.0f);
    bin_item_held[k] = false;
    bin_pick_state = 1;
    bath_hint->HideHint();
    binItem(k)->setLocalZOrder(20);
    return true;
  }
  return false;
}

// Group K: the room's tools and the puzzle pieces.
bool phase2_bad_room_view::putDownTool() {
  // Reached only if no patch was swept in this drag: sweep() has already set drag_state to 2, and
  // then set_porper_pos() brings the tools back instead.
  if (drag_state == 1) {
    settingPanel->ShowSettingPanel();
    show_dust_arrows = true;
    drag_state = 2;
    dust_pan->setPosition(at(kPanRest));
    broom_used->setPosition(at(kBroomRest));
    broom->setPosition(at(kBroomRest));
    scheduleOnce(TIDE_TIMER(phase2_bad_room_view::start_tools_hint_fist), 0.5f);
    hint_other_durt_work_false();
    return true;
  }
  if (drag_state == 3) {
    settingPanel->ShowSettingPanel();
    start_tools_hint_fist();
    // 3 to 4 is the step that lets the next touch-down pick up a pillow.
    drag_state = 4;
    bed_arrow->setVisible(false);
    bed_tool->setPosition(at(kToolRest));
    return true;
  }
  for (int k = 1; k <= 2; ++k) {
    // Pillow 1 is held in state 1 and pillow 2 in state 3, so at most one pass of this loop gets
    // beyond the test.
    const bool held = k == 1 ? pillow_state == 1 && pillow1_open : pillow_state == 3 && pillow2_open;
    if (!held) continue;
    Sprite* pillow = k == 1 ? pillow1 : pillow2;
    settingPanel->ShowSettingPanel();
    pillow_state = k == 1 ? 2 : 4;
    drag_state = 4;
    pillow->setLocalZOrder(20);
    pillow->setPosition(at(kPillowHome[k]));
    scheduleOnce(TIDE_TIMER(phase2_bad_room_view::bad_view_hint), 3.0f);
    return true;
  }
  if (vacuum_held) {
    settingPanel->ShowSettingPanel();
    if (vacuum_particle) vacuum_particle->resetSystem();
    vacuum_in_use->setVisible(false);
    vacuum->setVisible(true);
    hint_hind_tools3();
    // All three go back together: the hidden picture because the next pick-up tests its box, the
    // nozzle so that it leaves the patches.
    for (Sprite* s : {vacuum_in_use, vacuum_nozzle, vacuum}) s->setPosition(at(kToolRest));
    scheduleOnce(TIDE_TIMER(phase2_bad_room_view::start_tools_hint_fist), 0.1f);
    vacuum_held = false;
    return true;
  }
  if (duster_held) {
    settingPanel->ShowSettingPanel();
    duster_held = false;
    hint_tools4_work_false();
    scheduleOnce(TIDE_TIMER(phase2_bad_room_view::start_tools_hint_fist), 0.2f);
    duster->setPosition(at(kToolRest));
    // The tip goes back with the duster; dragDuster() moves both again on the next drag before it
    // counts strokes.
    duster_tip->setPosition(at(kToolRest));
    return true;
  }
  // Reached by a piece let go while still held: it returns to its home on the panel, and
  // puzzle_state 1 allows the next pick-up. The hint follows 6 s later.
  for (int k = 1; k <= 4; ++k) {
    if (!piece_held[k]) continue;
    settingPanel->ShowSettingPanel();
    piece_held[k] = false;
    puzzle_state = 1;
    puzzle_pieces[k]->setLocalZOrder(20);
    puzzle_pieces[k]->setPosition(at(kPieceHome[k]));
    scheduleOnce(TIDE_TIMER(phase2_bad_room_view::hint_puzzal_in_baht_fist), 6.0f);
    return true;
  }
  return false;
}
