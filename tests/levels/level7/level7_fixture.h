#pragma once
// Plays level 7 headless: the category and design buttons where a child would
// tap them, paging first when a button lies outside its window.
#include <string>

#include "gfx/particles.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "levels/level7/phase7.h"
#include "levels/level7/phase7_layout.h"
#include "levels/level_fixture.h"
#include "screens/setting_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/menu_touch_down.h"
#include "toolkit/skeleton_texture.h"

namespace l7test {

using leveltest::centre;
using tide::Vec2;
using namespace phase7layout;

inline std::string pictureOf(const tide::Sprite* s) { return s->textureSourceName(); }

class Level7 : public leveltest::LevelFixture<Phase7> {
 protected:
  void SetUp() override { start(bvtest::gameConfig()); }
  void start(tide::HeadlessConfig config) {
    levels::setSceneEntry(7, &Phase7::scene);  // another level's test may have taken it away
    startLevel(7, std::move(config));
  }
  const char* shotsVariable() const override { return "BV_LEVEL7_SHOTS"; }

  Vec2 categoryAt(int t) const { return centre(level->categoryList.items[t]); }
  Vec2 designAt(int j) const { return centre(level->designList.items[j]); }
  Vec2 categoryNextAt() const { return level->categoryList.forward.menu->getPosition(); }
  Vec2 categoryBackAt() const { return level->categoryList.back.menu->getPosition(); }
  Vec2 designNextAt() const { return level->designList.forward.menu->getPosition(); }
  Vec2 designBackAt() const { return level->designList.back.menu->getPosition(); }
  // The windows' heights in the scene (the panels at scale 1).
  static bool inCategoryWindow(Vec2 p) { return p.y > 216 && p.y < 611; }
  static bool inDesignWindow(Vec2 p) { return p.y > 214 && p.y < 609; }

  // Opens category t (paging the list when its button is out of view) and
  // waits out the designs' slide.
  void openCategory(int t) {
    if (!inCategoryWindow(categoryAt(t))) {
      tap(t > 3 ? categoryNextAt() : categoryBackAt());
      d->advance(0.55);
    }
    tap(categoryAt(t));
    d->advance(1.05);
  }
  // Taps design j of the open category (paging when out of view) and waits
  // out its change.
  void pickDesign(int j, double wait = 0.55) {
    if (!inDesignWindow(designAt(j))) {
      tap(j > 4 ? designNextAt() : designBackAt());
      d->advance(0.55);
    }
    tap(designAt(j));
    d->advance(wait);
  }
  void changeEverything() {
    waitUntil(1.1);
    for (int t = 1; t <= kCategories; ++t) {
      openCategory(t);
      pickDesign(t + 1);
    }
  }

  // Particle systems of `file` at `at` (z 10000) in the layer.
  int particlesAt(const std::string& file, Vec2 at) const {
    int n = 0;
    for (tide::Node* c : level->getChildren())
      if (auto* p = dynamic_cast<tide::ParticleSystem*>(c))
        n += p->getFile() == file && p->getPosition() == at && p->getLocalZOrder() == 10000;
    return n;
  }
};

}  // namespace l7test
