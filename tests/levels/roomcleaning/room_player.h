#pragma once
// Plays the room-cleaning scene on a headless driver the way a child would,
// step by step, with the fingers that bring a carried tool onto its target.
// Shared by the tests and the benchmark.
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
  static Vec2 overDust(int k) { return Vec2(L::kFloorDust[k].x, L::kFloorDust[k].y - 40); }
  void sweep(int k) {
    carry(L::kPanRest, overDust(k));
    d.advance(2.1);  // the pan comes back at 1.5 s, the check runs at 2 s
  }
  void sweepFloor() {
    for (int k : {2, 4, 3, 5, 1}) sweep(k);
    d.advance(2.6);  // the bed tool comes in
  }

  // ---- bed making ----
  static constexpr Vec2 kOverBed{507, 315};  // the bed tool or the gift onto the bed's marker
  void placeBedTool() {
    carry(L::kToolRest, kOverBed);
    d.advance(2.6);  // the popup grows open
  }
  static Vec2 overPillowTarget(int k) {
    return Vec2(L::kPillowTarget[k].x, L::kPillowTarget[k].y - 40);
  }
  void placePillow(int k) {
    carry(L::kPillowHome[k], overPillowTarget(k));
    d.advance(0.8);
  }
  // `strokes` moves across the spreading line.
  void spread(int strokes) {
    down(Vec2(501, 330));
    for (int i = 0; i < strokes; ++i) move(Vec2(501, 340 + 10 * i));
    up(Vec2(501, 340 + 10 * strokes));
  }
  void makeBed() {
    placeBedTool();
    placePillow(1);
    placePillow(2);
    spread(4);
    d.advance(3.5);  // the cover chooser slides in
  }

  // ---- design choosers ----
  Vec2 coverItem(int i) const { return middleOf(level->covers.items[i]); }
  Vec2 giftItem(int i) const { return middleOf(level->gifts.items[i]); }
  static Vec2 doneButton() { return L::kChooserDone; }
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
  static constexpr Vec2 kOverBothPatches{550, 201};
  void vacuumRoom() {
    down(L::kToolRest);
    rub(kOverBothPatches, 64);
    up(kOverBothPatches);
    d.advance(3.6);  // the duster comes in
  }
  // The finger whose duster tip (40, 90 from it) is on spot k.
  static Vec2 overSpot(int k) { return Vec2(L::kSpot[k].x - 40, L::kSpot[k].y - 90); }
  void dustRoom() {
    down(L::kToolRest);
    for (int k = 1; k <= 4; ++k) rub(overSpot(k), 34);
    up(overSpot(4));
    d.advance(2.2);  // the basin is offered
  }

  // ---- basin: carried items are drawn 40 above the finger ----
  void openBasin() {
    tap(L::kBasinHitArea);
    d.advance(1.1);
  }
  static constexpr Vec2 kOverDustbin{760, 177};
  void binItem(int k) { carry(L::kBinItem[k], kOverDustbin); }
  void binAll() {
    for (int k = 1; k <= 3; ++k) binItem(k);
    d.advance(6.2);  // the towel slides in
  }
  static Vec2 overDirt(int k) { return Vec2(L::kDirt[k].x, L::kDirt[k].y - 40); }
  void wipeAll() {
    down(L::kTowelRest);
    rub(overDirt(1), 29);
    rub(overDirt(2), 39);
    up(overDirt(2));
    d.advance(4.2);  // the puzzle tray slides in
  }
  static Vec2 overOutline(int k) { return Vec2(L::kOutline[k].x, L::kOutline[k].y - 40); }
  void placePiece(int k) { carry(L::kPieceHome[k], overOutline(k)); }
  void solvePuzzle() {
    for (int k = 1; k <= 4; ++k) placePiece(k);
    d.advance(2.6);  // the gift comes in
  }

  // ---- gift ----
  void placeGift() {
    carry(L::kGiftRest, kOverBed);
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
