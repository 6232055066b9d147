#pragma once
// Plays level 2's dress-up headless: the tabs, arrows and items where a child
// would tap them and what each slot of the cleaner shows (the level fixture
// puts the outfit globals back with the others).
#include <cstdio>
#include <string>

#include "app/globals.h"
#include "gfx/particles.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "input/menu.h"
#include "levels/level_fixture.h"
#include "levels/level2/phase2.h"
#include "skeleton/skeleton.h"
#include "skeleton/skeleton_data.h"
#include "toolkit/menu_touch_down.h"
#include "toolkit/skeleton_texture.h"

namespace l2test {

using leveltest::centre;
using tide::Vec2;

inline std::string numbered(const char* pattern, int n) {
  char buf[96];
  std::snprintf(buf, sizeof buf, pattern, n);
  return buf;
}

// The picture a slot of the cleaner shows ("" for one of the skeleton's own
// atlas pages) and its rotation.
struct SlotView {
  std::string picture;
  float rotation = 0;
};
inline SlotView slotOf(AnimatedSkeleton* k, const char* slot) {
  tide::Slot* s = k->findSlot(slot);
  if (!s || !s->getAttachment()) return {"<none>", 0};
  tide::RegionAttachment* a = s->getAttachment();
  std::string name = a->texture() ? a->texture()->sourceName() : std::string();
  if (name.find(".png") == std::string::npos || name.find("cleaner") != std::string::npos)
    name.clear();
  return {name, a->getRotation()};
}

class Level2 : public leveltest::LevelFixture<phase_2> {
 protected:
  void SetUp() override { start(bvtest::gameConfig()); }
  void start(tide::HeadlessConfig config) {
    levels::setSceneEntry(2, &phase_2::scene);  // another level's test may have taken it away
    startLevel(2, std::move(config));
  }
  const char* shotsVariable() const override { return "BV_LEVEL2_SHOTS"; }

  Vec2 tabAt(OutfitCategory c) const { return centre(level->tabOf(c)); }
  Vec2 upArrowAt() const { return centre(level->upArrow); }
  Vec2 downArrowAt() const { return centre(level->downArrow); }
  Vec2 itemAt(OutfitCategory c, int n) const { return centre(level->itemsOf(c)[n]); }
  // The item window's height in the scene (the panel at scale 1).
  static bool inWindow(Vec2 p) { return p.y > 170.5f && p.y < 565.5f; }
  // Opens a category and waits out its drop-in and the tab lock.
  void openTab(OutfitCategory c) {
    tap(tabAt(c));
    d->advance(1.25);
  }
  // Taps design n of the open panel (paging down first for a design the
  // first page does not show) and waits out its apply step.
  void pick(OutfitCategory c, int n) {
    showItem(c, n);
    tap(itemAt(c, n));
    d->advance(1.1);
  }
  // Pages down when design n of the open panel lies below the window.
  void showItem(OutfitCategory c, int n) {
    if (inWindow(itemAt(c, n))) return;
    tap(downArrowAt());
    d->advance(0.6);
  }
  // One pick in each category: the level completes.
  void dressHer(int dress = 2, int apron = 3, int shoes = 6) {
    openTab(OutfitCategory::Dress);
    pick(OutfitCategory::Dress, dress);
    openTab(OutfitCategory::Apron);
    pick(OutfitCategory::Apron, apron);
    openTab(OutfitCategory::Shoes);
    pick(OutfitCategory::Shoes, shoes);
  }
  // What the cleaner wears in a category: the design number whose pictures
  // every slot of it shows, 0 for her skeleton's own pictures, -1 for a mix.
  int wears(OutfitCategory c) const {
    int found = -2;
    for (const OutfitSlot& row : OutfitSlotTable) {
      if (row.category != c) continue;
      const std::string shown = slotOf(level->cleaner, row.slot).picture;
      int n = 0;
      for (int k = 1; k <= kOutfitDesigns; ++k)
        if (shown == numbered(row.pattern, k)) n = k;
      if (found == -2)
        found = n;
      else if (found != n)
        return -1;
    }
    return found;
  }
};

}  // namespace l2test
