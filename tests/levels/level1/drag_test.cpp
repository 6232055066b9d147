// Level 1's drag model: what a touch picks up, how the piece follows, where a
// wrong drop goes, the drop tests and the clean-up hints.
#include "level1_fixture.h"
#include "toolkit/hint_animation.h"

using namespace l1test;
using tide::Vec2;

namespace {
const Vec2 kEmpty(600, 700);  // a spot that holds no task object
}

TEST_F(Level1, PickUpFollowsTheFingerAndDropsOnTheTarget) {
  waitUntil(2.1);
  // A towel lying on top of a chair: towels come first. The basket jumps once.
  down(Vec2(900, 545));
  EXPECT_EQ(playedCount("tap button.mp3"), 1);
  EXPECT_GT(level->basketBack->getNumberOfRunningActions(), 0u);
  move(Vec2(600, 400));
  EXPECT_EQ(level->towel[1]->getPosition(), Vec2(600, 450));
  EXPECT_EQ(level->towel[1]->getLocalZOrder(), 10);
  EXPECT_FALSE(level->settingPanel->panelMenu->isVisible());
  d->queueRandom({6});  // the praise draw: "GOOD JOB .mp3"
  move(kOverBasket);  // dropped as soon as the boxes meet, before the release
  EXPECT_FLOAT_EQ(level->towel[1]->getScaleX(), 0);
  EXPECT_EQ(playedCount("towel put in bucket.mp3"), 1);
  // The burst 0.1 s after the drop, the praise 0.2 s after it.
  d->advance(0.08);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 0);
  d->advance(0.05);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);
  EXPECT_EQ(playedCount("GOOD JOB .mp3"), 0);
  d->advance(0.1);
  EXPECT_EQ(playedCount("GOOD JOB .mp3"), 1);
  // The basket's copy hops and spins nine turns into the basket.
  d->advance(0.07);
  EXPECT_GT(level->basketTowel[1]->getPositionY(), 230 + 50);  // the hop
  d->advance(1.2);
  EXPECT_FLOAT_EQ(level->basketTowel[1]->getRotation(), 3240);  // a rotate-to 3600: nine turns
  EXPECT_FLOAT_EQ(level->basketTowel[1]->getScaleX(), 0);
  EXPECT_EQ(level->basketTowel[1]->getPosition(), Vec2(729, 140));
  up(kOverBasket);
  EXPECT_TRUE(level->settingPanel->panelMenu->isVisible());
  EXPECT_TRUE(played().size() >= 2);

  // Garbage piece 3 is carried by its copy; the lying piece is parked.
  drag(garbageHome(3), kOverDustbin);
  EXPECT_FLOAT_EQ(level->garbage[3]->getScaleX(), 0);
  EXPECT_FLOAT_EQ(level->moveGarbage[3]->getScaleX(), 0);
  EXPECT_EQ(playedCount("dust put in dustbin.mp3"), 1);
}

