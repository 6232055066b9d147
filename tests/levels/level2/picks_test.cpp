// Level 2's picks: the preview's flight, the delayed apply step with its burst
// and praise, the revert to a category's default, and quick double taps.
#include "core/random.h"
#include "level2_fixture.h"
#include "skeleton/skeleton_node.h"

using namespace l2test;
using leveltest::currentAnimation;
using tide::Vec2;

namespace {

int burstsAt(const phase_2* level, Vec2 at) {
  int n = 0;
  for (tide::Node* c : level->getChildren())
    if (auto* p = dynamic_cast<tide::ParticleSystem*>(c))
      n += p->getFile() == "Tool_Completion_Particle.plist" && p->getPosition() == at &&
           p->getLocalZOrder() == 15;
  return n;
}

const char* const kPraiseClips[] = {"GREAT CHOICE .mp3",  "LOVELY COLOR .mp3", "FANTASTIC .mp3",
                                    "THA'S AWESOME .mp3", "AW VERY GOOD .mp3", "IT'S SO FUNKY .mp3",
                                    "VERY STYLISH .mp3"};
int praises(const std::vector<std::string>& clips) {
  int n = 0;
  for (const std::string& c : clips)
    for (const char* p : kPraiseClips) n += c == p;
  return n;
}

}  // namespace

TEST_F(Level2, ANewChoiceFliesInThenIsAppliedWithABurst) {
  struct Case {
    OutfitCategory c;
    int n;
    double apply;  // seconds after the tap
    std::vector<const tide::Sprite*> previews;
    std::vector<Vec2> landings;
    Vec2 burst;
  };
  const Case cases[] = {
      {OutfitCategory::Dress, 1, 1.0, {level->dressPreview}, {{656, 438}}, {656, 438}},
      {OutfitCategory::Apron,
       2,
       0.5,
       {level->apronFrontPreview, level->apronBackPreview},
       {{648, 426}, {722, 460}},
       {648, 426}},
      {OutfitCategory::Shoes, 3, 0.4, {level->shoesPreview}, {{701, 115}}, {701, 115}},
  };
  const char* firstPicture[3] = {"phase2_character_dress-front0%d.png",
                                 "phase2_character_aron-front0%d.png",
                                 "phase2_character_shoes0%d.png"};
  for (const Case& k : cases) {
    const int ci = static_cast<int>(k.c);
    SCOPED_TRACE(ci);
    openTab(k.c);
    const Vec2 finger = itemAt(k.c, k.n);
    d->trace().clear();
    tap(finger);
    EXPECT_EQ(played(), std::vector<std::string>{"tap button.mp3"});
    EXPECT_EQ(outfitGlobal(k.c), k.n);
    EXPECT_EQ(level->shownChoice(k.c), k.n);
    EXPECT_TRUE(level->chosenFlag(k.c));
    EXPECT_EQ(currentAnimation(level->cleaner), "Lookaround_Left");
    EXPECT_EQ(level->itemsOf(k.c)[k.n]->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(k.previews[0]->textureSourceName(), numbered(firstPicture[ci], k.n));
    // The tap dresses her in what was shown before: here the defaults.
    EXPECT_EQ(wears(k.c), outfitDefault(k.c));
    if (k.c == OutfitCategory::Dress) {  // the dress waits half a second at the finger
      d->advance(0.45);
      EXPECT_EQ(k.previews[0]->getPosition(), finger);
      d->advance(k.apply - 0.5);
    } else {
      d->advance(k.apply - 0.05);
    }
    EXPECT_EQ(burstsAt(level, k.burst), 0);
    d->advance(0.1);
    for (std::size_t i = 0; i < k.previews.size(); ++i) {
      EXPECT_EQ(k.previews[i]->getPosition(), k.landings[i]);
      EXPECT_FLOAT_EQ(k.previews[i]->getScaleX(), 0);
      EXPECT_FLOAT_EQ(k.previews[i]->getScaleY(), 0);
    }
    EXPECT_EQ(burstsAt(level, k.burst), 1);
    EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);
    EXPECT_EQ(wears(k.c), k.n);
    EXPECT_EQ(praises(played()), k.n % 2 == 0 ? 1 : 0);
    d->advance(1.2);  // the praise guard
  }
  EXPECT_EQ(level->apronBackPreview->textureSourceName(), "phase2_character_aron-back02.png");
}

