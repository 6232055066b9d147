// The cleaner fits the screen where the dress-up and the room-cleaning scene
// stand her, on both screen classes: her whole body and every outfit piece the
// scene puts on her, through every one of her animations.
#include <cmath>
#include <string>

#include "app/globals.h"
#include "levels/level2/outfit.h"
#include "levels/level2/phase2.h"
#include "levels/level_fixture.h"
#include "levels/roomcleaning/room_cleaning.h"
#include "toolkit/skeleton_texture.h"

namespace {

using tide::Rect;
using tide::Size;
using tide::Vec2;

class CleanerFit : public leveltest::LevelFixture<tide::Layer> {
 protected:
  const char* shotsVariable() const override { return "BV_LEVEL2_SHOTS"; }
};

struct FitCase {
  const char* name;
  Size frame;
  bool room;
};

std::string describe(const Rect& r) {
  auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
  return "x " + n(r.minX()) + ".." + n(r.maxX()) + ", y " + n(r.minY()) + ".." + n(r.maxY());
}

TEST_F(CleanerFit, WholeCleanerStaysOnScreenInEveryAnimation) {
  const FitCase cases[] = {
      {"dress-up-1024x768", Size(1024, 768), false},
      {"dress-up-1136x640", Size(1136, 640), false},
      {"room-1024x768", Size(1024, 768), true},
      {"room-1136x640", Size(1136, 640), true},
  };
  const Rect screen(0, 0, 1024, 768);
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    bvtest::resetGlobals();
    dress_check = 2;  // the room dresses her from the outfit globals
    cap_check = 3;
    shose_check = 6;
    tide::HeadlessConfig config = bvtest::gameConfig();
    config.frame = c.frame;
    startWith(config, [&c] { return c.room ? phase2_bad_room_view::scene() : phase_2::scene(); });
    ASSERT_NE(level, nullptr);

    AnimatedSkeleton* cleaner = nullptr;
    if (c.room) {
      cleaner = static_cast<phase2_bad_room_view*>(level)->cleaner;
      ASSERT_NE(cleaner, nullptr);
      waitUntil(2.1);  // she has walked in to her place
      EXPECT_EQ(cleaner->getPosition(), Vec2(102 + I5_Width, 90));
    } else {
      cleaner = static_cast<phase_2*>(level)->cleaner;
      ASSERT_NE(cleaner, nullptr);
      // What three picks put on her takes the place and size of her own pieces.
      Rect own[kOutfitSlotCount];
      for (std::size_t i = 0; i < kOutfitSlotCount; ++i)
        own[i] = leveltest::drawnBox(cleaner, OutfitSlotTable[i].slot);
      applyOutfit(cleaner, 2, 3, 6, OutfitScene::DressUp);
      d->step();
      for (std::size_t i = 0; i < kOutfitSlotCount; ++i) {
        const Rect worn = leveltest::drawnBox(cleaner, OutfitSlotTable[i].slot);
        EXPECT_NEAR(worn.size.width, own[i].size.width, 0.5) << OutfitSlotTable[i].slot;
        EXPECT_NEAR(worn.size.height, own[i].size.height, 0.5) << OutfitSlotTable[i].slot;
      }
      EXPECT_EQ(cleaner->getPosition(), Vec2(685 + I5_Width, 70));
    }
    EXPECT_EQ(leveltest::slotOf(cleaner, "Dress").picture, "phase2_character_dress-front02.png");
    EXPECT_EQ(leveltest::slotOf(cleaner, "L_shoes").picture, "shoes06-L.png");
    shot(std::string(c.name) + "-dressed");

    // Only the animations below move her now.
    level->unscheduleAllCallbacks();
    std::string outside;  // each animation that leaves the screen, with where it reaches
    for (const tide::Animation& a : cleaner->getSkeletonData()->animations()) {
      cleaner->clearTracks();
      cleaner->setToSetupPose();  // which undresses her
      applyOutfit(cleaner, 2, 3, 6, c.room ? OutfitScene::Room : OutfitScene::DressUp);
      ASSERT_TRUE(cleaner->setAnimation(1, a.name, false));
      Rect box;
      for (long long f = 0; f <= d->framesFor(a.duration) + 1; ++f) {
        d->step();
        box = leveltest::unite(box, leveltest::drawnBox(cleaner));
      }
      if (box.minX() < screen.minX() || box.maxX() > screen.maxX() ||
          box.minY() < screen.minY() || box.maxY() > screen.maxY())
        outside += a.name + ": " + describe(box) + "\n";
    }
    EXPECT_EQ(outside, "");
    d.reset();
  }
}

}  // namespace
