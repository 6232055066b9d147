// Level 4 played from the walk-in to the walk-off, child after child.
#include "gfx/particles.h"
#include "level4_fixture.h"

using namespace l4test;
using tide::Vec2;

namespace {

const tide::ParticleSystem* particlesAt(const tide::Node* parent, const char* file, Vec2 at) {
  for (tide::Node* n : parent->getChildren())
    if (auto* p = dynamic_cast<tide::ParticleSystem*>(n))
      if (p->getFile() == file && p->getPosition() == at) return p;
  return nullptr;
}

}  // namespace

TEST_F(Level4, FirstChildFromWalkInToWalkOff) {
  enter();
  EXPECT_EQ(character, 1);
  EXPECT_EQ(level->characterSkeleton->getPosition(), Vec2(1100, 162));
  waitUntil(0.95);
  EXPECT_EQ(level->characterSkeleton->getPosition(), Vec2(500, 162));
  EXPECT_NE(level->butterflyOrange, nullptr);

  // The welcome voice at 1.5 s, the bubble with the cap's icon at 2 s.
  waitUntil(2.4);
  EXPECT_EQ(playedCount("TIME TO DRESS UP NOW.mp3"), 1);
  EXPECT_EQ(welcomeSound_Phase4, 2);
  EXPECT_FLOAT_EQ(level->ImgThoughtBubble->getScaleX(), 1);
  ASSERT_NE(level->ImgHintTool[1], nullptr);
  EXPECT_EQ(textureOf(level->ImgHintTool[1]), "Ph4_Hint_Tool2.png");
  EXPECT_EQ(level->ImgHintTool[1]->getPosition(), Vec2(151, 76));
  shot("1-bubble");

  // The cap on the head opens its design panel; design 3 goes on the child.
  d->trace().clear();
  down(home(2));
  EXPECT_FLOAT_EQ(level->ImgArrow[2]->getScaleX(), 1);
  EXPECT_EQ(currentAnimation(level->characterSkeleton), "Ideal_Left_around_EB_Normal");
  move(Vec2(300, 600));
  move(fingerFor(arrowAt(2)));
  EXPECT_TRUE(level->ImgWornCap->isVisible());
  EXPECT_FLOAT_EQ(level->ImgArrow[2]->getScaleX(), 0);
  up(fingerFor(arrowAt(2)));
  EXPECT_EQ(level->shelfItem[2]->getPosition(), home(2));
  d->advance(1.5);
  EXPECT_EQ(level->ImgDesignPanel->getPosition(), Vec2(518, 131));
  EXPECT_TRUE(iconGone(2));
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 2);  // the drop's burst and the icon's pop
  EXPECT_FLOAT_EQ(level->ImgThoughtBubble->getScaleX(), 0);  // the only icon has gone
  shot("2-cap-panel");
  pickDesign(3);
  d->advance(1.1);
  EXPECT_EQ(textureOf(level->ImgWornCap), "girl01-cap03.png");
  EXPECT_EQ(playedCount("object selection sticker.mp3"), 1);

  // Done: the check a second later completes the child.
  pressDone();
  d->advance(1.05);
  EXPECT_FALSE(level->isScheduled("Phase4::Expression"));
  d->advance(1.6);
  EXPECT_LT(level->characterSkeleton->getPositionX(), 500);  // walking off to the left
  shot("3-walk-off");
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 0);
  d->advance(0.4);  // two seconds after the check
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 1);
  EXPECT_EQ(stopAllCount(), 0);  // the burst stops no effect
  const tide::ParticleSystem* burst = particlesAt(level, "PhaseCompleteParticle.plist", Vec2(137, 573));
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->getLocalZOrder(), 10000);
  EXPECT_FALSE(character1_Complete);
  d->advance(0.15);
  tide::MenuItemImage* next = level->settingPanel->nextButton;
  EXPECT_LT(next->getScaleX(), -0.85f);
  EXPECT_GT(next->getScaleX(), -1);
  EXPECT_GT(next->getScaleY(), 0.85f);

  // Four seconds after the check the next child comes, without a transition.
  Phase4* first = level;
  EXPECT_EQ(current(), first);
  d->advance(2);
  EXPECT_EQ(d->transitionKind(), "");
  Phase4* second = current();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(character, 2);
  EXPECT_EQ(second->butterflyOrange, nullptr);
}

