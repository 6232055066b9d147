// Level 5 played from sub-level 1 to the pulsing next arrow, and what each
// door reach does on its way.
#include "gfx/particles.h"
#include "level5_fixture.h"

using namespace l5test;
using tide::Vec2;

namespace {

int particlesOf(const phase5* level, const char* file) {
  int n = 0;
  for (tide::Node* c : level->getChildren())
    if (auto* p = dynamic_cast<tide::ParticleSystem*>(c)) n += p->getFile() == file;
  return n;
}

}  // namespace

TEST_F(Level5, SixSubLevelsToTheNextArrow) {
  for (int sub = 1; sub <= 6; ++sub) {
    SCOPED_TRACE(sub);
    ASSERT_EQ(level->subLevel, sub);
    EXPECT_EQ(keyLevelValue, sub);
    shot("sub" + std::to_string(sub));
    winSubLevel();
    EXPECT_TRUE(level->doorReached);
    EXPECT_EQ(keyLevelValue, std::min(sub + 1, 6));
    EXPECT_EQ(playedCount("sliding door close.mp3"), 1);
    EXPECT_EQ(nextArrowPulses(), sub == 6);
    if (sub == 6) break;
    // 4 s after the reach the fade through black to the next sub-level starts.
    phase5* old = level;
    d->runUntil([&] { return d->inTransition(); }, 600);
    EXPECT_EQ(d->transitionKind(), "TransitionFade");
    d->runUntil([&] { return !d->inTransition(); }, 120);
    level = current();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level, old);
    d->trace().clear();
    t0 = d->time();
  }
  // The sixth: bursts at 1 s and 2 s, and the scene stays.
  d->advance(2.1);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 1);
  d->advance(5);
  EXPECT_EQ(current(), level);
  EXPECT_FALSE(d->inTransition());
  EXPECT_TRUE(nextArrowPulses());
  EXPECT_EQ(keyLevelValue, 6);
  shot("sub6-done");
}

TEST_F(Level5, DoorReachTimeline) {
  enter(3);
  d->trace().clear();
  walk(routeFor(3));
  const double reach = d->time();
  // At once: the door slides open with its clip, the boy walks in, praise.
  EXPECT_EQ(playedCount("sliding door close.mp3"), 1);
  EXPECT_EQ(playedAnyOf(kPraiseClips, 4), 1);
  EXPECT_EQ(keyLevelValue, 4);
  EXPECT_FALSE(level->isDragging);
  d->advance(0.3);
  EXPECT_EQ(level->leftDoor->getPosition(), level->leftDoorHome + Vec2(0, 60));
  EXPECT_EQ(level->rightDoor->getPosition(), level->rightDoorHome + Vec2(0, -60));
  shot("door-reached");
  // 1 s: the boy is gone, the door shuts, the success particle by the door.
  d->advance(1.0 - (d->time() - reach) + 0.05);
  EXPECT_FLOAT_EQ(level->roomBoy->getScaleX(), 0);
  EXPECT_EQ(level->roomBoy->getPosition(), Vec2(80, 389));
  EXPECT_EQ(playedCount("sliding door close.mp3"), 2);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);
  EXPECT_EQ(particlesOf(level, "New_Event_Complete.plist"), 1);
  d->advance(0.3);
  EXPECT_EQ(level->leftDoor->getPosition(), level->leftDoorHome);
  // 2 s: the level-complete burst, under the overlay.
  d->advance(2.0 - (d->time() - reach) + 0.05);
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 1);
  EXPECT_EQ(particlesOf(level, "PhaseCompleteParticle.plist"), 1);
  EXPECT_FALSE(d->inTransition());
  EXPECT_FALSE(nextArrowPulses());
  // 4 s: the fade begins, building sub-level 4.
  d->advance(4.0 - (d->time() - reach) + 0.05);
  EXPECT_EQ(d->transitionKind(), "TransitionFade");
  EXPECT_EQ(playedCount("321 go.mp3"), 1);
  EXPECT_EQ(playedCount("HELP THE ROOM BOY TO REACH TO THE CORRECT ROOM.mp3"), 0);
}

// A grab and more door contacts during the walk-in change nothing: the counter
// moves once and one next scene follows.
TEST_F(Level5, DoorReachRunsOncePerScene) {
  enter(2);
  walk(routeFor(2));
  up(fingerFor(Vec2(135, 380)));
  ASSERT_EQ(keyLevelValue, 3);
  d->trace().clear();
  d->advance(0.5);
  const Vec2 boy = level->roomBoy->getPosition();
  down(boy);
  ASSERT_TRUE(level->isDragging);
  move(fingerFor(Vec2(130, 380)));
  move(fingerFor(Vec2(125, 380)));
  EXPECT_EQ(keyLevelValue, 3);
  EXPECT_EQ(playedAnyOf(kPraiseClips, 4), 0);
  EXPECT_EQ(playedCount("sliding door close.mp3"), 0);  // the door does not open again
  up(fingerFor(Vec2(125, 380)));
  d->advance(2);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 1);
  d->runUntil([&] { return d->inTransition(); }, 600);
  d->runUntil([&] { return !d->inTransition(); }, 120);
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->subLevel, 3);
  EXPECT_EQ(keyLevelValue, 3);
}

// Home in the last second before the fade: the director is busy with the
// round fade, so the next sub-level is not built and nothing of it plays.
TEST_F(Level5, NoNextSubLevelWhileAnotherSceneChangeRuns) {
  winSubLevel();
  d->advance(3.4);
  d->trace().clear();
  d->touchDown(Vec2(50, 718));
  d->step();
  d->touchUp(Vec2(50, 718));
  d->step();
  ASSERT_TRUE(d->inTransition());
  d->advance(2);
  EXPECT_EQ(playedCount("321 go.mp3"), 0);
  EXPECT_EQ(playedCount("HELP THE ROOM BOY TO REACH TO THE CORRECT ROOM.mp3"), 0);
  EXPECT_EQ(d->trace().count("drop"), 0u);
  EXPECT_GE(bvtest::logCount(*d, "scene change refused: another change is pending or running"),
            1u);
  EXPECT_EQ(d->runningLayerClass(), "LevelScreen");
}
