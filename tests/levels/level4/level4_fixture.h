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
#include "tests/levels/level4/level4_roads.h"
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

inline void setFirstCycleDone(bool done) {
  is_FirstTime = is_Char2FirstTime = is_Char3FirstTime = done;
  is_Char4FirstTime = is_Char5FirstTime = is_Char6FirstTime = done;
}

class Level4 : public leveltest::LevelFixture<Phase4>, public Level4Roads<Level4> {
  friend class Level4Roads<Level4>;

 protected:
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

  void advance(double seconds) { d->advance(seconds); }
  void tapNode(const tide::Node* n) { tap(centre(n)); }
};

}  // namespace l4test