TEST_F(Level4, FirstCycleOfSixThenADrawnRequest) {
  // The fixed requests of the first cycle, child by child.
  const std::vector<std::vector<int>> wanted = {{}, {2}, {2, 3, 4}, {2, 3, 4, 5}, {2}, {2, 3}, {2}};
  enter();
  d->trace().clear();
  for (int child = 1; child <= 6; ++child) {
    SCOPED_TRACE(child);
    ASSERT_EQ(character, child);
    ASSERT_EQ(level->toolCount, static_cast<int>(wanted[child].size()));
    for (int i = 1; i <= level->toolCount; ++i) EXPECT_EQ(level->rand_ValStore[i], wanted[child][i - 1]);
    waitUntil(2.4);
    giveAll();
    ASSERT_TRUE(level->isScheduled("Phase4::navigate")) << "child " << child << " not complete";
    if (child == 6) {
      d->queueRandom({4, 2});  // shape 5, start 3 (remapped to 6)
    }
    Phase4* done = level;
    ASSERT_TRUE(d->runUntil([&] { return current() != done; }, 600));
    level = current();
    t0 = d->time();
  }
  // Only the first completion since launch gave the level-complete burst.
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 1);

  // After child 6 child 1 again, its request drawn.
  EXPECT_EQ(character, 1);
  EXPECT_TRUE(is_FirstTime && is_Char2FirstTime && is_Char3FirstTime && is_Char4FirstTime &&
              is_Char5FirstTime && is_Char6FirstTime);
  EXPECT_EQ(level->requestShape, 5);
  ASSERT_EQ(level->toolCount, 4);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(level->rand_ValStore[i], 5 + i);
  EXPECT_EQ(level->ImgHintTool[1], nullptr);
  for (int slot = 5; slot <= 8; ++slot) EXPECT_NE(level->ImgHintTool[slot], nullptr);

  // The drawn request plays to its end too: tube 01, ball, towel and mask.
  waitUntil(2.4);
  giveAll();
  EXPECT_FLOAT_EQ(level->ImgThoughtBubble->getScaleX(), 0);
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 1);
}

TEST_F(Level4, DrawnRequestsByShapeAndStart) {
  setFirstCycleDone(true);
  struct Case {
    uint32_t r1, r2;  // shape = r1 % 6 + 1, start = (r2 & 7) + 1
    int shape;
    std::vector<int> tools;
    int firstSlot;
  };
  const Case cases[] = {
      {0, 6, 1, {7}, 1},                // shape 1 keeps its start
      {1, 3, 2, {4, 5}, 1},             // the gun without tube 01
      {1, 4, 2, {3, 4}, 1},             // start 5 becomes 3
      {2, 3, 3, {2, 3, 4}, 1},          // start 4 becomes 2
      {3, 7, 4, {8, 9, 10, 11}, 1},     // the longest run ends at 11
      {3, 2, 4, {1, 2, 3, 4}, 1},       // start 3 becomes 1
      {4, 3, 5, {6, 7, 8, 9}, 5},       // shape 5 in slots 5 to 8
      {5, 7, 6, {8, 9, 10}, 9},         // shape 6 in slots 9 to 11
      {5, 4, 6, {9, 10, 11}, 9},        // start 5 becomes 9
      {6 + 5, 0xfffffff8u, 6, {1, 2, 3}, 9},  // only the low bits count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r1 * 100 + c.r2);
    character = 2;  // child 3
    enter({c.r1, c.r2});
    EXPECT_EQ(level->requestShape, c.shape);
    EXPECT_EQ(level->randShape, c.shape);
    ASSERT_EQ(level->toolCount, static_cast<int>(c.tools.size()));
    for (int i = 1; i <= level->toolCount; ++i) {
      EXPECT_EQ(level->rand_ValStore[i], c.tools[i - 1]);
      tide::Sprite* icon = level->ImgHintTool[c.firstSlot + i - 1];
      ASSERT_NE(icon, nullptr);
      EXPECT_EQ(textureOf(icon), "Ph4_Hint_Tool" + std::to_string(c.tools[i - 1]) + ".png");
      EXPECT_FLOAT_EQ(icon->getScaleX(), 0.4f);
    }
  }
}
