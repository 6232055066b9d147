#pragma once
// Plays the room-cleaning scene headless: each step played as a child would,
// with the fingers that bring a carried tool onto its target.
#include <string>

#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "levels/level_fixture.h"
#include "levels/roomcleaning/room_cleaning.h"
#include "levels/roomcleaning/room_layout.h"
#include "screens/setting_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/skeleton_texture.h"

namespace roomtest {

using leveltest::centre;
using leveltest::currentAnimation;
using tide::Vec2;
namespace L = roomlayout;

inline std::string textureOf(const tide::Sprite* s) { return s->textureSourceName(); }

class Room : public leveltest::LevelFixture<phase2_bad_room_view> {
 protected:
  void SetUp() override { startRoom(); }
  const char* shotsVariable() const override { return "BV_ROOM_SHOTS"; }

  void startRoom(tide::HeadlessConfig config = bvtest::gameConfig()) {
    startWith(std::move(config), [] { return phase2_bad_room_view::scene(); });
  }

  // Live particle systems of a file among the scene layer's children.
  int systems(const char* file) const {
    int n = 0;
    for (tide::Node* c : level->getChildren())
      if (auto* p = dynamic_cast<tide::ParticleSystem*>(c)) n += p->getFile() == file;
    return n;
  }

  // ---- floor sweeping ----
  // The finger that puts the dustpan (drawn 40 above it) on dust k.
  static Vec2 overDust(int k) { return Vec2(L::kFloorDust[k].x, L::kFloorDust[k].y - 40); }
  void sweep(int k) {
    down(L::kPanRest);
    move(overDust(k));
    up(overDust(k));
    d->advance(2.1);  // the pan comes back at 1.5 s, the check runs at 2 s
  }
  void sweepFloor() {
    waitUntil(2.7);
    for (int k : {2, 4, 3, 5, 1}) sweep(k);
    d->advance(2.6);  // the bed tool comes in
  }

  // ---- bed making ----
  static constexpr Vec2 kOverBed{507, 315};
  void placeBedTool() {
    down(L::kToolRest);
    move(kOverBed);
    up(kOverBed);
    d->advance(2.6);  // the popup grows open
  }
  static Vec2 overPillowTarget(int k) {
    return Vec2(L::kPillowTarget[k].x, L::kPillowTarget[k].y - 40);
  }
  void placePillow(int k) {
    down(L::kPillowHome[k]);
    move(overPillowTarget(k));
    up(overPillowTarget(k));
    d->advance(0.8);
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
    d->advance(3.5);  // the cover chooser slides in
  }

  // ---- design choosers ----
  Vec2 coverItem(int i) const { return centre(level->covers.items[i]); }
  Vec2 giftItem(int i) const { return centre(level->gifts.items[i]); }
  static Vec2 doneButton() { return L::kChooserDone; }
  void chooseCover(int i) {
    tap(coverItem(i));
    d->advance(0.6);
  }
  void coversDone() {
    tap(doneButton());
    d->advance(4.8);  // the cleaner fetches the vacuum
  }

  // ---- rubbing tools: n moves around `finger`, one unit apart ----
  void rub(Vec2 finger, int n) {
    for (int i = 0; i < n; ++i) move(Vec2(finger.x + (i % 2 ? 1.0f : -1.0f), finger.y));
  }
  // The finger whose nozzle (70, 10 from it) meets both patches at once.
  static constexpr Vec2 kOverBothPatches{550, 201};
  void vacuumRoom() {
    down(L::kToolRest);
    rub(kOverBothPatches, 64);
    up(kOverBothPatches);
    d->advance(3.6);  // the duster comes in
  }
  static Vec2 overSpot(int k) { return Vec2(L::kSpot[k].x - 40, L::kSpot[k].y - 90); }
  void dustRoom() {
    down(L::kToolRest);
    for (int k = 1; k <= 4; ++k) rub(overSpot(k), 34);
    up(overSpot(4));
    d->advance(2.2);  // the basin is offered
  }

  // ---- basin ----
  void openBasin() {
    tap(L::kBasinHitArea);
    d->advance(1.1);
  }
  static constexpr Vec2 kOverDustbin{760, 177};
  void binItem(int k) {
    down(L::kBinItem[k]);
    move(kOverDustbin);
    up(kOverDustbin);
  }
  void binAll() {
    for (int k = 1; k <= 3; ++k) binItem(k);
    d->advance(6.2);  // the towel slides in
  }
  static Vec2 overDirt(int k) { return Vec2(L::kDirt[k].x, L::kDirt[k].y - 40); }
  void wipeAll() {
    down(L::kTowelRest);
    rub(overDirt(1), 29);
    rub(overDirt(2), 39);
    up(overDirt(2));
    d->advance(4.2);  // the puzzle tray slides in
  }
  static Vec2 overOutline(int k) { return Vec2(L::kOutline[k].x, L::kOutline[k].y - 40); }
  void placePiece(int k) {
    down(L::kPieceHome[k]);
    move(overOutline(k));
    up(overOutline(k));
  }
  void solvePuzzle() {
    for (int k = 1; k <= 4; ++k) placePiece(k);
    d->advance(2.6);  // the gift comes in
  }

  // ---- gift ----
  void placeGift() {
    down(L::kGiftRest);
    move(kOverBed);
    up(kOverBed);
    d->advance(1.2);
  }

  // Everything up to the step named.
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
};

}  // namespace roomtest
