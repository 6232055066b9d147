// The shared level behaviour: the voice picker, the attention pulses, the drop
// tests, parking and sending home, and the particle bursts that clean up after
// themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/actions.h"
#include "core/random.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "toolkit/drag_target.h"
#include "toolkit/level_kit.h"
#include "toolkit_harness.h"

using tide::Vec2;
using toolkit_test::Game;

namespace {

// Takes play records in the order they were traced and drops other sound operations, so a stop or
// an end never counts as a clip. The trace covers the run since it was last cleared; a test that
// wants one call's clips clears it first.
std::vector<std::string> clipsPlayed(tide::HeadlessDriver& d) {
  std::vector<std::string> out;
  for (auto& r : d.trace().records("sound"))
    if (r["op"] == "play") out.push_back(r["file"].get<std::string>());
  return out;
}

// The sprite gets its size by hand, with no picture, so the drop tests can work with exact edges.
// The position is its centre: 20 wide at x 229 spans 219 to 239.
tide::Sprite* box(tide::Node* parent, Vec2 at, float w, float h) {
  tide::Sprite* s = tide::Sprite::create();
  s->setContentSize(tide::Size(w, h));
  s->setPosition(at);
  parent->addChild(s);
  return s;
}

}  // namespace

TEST(LevelKitVoice, OneDrawPicksTheClipModuloTheListLength) {
  const char* const three[] = {"AMAZING .mp3", "AWESOME.mp3", "BEAUTIFUL.mp3"};
  const char* const five[] = {"AMAZING .mp3", "AWESOME.mp3", "BEAUTIFUL.mp3", "GOOD JOB .mp3", "WOW .mp3"};
  // Five initialisers for sixteen slots: slot 3 is null on purpose and slots 5 to 15 are null by
  // language rule. Draw 18 lands on slot 2 and draw 19 on slot 3.
  const char* const sixteen[16] = {"LOVELY .mp3", "PERFECT .mp3", "SO GOOD .mp3", nullptr, "SUPERB .mp3"};
  struct Case {
    const char* const* clips;
    std::size_t count;
    uint32_t draw;
    const char* heard;  // null: a silent draw
  };
  // The index is the draw modulo the count: 9 over five clips gives 4, the last one. The draw has
  // to stay unsigned, since 4294967295 read as a signed int is -1 and would index before the list.
  const Case cases[] = {
      {three, 3, 0, "AMAZING .mp3"},  {three, 3, 4, "AWESOME.mp3"},  {three, 3, 5, "BEAUTIFUL.mp3"},
      {three, 3, 4294967295u, "AMAZING .mp3"},  // 2^32 - 1 is a multiple of 3
      {five, 5, 7, "BEAUTIFUL.mp3"},   {five, 5, 9, "WOW .mp3"},
      {sixteen, 16, 18, "SO GOOD .mp3"},  // the bit mask and the modulo agree on 16
      {sixteen, 16, 19, nullptr},   // the null entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " clips, draw " << c.draw);
    Game g;
    g->queueRandom({c.draw});
    const uint64_t before = tide::GameRandom::get().draws();
    g->trace().clear();
    levelkit::playOneOf(c.clips, c.count);
    // A silent draw uses up one random number too, so a null entry does not shift the draws that
    // follow it.
    EXPECT_EQ(tide::GameRandom::get().draws() - before, 1u);
    std::vector<std::string> want;
    if (c.heard) want.push_back(c.heard);
    EXPECT_EQ(clipsPlayed(*g), want);
  }
}

// Either a null list or a count of zero is enough to stop before the draw. With a count of zero
// the modulo would be a division by zero.
TEST(LevelKitVoice, AnEmptyListDrawsNothing) {
  Game g;
  const uint64_t before = tide::GameRandom::get().draws();
  levelkit::playOneOf(nullptr, 3);
  const char* const one[] = {"AMAZING .mp3"};
  levelkit::playOneOf(one, 0);
  EXPECT_EQ(tide::GameRandom::get().draws(), before);
}