TEST_F(Level2, OddChoicesAreNeverPraisedAndTheGuardFollowsTheClip) {
  struct Case {
    uint32_t draw;  // its low three bits pick the clip
    const char* clip;
    double guard;
  };
  const Case cases[] = {{2, "FANTASTIC .mp3", 0.8}, {9, "LOVELY COLOR .mp3", 1.0},
                        {6, "IT'S SO FUNKY .mp3", 1.0}, {7, "VERY STYLISH .mp3", 1.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.clip);
    start(bvtest::gameConfig());
    waitUntil(3.1);  // past the first idle draw; the next is at 7 s
    openTab(OutfitCategory::Shoes);
    d->trace().clear();
    pick(OutfitCategory::Shoes, 3);  // odd: no praise and no draw
    EXPECT_EQ(praises(played()), 0);
    EXPECT_EQ(d->trace().count("random"), 0u);
    d->queueRandom({k.draw});
    tap(itemAt(OutfitCategory::Shoes, 2));
    const double applied = since() + 0.4;
    waitUntil(applied + 0.02);
    EXPECT_EQ(played().back(), "PARTICLE.mp3");
    EXPECT_EQ(playedCount(k.clip), 1);
    EXPECT_TRUE(level->praiseBusy);
    tap(itemAt(OutfitCategory::Shoes, 4));  // even, but the guard runs: no praise
    waitUntil(applied + k.guard - 0.05);
    EXPECT_EQ(praises(played()), 1);
    EXPECT_EQ(playedCount("PARTICLE.mp3"), 3);
    EXPECT_TRUE(level->praiseBusy);
    waitUntil(applied + k.guard + 0.05);
    EXPECT_FALSE(level->praiseBusy);
  }
}

TEST_F(Level2, TappingWhatSheWearsRevertsToTheDefaultAtOnce) {
  openTab(OutfitCategory::Dress);
  pick(OutfitCategory::Dress, 2);
  ASSERT_EQ(wears(OutfitCategory::Dress), 2);
  d->trace().clear();
  tap(itemAt(OutfitCategory::Dress, 2));
  EXPECT_EQ(wears(OutfitCategory::Dress), 4);  // at once
  EXPECT_EQ(level->dressChoice, 4);
  EXPECT_EQ(dress_check, 2);  // the global keeps the tapped number
  EXPECT_EQ(level->dressItems[4]->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(level->dressItems[2]->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(level->dressItems[2]->getScaleX(), 1);
  EXPECT_FLOAT_EQ(level->dressPreview->getScaleX(), 0);
  d->advance(1.5);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 0);  // no burst, no praise
  EXPECT_EQ(praises(played()), 0);
  // The default's own item while the default shows: the same path, only the pulse moves.
  d->trace().clear();
  pick(OutfitCategory::Dress, 1);
  pick(OutfitCategory::Dress, 1);
  ASSERT_EQ(level->dressChoice, 4);
  showItem(OutfitCategory::Dress, 4);
  tap(itemAt(OutfitCategory::Dress, 4));
  EXPECT_EQ(wears(OutfitCategory::Dress), 4);
  EXPECT_EQ(dress_check, 4);
  EXPECT_EQ(level->dressItems[4]->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(level->dressItems[1]->getNumberOfRunningActions(), 0u);
}

TEST_F(Level2, TheSameItemTwiceWithinTheDelayRevertsThenTheApplyStepShowsIt) {
  openTab(OutfitCategory::Dress);
  tap(itemAt(OutfitCategory::Dress, 3));
  d->advance(0.3);
  tap(itemAt(OutfitCategory::Dress, 3));  // a revert: the default at once
  EXPECT_EQ(wears(OutfitCategory::Dress), 4);
  EXPECT_EQ(dress_check, 3);
  d->advance(0.75);  // the first tap's apply step still runs
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);
  EXPECT_FLOAT_EQ(level->dressPreview->getScaleX(), 0);
  EXPECT_EQ(wears(OutfitCategory::Dress), 3);
  EXPECT_EQ(level->dressChoice, 4);
  // The next item tap of any category puts the shown outfit on again: the default.
  openTab(OutfitCategory::Shoes);
  tap(itemAt(OutfitCategory::Shoes, 2));
  EXPECT_EQ(wears(OutfitCategory::Dress), 4);
  EXPECT_EQ(wears(OutfitCategory::Shoes), 1);  // the shoes' own number until their apply step
  EXPECT_EQ(wears(OutfitCategory::Apron), 5);
}

TEST_F(Level2, TwoChoicesWithinTheDelayApplyOnceTheLastOne) {
  openTab(OutfitCategory::Dress);
  const Vec2 first = itemAt(OutfitCategory::Dress, 1), second = itemAt(OutfitCategory::Dress, 2);
  tap(first);
  d->advance(0.6);
  const Vec2 flying = level->dressPreview->getPosition();
  EXPECT_NE(flying, first);
  tap(second);
  EXPECT_EQ(wears(OutfitCategory::Dress), 1);  // re-applying the shown outfit puts 1 on
  EXPECT_EQ(level->dressPreview->getPosition(), second);  // the flight starts again
  EXPECT_EQ(level->dressPreview->textureSourceName(), "phase2_character_dress-front02.png");
  d->advance(0.4);  // the first tap's due time
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);
  EXPECT_EQ(wears(OutfitCategory::Dress), 2);
  d->advance(1.0);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);
}

