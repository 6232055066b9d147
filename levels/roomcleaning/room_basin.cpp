// The basin view: a popup layer opened and closed by its scale, never removed.
// Three objects into the dustbin, two marks wiped with the towel, then four
// objects onto their outlines. Its hit tests use the objects' own boxes in the
// view's frame, which is the scene's, so they work whether the view is open or
// shrunk. A close resets everything to its creation state.
#include "actions/actions.h"
#include "app/globals.h"
#include "audio/audio_engine.h"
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
#include "toolkit/sound_action.h"

using namespace tide;
using namespace roomlayout;
using levelkit::playClip;
using roomparts::at;
using levelkit::addDesignSprite;

namespace {

// Indexed by bin item number, which differs from the number in the picture's name: item 1 is
// tool02 and item 2 is tool01. Slot 0 is unused because items count from 1.
const char* const kBinItemPicture[4] = {nullptr, "phase2_img_tool02.png", "phase2_img_tool01.png",
                                        "phase2_img_tool03.png"};
const char* const kOutlinePicture[5] = {nullptr, "phase2_img_tool01-hint.png",
                                        "phase2_img_tool02-hint.png", "phase2_img_tool03-hint.png",
                                        "phase2_img_tool04-hint.png"};
const char* const kPiecePicture[5] = {nullptr, "phase2_img_tool01_puzzal.png",
                                      "phase2_img_tool02_puzzal.png",
                                      "phase2_img_tool03_puzzal.png", "phase2_img_tool04.png"};
const char* const kPiecePraise[5] = {nullptr, "GREAT .mp3", "BEAUTIFUL.mp3", "PERFECT .mp3",
                                     "PERFECT .mp3"};
// Timer names for cancelling the dustbin's hint ring, indexed by ring step. They must match the
// methods that binHintStep schedules, or unschedule would miss them. Step 3 is
// bath_in_twool_work_done, which despite its name only runs that hint step.
const char* const kRingStep[4] = {nullptr, "phase2_bad_room_view::bath_view_hand_indecation1",
                                  "phase2_bad_room_view::bath_view_hand_indecation2",
                                  "phase2_bad_room_view::bath_in_twool_work_done"};
// Timer names for cancelling the puzzle hints, indexed by piece. The suffix lags the index by one:
// hint_puzzal_in_baht_fist1 runs step 2.
const char* const kPuzzleStep[5] = {nullptr, "phase2_bad_room_view::hint_puzzal_in_baht_fist",
                                    "phase2_bad_room_view::hint_puzzal_in_baht_fist1",
                                    "phase2_bad_room_view::hint_puzzal_in_baht_fist2",
                                    "phase2_bad_room_view::hint_puzzal_in_baht_fist3"};

// Takes y from the piece's home, so that puzzal_view_start slides the piece in along x only.
Vec2 pieceStart(int k) { return Vec2(kPieceStartX, kPieceHome[k].y); }

}  // namespace

// Building list group 8.
void phase2_bad_room_view::buildBasinView() {
  // The whole view is built once at scale 0. Opening and closing only change that scale, so the
  // sprites made here live on between visits and have to be put back by bath_view_reused.
  basin_view = Layer::create();
  basin_view->setScale(0);
  addChild(basin_view, 20);
  Layer* v = basin_view;
  basin_backdrop = addDesignSprite(v, "bg-ipad.png", at(kBasinBackdrop));
  roomparts::setScale(basin_backdrop, 3);
  basin_hit_area = addDesignSprite(v, "close.png", at(kBasinHitArea));
  roomparts::setScale(basin_hit_area, 3);
  basin_hit_area->setVisible(false);
  basin_popup = addDesignSprite(v, "bath_popup.png", at(kBasinPopup));
  dustbin_back = addDesignSprite(v, "phase2_img_dustbean-back.png", at(kDustbinStart));
  dustbin_front = addDesignSprite(v, "phase2_img_dustbean-front.png", at(kDustbinStart));
  basin_tool02 = addDesignSprite(v, kBinItemPicture[1], at(kBinItem[1]));
  basin_tool01 = addDesignSprite(v, kBinItemPicture[2], at(kBinItem[2]));
  basin_tool03 = addDesignSprite(v, kBinItemPicture[3], at(kBinItem[3]));
  basin_dirt[1] = addDesignSprite(v, "phase2_img_dirt01.png", at(kDirt[1]));
  basin_dirt[2] = addDesignSprite(v, "phase2_img_dirt02.png", at(kDirt[2]));
  // Serves only as a box for dragBinItem to test the held item against, so it can stay hidden.
  dustbin_target = addDesignSprite(v, "close.png", at(kDustbinTarget));
  roomparts::setScale(dustbin_target, 0.8f);
  dustbin_target->setVisible(false);
  // Button and towel start in the same place with the towel hidden. Dragging moves the towel
  // alone; once both spots are clean, rubDirt puts the two together again and shows the button.
  towel_button = addDesignSprite(v, "phase2_img_towel-button.png", at(kTowelStart));
  towel = addDesignSprite(v, "phase2_img_towel-normal.png", at(kTowelStart));
  towel->setVisible(false);
  for (int k = 1; k <= 4; ++k) {
    piece_outlines[k] = addDesignSprite(v, kOutlinePicture[k], at(kOutline[k]));
    piece_outlines[k]->setVisible(false);
  }
  puzzle_panel = addDesignSprite(v, "phase2_panel.png", at(kPuzzlePanelStart));
  for (int k = 1; k <= 4; ++k) {
    puzzle_pieces[k] = addDesignSprite(v, kPiecePicture[k], at(pieceStart(k)));
    roomparts::setScale(puzzle_pieces[k], 0.9f);
  }
  basin_close_button = addDesignSprite(v, "tools_close.png", at(kCloseButton));
}