// The factor is the scale the node comes to rest at: with 2 it passes 1.7 at 0.3 s and stands at 2
// by 0.6 s, with no action left running.
TEST(LevelKitPulse, OncePulsesToTheFactorAndBack) {
  Game g;
  tide::Node* n = box(g.scene, Vec2(100, 100), 10, 10);
  levelkit::pulseOnce(n, 2.0f);
  g->advance(0.3);
  EXPECT_NEAR(n->getScaleX(), 1.7f, 1e-4);
  g->advance(0.3);
  EXPECT_NEAR(n->getScaleX(), 2.0f, 1e-4);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST(LevelKitPulse, RoundRobinTakesEachNodeInTurnAndWraps) {
  Game g;
  tide::Node* nodes[3] = {box(g.scene, Vec2(), 1, 1), box(g.scene, Vec2(), 1, 1),
                          box(g.scene, Vec2(), 1, 1)};
  int step = 0;
  std::vector<int> pulsed;
  for (int call = 0; call < 4; ++call) {
    // The caller owns the step, and the call moves it on and wraps it: after four calls over three
    // nodes it is 1, not 4.
    levelkit::pulseNext(nodes, 3, step, 1.0f);
    for (int k = 0; k < 3; ++k)
      if (nodes[k]->getNumberOfRunningActions() > 0) pulsed.push_back(k);
    // Longer than the 0.6 s pulse, so the previous node is at rest before the next call. With a
    // shorter wait it would still have an action and be recorded twice.
    g->advance(0.7);
  }
  EXPECT_EQ(pulsed, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(step, 1);
}

TEST(LevelKitDrop, TheDropTests) {
  Game g;
  // A 40 x 40 target centred at (200, 200): its box is 180..220 on each axis.
  tide::Sprite* target = box(g.scene, Vec2(200, 200), 40, 40);
  struct Case {
    Vec2 carriedAt;
    bool boxes;
  };
  // The carried box is 20 by 20, so 10 to each side of its centre. At x 229 its left edge is 219,
  // inside the target's 220; at x 236 it is 226, clear of it. At y 170 its top is exactly 180 and
  // still meets; at 169 it is 179 and does not.
  const Case boxCases[] = {
      {{200, 200}, true},  {{229, 200}, true},  // 10 x 10 box reaching 224 to 234: overlaps
      {{236, 200}, false}, {{200, 170}, true},  // touching edges meet
      {{200, 169}, false},
  };
  for (const Case& c : boxCases) {
    tide::Sprite* carried = box(g.scene, c.carriedAt, 20, 20);
    EXPECT_EQ(levelkit::boxesMeet(carried, target), c.boxes) << c.carriedAt.x << "," << c.carriedAt.y;
    // The square is given by its lower left corner and side, and here covers the same area as the
    // target, so both tests must agree on each case.
    EXPECT_EQ(levelkit::boxMeetsSquare(carried, Vec2(180, 180), 40), c.boxes);
  }
  EXPECT_FALSE(levelkit::boxesMeet(nullptr, target));

  // Squares of 50 by their lower left corners.
  struct FingerCase {
    Vec2 finger, point;
    bool meets;
  };
  // Two squares of 50 meet while their corners are at most 50 apart on both axes: 128 - 78 = 50
  // meets, 129 - 78 = 51 does not. The same limit holds upwards (522 - 471 = 51) and to the left
  // (78 - 27 = 51).
  const FingerCase fingers[] = {
      {{78, 471}, {78, 471}, true},  {{127, 471}, {78, 471}, true},
      {{29, 422}, {78, 471}, true},  {{128, 471}, {78, 471}, true},  // edges touch
      {{129, 471}, {78, 471}, false}, {{78, 522}, {78, 471}, false},
      {{27, 471}, {78, 471}, false},
  };
  for (const FingerCase& c : fingers)
    EXPECT_EQ(levelkit::fingerMeets(c.finger, c.point, 50), c.meets)
        << c.finger.x << "," << c.finger.y;
}

TEST(LevelKitDrag, CarryDrawsAtTheOffsetAndZ) {
  Game g;
  tide::Node* n = box(g.scene, Vec2(), 10, 10);
  // These two offsets give (0, 50), which is added to the finger's point. No z is passed, so the
  // node gets the default of 10.
  levelkit::carry(n, Vec2(100, 100), levelkit::carryOffset(Vec2(0, 50), Vec2(0, 80)));
  EXPECT_EQ(n->getPosition(), Vec2(100, 150));
  EXPECT_EQ(n->getLocalZOrder(), 10);
  levelkit::carry(n, Vec2(10, 10), Vec2(-15, 50), 25);
  EXPECT_EQ(n->getPosition(), Vec2(-5, 60));
  EXPECT_EQ(n->getLocalZOrder(), 25);
}

TEST(LevelKitDrag, FlagsParkAndHome) {
  levelkit::DragFlags f;
  f.pick();
  EXPECT_TRUE(f.held && f.goesHome);
  f.clear();
  EXPECT_FALSE(f.held || f.goesHome);

  Game g;
  tide::Node* n = box(g.scene, Vec2(5, 5), 10, 10);
  levelkit::park(n);
  EXPECT_TRUE(levelkit::isParked(n));
  EXPECT_EQ(n->getPosition(), Vec2(100000, 100000));
  EXPECT_FLOAT_EQ(n->getScaleX(), 0);
  // Without a duration the node is home at once, with no frame run in between.
  levelkit::sendHome(n, Vec2(30, 40));
  EXPECT_EQ(n->getPosition(), Vec2(30, 40));
  EXPECT_FALSE(levelkit::isParked(n));
}

TEST(LevelKitDrag, ASecondSendHomeStopsTheFirstSoTheNodeEndsAtHome) {
  Game g;
  tide::Node* n = box(g.scene, Vec2(600, 100), 10, 10);
  // Takes 2 s, so it is still running at the count taken 1.6 s in. It shows that the second
  // send-home stops only the earlier move, not every action on the node.
  n->runAction(tide::RotateTo::create(2, 90));  // not a send-home: goes on
  levelkit::sendHome(n, Vec2(100, 100), 1);
  g->advance(0.5);
  n->setPosition(700, 100);  // dragged off again and sent back
  levelkit::sendHome(n, Vec2(100, 100), 1);
  g->advance(1.1);
  EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 100, 1e-3);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);  // the rotation
  g->advance(1);
  EXPECT_FLOAT_EQ(n->getRotation(), 90);
}

