#pragma once
// Plays level 4 headless over the placeholder pack: finger helpers in design
// units, the clips heard, and each item's road played the way a child would.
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
#include "levels/level4/phase4.h"
#include "screens/setting_panel.h"
#include "skeleton/skeleton.h"
#include "skeleton/skeleton_node.h"
#include "toolkit/particle_setup.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"

namespace l4test {

using tide::Vec2;

using leveltest::centre;
using leveltest::currentAnimation;

inline std::string textureOf(const tide::Sprite* s) { return s->textureSourceName(); }

inline void resetLevel4Globals() {
  character = 0;
  is_FirstTime = is_Char2FirstTime = is_Char3FirstTime = false;
  is_Char4FirstTime = is_Char5FirstTime = is_Char6FirstTime = false;
  welcomeSound_Phase4 = 1;
  character1_Complete = true;
}

inline void setFirstCycleDone(bool done) {
  is_FirstTime = is_Char2FirstTime = is_Char3FirstTime = done;
  is_Char4FirstTime = is_Char5FirstTime = is_Char6FirstTime = done;
}

class Level4 : public leveltest::LevelFixture<Phase4> {
 protected:
  void SetUp() override { resetLevel4Globals(); }
  void TearDown() override {
    leveltest::LevelFixture<Phase4>::TearDown();
    resetLevel4Globals();
  }
  const char* shotsVariable() const override { return "BV_LEVEL4_SHOTS"; }

  // Builds the next child (`character` + 1), with `random` queued for its draw;
  // the first call launches the game.
  void enter(std::vector<uint32_t> random = {}) {
    auto build = [this, random] {
      d->queueRandom(random);
      return Phase4::scene();
    };
    if (!d) {
      startWith(bvtest::gameConfig(), build);
      return;
    }
    tide::Director::get().replaceScene(build());
    d->step(1);
    level = current();
    ASSERT_NE(level, nullptr);
    d->trace().clear();
    t0 = d->time();
  }

  bool iconGone(int tool) const {
    for (int i = 1; i <= level->toolCount; ++i)
      if (level->rand_ValStore[i] == tool) return level->ImgHintTool[level->iconSlot(i)]->getScaleX() == 0;
    return false;
  }

  // ---- the items' roads -------------------------------------------------------------
  // The finger that brings a copy (drawn 50 above it) onto point p.
  static Vec2 fingerFor(Vec2 p) { return Vec2(p.x, p.y - 50); }
  static Vec2 home(int tool) { return Phase4::home(tool); }
  static Vec2 arrowAt(int k) {
    static const Vec2 at[14] = {{},         {500, 402}, {502, 686}, {626, 385}, {521, 419},
                                {299, 365}, {500, 402}, {521, 419}, {412, 509}, {500, 588},
                                {499, 214}, {500, 402}, {410, 422}, {776, 497}};
    return at[k];
  }
  // One-drop items (flippers, bucket, basketball, mask, cap, towel).
  void giveItem(int tool) { drag(home(tool), fingerFor(arrowAt(tool))); }
  void pressDone() { tap(centre(level->btnPanelDone)); }
  void pickDesign(int k) { tap(centre(level->btnDesign[k])); }
  // The cap (or towel) dropped on the child, its panel in, then done.
  void giveWithPanel(int tool, int design = 0) {
    giveItem(tool);
    d->advance(1.5);
    if (design) {
      pickDesign(design);
      d->advance(1.2);
    }
    pressDone();
  }
  // The sun spray rubbed over the child until the cream is full, then let go.
  void giveSpray() {
    down(home(4));
    for (int k = 0; k < 53; ++k) move(Vec2(480 + (k % 2) * 20, 350));
    up(Vec2(500, 350));
    d->advance(3.2);
  }
  // The gun under the tap, the water on and off, then the filled gun to the child.
  void giveGun() {
    giveItem(5);
    tap(Vec2(269, 434));
    d->advance(1);
    tap(Vec2(269, 434));
    drag(Vec2(327, 337), fingerFor(arrowAt(12)));
  }
  // A tube to the nozzle, held there until it is blown up, then to the child.
  void giveTube(int tool) {
    down(home(tool));
    move(Vec2(600, 450));
    move(fingerFor(arrowAt(13)));
    d->advance(2.8);
    move(Vec2(520, 380));
    move(fingerFor(arrowAt(tool)));
    up(fingerFor(arrowAt(tool)));
  }
  // Gives every wanted item, one after another.
  void giveAll() {
    for (int i = 1; i <= level->toolCount; ++i) {
      const int tool = level->rand_ValStore[i];
      if (tool == 2 || tool == 8)
        giveWithPanel(tool);
      else if (tool == 4)
        giveSpray();
      else if (tool == 5)
        giveGun();
      else if (tool == 1 || tool == 6 || tool == 11)
        giveTube(tool);
      else
        giveItem(tool);
      d->advance(1.2);
    }
  }

};

}  // namespace l4test