// State 33 stands for the open view and closeBasin sets 22. The view grows while the dustbin
// slides in, both in one second, and the first dustbin hint follows at three seconds, which starts
// the ring.
void phase2_bad_room_view::opene_the_bath_view() {
  basin_state = 33;
  basin_view->runAction(ScaleTo::create(1, 1));
  and_work_hand_hint();
  dustbin_back->runAction(MoveTo::create(1, at(kDustbin)));
  dustbin_front->runAction(MoveTo::create(1, at(kDustbin)));
  playClip("TIME TO CLEAN THE AREA OF BASIN.mp3");
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::bath_view_hand_indecation1), 3.0f);
}

void phase2_bad_room_view::hint_of_bath_durt_show() {
  roomparts::showGroup(dirt_arrows, true);
}

void phase2_bad_room_view::hint_of_baht_durt_hide() {
  roomparts::showGroup(dirt_arrows, false);
}

// ---- the dustbin's hint ring: tool01, tool03, tool02, tool01 ... ----------------------

void phase2_bad_room_view::binHintStep(int step) {
  // Steps run 1, 2, 3 and back to 1, since 3 % 3 + 1 is 1. The next step may already be waiting,
  // because landBinItem and stop_the_effect_tools also queue ring steps, so it is cancelled here
  // before being queued afresh below.
  const int next = step % 3 + 1;
  unschedule(kRingStep[next]);
  bath_hint->HideHint();
  Sprite* item = step == 1 ? basin_tool01 : step == 2 ? basin_tool03 : basin_tool02;
  // The hand is shown only for an item whose scale is exactly 1 on both axes. An item that
  // landBinItem has shrunk to 0 gets none, but its step still passes the turn on.
  if (item->getScaleX() == 1 && item->getScaleY() == 1) {
    const Vec2 from = roomparts::windowPoint(kBinHintFrom[step], false);
    const Vec2 to = roomparts::windowPoint(kBinHintTo[step], false);
    bath_hint->OneWayHintAnimation(1.5f, from.x, from.y, to.x, to.y, -1, 1);
  }
  // Each step queues its successor, so the ring keeps itself going until a drag cancels all three
  // names or closeBasin cancels every timer.
  if (next == 1) scheduleOnce(TIDE_TIMER(phase2_bad_room_view::bath_view_hand_indecation1), 3.8f);
  if (next == 2) scheduleOnce(TIDE_TIMER(phase2_bad_room_view::bath_view_hand_indecation2), 3.8f);
  if (next == 3) scheduleOnce(TIDE_TIMER(phase2_bad_room_view::bath_in_twool_work_done), 3.8f);
}

void phase2_bad_room_view::bath_view_hand_indecation1(float) { binHintStep(1); }
void phase2_bad_room_view::bath_view_hand_indecation2(float) { binHintStep(2); }
void phase2_bad_room_view::bath_in_twool_work_done(float) { binHintStep(3); }

// ---- the dustbin task ---------------------------------------------------------------------