TEST(LevelKitParticles, ABurstLeavesItsParentOnceFinishedUnlessHeld) {
  Game g;
  tide::ParticleSystem* loose =
      levelkit::addBurst(g.scene, "ToolCompleteParticle.plist", Vec2(100, 100), 5);
  tide::ParticleSystem* held =
      levelkit::addBurst(g.scene, "ToolCompleteParticle.plist", Vec2(200, 100), 5);
  // The extra reference is what keeps this burst in the scene after it finishes. It has to be
  // paired with the release below.
  held->retain();  // the level keeps a handle
  tide::ParticleSystem* kept =
      levelkit::addParticles(g.scene, "ToolCompleteParticle.plist", Vec2(300, 100), 5);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->getLocalZOrder(), 5);
  EXPECT_EQ(g.scene->getChildrenCount(), 3u);
  g->advance(0.5);
  EXPECT_EQ(g.scene->getChildrenCount(), 3u);  // still emitting
  // At 3 s in total, well past the 1.7 s when the last particle can die. The loose burst is gone,
  // the held one is kept by its reference, and the one from addParticles is never swept.
  g->advance(2.5);                             // 0.6 s of emission, lives up to 1.1 s
  ASSERT_EQ(g.scene->getChildrenCount(), 2u);
  EXPECT_EQ(g.scene->getChildren()[0], held);
  EXPECT_EQ(g.scene->getChildren()[1], kept);
  // The sweep runs as an action on the parent, not on the burst, so it shows up in the scene's
  // count.
  EXPECT_EQ(g.scene->getNumberOfRunningActions(), 1u);  // the sweep waits for the held one
  held->removeFromParent();
  held->release();
  g->advance(0.5);
  EXPECT_EQ(g.scene->getNumberOfRunningActions(), 0u);  // nothing left to sweep
}

TEST(LevelKitParticles, LevelCompleteBurstTakesItsZ) {
  Game g;
  tide::ParticleSystem* a = levelkit::LevelCompleteBurst(g.scene, Vec2(137, 573));
  tide::ParticleSystem* b = levelkit::LevelCompleteBurst(g.scene, Vec2(137, 573), 3);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->getLocalZOrder(), 10000);
  EXPECT_EQ(b->getLocalZOrder(), 3);
  // Each call plays its own clip at once, before any frame runs, and two calls in a row are not
  // merged into one.
  EXPECT_EQ(clipsPlayed(*g), (std::vector<std::string>{"PARTICLE 1.mp3", "PARTICLE 1.mp3"}));
}
