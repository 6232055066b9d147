#pragma once
// Level 3 as the picker opens it, with each repair played the way a child would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../level_fixture.h"
#include "app/game_fixture.h"
#include "app/globals.h"
#include "core/director.h"
#include "core/scene.h"
#include "driver/headless_driver.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "levels/level3/level3_globals.h"
#include "levels/level3/phase3.h"
#include "levels/level3/phase3_paint_view.h"
#include "levels/level3/phase3_window_part.h"
#include "levels/level3/phase_3_wire_part.h"
#include "screens/setting_panel.h"

namespace l3test {

using leveltest::centre;
using tide::Vec2;

inline std::string textureOf(const tide::Sprite* s) { return s->textureSourceName(); }

class Level3 : public leveltest::LevelFixture<Phase3> {
 protected:
  void SetUp() override { start(); }
  // A fresh room with fresh globals (also for a second start inside a test).
  void start(tide::HeadlessConfig config = bvtest::gameConfig()) {
    d.reset();
    bvtest::resetGlobals();
    startLevel(3, std::move(config));
    room = level;
  }
  const char* shotsVariable() const override { return "BV_LEVEL3_SHOTS"; }

  // A second (third) finger: touch ids other than 0.
  void fingerDown(Vec2 p, int id) { d->touchDown(p, id); }
  void fingerMove(Vec2 p, int id) { d->touchMove(p, id); }
  void fingerUp(Vec2 p, int id) { d->touchUp(p, id); }

  int sceneChanges() const { return static_cast<int>(d->trace().count("transition")); }

  // ---- the panel --------------------------------------------------------------------------
  Vec2 button(int tool) const { return centre(room->toolButton[tool]); }
  // The page of the tool column that shows tool k.
  void showPageOf(int tool) {
    const bool second = tool >= 4;
    const bool onSecond = room->toolBackMenu->getOpacity() == 255;
    if (second == onSecond) return;
    tap(second ? Vec2(951, 109) : Vec2(951, 577));
    d->advance(0.6);
  }
  // Takes tool k from its button and carries it to `finger`, letting go there.
  void carry(int tool, Vec2 finger) {
    waitUntil(1.1);  // the column has slid in
    showPageOf(tool);
    drag(button(tool), finger);
  }

  // Fingers that bring each tool onto its target.
  static constexpr Vec2 kHammerToFront{490, 180};
  static constexpr Vec2 kHammerToBack{540, 400};
  static constexpr Vec2 kBrushToLeftCrack{141, 339};
  static constexpr Vec2 kBrushToMiddleCrack{710, 550};
  static constexpr Vec2 kGasToInlet{666, 574};
  static constexpr Vec2 kBulbToLeft{272, 540};
  static constexpr Vec2 kBulbToRight{711, 544};
  static constexpr Vec2 kGlassToWindow{120, 470};
  static constexpr Vec2 kPhotoToFrame{310, 640};

  // ---- the repairs, played through --------------------------------------------------------
  void hammerBed() {
    carry(1, kHammerToFront);
    d->advance(1.3);
    carry(1, kHammerToBack);
    d->advance(1.3);
  }
  // 52 moves over each crack, then the wall panel is in.
  void rubCracks() {
    showPageOf(4);
    down(button(4));
    for (Vec2 at : {kBrushToLeftCrack, kBrushToMiddleCrack})
      for (int i = 0; i < 52; ++i) move(Vec2(at.x + (i % 2), at.y));
    up(kBrushToMiddleCrack);
    d->advance(1.2);
  }
  // Holds the nozzle at the inlet for `seconds`, then lets go.
  void fillGas(double seconds) {
    showPageOf(3);
    down(button(3));
    move(kGasToInlet);
    d->advance(seconds);
    up(kGasToInlet);
  }
  void joinWires() {
    const Vec2 l[4] = {{}, {332, 495}, {393, 399}, {366, 263}};
    const Vec2 r[4] = {{}, {699, 544}, {690, 470}, {679, 314}};
    for (int k = 1; k <= 3; ++k) drag(l[k], r[k]);
    d->advance(0.3);
  }
  void wireBulb(Vec2 finger) {
    carry(2, finger);
    d->advance(2.6);  // the popup has popped in
    shot("wire-popup");
    joinWires();
  }
  void fitGlass() {
    const Vec2 home[7] = {{},         {246, 184}, {475, 175}, {717, 178},
                          {355, 175}, {608, 178}, {780, 177}};
    const Vec2 slot[7] = {{},         {357, 520}, {375, 370}, {260, 475},
                          {719, 492}, {667, 373}, {607, 471}};
    for (int k = 1; k <= 6; ++k) drag(home[k], Vec2(slot[k].x, slot[k].y - 30));
  }
  void mendWindow() {
    carry(5, kGlassToWindow);
    d->advance(2.6);  // the popup has popped in
    shot("window-popup");
    fitGlass();
    d->advance(2.1);
  }
  // The photo onto the frame, a picture chosen, and done.
  void paintPhoto(int picture = 1) {
    carry(6, kPhotoToFrame);
    d->advance(1.6);
    const Vec2 slot[5] = {{}, {344, 528}, {671, 529}, {348, 266}, {673, 271}};
    for (int page = 1; page < (picture + 3) / 4; ++page) {
      tap(Vec2(859, 396));
      d->advance(0.4);
    }
    tap(slot[(picture - 1) % 4 + 1]);
    d->advance(1.0);
  }
  void pressDone() {
    tap(Vec2(811, 149));
    d->step(2);
  }

  Phase3* room = nullptr;
};

}  // namespace l3test