bool phase2_bad_room_view::dragBinItem() {
  for (int k = 1; k <= 3; ++k) {
    if (!bin_item_held[k]) continue;
    Sprite* item = binItem(k);
    item->setPosition(touch_point.x, touch_point.y + (isIphone5 ? 70 : 40));
    item->setLocalZOrder(30);
    settingPanel->HideSettingPanel();
    // The ring is cancelled before the landing test because landBinItem queues a ring step of its
    // own. Cancelling afterwards would remove that step and the hints would not resume.
    for (int s = 1; s <= 3; ++s) unschedule(kRingStep[s]);
    if (levelkit::boxesMeet(item, dustbin_target)) landBinItem(k);
  }
  return false;
}

// Ends the drag of item k and throws it into the dustbin. Clearing its held flag keeps later moves
// from landing it again, and clearing its left flag counts it as done; the landing that clears the
// last one also queues the move on to the towel task.
void phase2_bad_room_view::landBinItem(int k) {
  Sprite* item = binItem(k);
  settingPanel->ShowSettingPanel();
  // The front half goes above the item's z of 20 set below, so the item drops behind it and seems
  // to fall inside. stop_the_effect_tools lowers it again to 19.
  dustbin_front->setLocalZOrder(30);
  // Both halves get the same hop and rocking, so they move as one bin. The jump has no offset and
  // the last turn is to 0, which leaves the bin where it stood.
  for (Sprite* bin : {dustbin_back, dustbin_front})
    bin->runAction(Sequence::create(
        {JumpBy::create(0.2, Vec2(0, 0), 10, 1), RotateTo::create(0.1, -2),
         RotateTo::create(0.1, 2), RotateTo::create(0.1, 0), RotateTo::create(0.1, -2),
         RotateTo::create(0.1, 2), RotateTo::create(0.1, 0), DelayTime::create(1.5)}));
  item->setLocalZOrder(20);
  // The item takes 0.3 s to reach the burst point and 0.5 s to hop there, then spins and shrinks
  // for 0.7 s on its way to the mouth. It is therefore gone after 1.5 s, before its last move ends
  // at 1.8 s.
  item->runAction(Sequence::create(
      {MoveTo::create(0.3, at(kBinBurst)), JumpBy::create(0.5, Vec2(0, 0), 100, 1),
       Spawn::create({RotateTo::create(0.7, 3600), ScaleTo::create(0.7, 0),
                      MoveTo::create(1.0, at(kBinMouth))})}));
  bin_item_held[k] = false;
  bin_item_left[k] = false;
  bin_pick_state = 1;
  // tool01 and tool03 also bring the newest burst over the dustbin a second
  // later; by then it has finished or is the dustbin's own.
  if (k != 1 && completion_particle)
    completion_particle->runAction(
        Sequence::create({DelayTime::create(1), MoveTo::create(0, at(kBinBurst))}));
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::prtical_done_event1), 1.0f);
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::bath_in_twool_work_done), 1.0f);
  // Effects are stopped before this landing's own sounds start; stopping them any later would cut
  // those off.
  AudioEngine::get().stopAllEffects();
  tools_fist_sound3();
  // Runs only for the last item. The four seconds let the throw finish before the dustbin leaves.
  if (!bin_item_left[1] && !bin_item_left[2] && !bin_item_left[3])
    scheduleOnce(TIDE_TIMER(phase2_bad_room_view::stop_the_effect_tools), 4.0f);
  playClip("dust put in dustbin.mp3");
}

// Hands over from the dustbin to the towel. The hint ring is queued and the bin's front lowered
// before the check, so both happen even when an item is still left and the method returns early.
void phase2_bad_room_view::stop_the_effect_tools(float) {
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::bath_view_hand_indecation1), 3.0f);
  dustbin_front->setLocalZOrder(19);
  if (bin_item_left[1] || bin_item_left[2] || bin_item_left[3]) return;
  towel->runAction(MoveTo::create(2, at(kTowelRest)));
  towel_button->runAction(MoveTo::create(2, at(kTowelRest)));
  // The hand appears at 1.8 s, just before the towel's two-second slide ends.
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::vath), 1.8f);
  // One pulse lasts two seconds: a second's wait, half a second down and half a second up. The
  // sizes are multiples of the design mean, so with a mean of 2 the button goes between 1.9 and 2.
  towel_button->runAction(RepeatForever::create(
      Sequence::create({DelayTime::create(1), ScaleTo::create(0.5, 0.95f * DesignMean()),
                        ScaleTo::create(0.5, DesignMean())})));
  dustbin_back->runAction(MoveTo::create(1, at(kDustbinStart)));
  dustbin_front->runAction(MoveTo::create(1, at(kDustbinStart)));
}

