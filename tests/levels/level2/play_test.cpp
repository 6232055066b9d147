// Level 2's dress-up played through: one pick in each category completes it,
// with the level-complete burst alone; the outfit globals keep the picks.
#include "gfx/particles.h"
#include "level2_fixture.h"
#include "screens/setting_panel.h"

using namespace l2test;
using tide::Vec2;

namespace {

int systemsOf(const phase_2* level, const std::string& file) {
  int n = 0;
  for (tide::Node* c : level->getChildren())
    if (auto* p = dynamic_cast<tide::ParticleSystem*>(c)) n += p->getFile() == file;
  return n;
}

}  // namespace

TEST_F(Level2, OnePickInEachCategoryCompletesTheLevel) {
  shot("start");
  EXPECT_EQ(wears(OutfitCategory::Dress), 0);  // her own pictures until the first pick
  openTab(OutfitCategory::Dress);
  shot("dress-panel");
  pick(OutfitCategory::Dress, 2);
  shot("dress-picked");
  EXPECT_EQ(wears(OutfitCategory::Dress), 2);
  openTab(OutfitCategory::Apron);
  pick(OutfitCategory::Apron, 3);
  openTab(OutfitCategory::Shoes);
  d->trace().clear();
  tap(itemAt(OutfitCategory::Shoes, 2));
  // Completion comes with the check 0.5 s after the last pick, not before.
  d->advance(0.45);
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 0);
  d->advance(0.1);
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 1);
  EXPECT_TRUE(level->levelDone);
  shot("complete");

  ASSERT_NE(level->completionParticle, nullptr);
  EXPECT_EQ(level->completionParticle->getFile(), "PhaseCompleteParticle.plist");
  EXPECT_EQ(level->completionParticle->getPosition(), Vec2(137, 573));
  EXPECT_EQ(level->completionParticle->getLocalZOrder(), 10000);
  EXPECT_EQ(wears(OutfitCategory::Dress), 2);
  EXPECT_EQ(wears(OutfitCategory::Apron), 3);
  EXPECT_EQ(wears(OutfitCategory::Shoes), 2);
  EXPECT_EQ(dress_check, 2);
  EXPECT_EQ(cap_check, 3);
  EXPECT_EQ(shose_check, 2);

  // The overlay's next arrow is left alone; the parked next sign pulses where
  // nobody sees it.
  SettingPanel* overlay = level->settingPanel;
  ASSERT_NE(overlay->nextButton, nullptr);
  EXPECT_EQ(overlay->nextButton->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(level->nextSign->getPosition(), Vec2(100000, 100000));
  EXPECT_EQ(level->nextSign->getNumberOfRunningActions(), 1u);

  // Picks after completion only arm a check that does nothing.
  pick(OutfitCategory::Shoes, 1);
  openTab(OutfitCategory::Dress);
  pick(OutfitCategory::Dress, 1);
  pick(OutfitCategory::Dress, 5);
  d->advance(1);
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 1);
  EXPECT_EQ(systemsOf(level, "PhaseCompleteParticle.plist"), 1);
}

TEST_F(Level2, CompletionNeedsEveryCategoryInAnyOrderRevertsCounting) {
  // Shoes, then the dress twice (the second tap reverts), then the apron's
  // default: a revert is a pick too.
  openTab(OutfitCategory::Shoes);
  pick(OutfitCategory::Shoes, 4);
  openTab(OutfitCategory::Dress);
  pick(OutfitCategory::Dress, 6);
  pick(OutfitCategory::Dress, 6);
  d->advance(1);
  EXPECT_FALSE(level->levelDone);
  openTab(OutfitCategory::Apron);
  pick(OutfitCategory::Apron, 5);  // she already shows 5, the default: a revert
  d->advance(0.5);
  EXPECT_TRUE(level->levelDone);
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 1);
}

TEST_F(Level2, SheIsDressedOnAWidePhoneToo) {
  tide::HeadlessConfig wide = bvtest::gameConfig();
  wide.frame = {1136, 640};
  start(wide);
  dressHer(5, 2, 4);
  EXPECT_TRUE(level->levelDone);
  EXPECT_EQ(wears(OutfitCategory::Dress), 5);
  EXPECT_EQ(wears(OutfitCategory::Apron), 2);
  EXPECT_EQ(wears(OutfitCategory::Shoes), 4);
}
