#pragma once
// Plays level 1 headless over the placeholder pack (the level fixture's fingers,
// clips and waits) and walks through the stages the way a child would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game_fixture.h"
#include "levels/level_fixture.h"
#include "app/globals.h"
#include "core/director.h"
#include "core/scene.h"
#include "driver/headless_driver.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "levels/level1/phase1.h"
#include "screens/level_entries.h"
#include "screens/setting_panel.h"
#include "skeleton/skeleton.h"
#include "skeleton/skeleton_node.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"

namespace l1test {

using leveltest::centre;
using leveltest::currentAnimation;
using tide::Vec2;

inline std::string textureOf(const tide::Sprite* s) { return s->textureSourceName(); }

class Level1 : public leveltest::LevelFixture<Phase1> {
 protected:
  void SetUp() override { start(bvtest::gameConfig()); }
  void TearDown() override {
    LevelFixture::TearDown();
    levels::setSceneEntry(2, nullptr);
  }

  void start(tide::HeadlessConfig config) {
    startWith(std::move(config), [] { return Phase1::scene(); });
  }
  const char* shotsVariable() const override { return "BV_LEVEL1_SHOTS"; }

  // ---- the stages, played as a child would --------------------------------------
  static constexpr float kI5 = 0;  // the default frame is 1024 x 768
  Vec2 garbageHome(int k) const {
    static const Vec2 at[6] = {{}, {892, 356}, {479, 422}, {772, 494}, {61, 436}, {528, 159}};
    return at[k];
  }
  Vec2 towelHome(int k) const {
    static const Vec2 at[5] = {{}, {908, 561}, {631, 569}, {408, 559}, {196, 503}};
    return at[k];
  }
  // The finger that brings a carried piece (drawn 50 above it) onto the bin or basket.
  static constexpr Vec2 kOverDustbin{254, 160};
  static constexpr Vec2 kOverBasket{729, 155};

  void dropGarbage(int k) { drag(garbageHome(k), kOverDustbin); }
  void dropTowel(int k) { drag(towelHome(k), kOverBasket); }

  // Stage A, garbage first; the chair stage starts 4 s after the garbage group.
  void cleanUp() {
    for (int k = 1; k <= 5; ++k) dropGarbage(k);
    for (int k = 1; k <= 4; ++k) dropTowel(k);
    d->advance(4.5);
  }
  Vec2 chairStart(int k) const {
    static const Vec2 at[5] = {{}, {191, 507}, {425, 525}, {631, 538}, {912, 528}};
    return at[k];
  }
  Vec2 chairTarget(int k) const {
    static const Vec2 at[5] = {{}, {78, 471}, {315, 481}, {565, 491}, {826, 489}};
    return Vec2(at[k].x + 10, at[k].y + 10);
  }
  void placeChairs() {
    for (int k = 1; k <= 4; ++k) drag(chairStart(k), chairTarget(k));
    d->advance(1.5);
  }
  Vec2 umbrellaAt(int k) const {
    static const Vec2 at[5] = {{}, {135, 580}, {372, 610}, {625, 615}, {885, 605}};
    return at[k];
  }
  // Taps design k where the panel shows it, paging right first while it lies
  // outside the window.
  void tapDesign(int k) {
    for (int i = 0; i < 2 && !leveltest::shownInWindow(level->umbrellaDesign[k]); ++i) {
      tap(centre(level->rightButton));
      d->advance(0.6);
    }
    tap(centre(level->umbrellaDesign[k]));
  }
  void pressDone() {
    Vec2 p = centre(level->doneButton);
    tap(p);
  }
  // Stage C: each umbrella opened and given a design, then done (which starts
  // the toy stage 0.3 s later).
  void openUmbrellas(bool pressDoneAtTheEnd = true) {
    for (int k = 1; k <= 4; ++k) {
      for (int i = 0; i < 3; ++i) tap(umbrellaAt(k));
      d->advance(1.2);
      tapDesign(k);
      d->advance(1.1);
    }
    if (!pressDoneAtTheEnd) return;
    pressDone();
    d->advance(1.0);
  }
  Vec2 toyHome(int k) const {
    static const Vec2 at[4] = {{}, {531, 118}, {319, 85}, {756, 103}};
    return at[k];
  }
  Vec2 toyFinger(int k) const {
    static const Vec2 t[4] = {{}, {328, 237}, {688, 323}, {530, 371}};
    return Vec2(t[k].x + 15, t[k].y + 15 - 35);
  }
  void placeToys() {
    for (int k = 1; k <= 3; ++k) drag(toyHome(k), toyFinger(k));
    d->advance(2.0);  // the children walk in, the tool bar slides in
  }
  void reachServing() {
    cleanUp();
    placeChairs();
    openUmbrellas();
    placeToys();
  }
  // The tool buttons in the scene, and the finger that brings a carried tool
  // (drawn 15 left of and 50 above it) onto marker m.
  Vec2 toolButton(int k) const { return centre(level->panelTool[k]); }
  Vec2 fingerForMarker(int m) const {
    static const Vec2 at[9] = {{},         {115, 585}, {353, 593}, {608, 605}, {868, 601},
                               {127, 565}, {371, 581}, {625, 588}, {883, 585}};
    return Vec2(at[m].x + 15, at[m].y - 50);
  }
  void giveDrink(int child) { drag(toolButton(2), fingerForMarker(child)); }
  void giveSpray(int child) { drag(toolButton(1), fingerForMarker(child + 4)); }
  void giveTowel(int child) { drag(toolButton(3), fingerForMarker(child + 4)); }

};

}  // namespace l1test
