// The cleaner's outfit table, as both level-2 scenes dress her with it: each
// slot shows its category's design at the scene's rotation.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/game_fixture.h"
#include "app/globals.h"
#include "gfx/texture.h"
#include "levels/level2/outfit.h"
#include "levels/level_fixture.h"
#include "skeleton/skeleton.h"
#include "skeleton/skeleton_data.h"
#include "toolkit/skeleton_texture.h"

namespace {

using leveltest::slotOf;
using leveltest::SlotView;

// Fills a row's printf pattern with a design number, so 2 in the Dress slot's pattern gives
// "phase2_character_dress-front02.png". The buffer cuts a name after 63 characters, and a longer
// one would then fail its comparison.
std::string designOf(const char* pattern, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, n);
  return buf;
}

// Holds one cleaner in a launched game with an emptied scene, so what she wears comes from the
// calls each test makes. TearDown resets the globals because a test here writes the outfit
// choices.
class Outfit : public ::testing::Test {
 protected:
  void SetUp() override {
    d = bvtest::makeDriver();
    ASSERT_TRUE(d->launch());
    bvtest::emptyScene(*d);
    cleaner = AnimatedSkeleton::createWithFile("cleaner.json", "cleaner.atlas", 1);
    // The fixture's own reference, as she is not added to a scene here; TearDown gives it back
    // while the driver still exists.
    cleaner->retain();
  }
  void TearDown() override {
    cleaner->release();
    d.reset();
    bvtest::resetGlobals();
  }
  std::unique_ptr<tide::HeadlessDriver> d;
  AnimatedSkeleton* cleaner = nullptr;
};

TEST_F(Outfit, EverySlotShowsItsCategorysDesignAtTheScenesRotation) {
  // Every slot of the table shows a picture of the skeleton's own at first.
  for (const OutfitSlot& row : OutfitSlotTable) {
    SlotView v = slotOf(cleaner, row.slot);
    EXPECT_NE(v.picture, "<none>") << row.slot;
    EXPECT_EQ(v.picture.find("phase2_"), std::string::npos) << row.slot;
  }
  struct Case {
    OutfitScene scene;
    int dress, apron, shoes;
  };
  // The three numbers differ within a case, so a mixed-up category shows, and each category's
  // number changes between cases, so the second pass must replace what the first put on.
  const Case cases[] = {{OutfitScene::DressUp, 2, 3, 6}, {OutfitScene::Room, 6, 1, 4}};
  for (const Case& c : cases) {
    applyOutfit(cleaner, c.dress, c.apron, c.shoes, c.scene);
    // Indexed by the category's enum value, so the order must stay dress, apron, shoes: an apron
    // row in the first case reads index 1 and expects design 3.
    const int design[3] = {c.dress, c.apron, c.shoes};
    for (const OutfitSlot& row : OutfitSlotTable) {
      SCOPED_TRACE(row.slot);
      SlotView v = slotOf(cleaner, row.slot);
      EXPECT_EQ(v.picture, designOf(row.pattern, design[static_cast<int>(row.category)]));
      EXPECT_FLOAT_EQ(v.rotation,
                      c.scene == OutfitScene::DressUp ? row.dressUpRotation : row.roomRotation);
    }
  }
  // The table's rotations: the dress-up turns the pieces, the room does not.
  const float dressUp[7] = {-90, -90, 80, 90, 90, 90, 90};
  // The loop above takes its expected rotations from the table itself; this one pins them to
  // literal numbers. The array follows the table's row order, and a new slot needs an entry there
  // too.
  for (std::size_t i = 0; i < kOutfitSlotCount; ++i) {
    EXPECT_FLOAT_EQ(OutfitSlotTable[i].dressUpRotation, dressUp[i]);
    EXPECT_FLOAT_EQ(OutfitSlotTable[i].roomRotation, 0);
  }
}

TEST_F(Outfit, ACategoryAloneLeavesTheOthersAndBadDesignsChangeNothing) {
  applyOutfitCategory(cleaner, OutfitCategory::Apron, 3, OutfitScene::DressUp);
  EXPECT_EQ(slotOf(cleaner, "Aron_Front").picture, "phase2_character_aron-front03.png");
  EXPECT_EQ(slotOf(cleaner, "Aron_Back").picture, "phase2_character_aron-back03.png");
  EXPECT_EQ(slotOf(cleaner, "Dress").picture.find("phase2_"), std::string::npos);
  // Shoe pictures, such as "shoes03-R.png", lack the "phase2_" prefix, so they need their own
  // search text.
  EXPECT_EQ(slotOf(cleaner, "L_shoes").picture.find("shoes0"), std::string::npos);
  // 0 and 7 lie just outside designs 1 to 6. Design 3 is still on from above, so a reset to her
  // own pictures or to the default would show as well.
  for (int bad : {0, 7, -1}) {
    applyOutfitCategory(cleaner, OutfitCategory::Apron, bad, OutfitScene::DressUp);
    EXPECT_EQ(slotOf(cleaner, "Aron_Front").picture, "phase2_character_aron-front03.png") << bad;
  }
  applyOutfitCategory(nullptr, OutfitCategory::Dress, 2, OutfitScene::Room);  // no cleaner: nothing
}

TEST_F(Outfit, TheRoomDressesHerFromTheGlobalsReadAtThatMoment) {
  EXPECT_EQ(outfitDefault(OutfitCategory::Dress), 4);
  EXPECT_EQ(outfitDefault(OutfitCategory::Apron), 5);
  EXPECT_EQ(outfitDefault(OutfitCategory::Shoes), 1);
  // outfitGlobal returns a reference, so these assignments write the globals themselves. The
  // numbers differ from the defaults 4, 5 and 1, so wearing a default would fail below.
  outfitGlobal(OutfitCategory::Dress) = 2;
  outfitGlobal(OutfitCategory::Apron) = 6;
  outfitGlobal(OutfitCategory::Shoes) = 3;
  EXPECT_EQ(dress_check, 2);
  EXPECT_EQ(cap_check, 6);
  EXPECT_EQ(shose_check, 3);
  dressFromOutfitGlobals(cleaner);
  shose_check = 5;  // read once: a later change does not reach her
  EXPECT_EQ(slotOf(cleaner, "Dress").picture, "phase2_character_dress-front02.png");
  // The sleeve belongs to the dress category and follows its number 2 through a pattern of its
  // own.
  EXPECT_EQ(slotOf(cleaner, "R_Slive").picture, "phase2_dress-front02-R.png");
  EXPECT_EQ(slotOf(cleaner, "Aron_Back").picture, "phase2_character_aron-back06.png");
  EXPECT_EQ(slotOf(cleaner, "R_Shoes").picture, "shoes03-R.png");
  EXPECT_FLOAT_EQ(slotOf(cleaner, "R_Shoes").rotation, 0);
}

}  // namespace
