// Level 7 played through: every category changed once completes it, once.
#include <algorithm>

#include "level7_fixture.h"

using namespace l7test;
using tide::Vec2;

TEST_F(Level7, ChangingEveryCategoryCompletesTheRoomOnce) {
  shot("start");
  waitUntil(1.1);  // the category list has slid in
  const int order[kCategories] = {kWall, kBed, kLamp, kFloor, kBedBackPart, kWindow};
  for (int i = 0; i < kCategories; ++i) {
    const int t = order[i];
    openCategory(t);
    shot("category-" + std::to_string(t));
    if (i < kCategories - 1) {
      pickDesign(3);
      EXPECT_FALSE(level->levelCompleted);
    }
  }
  shot("changed");
  d->trace().clear();
  pickDesign(6, 0.45);
  EXPECT_FALSE(level->levelCompleted);
  d->advance(0.1);
  ASSERT_TRUE(level->levelCompleted);
  // The completing pick's check runs before its own change, in the same frame.
  const std::vector<std::string> clips = played();
  const auto at = [&](const char* clip) {
    return std::find(clips.begin(), clips.end(), clip) - clips.begin();
  };
  ASSERT_LT(at("THE ROOM LOOKS BEAUTIFUL NOW .mp3"), static_cast<long>(clips.size()));
  EXPECT_LT(at("THE ROOM LOOKS BEAUTIFUL NOW .mp3"), at("sparkle for objects.mp3"));
  EXPECT_EQ(at("PARTICLE 1.mp3"), at("THE ROOM LOOKS BEAUTIFUL NOW .mp3") + 1);
  EXPECT_EQ(particlesAt("PhaseCompleteParticle.plist", Vec2(137, 573)), 1);
  tide::MenuItemImage* next = level->settingPanel->nextButton;
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->getNumberOfRunningActions(), 1u);
  float lowest = 1;  // mirrored in x: -1 down to -0.85 and back, 0.3 s each
  for (int f = 0; f < 40; ++f) {
    d->step();
    EXPECT_FLOAT_EQ(next->getScaleX(), -next->getScaleY());
    lowest = std::min(lowest, next->getScaleY());
  }
  EXPECT_NEAR(lowest, 0.85f, 0.003f);
  shot("complete");

  // Play goes on; the completion never comes again and the arrow keeps pulsing.
  openCategory(kBed);
  pickDesign(8);
  pickDesign(8);
  EXPECT_EQ(playedCount("THE ROOM LOOKS BEAUTIFUL NOW .mp3"), 1);
  EXPECT_EQ(particlesAt("PhaseCompleteParticle.plist", Vec2(137, 573)), 1);
  EXPECT_EQ(next->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(pictureOf(level->bedSprite), "Phase7_bed08.png");
}


TEST_F(Level7, TheRoomCompletesOnAWidePhoneToo) {
  tide::HeadlessConfig wide = bvtest::gameConfig();
  wide.frame = {1136, 640};
  start(wide);
  changeEverything();
  d->advance(0.5);
  EXPECT_TRUE(level->levelCompleted);
  EXPECT_EQ(pictureOf(level->wallSprite), "Phase7_iphonewall06.png");
  EXPECT_EQ(playedCount("THE ROOM LOOKS BEAUTIFUL NOW .mp3"), 1);
}
