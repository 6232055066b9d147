/*
 * Supplies the fixed numbers that the room's sources share: positions, test orders, stroke counts
 * and z-orders. Tables of one group use the same item number, so a row is spread over several
 * arrays and has to be changed in all of them. Many items have a start point far off-screen, a
 * rest point that a slide or a release brings them to, and a point to leave for. Parked points
 * take an arrow or hand out of sight while it may still be switched visible. Whether a point goes
 * through `at()` is decided where it is used, so changing a point between plain and offset means
 * changing its callers too.
 */
#pragma once
// Where everything of the room-cleaning scene stands, in design units. Unless a
// line says "plain", the phone-frame offset is added to x where it is used
// (`at()`); offsets measured from the finger never get it. Groups are numbered
// from 1 (index 0 unused).
#include "core/types.h"

namespace roomlayout {

using tide::Vec2;

// ---- frame ----
inline constexpr Vec2 kCentre{512, 384};
// Releasing the vacuum or the duster also sends its hit marker here, so the marker waits with its
// tool instead of staying over a target.
inline constexpr Vec2 kToolRest{147, 422};         // bed tool, vacuum and duster
// The cleaner's points share y 90, so her moves between them are level slides.
inline constexpr Vec2 kCleanerStand{102, 90};
inline constexpr Vec2 kCleanerStart{-1102, 90};
inline constexpr Vec2 kCleanerOutFloor{-202, 90};  // plain
inline constexpr Vec2 kCleanerOut{-1202, 90};
inline constexpr Vec2 kCleanerOutBasin{-2102, 90};
inline constexpr Vec2 kShadowOffset{50, -370};     // from the bone "Leg", skeleton space
inline constexpr Vec2 kBasinHand{956, 553};
inline constexpr Vec2 kToolHintHand{186, 510};
inline constexpr Vec2 kGiftArrow{496, 367};
inline constexpr Vec2 kTowelHand{235, 349};
inline constexpr Vec2 kLevelComplete{512, 368};    // plain
inline constexpr Vec2 kBinBurst{796, 357};

// ---- floor sweeping (dust k) ----
inline constexpr Vec2 kFloorDust[6] = {{}, {957, 179}, {262, 101}, {775, 366}, {501, 396},
                                       {763, 446}};
inline constexpr Vec2 kDustArrow[6] = {{}, {900, 206}, {207, 127}, {731, 386}, {437, 428},
                                       {710, 471}};
inline constexpr Vec2 kBedArrow{515, 393};
inline constexpr Vec2 kPanStart{-1134, 422};
inline constexpr Vec2 kBroomStart{-1144, 440};
// The pan and the broom keep a height difference of 18 at start, rest and exit, so both slide
// level; during a drag they share one point.
inline constexpr Vec2 kPanRest{134, 422};
inline constexpr Vec2 kBroomRest{144, 440};
inline constexpr Vec2 kPanOut{-2134, 422};
inline constexpr Vec2 kBroomOut{-2144, 440};
inline constexpr Vec2 kToolHintParked{654254, 52354};
// Order decides when the pan meets two patches at once. Patches 3 (775, 366) and 5 (763, 446) lie
// 80 apart in height: a pan touching both sweeps 3, and 5 waits for the next pick-up.
inline constexpr int kSweepOrder[5] = {2, 4, 3, 5, 1};
// Both the pan and the dust end here, 58 to 83 units left of where the dust lay: dust 1 goes from
// x 957 to 875.
inline constexpr Vec2 kSweepPoint[6] = {{}, {875, 176}, {197, 112}, {695, 358}, {418, 415},
                                        {705, 458}};
// The broom goes to the other side, right of and above the dust: for dust 1, (963, 256) against
// (957, 179). The dust is thus swept left, toward the pan.
inline constexpr Vec2 kSweepBroomTo[6] = {{}, {963, 256}, {293, 170}, {796, 448}, {530, 480},
                                          {790, 528}};
// The copies are children of the pan, so these count from the pan's own origin and move with it; a
// screen offset would shift them inside the pan.
inline constexpr Vec2 kPanCopy[6] = {{}, {62, 29}, {70, 34}, {66, 35}, {67, 27}, {69, 33}};  // plain
inline constexpr Vec2 kDustArrowParked[6] = {{},           {9000, 206},  {11207, 127},
                                             {7311, 386},  {20711, 127}, {71011, 471}};
// True where the parked arrow is set without `at()`, which holds for dust 5 alone.
inline constexpr bool kDustArrowParkedPlain[6] = {false, false, false, false, false, true};

// ---- bed making ----
inline constexpr Vec2 kBed{508, 410};
inline constexpr Vec2 kBedPillowLeft{375, 433};
inline constexpr Vec2 kBedPillowRight{648, 438};
inline constexpr Vec2 kLooseYellow{287, 284};
inline constexpr Vec2 kLooseBlue{670, 294};
inline constexpr Vec2 kBedToolStart{-5510, 351};
inline constexpr Vec2 kBedToolOnBed{510, 351};
inline constexpr Vec2 kBedToolMiddle{514, 372};
inline constexpr Vec2 kBedToolTop{512, 391};
inline constexpr Vec2 kBedDropMarker{507, 355};
inline constexpr Vec2 kMadeBed{509, 407};
inline constexpr Vec2 kBedArrowParked{51464, 2313215};  // plain
inline constexpr Vec2 kBedToolHint{180, 464};
inline constexpr Vec2 kPopupFrame{495, 421};
inline constexpr Vec2 kPopupSheet{495, 416};
// A pillow let go before it is placed returns here, so this is also where the next pick-up finds
// it.
inline constexpr Vec2 kPillowHome[3] = {{}, {363, 487}, {647, 489}};
inline constexpr Vec2 kPillowTarget[3] = {{}, {404, 634}, {623, 641}};
inline constexpr Vec2 kPillowLand1[3] = {{}, {372, 666}, {617, 630}};
inline constexpr Vec2 kPillowLand2[3] = {{}, {372, 596}, {617, 588}};  // also the feather bursts
inline constexpr float kPillowLand2Angle[3] = {0, 0, -15};
inline constexpr Vec2 kSpreadLine{501, 410};
inline constexpr Vec2 kPillowHint[3] = {{}, {306, 463}, {652, 398}};
inline constexpr Vec2 kPillowHintFrom[3] = {{}, {306, 563}, {590, 550}};
inline constexpr Vec2 kPillowHintTo[3] = {{}, {485, 651}, {500, 580}};
inline constexpr Vec2 kStrokeHintFrom{488, 506};
inline constexpr Vec2 kStrokeHintTo{488, 306};

// ---- design choosers: covers and gifts ----
inline constexpr Vec2 kChooserPanelStart{-600, 119};
inline constexpr Vec2 kChooserPanel{516, 119};
inline constexpr Vec2 kChooserRight{869, 120};
inline constexpr Vec2 kChooserLeft{156, 118};
inline constexpr Vec2 kChooserDone{813, 184};
inline constexpr Vec2 kCoverRightStart{-1200, 220};
inline constexpr Vec2 kCoverLeftStart{-4100, 218};
inline constexpr Vec2 kCoverDoneStart{-1400, 228};
inline constexpr Vec2 kGiftRightStart{-1200, 120};
inline constexpr Vec2 kGiftLeftStart{-1400, 118};
inline constexpr Vec2 kGiftDoneStart{-1400, 228};
inline constexpr Vec2 kChooserRightGone{-10000, 220};  // plain
inline constexpr Vec2 kChooserLeftGone{-10000, 218};   // plain
inline constexpr Vec2 kChooserDoneGone{-10000, 280};   // plain, also the panel
inline constexpr Vec2 kCoverScroll{100, -19};          // plain, in the panel
inline constexpr Vec2 kGiftScroll{110, -19};           // plain, in the panel
inline constexpr Vec2 kCoverMenu{850, 100};            // plain, in the container
inline constexpr Vec2 kGiftMenu{590, 100};             // plain, in the container
// The steps are uneven, 640 and then 420, so a page's x has to be looked up and can't be worked
// out from a page width.
inline constexpr float kCoverPage[3] = {-10, -650, -1070};  // container x by page (plain)
inline constexpr Vec2 kCoverBurst{512, 368};
inline constexpr Vec2 kGiftPreviewTo{469, 384};
inline constexpr Vec2 kGiftBurst{496, 375};

// ---- vacuuming (patch 1 is A, 2 is B) ----
inline constexpr Vec2 kPatch[3] = {{}, {535, 213}, {657, 211}};
inline constexpr Vec2 kPatchArrow[3] = {{}, {330, 200}, {676, 212}};
// Only x differs from kPatchArrow, by enough to keep a finished patch's arrow off-screen when the
// group is shown again.
inline constexpr Vec2 kPatchArrowParked[3] = {{}, {33000, 200}, {33000, 212}};
inline constexpr Vec2 kPatchBurst[3] = {{}, {348, 183}, {639, 171}};
// Stroke counts for the opacities 200, 150, 50 and 0, in that order. They have to rise within a
// row, and the last one finishes the patch: 65 strokes for patch 1, 55 for patch 2.
inline constexpr int kPatchSteps[3][4] = {{}, {35, 45, 55, 65}, {25, 35, 45, 55}};
inline constexpr Vec2 kVacuumStart{-647, 489};
inline constexpr Vec2 kVacuumOut{-11147, 422};
inline constexpr Vec2 kNozzleOffset{70, 10};  // from the finger

// ---- dusting (spot k, in test order) ----
inline constexpr Vec2 kSpot[5] = {{}, {212, 694}, {853, 664}, {510, 589}, {959, 282}};
inline constexpr Vec2 kSpotArrow[5] = {{}, {266, 712}, {812, 693}, {513, 651}, {947, 335}};
inline constexpr Vec2 kSpotArrowSlide[5] = {{}, {296, 712}, {798, 693}, {}, {}};
inline constexpr float kSpotArrowAngle[5] = {0, 90, -90, 0, 0};
inline constexpr Vec2 kSpotBurst[5] = {{}, {191, 718}, {860, 685}, {515, 595}, {928, 271}};
inline constexpr Vec2 kDusterStart{-1959, 282};
// The same point as kSpot[4], but dragDuster() moves the tip to the finger before it tests a box,
// so no stroke is counted from here.
inline constexpr Vec2 kDusterTipStart{959, 282};
inline constexpr Vec2 kDusterGone{-60000, 422};
inline constexpr Vec2 kDusterTipGone{-1600, 422};

// ---- basin view (item k: 1 tool02, 2 tool01, 3 tool03) ----
inline constexpr Vec2 kBasinBackdrop{512, 368};
inline constexpr Vec2 kBasinHitArea{917, 501};
inline constexpr Vec2 kBasinPopup{532, 368};
inline constexpr Vec2 kDustbinStart{-1789, 131};
inline constexpr Vec2 kDustbin{789, 131};
// Numbered as in the basin heading above, which is not the order of the hint ring below.
inline constexpr Vec2 kBinItem[4] = {{}, {334, 294}, {275, 528}, {683, 272}};
inline constexpr Vec2 kDirt[3] = {{}, {538, 357}, {534, 570}};
inline constexpr Vec2 kDustbinTarget{760, 217};
inline constexpr Vec2 kTowelStart{-7600, 217};
inline constexpr Vec2 kTowelRest{241, 322};
inline constexpr Vec2 kTowelGone{-1241, 322};
inline constexpr Vec2 kCloseButton{902, 664};
inline constexpr Vec2 kDirtArrow[3] = {{}, {439, 348}, {461, 626}};
inline constexpr Vec2 kDirtArrowParked{64564, 65135};
inline constexpr Vec2 kDirtBurst[3] = {{}, {503, 369}, {538, 625}};
inline constexpr Vec2 kBinMouth{789, 140};
// The hint ring: tool01, tool03, tool02 (plain: the hint layer's window points).
inline constexpr Vec2 kBinHintFrom[4] = {{}, {260, 503}, {685, 282}, {358, 285}};
inline constexpr Vec2 kBinHintTo[4] = {{}, {685, 282}, {714, 253}, {685, 200}};

// ---- basin puzzle (piece k) ----
inline constexpr Vec2 kOutline[5] = {{}, {330, 283}, {768, 529}, {274, 537}, {704, 278}};
inline constexpr Vec2 kPieceHome[5] = {{}, {349, 115}, {508, 121}, {667, 119}, {794, 127}};
// Equal to kOutline for pieces 1 to 3; piece 4 is one unit off on both axes, so the two tables
// can't be merged without moving it.
inline constexpr Vec2 kPieceSnap[5] = {{}, {330, 283}, {768, 529}, {274, 537}, {703, 277}};
inline constexpr Vec2 kPieceHintFrom[5] = {{}, {376, 109}, {529, 106}, {657, 112}, {791, 123}};
inline constexpr Vec2 kPieceHintTo[5] = {{}, {344, 263}, {774, 506}, {266, 514}, {697, 270}};
// 30 lies above the z-order 20 that putDownTool() restores on release; piece 4 has 20 here as
// well.
inline constexpr int kPieceDragZ[5] = {0, 30, 30, 30, 20};
inline constexpr float kPieceJump[5] = {0, 40, 40, 40, 50};
inline constexpr float kPieceStartX = -6000;
inline constexpr Vec2 kPuzzlePanel{567, 120};
inline constexpr Vec2 kPuzzlePanelStart{-6000, 120};
inline constexpr Vec2 kPuzzleHand{186, 510};

// ---- gift ----
inline constexpr Vec2 kGiftStart{-600, 219};
inline constexpr Vec2 kGiftPreviewStart{-900, 219};
inline constexpr Vec2 kGiftRest{165, 409};
inline constexpr Vec2 kGiftPlaced{479, 384};

}  // namespace roomlayout