void phase2_bad_room_view::vath(float) { towel_hand->setVisible(true); }

// ---- the towel task ----------------------------------------------------------------------

bool phase2_bad_room_view::dragTowel() {
  towel->setPosition(touch_point.x, touch_point.y + (isIphone5 ? 50 : 40));
  // A slide to the rest place may still be running and would pull the towel away from the finger.
  towel->stopAllActions();
  settingPanel->HideSettingPanel();
  // Every move that touches a spot counts as one rub. Spot 1 is tested first, so a towel lying
  // over both spots rubs spot 1 alone.
  if (levelkit::boxesMeet(towel, basin_dirt[1]))
    rubDirt(1);
  else if (levelkit::boxesMeet(towel, basin_dirt[2]))
    rubDirt(2);
  return false;
}

void phase2_bad_room_view::rubDirt(int k) {
  // Spot 1 fades at 10 and 20 and is clean at 30; spot 2 at 20, 30 and 40.
  static const int kSteps[3][3] = {{}, {10, 20, 30}, {20, 30, 40}};
  hint_of_baht_durt_hide();
  playGuardedClip("towel.mp3");
  // The count is compared for equality, so each fade and the finish happen once. Rubs on a spot
  // that is already clean raise the count further and then leave at the return below.
  const int n = ++dirt_rubs[k];
  if (n == kSteps[k][0]) basin_dirt[k]->setOpacity(200);
  if (n == kSteps[k][1]) basin_dirt[k]->setOpacity(100);
  if (n != kSteps[k][2]) return;
  basin_dirt[k]->setOpacity(0);
  // The first clean spot already turns the towel dusty, and it stays so until bath_view_reused
  // restores the normal picture.
  towel->setTexture("phase2_img_towel-dust.png");
  dirt_clean[k] = true;
  dirt_arrows[k]->setPosition(kDirtArrowParked);
  prtical_done_event();
  if (completion_particle) completion_particle->setPosition(at(kDirtBurst[k]));
  // The order of the spots is free: whichever is cleaned second gets past this line and ends the
  // task.
  if (!(dirt_clean[1] && dirt_clean[2])) return;
  towel_state = 3;
  towel_button->setPosition(at(kTowelRest));
  towel->setPosition(at(kTowelRest));
  towel->setVisible(false);
  towel_button->setVisible(true);
  playClip("ARRANGE THE OBJECTS IN THE CORRECT PLACE.mp3");
  // The towel leaves after one second and the puzzle starts two seconds after that, so three
  // seconds pass between the last rub and the first moving piece.
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::roome_the_towel_view), 1.0f);
}

void phase2_bad_room_view::roome_the_towel_view(float) {
  settingPanel->ShowSettingPanel();
  towel_button->setPosition(at(kTowelGone));
  towel->setPosition(at(kTowelGone));
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::puzzal_view_start), 2.0f);
}

// ---- close and reset ------------------------------------------------------------------------

void phase2_bad_room_view::closeBasin() {
  // Cancels every timer of this object, not just the basin's, so hints and task changes still
  // waiting cannot fire on a closed view. It has to come before bath_touch_mange is queued below,
  // or basin_input_on would not be set again.
  unscheduleAllCallbacks();
  // The towel's clip guard would stay set with its release timer gone, and the
  // towel would be silent from then on.
  sound_mange();
  basin_state = 22;
  towel_hand->setVisible(false);
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::bath_touch_mange), 2.0f);
  towel->setScale(0);
  bath_hint->HideHint();
  puzzle_hand->setScale(0);
  puzzle_hand->stopAllActions();
  basin_view->runAction(ScaleTo::create(0.2, 0));
  basin_hand->setVisible(true);
  cleaner->runAction(MoveTo::create(0.5, at(kCleanerOutBasin)));
  tool_hint_hand->setVisible(false);
  bath_view_reused();
  playClip("tap button.mp3");
}