TEST_F(Level1, WrongDropsGoHomeAndRearmTheirHints) {
  struct Case {
    const char* what;
    Vec2 from, to;
    int garbage, towel;
    Vec2 handStart;  // where the hint hand starts at once (x + 50), or (0, 0) for none
  };
  const Case cases[] = {
      {"towel 2 over the dustbin", towelHome(2), kOverDustbin, 0, 2, {}},
      {"garbage 2 over the basket", garbageHome(2), kOverBasket, 2, 0, {}},
      {"garbage 1 dropped nowhere", garbageHome(1), Vec2(500, 600), 1, 0, {}},
      {"towel 3 dropped nowhere", towelHome(3), Vec2(500, 300), 0, 3, {459, 560}},
      {"garbage 4 dropped nowhere", garbageHome(4), Vec2(500, 300), 4, 0, {131, 422}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(bvtest::gameConfig());
    waitUntil(2.1);
    drag(c.from, c.to);
    tide::Sprite* piece = c.garbage ? level->garbage[c.garbage] : level->towel[c.towel];
    EXPECT_EQ(piece->getPosition(), c.from);
    EXPECT_FLOAT_EQ(piece->getScaleX(), 1);
    if (c.garbage >= 2) {
      EXPECT_FLOAT_EQ(level->moveGarbage[c.garbage]->getScaleX(), 0);
      EXPECT_EQ(level->moveGarbage[c.garbage]->getPosition(), Vec2(100000, 100000));
    }
    if (c.handStart != Vec2()) {
      EXPECT_EQ(level->hintAnimation->hand->getPosition(), c.handStart);
      EXPECT_FALSE(level->isScheduled("Phase1::hint_Action"));
    } else {
      EXPECT_TRUE(level->isScheduled("Phase1::idle_ObjectEffect"));
      EXPECT_EQ(level->isScheduled("Phase1::hint_Action"), c.garbage != 1);
    }
  }
}

TEST_F(Level1, AReleaseThatSendsAPieceHomeRunsNoProgressCheck) {
  waitUntil(2.1);
  for (int k = 1; k <= 4; ++k) dropGarbage(k);
  // The last piece goes in and the finger is lost before it lifts.
  down(garbageHome(5));
  move(kOverDustbin);
  d->touchCancel(kOverDustbin);
  d->step();
  ASSERT_FLOAT_EQ(level->moveGarbage[5]->getScaleX(), 0);
  tap(towelHome(2));  // a tap on a towel: it goes home, nothing else runs
  d->advance(3);
  EXPECT_FLOAT_EQ(level->dustbinBack->getPositionX(), 257);
  tap(kEmpty);  // the next ordinary release sends the dustbin away
  d->advance(3);
  EXPECT_EQ(level->dustbinBack->getPosition(), Vec2(-300, 216));
}

TEST_F(Level1, ChairsHomeStickyTapsAndFingerSquares) {
  waitUntil(2.1);
  cleanUp();
  ASSERT_TRUE(level->chairReady[1]);

  // A still tap on chair 1 sends it home at once, at scale 1 instead of 1.1.
  tap(chairStart(1));
  EXPECT_FLOAT_EQ(level->chair[1]->getScaleX(), 1);
  EXPECT_EQ(level->chair[1]->getPosition(), Vec2(191, 507));
  EXPECT_EQ(level->hintAnimation->hand->getPosition(), Vec2(239, 465));

  // A still tap on chairs 2 to 4 leaves the chair in hand: the next moving touch
  // carries it from wherever it starts; its release sends it to its own home.
  struct Sticky {
    int k;
    Vec2 home, handStart;
    double cycleAfter;  // the chair hint cycle restarts this long after the release
  };
  const Sticky sticky[] = {{2, {425, 525}, {476, 493}, 4},
                           {3, {690, 535}, {738, 506}, 3},
                           {4, {938, 519}, {983, 489}, 4}};
  for (const Sticky& s : sticky) {
    SCOPED_TRACE(s.k);
    tap(chairStart(s.k));
    EXPECT_EQ(level->chair[s.k]->getPosition(), chairStart(s.k));
    down(kEmpty);
    move(Vec2(500, 300));
    EXPECT_EQ(level->moveChair[s.k]->getPosition(), Vec2(500, 350));
    EXPECT_FLOAT_EQ(level->chair[s.k]->getScaleX(), 0);
    for (const char* member : {"Phase1::hint_chair1Action", "Phase1::hint_chair2Action",
                               "Phase1::hint_chair3Action", "Phase1::hint_chair4Action"})
      level->unschedule(member);  // the cycle's earlier runs stay out of the way
    up(Vec2(500, 300));
    EXPECT_EQ(level->chair[s.k]->getPosition(), s.home);
    EXPECT_FLOAT_EQ(level->chair[s.k]->getScaleX(), 1);
    EXPECT_EQ(level->hintAnimation->hand->getPosition(), s.handStart);
    const double released = since();
    waitUntil(released + s.cycleAfter - 0.05);
    EXPECT_NE(level->hintAnimation->hand->getPosition(), Vec2(239, 465));
    waitUntil(released + s.cycleAfter + 0.05);
    EXPECT_EQ(level->hintAnimation->hand->getPosition(), Vec2(239, 465));  // member 1
  }

  // The drop is decided by the finger's square against the outline's, edges
  // included; chair 1 over chair 2's outline is not dropped.
  struct Square {
    const char* what;
    Vec2 finger;
    bool drops;
  };
  const Square squares[] = {
      {"over chair 2's outline", Vec2(320, 490), false},
      {"one past the far corner", Vec2(78 + 51, 471), false},
      {"touching corners", Vec2(78 + 50, 471 + 50), true},
  };
  for (const Square& q : squares) {
    SCOPED_TRACE(q.what);
    drag(Vec2(191, 507), q.finger);
    EXPECT_EQ(level->chairDone[1], q.drops);
  }
  EXPECT_FALSE(level->chairReady[1]);
  EXPECT_EQ(playedCount("object put in shadow.mp3"), 1);
}

TEST_F(Level1, IdleHintsPulseThenPointFromTheFirstPieceLeft) {
  waitUntil(2.1);
  for (int k = 1; k <= 5; ++k) dropGarbage(k);
  dropTowel(1);
  dropTowel(4);
  const double firstDrop = 2.1;
  // Pulses start 5 s after the first drop, on the pieces still lying only.
  waitUntil(firstDrop + 5.2);
  EXPECT_GT(level->towel[2]->getNumberOfRunningActions(), 0u);
  EXPECT_GT(level->towel[3]->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(level->garbage[2]->getNumberOfRunningActions(), 0u);
  waitUntil(firstDrop + 6.3);
  EXPECT_LT(level->towel[2]->getScaleX(), 1);
  // 20 s later the hand slides from towel 2 to the basket.
  waitUntil(firstDrop + 25.1);
  EXPECT_EQ(level->hintAnimation->hand->getPosition(), Vec2(679 + 50, 554));
  waitUntil(firstDrop + 25.1 + 1.5 + 1);
  EXPECT_NEAR(level->hintAnimation->hand->getPositionY(), (554 + 172) / 2.0, 20);

  // Picking up a towel stops every pulse and hides the hand.
  down(towelHome(2));
  EXPECT_EQ(level->towel[3]->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(level->hintAnimation->hand->getOpacity(), 0);
  up(towelHome(2));
}

TEST_F(Level1, IdlePulseOnACarriedTowelBringsItBackAtTheBasket) {
  waitUntil(2.1);
  for (int k = 1; k <= 5; ++k) dropGarbage(k);  // arms the idle pulse 5 s ahead
  for (int k = 2; k <= 4; ++k) dropTowel(k);
  // Towel 1 is picked up before the pulse and carried while it starts.
  down(towelHome(1));
  move(Vec2(800, 400));
  waitUntil(2.1 + 5.1);
  move(Vec2(790, 390));
  move(kOverBasket);
  EXPECT_EQ(playedCount("towel put in bucket.mp3"), 4);
  d->advance(1.2);  // the pulse scales the dropped towel back up where it fell
  EXPECT_GT(level->towel[1]->getScaleX(), 0.8f);
  EXPECT_EQ(level->towel[1]->getPosition(), Vec2(729, 205));
  up(kOverBasket);
  d->advance(3);
  EXPECT_FLOAT_EQ(level->basketBack->getPositionX(), 732);  // stage A waits
  EXPECT_FALSE(level->basketDone);
  // Dropped again, it stays in and the basket leaves.
  drag(Vec2(729, 205), Vec2(729, 160));
  EXPECT_FLOAT_EQ(level->towel[1]->getScaleX(), 0);
  d->advance(3);
  EXPECT_EQ(level->basketBack->getPosition(), Vec2(2000, 202));
  d->advance(2);
  EXPECT_TRUE(level->chairReady[1]);
}

TEST_F(Level1, ChairHintCycleVisitsTheWaitingChairs) {
  waitUntil(2.1);
  cleanUp();
  drag(chairStart(2), chairTarget(2));
  const double placed = since();
  // Each member puts the hand at its chair's start (50 right of it); placed
  // chairs are skipped, one visit every 3 s.
  const Vec2 starts[5] = {{}, {239, 465}, {476, 493}, {738, 506}, {983, 489}};
  std::vector<std::pair<int, double>> visits;
  Vec2 last = level->hintAnimation->hand->getPosition();
  for (int f = 0; f < 60 * 13; ++f) {
    d->step();
    Vec2 now = level->hintAnimation->hand->getPosition();
    // A member's hint starts transparent; the hint's own repeats stay opaque.
    if (now != last && level->hintAnimation->hand->getOpacity() == 0)
      for (int k = 1; k <= 4; ++k)
        if (now == starts[k]) visits.push_back({k, since()});
    last = now;
  }
  std::vector<int> chairs;
  for (auto& v : visits) chairs.push_back(v.first);
  ASSERT_GE(chairs.size(), 4u);
  EXPECT_EQ(std::vector<int>(chairs.begin(), chairs.begin() + 4), (std::vector<int>{1, 3, 4, 1}));
  // The placed chair restarts the cycle 1.5 s later; the member already due
  // keeps its time, so member 3 follows at the old rhythm.
  EXPECT_NEAR(visits[0].second - placed, 1.5, 0.05);
  EXPECT_NEAR(visits[2].second - visits[1].second, 3, 0.05);
  EXPECT_NEAR(visits[3].second - visits[2].second, 3, 0.05);
}
