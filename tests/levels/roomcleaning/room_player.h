#pragma once
// Plays the room-cleaning scene on a headless driver the way a child would,
// step by step, with the fingers that bring a carried tool onto its target.
// Shared by the tests and the benchmark.
#include "app/globals.h"
#include "core/types.h"
#include "driver/headless_driver.h"
#include "input/menu.h"
#include "levels/roomcleaning/room_cleaning.h"
#include "levels/roomcleaning/room_layout.h"

namespace roomtest {

using tide::Vec2;
namespace L = roomlayout;

// A node's centre in the scene.
inline Vec2 middleOf(const tide::Node* n) {
  const tide::Size s = n->getContentSize();
  return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

class RoomPlayer {
 public:
  RoomPlayer(tide::HeadlessDriver& driver, phase2_bad_room_view* room) : d(driver), level(room) {}

  // A layout point where the scene puts it (the phone-frame offset on x), and
  // the finger that draws a carried object `lift` (or `phoneLift`) above it there.
  static Vec2 at(Vec2 design) { return Vec2(design.x + float(I5_Width), design.y); }
  static Vec2 under(Vec2 design, float lift, float phoneLift) {
    return Vec2(design.x + float(I5_Width), design.y - (isIphone5 ? phoneLift : lift));
  }

  void down(Vec2 p) {
    d.touchDown(p);
    d.step();
  }
  void move(Vec2 p) {
    d.touchMove(p);
    d.step();
  }
  void up(Vec2 p) {
    d.touchUp(p);
    d.step();
  }
  void tap(Vec2 p) {
    down(p);
    up(p);
  }
  // Down at `from`, one move to `to`, up there.
  void carry(Vec2 from, Vec2 to) {
    down(from);
    move(to);
    up(to);
  }
  // n moves around `finger`, one unit apart, so each is a move event.
  void rub(Vec2 finger, int n) {
    for (int i = 0; i < n; ++i) move(Vec2(finger.x + (i % 2 ? 1.0f : -1.0f), finger.y));
  }

  // ---- floor sweeping: the dustpan is drawn 40 above the finger ----
  static Vec2 overDust(int k) { return under(L::kFloorDust[k], 40, 80); }
  void sweep(int k) {
    carry(at(L::kPanRest), overDust(k));
    d.advance(2.1);  // the pan comes back at 1.5 s, the check runs at 2 s
  }
  void sweepFloor() {
    for (int k : {2, 4, 3, 5, 1}) sweep(k);
    d.advance(2.6);  // the bed tool comes in
  }

  // ---- bed making ----
  // The bed tool or the gift onto the bed's marker.
  static Vec2 overBed(float phoneLift) { return under(L::kBedDropMarker, 40, phoneLift); }
  void placeBedTool() {
    carry(at(L::kToolRest), overBed(50));
    d.advance(2.6);  // the popup grows open
  }
  static Vec2 overPillowTarget(int k) { return under(L::kPillowTarget[k], 40, 50); }
  void placePillow(int k) {
    carry(at(L::kPillowHome[k]), overPillowTarget(k));
    d.advance(0.8);
  }
  // `strokes` moves across the spreading line.
  void spread(int strokes) {
    const Vec2 line = under(L::kSpreadLine, 0, 50);
    down(Vec2(line.x, line.y - 80));
    for (int i = 0; i < strokes; ++i) move(Vec2(line.x, line.y - 70 + 10 * i));
    up(Vec2(line.x, line.y - 70 + 10 * strokes));
  }
  void makeBed() {
    placeBedTool();
    placePillow(1);
    placePillow(2);
    spread(4);
    d.advance(3.5);  // the cover chooser slides in
  }

  // ---- design choosers ----
  Vec2 coverItem(int i) const { return middleOf(level->covers.ui.items[i]); }
  Vec2 giftItem(int i) const { return middleOf(level->gifts.ui.items[i]); }
  static Vec2 doneButton() { return at(L::kChooserDone); }
  void chooseCover(int i) {
    tap(coverItem(i));
    d.advance(0.6);
  }
  void coversDone() {
    tap(doneButton());
    d.advance(4.8);  // the cleaner fetches the vacuum
  }

  // ---- vacuuming and dusting ----
  // The finger whose nozzle (70, 10 from it) meets both patches at once.
  static Vec2 overBothPatches() { return at(Vec2(550, 201)); }
  void vacuumRoom() {
    down(at(L::kToolRest));
    rub(overBothPatches(), 64);
    up(overBothPatches());
    d.advance(3.6);  // the duster comes in
  }
  // The finger whose duster tip (40, 90 from it) is on spot k.
  static Vec2 overSpot(int k) {
    const Vec2 p = under(L::kSpot[k], 90, 120);
    return Vec2(p.x - 40, p.y);
  }
  void dustRoom() {
    down(at(L::kToolRest));
    for (int k = 1; k <= 4; ++k) rub(overSpot(k), 34);
    up(overSpot(4));
    d.advance(2.2);  // the basin is offered
  }

  // ---- basin: carried items are drawn 40 above the finger ----
  void openBasin() {
    tap(at(L::kBasinHitArea));
    d.advance(1.1);
  }
  static Vec2 overDustbin() { return under(L::kDustbinTarget, 40, 70); }
  void binItem(int k) { carry(at(L::kBinItem[k]), overDustbin()); }
  void binAll() {
    for (int k = 1; k <= 3; ++k) binItem(k);
    d.advance(6.2);  // the towel slides in
  }
  static Vec2 overDirt(int k) { return under(L::kDirt[k], 40, 50); }
  void wipeAll() {
    down(at(L::kTowelRest));
    rub(overDirt(1), 29);
    rub(overDirt(2), 39);
    up(overDirt(2));
    d.advance(4.2);  // the puzzle tray slides in
  }
  static Vec2 overOutline(int k) { return under(L::kOutline[k], 40, 40); }
  void placePiece(int k) { carry(at(L::kPieceHome[k]), overOutline(k)); }
  void solvePuzzle() {
    for (int k = 1; k <= 4; ++k) placePiece(k);
    d.advance(2.6);  // the gift comes in
  }

  // ---- gift ----
  void placeGift() {
    carry(at(L::kGiftRest), overBed(40));
    d.advance(1.2);
  }
  void giftDone() {
    tap(doneButton());
    d.advance(2.1);
  }

  // Everything up to the step named, from 2.7 s into the scene.
  void playToVacuum() {
    sweepFloor();
    makeBed();
    coversDone();
  }
  void playToBasin() {
    playToVacuum();
    vacuumRoom();
    dustRoom();
  }
  void playToGift() {
    playToBasin();
    openBasin();
    binAll();
    wipeAll();
    solvePuzzle();
  }
  void playAll() {
    playToGift();
    placeGift();
    tap(giftItem(2));
    d.advance(0.6);
    giftDone();
  }

  tide::HeadlessDriver& d;
  phase2_bad_room_view* level;
};

}  // namespace roomtest