// Values only: actions already running on basin objects go on.
void phase2_bad_room_view::bath_view_reused() {
  // Restores the progress flags of the first two tasks. The pieces' open flags are not touched
  // here, because puzzal_view_start sets them when the puzzle begins.
  for (int k = 1; k <= 3; ++k) bin_item_left[k] = true;
  dirt_clean[1] = dirt_clean[2] = false;
  // rubDirt parks a spot's arrow once the spot is clean, so both arrows are brought back.
  dirt_arrows[2]->setPosition(at(kDirtArrow[2]));
  dirt_arrows[1]->setPosition(at(kDirtArrow[1]));
  // Undoes the shrinking of binned items and the zero scale that closeBasin gives the towel just
  // before calling this method.
  for (Sprite* s : {basin_popup, dustbin_back, dustbin_front, basin_tool01, basin_tool02,
                    basin_tool03, basin_dirt[1], basin_dirt[2], towel_button, towel,
                    piece_outlines[1], piece_outlines[2], piece_outlines[3], piece_outlines[4],
                    puzzle_panel, basin_close_button})
    roomparts::setScale(s, 1);
  roomparts::setScale(dustbin_target, 0.5f);
  // Pieces wait at 0.9 and grow to 1 only when placePiece sets them down.
  for (int k = 1; k <= 4; ++k) roomparts::setScale(puzzle_pieces[k], 0.9f);
  // The counts start at 1 and 11 to suit the thresholds in rubDirt. Spot 1 is clean at 30 and spot
  // 2 at 40, so after a reset each needs 29 rubs, with fades at the 9th and 19th.
  dirt_rubs[1] = 1;
  dirt_rubs[2] = 11;
  basin_dirt[1]->setOpacity(255);
  basin_dirt[2]->setOpacity(255);
  towel->setTexture("phase2_img_towel-normal.png");
  basin_hit_area->setPosition(at(kBasinHitArea));
  basin_hit_area->setVisible(false);
  basin_popup->setPosition(at(kBasinPopup));
  dustbin_back->setPosition(at(kDustbinStart));
  dustbin_front->setPosition(at(kDustbinStart));
  for (int k = 1; k <= 3; ++k) binItem(k)->setPosition(at(kBinItem[k]));
  for (int k = 1; k <= 2; ++k) basin_dirt[k]->setPosition(at(kDirt[k]));
  dustbin_target->setPosition(at(kDustbinTarget));
  dustbin_target->setVisible(false);
  towel_button->setPosition(at(kTowelStart));
  towel->setPosition(at(kTowelStart));
  towel->setVisible(false);
  for (int k = 1; k <= 4; ++k) {
    piece_outlines[k]->setPosition(at(kOutline[k]));
    piece_outlines[k]->setVisible(false);
    puzzle_pieces[k]->setPosition(at(pieceStart(k)));
  }
  puzzle_panel->setPosition(at(kPuzzlePanelStart));
  basin_close_button->setPosition(at(kCloseButton));
}

void phase2_bad_room_view::bath_touch_mange(float) { basin_input_on = true; }

// ---- the puzzle ---------------------------------------------------------------------------

void phase2_bad_room_view::puzzal_view_start(float) {
  // A piece can be dragged only while it is open, so the puzzle accepts no piece before this runs.
  // The first hint waits four seconds, well after the slides have ended.
  for (int k = 1; k <= 4; ++k) {
    piece_open[k] = true;
    piece_outlines[k]->setVisible(true);
    puzzle_pieces[k]->runAction(MoveTo::create(1, at(kPieceHome[k])));
  }
  puzzle_panel->runAction(MoveTo::create(1, at(kPuzzlePanel)));
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::hint_puzzal_in_baht_fist), 4.0f);
}

// Shows the hand for piece k and queues the step for the next piece, going from 4 back to 1.
// Hiding the hand first means that a step for a placed piece leaves nothing on screen.
void phase2_bad_room_view::puzzleHintStep(int k) {
  puzzle_hand->setScale(0);
  const int next = k % 4 + 1;
  float delay = 1.5f;
  if (piece_open[k]) {
    const Vec2 from = at(kPieceHintFrom[k]), to = at(kPieceHintTo[k]);
    puzzle_hand->stopAllActions();
    // One pass takes 1.5 s, the same as the delay to the next step, so the hand makes about one
    // trip for each open piece.
    puzzle_hand->runAction(RepeatForever::create(Sequence::create(
        {MoveTo::create(0, from), ScaleTo::create(0, 0.5f), MoveTo::create(1.5, to),
         ScaleTo::create(0, 0), MoveTo::create(0, from)})));
  } else {
    // Placed pieces are skipped with no delay: with 2 and 3 placed, the hints go from 1 almost
    // directly to 4. Once all four are placed the cycle must stop here, or the steps would go on
    // calling each other without a pause.
    if (!piece_open[1] && !piece_open[2] && !piece_open[3] && !piece_open[4]) return;
    delay = 0;
  }
  switch (next) {
    case 1:
      scheduleOnce(TIDE_TIMER(phase2_bad_room_view::hint_puzzal_in_baht_fist), delay);
      break;
    case 2:
      scheduleOnce(TIDE_TIMER(phase2_bad_room_view::hint_puzzal_in_baht_fist1), delay);
      break;
    case 3:
      scheduleOnce(TIDE_TIMER(phase2_bad_room_view::hint_puzzal_in_baht_fist2), delay);
      break;
    default:
      scheduleOnce(TIDE_TIMER(phase2_bad_room_view::hint_puzzal_in_baht_fist3), delay);
      break;
  }
}