TEST_F(Level2, ANewVisitShowsHerOwnPicturesUntilTheFirstTap) {
  // A revert leaves the tapped number in the global; the next visit (no main
  // screen between) wears it from its first item tap on, and so would the room.
  openTab(OutfitCategory::Apron);
  pick(OutfitCategory::Apron, 2);
  pick(OutfitCategory::Apron, 2);
  ASSERT_EQ(cap_check, 2);
  ASSERT_EQ(wears(OutfitCategory::Apron), 5);
  start(bvtest::gameConfig());
  EXPECT_EQ(level->capChoice, 2);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(wears(static_cast<OutfitCategory>(c)), 0) << c;
  openTab(OutfitCategory::Shoes);
  tap(itemAt(OutfitCategory::Shoes, 3));
  EXPECT_EQ(wears(OutfitCategory::Apron), 2);
  EXPECT_EQ(wears(OutfitCategory::Dress), 4);
  AnimatedSkeleton* roomCleaner = AnimatedSkeleton::createWithFile("cleaner.json", "cleaner.atlas");
  dressFromOutfitGlobals(roomCleaner);
  EXPECT_EQ(slotOf(roomCleaner, "Aron_Front").picture, "phase2_character_aron-front02.png");
  EXPECT_FLOAT_EQ(slotOf(roomCleaner, "Aron_Front").rotation, 0);
}

// A second pick in one category while the first waits for its apply step: the
// step hides the preview that is still flying, and nothing grows it back over
// the cleaner.
TEST_F(Level2, ASecondPickWithinTheDelayLeavesNoPreviewOverHer) {
  struct Case {
    OutfitCategory c;
    double second;  // seconds after the first tap
    std::vector<const tide::Sprite*> previews;
  };
  const Case cases[] = {
      {OutfitCategory::Dress, 0.4, {level->dressPreview}},
      {OutfitCategory::Apron, 0.3, {level->apronFrontPreview, level->apronBackPreview}},
      {OutfitCategory::Shoes, 0.35, {level->shoesPreview}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.c));
    openTab(k.c);
    d->trace().clear();
    tap(itemAt(k.c, 2));
    d->advance(k.second);
    tap(itemAt(k.c, 3));
    ASSERT_TRUE(waitForClip("PARTICLE.mp3", 1.0));
    EXPECT_EQ(wears(k.c), 3);
    d->advance(1.5);
    for (const tide::Sprite* p : k.previews) {
      EXPECT_FLOAT_EQ(p->getScaleX(), 0);
      EXPECT_FLOAT_EQ(p->getScaleY(), 0);
    }
  }
}
