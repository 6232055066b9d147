// Level 5: guiding the boy. Wrong paths, letting go, the shared voice lock,
// the demonstration's end at a grab, and the back key.
#include "level5_fixture.h"

using namespace l5test;
using tide::Vec2;

namespace {

float markScale(const phase5* level) { return level->errorMark->getScaleX(); }

}  // namespace

// Each case walks the boy's centre along a clear route, then takes its last
// step in one move, which meets (or just misses) a wall or an obstacle.
struct WrongPathCase {
  const char* name;
  int subLevel;
  std::vector<Vec2> route;
  bool wrong;
};

class Level5WrongPath : public Level5, public ::testing::WithParamInterface<WrongPathCase> {};

TEST_P(Level5WrongPath, SendsTheBoyBackWithAVoiceAndAMark) {
  const WrongPathCase& c = GetParam();
  enter(c.subLevel);
  std::vector<Vec2> approach(c.route.begin(), c.route.end() - 1);
  walk(approach);
  const Vec2 finger = fingerFor(c.route.back());
  move(finger);
  EXPECT_EQ(level->isDragging, !c.wrong);
  EXPECT_EQ(playedAnyOf(kWrongClips, 4), c.wrong ? 1 : 0);
  if (!c.wrong) return;
  d->advance(0.1);
  EXPECT_EQ(level->errorMark->getPosition(), finger);  // where the finger was
  EXPECT_GT(markScale(level), 0);
  d->advance(0.2);
  // Every send-back ends at the start, also two in one move.
  EXPECT_EQ(level->roomBoy->getPosition(), level->startPoint());
  EXPECT_EQ(level->boyCollider->getPosition(), level->startPoint());
  d->advance(0.5);
  EXPECT_FLOAT_EQ(markScale(level), 0);
  // Moving on after a wrong path does nothing until the boy is grabbed again.
  move(fingerFor(Vec2(700, 400)));
  EXPECT_EQ(level->roomBoy->getPosition(), level->startPoint());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, Level5WrongPath,
    ::testing::Values(
        WrongPathCase{"TopWall", 2, {{907, 464}, {907, 620}, {907, 641}}, true},
        WrongPathCase{"LowerRightBlock", 4, {{907, 464}, {907, 270}, {907, 260}}, true},
        WrongPathCase{"ObstacleOfSubLevel2", 2, {{907, 464}, {560, 464}, {550, 464}}, true},
        // Tested once per move: one long step lands past the piece.
        WrongPathCase{"LongStepPassesAnObstacle", 2, {{907, 464}, {560, 464}, {420, 464}}, false},
        WrongPathCase{"ObstacleOfSubLevel6", 6, {{907, 464}, {850, 400}, {785, 440}, {780, 440}},
                      true},
        // Sub-level 1 tests its ring against the smaller collider: the boy's own
        // box already overlaps piece 4 at x 657, the collider's only from 654.
        WrongPathCase{"RingMissedByTheCollider", 1, {{907, 464}, {660, 417}, {657, 417}}, false},
        WrongPathCase{"RingMetByTheCollider", 1, {{907, 464}, {660, 417}, {654, 417}}, true},
        // Between the top wall and sub-level 6's first piece, one move meets
        // both: two send-backs, one voice, and the boy still ends at the start.
        WrongPathCase{"WallAndObstacleInOneMove", 6, {{907, 464}, {907, 620}, {640, 620}, {600, 629}},
                      true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level5, DoorAndWallInOneMoveReachTheDoor) {
  enter(2);
  walk({{907, 464}, {800, 380}, {200, 376}});
  slide(fingerFor(Vec2(200, 376)), fingerFor(Vec2(100, 376)), 200);
  EXPECT_TRUE(level->doorReached);
  EXPECT_EQ(playedAnyOf(kWrongClips, 4), 0);
  EXPECT_EQ(playedAnyOf(kPraiseClips, 4), 1);
}

TEST_F(Level5, LettingGoShortOfTheDoorSendsHimBackSilently) {
  enter(2);
  walk({{907, 464}, {800, 380}, {500, 380}});
  up(fingerFor(Vec2(500, 380)));
  EXPECT_FALSE(level->isDragging);
  d->advance(0.3);
  EXPECT_EQ(level->roomBoy->getPosition(), level->startPoint());
  EXPECT_EQ(level->boyCollider->getPosition(), level->startPoint());
  EXPECT_FLOAT_EQ(markScale(level), 0);
  EXPECT_EQ(playedAnyOf(kWrongClips, 4), 0);
  EXPECT_EQ(playedCount("key tap button.mp3"), 1);

  // Caught again while running back and let go again: still ends at the start.
  walk({{907, 464}, {800, 380}, {600, 380}});
  up(fingerFor(Vec2(600, 380)));
  d->advance(0.1);
  const Vec2 caught = level->roomBoy->getPosition();
  down(caught);
  ASSERT_TRUE(level->isDragging);
  up(caught);
  d->advance(0.5);
  EXPECT_EQ(level->roomBoy->getPosition(), level->startPoint());
  EXPECT_EQ(level->boyCollider->getPosition(), level->startPoint());
}

TEST_F(Level5, TouchOutsideTheBoyChangesNothing) {
  enter(2);
  d->trace().clear();
  down(Vec2(500, 300));
  move(Vec2(520, 300));
  up(Vec2(520, 300));
  EXPECT_FALSE(level->isDragging);
  EXPECT_EQ(level->roomBoy->getPosition(), level->startPoint());
  EXPECT_TRUE(level->ghostBoy->isVisible());
  EXPECT_EQ(played(), std::vector<std::string>{});
}

// One 1.5 s lock covers the wrong-path clips and the praise.
TEST_F(Level5, OneVoiceLockForWrongPathsAndPraise) {
  enter(2);
  walk({{907, 464}, {907, 641}}, 40);  // the top wall
  ASSERT_EQ(playedAnyOf(kWrongClips, 4), 1);
  up(fingerFor(Vec2(907, 641)));
  d->advance(0.3);
  // A second wrong path inside the lock: mark and send-back, no voice.
  walk({{907, 464}, {907, 641}}, 40);
  EXPECT_FALSE(level->isDragging);
  EXPECT_GT(markScale(level), 0);
  EXPECT_EQ(playedAnyOf(kWrongClips, 4), 1);
  up(fingerFor(Vec2(907, 641)));
  d->advance(0.3);
  // The door inside the lock is silent too.
  walk(middleRoute(), 40);
  ASSERT_TRUE(level->doorReached);
  EXPECT_LT(since(), 1.5);
  EXPECT_EQ(playedAnyOf(kPraiseClips, 4), 0);
  d->advance(1.5);
  EXPECT_FALSE(level->voiceLock);
}

TEST_F(Level5, VoicePickersDrawByTheLowTwoBits) {
  enter(2);
  for (uint32_t r : {0u, 5u, 10u, 15u}) {
    d->trace().clear();
    d->queueRandom({r});
    walk({{907, 464}, {907, 641}}, 20);
    up(fingerFor(Vec2(907, 641)));
    EXPECT_EQ(played().back(), kWrongClips[r & 3]) << r;
    d->advance(1.6);
  }
  d->trace().clear();
  d->queueRandom({7});
  walk(middleRoute(), 20);
  EXPECT_EQ(playedCount(kPraiseClips[3]), 1);
}

TEST_F(Level5, DemonstrationShowsTheWayUntilTheFirstGrab) {
  // Untouched, the see-through boy walks the way and in through the door.
  d->advance(4.0 + 2.2 + 0.1);
  EXPECT_GT(level->ghostBoy->getPositionX(), 80);
  EXPECT_LT(level->ghostBoy->getPositionX(), 138);
  EXPECT_FLOAT_EQ(level->ghostBoy->getPositionY(), 389);
  EXPECT_FALSE(level->ghostBoy->getPosition() == level->startPoint());
  EXPECT_EQ(playedCount("sliding door close.mp3"), 1);
  shot("demonstration");
  d->advance(1.5);
  EXPECT_FLOAT_EQ(level->ghostBoy->getScaleX(), 0);
  EXPECT_EQ(playedCount("sliding door close.mp3"), 2);
  d->advance(0.3);
  EXPECT_EQ(level->leftDoor->getPosition(), level->leftDoorHome);

  // A new sub-level 1, grabbed while the door stands open: the ghost goes for
  // good and the door halves jump home.
  enter(1);
  d->advance(6.3);
  ASSERT_NE(level->leftDoor->getPosition(), level->leftDoorHome);
  down(level->startPoint());
  EXPECT_FALSE(level->ghostBoy->isVisible());
  EXPECT_EQ(level->leftDoor->getPosition(), level->leftDoorHome);
  EXPECT_EQ(level->rightDoor->getPosition(), level->rightDoorHome);
  up(level->startPoint());
  d->advance(3);
  EXPECT_FALSE(level->ghostBoy->isVisible());
  EXPECT_EQ(playedCount("sliding door close.mp3"), 1);  // only the ghost's opening
}

TEST_F(Level5, BackKeyOnlyAfterTwoSeconds) {
  d->key(tide::kKeyBack);
  d->step();
  EXPECT_FALSE(d->inTransition());
  EXPECT_EQ(d->runningLayerClass(), "phase5");
  waitUntil(2.05);
  d->trace().clear();
  d->key(tide::kKeyBack);
  d->step(2);
  EXPECT_TRUE(d->inTransition());
  EXPECT_EQ(d->transitionKind(), "TransitionRoundFade");
  int stops = 0;
  for (auto& r : d->trace().records("sound")) stops += r["op"] == "stopAll";
  EXPECT_GE(stops, 1);
  d->advance(1.2);
  EXPECT_EQ(d->runningLayerClass(), "LevelScreen");
  EXPECT_EQ(keyLevelValue, 1);
}

// A grab does not stop a run back: its remaining steps carry the boy on from
// where the grab put him, until the 0.25 s are over.
TEST_F(Level5, GrabDuringARunBackIsCarriedOn) {
  enter(2);
  walk({{907, 464}, {800, 380}, {700, 380}});
  up(fingerFor(Vec2(700, 380)));
  d->advance(0.1);
  const Vec2 caught = level->roomBoy->getPosition();
  down(caught);
  const Vec2 held = level->roomBoy->getPosition();
  EXPECT_NE(held, Vec2(caught.x, caught.y + 20));  // already one step on
  d->advance(0.3);
  EXPECT_GT(level->roomBoy->getPositionX(), caught.x);
  up(caught);
}

// A grab while the door opens or the boy walks in puts the door halves home at
// once; the walk's own close then leaves them there, closed.
TEST_F(Level5, GrabDuringTheWalkInLeavesTheDoorClosed) {
  for (double grabAt : {0.1, 0.5, 0.9}) {
    SCOPED_TRACE(grabAt);
    enter(2);
    walk(middleRoute());
    up(fingerFor(Vec2(135, 380)));
    d->advance(grabAt);
    down(level->roomBoy->getPosition());
    EXPECT_EQ(level->leftDoor->getPosition(), level->leftDoorHome);
    up(level->roomBoy->getPosition());
    d->advance(1.5 - grabAt);
    EXPECT_EQ(level->leftDoor->getPosition(), level->leftDoorHome);
    EXPECT_EQ(level->rightDoor->getPosition(), level->rightDoorHome);
  }
}