void phase2_bad_room_view::hint_puzzal_in_baht_fist(float) { puzzleHintStep(1); }
void phase2_bad_room_view::hint_puzzal_in_baht_fist1(float) { puzzleHintStep(2); }
void phase2_bad_room_view::hint_puzzal_in_baht_fist2(float) { puzzleHintStep(3); }
void phase2_bad_room_view::hint_puzzal_in_baht_fist3(float) { puzzleHintStep(4); }

bool phase2_bad_room_view::dragPuzzlePiece() {
  for (int k = 1; k <= 4; ++k) {
    // Only the first piece that is both held and open is moved, as the loop returns after it. A
    // placed piece has lost both flags and stays put.
    if (!piece_held[k] || !piece_open[k]) continue;
    Sprite* piece = puzzle_pieces[k];
    piece->setPosition(touch_point.x, touch_point.y + 40);
    piece->setLocalZOrder(kPieceDragZ[k]);
    settingPanel->HideSettingPanel();
    puzzle_hand->setScale(0);
    puzzle_hand->stopAllActions();
    // The hints are cancelled before the outline test because placePiece queues step 1 again, and
    // that timer has to survive.
    for (int s = 1; s <= 4; ++s) unschedule(kPuzzleStep[s]);
    if (levelkit::boxesMeet(piece, piece_outlines[k])) placePiece(k);
    return false;
  }
  return false;
}

// Snaps piece k onto its outline and closes it to further drags. The hints restart after one
// second; if this was the last piece, that step finds nothing open and ends the cycle.
void phase2_bad_room_view::placePiece(int k) {
  Sprite* piece = puzzle_pieces[k];
  const Vec2 snap = at(kPieceSnap[k]);
  playClip(kPiecePraise[k]);
  settingPanel->ShowSettingPanel();
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::hint_puzzal_in_baht_fist), 1.0f);
  piece_open[k] = false;
  piece_held[k] = false;
  piece->setLocalZOrder(20);
  roomparts::setScale(piece, 1);
  piece->setPosition(snap);
  // The hop has no offset and the last move ends at the snap point, so the piece finishes where it
  // was set down. This takes 1.5 s, which fits inside the two seconds before lest_tools_work looks
  // at the result.
  piece->runAction(Sequence::create(
      {JumpBy::create(0.5, Vec2(0, 0), kPieceJump[k], 1),
       Spawn::create({RotateTo::create(0.7, -30), RotateTo::create(0.7, 0),
                      MoveTo::create(1.0, snap)})}));
  puzzle_state = 1;
  prtical_done_event();
  if (completion_particle) completion_particle->setPosition(snap);
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::lest_tools_work), 2.0f);
  playClip("object put in shadow.mp3");
}

// Queued after each placement, but goes on only when no piece is open. It shrinks the view
// directly instead of calling closeBasin, so the basin's objects are not reset, and then brings in
// the gift for the next task.
void phase2_bad_room_view::lest_tools_work(float) {
  for (int k = 1; k <= 4; ++k)
    if (piece_open[k]) return;
  basin_view->runAction(ScaleTo::create(0.2, 0));
  playClip("tap button.mp3");
  runAction(Sequence::create(
      {DelayTime::create(0.5), SoundAction::create("PLACE A BEAUTIFUL GIFT.mp3", 2.0, 1)}));
  cleaner->runAction(MoveTo::create(0.5, at(kCleanerStand)));
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::start_tools_hint_fist), 0.5f);
  gift->runAction(MoveTo::create(0.4, at(kGiftRest)));
}
