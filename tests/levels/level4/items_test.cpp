// Level 4: each item's road, its wrong moves and the quirks kept on purpose.
#include "gfx/label.h"
#include "gfx/particles.h"
#include "level4_fixture.h"

using namespace l4test;
using tide::Vec2;

namespace {

// Child 3 (a boy) with a drawn request: `shape` 1..6 and start 1..8 before the remap.
std::vector<uint32_t> request(int shape, int start) {
  return {static_cast<uint32_t>(shape - 1), static_cast<uint32_t>(start - 1)};
}

}  // namespace

class Level4Items : public Level4 {
 protected:
  // A later cycle's child 3 whose request is drawn from `random`.
  void enterDrawn(std::vector<uint32_t> random, int child = 3) {
    setFirstCycleDone(true);
    character = child - 1;
    enter(std::move(random));
    waitUntil(2.4);
  }
};

TEST_F(Level4Items, OneDropItemsGoOnTheChildWithTheirEffects) {
  struct Case {
    int tool;
    int shape, start;  // a request that holds the item
    std::vector<SkeletonSprite* Phase4::*> worn;
    float wornScale;
    Vec2 burst;
    const char* sound;
  };
  const Case cases[] = {
      {10, 4, 7, {&Phase4::ImgWornFlipperL, &Phase4::ImgWornFlipperR}, 1.2f, {496, 188}, "object put in hand.mp3"},
      {3, 1, 3, {&Phase4::ImgWornBucket}, 1, {593, 356}, "object put in hand.mp3"},
      {7, 1, 7, {&Phase4::ImgWornBall}, 1, {578, 379}, "object put in hand.mp3"},
      {9, 3, 7, {&Phase4::ImgWornMask01, &Phase4::ImgWornMask02}, 1.3f, {497, 568}, "bubble mask.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    enterDrawn(request(c.shape, c.start));
    ASSERT_TRUE(level->wants(c.tool));
    d->trace().clear();
    down(home(c.tool));
    EXPECT_FLOAT_EQ(level->ImgArrow[c.tool]->getScaleX(), 1);
    EXPECT_EQ(level->toolState[Phase4::stateSlot(c.tool)], 2);
    move(Vec2(500, 500));
    EXPECT_FLOAT_EQ(level->shelfItem[c.tool]->getScaleX(), 0);
    tide::Sprite* copy = level->ImgUsedTool[Phase4::copyIndex(c.tool)];
    EXPECT_EQ(copy->getPosition(), Vec2(500, 550));
    EXPECT_EQ(copy->getLocalZOrder(), 10);
    move(fingerFor(arrowAt(c.tool)));
    EXPECT_TRUE(level->applied[c.tool]);
    EXPECT_EQ(playedCount(c.sound), 1);
    up(fingerFor(arrowAt(c.tool)));
    d->advance(0.2);
    EXPECT_EQ(level->particleSetup->burstPosition, c.burst);
    d->advance(0.7);
    for (auto member : c.worn) EXPECT_FLOAT_EQ((level->*member)->getScaleX(), c.wornScale);
    EXPECT_TRUE(iconGone(c.tool));
    EXPECT_EQ(playedCount("PARTICLE.mp3"), 2);  // burst and icon pop
    d->advance(0.2);
    EXPECT_FLOAT_EQ(level->shelfItem[c.tool]->getScaleX(), 1);  // back on the shelf
    if (c.tool == 9) {
      EXPECT_FLOAT_EQ(level->bubbleParticle->getScaleX(), 1);
      d->advance(0.95);  // two seconds after the mask: bubbles off, every effect stopped
      EXPECT_FLOAT_EQ(level->bubbleParticle->getScaleX(), 0);
      EXPECT_EQ(stopAllCount(), 1);
    }
  }
}

TEST_F(Level4Items, UnwantedPicksSayNoWithOneVoiceInTheLock) {
  enter();  // child 1 wants only the cap
  waitUntil(2.4);
  d->trace().clear();
  drag(home(3), fingerFor(arrowAt(3)));
  EXPECT_EQ(currentAnimation(level->characterSkeleton), "No");
  EXPECT_EQ(level->shelfItem[3]->getPosition(), home(3));  // never applied, sent home
  EXPECT_FLOAT_EQ(level->shelfItem[3]->getScaleX(), 1);
  EXPECT_FLOAT_EQ(level->ImgUsedTool[4]->getScaleX(), 0);
  EXPECT_FALSE(level->applied[3]);
  d->advance(0.2);
  drag(home(7), Vec2(600, 300));
  EXPECT_EQ(currentAnimation(level->characterSkeleton), "No");
  d->advance(0.2);
  const int voices = playedCount("IT'S A WRONG PICK.mp3") + playedCount("A AA NOT THAT 1.mp3");
  EXPECT_EQ(voices, 1);
  d->advance(1.5);  // the lock is over
  tap(home(9));
  d->advance(0.2);
  EXPECT_EQ(playedCount("IT'S A WRONG PICK.mp3") + playedCount("A AA NOT THAT 1.mp3"), 2);
}

TEST_F(Level4Items, DropsShortOfTheTargetGoHome) {
  enterDrawn(request(4, 8));  // 8 towel, 9 mask, 10 flippers, 11 tube 02
  const int tools[] = {8, 9, 10};
  for (int tool : tools) {
    SCOPED_TRACE(tool);
    drag(home(tool), Vec2(650, 650));
    EXPECT_FALSE(level->applied[tool]);
    EXPECT_EQ(level->shelfItem[tool]->getPosition(), home(tool));
    EXPECT_FLOAT_EQ(level->ImgArrow[tool]->getScaleX(), 0);
    EXPECT_EQ(level->ImgUsedTool[Phase4::copyIndex(tool)]->getPosition(), Vec2(100000, 100000));
  }
  // The tube dropped on the child before the pump is not given.
  drag(home(11), fingerFor(arrowAt(11)));
  EXPECT_FALSE(level->tubeDone);
  EXPECT_EQ(level->shelfItem[11]->getPosition(), home(11));
  // The cap, not wanted here, keeps its scale and goes back to its place.
  drag(home(2), Vec2(650, 650));
  EXPECT_EQ(level->shelfItem[2]->getPosition(), home(2));
  EXPECT_FALSE(level->applied[2]);
}

TEST_F(Level4Items, TheWornCapSitsOnEveryChildsHead) {
  // Where it lies against the head's box now: "" when it rests on the crown,
  // reaching down over the top edge but not below the head's middle, and
  // centred over it.
  auto misfit = [this]() -> std::string {
    const tide::Rect head = leveltest::drawnBox(level->characterSkeleton, "Head");
    const tide::Rect cap = leveltest::sceneBox(level->ImgWornCap);
    std::string why;
    if (cap.minY() >= head.maxY()) why += " floats above";
    if (cap.minY() <= head.midY()) why += " covers the face";
    if (cap.midX() <= head.minX() || cap.midX() >= head.maxX()) why += " off to the side";
    return why;
  };
  const char* const kSeries[7] = {"", "girl01", "girl02", "boy02", "girl03", "boy01", "girl04"};
  std::string misfits;  // per child and stretch: the first misfit and how many frames had one
  auto watch = [&](int child, const char* stretch, double seconds) {
    const long long frames = d->framesFor(seconds);
    long long bad = 0;
    std::string first;
    for (long long f = 0; f < frames; ++f) {
      d->step();
      const std::string why = misfit();
      if (why.empty()) continue;
      if (bad++ == 0) first = why;
    }
    if (bad)
      misfits += "child " + std::to_string(child) + ", " + stretch + ":" + first + " in " +
                 std::to_string(bad) + " of " + std::to_string(frames) + " frames\n";
  };
  for (int child = 1; child <= 6; ++child) {  // each wants the cap first in the first cycle
    SCOPED_TRACE(child);
    character = child - 1;
    enter();
    waitUntil(2.4);
    ASSERT_TRUE(level->wants(2));
    giveItem(2);
    d->advance(0.7);  // its spin on
    ASSERT_TRUE(level->ImgWornCap->isVisible());
    watch(child, "first cap", 1);
    pickDesign(3);  // flies in, goes on, and the child looks up happily
    watch(child, "design 3", 2.6);
    EXPECT_EQ(textureOf(level->ImgWornCap), std::string(kSeries[child]) + "-cap03.png");
    shot("cap-child" + std::to_string(child));
  }
  EXPECT_EQ(misfits, "");
}

TEST_F(Level4Items, TubeIsPumpedThenGivenOnTheSameHeldFinger) {
  enterDrawn(request(6, 4));  // 9 mask, 10 flippers, 11 tube 02
  d->trace().clear();
  down(home(11));
  EXPECT_FLOAT_EQ(level->ImgArrow[13]->getScaleX(), 1);
  EXPECT_FLOAT_EQ(level->ImgArrow[11]->getScaleX(), 0);
  move(Vec2(600, 450));
  move(fingerFor(arrowAt(13)));
  tide::Sprite* copy = level->ImgUsedTool[10];
  EXPECT_EQ(copy->getPosition(), Vec2(747, 490));
  EXPECT_TRUE(level->tubePumped);
  EXPECT_FLOAT_EQ(level->lblHoldIt->getScaleX(), 1);
  EXPECT_EQ(level->lblHoldIt->getString(), "HOLD IT!!");
  move(Vec2(700, 400));  // moves at the nozzle change nothing
  EXPECT_EQ(copy->getPosition(), Vec2(747, 490));
  d->advance(0.25);
  EXPECT_EQ(textureOf(copy), "Ph4_Air_tube002.png");
  shot("4-pumping");
  d->advance(2.5);
  EXPECT_EQ(textureOf(copy), "Ph4_Used_tube02.png");
  EXPECT_EQ(playedCount("tube air fill.mp3"), 2);
  EXPECT_FLOAT_EQ(level->lblHoldIt->getScaleX(), 0);
  EXPECT_FLOAT_EQ(level->ImgArrow[11]->getScaleX(), 1);
  move(Vec2(520, 380));
  move(fingerFor(arrowAt(11)));
  EXPECT_TRUE(level->tubeDone);
  up(fingerFor(arrowAt(11)));
  d->advance(1.2);
  EXPECT_FLOAT_EQ(level->ImgWornTube02->getScaleX(), 1);
  EXPECT_TRUE(level->ImgWornTube02->GetAttachedPosition());
  EXPECT_TRUE(iconGone(11));

  // Given, a tube taken again only goes home.
  drag(home(11), Vec2(600, 450));
  EXPECT_EQ(level->shelfItem[11]->getPosition(), home(11));
  EXPECT_FLOAT_EQ(level->ImgArrow[13]->getScaleX(), 0);
}

TEST_F(Level4Items, TubeLetGoEarlyStopsThePumping) {
  struct Case {
    bool reachedNozzle;
    double heldSeconds;  // after reaching the nozzle
  };
  const Case cases[] = {{true, 0.1}, {true, 1.0}, {false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heldSeconds + c.reachedNozzle);
    enterDrawn(request(5, 3));  // 6 tube 01, 7 ball, 8 towel, 9 mask
    down(home(6));
    move(Vec2(600, 300));
    if (c.reachedNozzle) {
      move(fingerFor(arrowAt(13)));
      ASSERT_TRUE(level->tubePumped);
      d->advance(c.heldSeconds);
      move(Vec2(600, 300));  // the tube stays at the nozzle
    }
    d->trace().clear();
    up(Vec2(600, 300));
    EXPECT_FALSE(level->isScheduled("Phase4::tube_Hold"));
    EXPECT_FALSE(level->isScheduled("Phase4::tube1_Ready"));
    EXPECT_FLOAT_EQ(level->lblHoldIt->getScaleX(), 0);
    EXPECT_EQ(textureOf(level->ImgUsedTool[9]), "Ph4_UsedTool9.png");
    if (c.reachedNozzle) {
      // Let go at the nozzle: it spins away and is back on its shelf a second later.
      EXPECT_EQ(stopAllCount(), 1);
      EXPECT_EQ(level->shelfItem[6]->getScaleX(), 0);
      d->advance(1.05);
    }
    EXPECT_EQ(level->shelfItem[6]->getPosition(), home(6));
    EXPECT_FLOAT_EQ(level->shelfItem[6]->getScaleX(), 1);
    EXPECT_FLOAT_EQ(level->ImgUsedTool[9]->getScaleX(), 0);
    EXPECT_FALSE(level->tubeDone);
  }
}

// A wanted tube let go at the nozzle flies off; if another tube is taken while
// it flies, the flown one still comes back to its shelf and the held one stays
// in the finger.
TEST_F(Level4Items, TubeFlyingOffComesBackWhileAnotherTubeIsHeld) {
  enterDrawn(request(5, 3));  // 6 tube 01, 7 ball, 8 towel, 9 mask
  down(home(6));
  move(Vec2(600, 300));
  move(fingerFor(arrowAt(13)));
  ASSERT_TRUE(level->tubePumped);
  up(fingerFor(arrowAt(13)));
  d->advance(0.3);
  down(home(11));  // tube 02, not wanted
  move(Vec2(600, 300));
  d->advance(0.9);
  EXPECT_EQ(level->shelfItem[6]->getPosition(), home(6));
  EXPECT_FLOAT_EQ(level->shelfItem[6]->getScaleX(), 1);
  EXPECT_FLOAT_EQ(level->ImgUsedTool[9]->getScaleX(), 0);
  EXPECT_FLOAT_EQ(level->ImgUsedTool[10]->getScaleX(), 1);
  up(Vec2(600, 300));
  EXPECT_EQ(level->shelfItem[11]->getPosition(), home(11));

  // Tube 01 can still be pumped and given (once the pump's arrow, moved while
  // it bobbed, is back at the nozzle).
  down(home(6));
  d->advance(1.5);
  move(Vec2(600, 300));
  move(fingerFor(arrowAt(13)));
  EXPECT_TRUE(level->tubePumped);
  d->advance(2.8);
  EXPECT_TRUE(level->tubeDragging);
  move(Vec2(520, 380));
  move(fingerFor(arrowAt(6)));
  EXPECT_TRUE(level->tubeDone);
  up(fingerFor(arrowAt(6)));
}

TEST_F(Level4Items, OverlappingTubesAreEachTakenAndTheLastOneStands) {
  enterDrawn(request(1, 6));  // tube 01
  level->shelfItem[11]->setPosition(home(6));  // tube 02 over tube 01
  d->trace().clear();
  down(home(6));
  EXPECT_EQ(level->tubeTaken, 6);
  EXPECT_EQ(playedCount("tap button.mp3"), 2);
  EXPECT_EQ(currentAnimation(level->characterSkeleton), "Lookaround_Down_Left_Normal");
  up(home(6));
}

TEST_F(Level4Items, WaterGunIsFilledAtTheTapThenGiven) {
  enterDrawn(request(2, 4));  // 4 spray, 5 gun
  d->trace().clear();
  // Straight to the child from the shelf: its first target is only the tap.
  down(home(5));
  move(Vec2(300, 650));
  move(fingerFor(arrowAt(12)));
  up(fingerFor(arrowAt(12)));
  EXPECT_FALSE(level->applied[5]);
  tap(Vec2(269, 434));  // the tap does nothing before the gun is under it
  EXPECT_EQ(playedCount("water pour.mp3"), 0);

  drag(home(5), fingerFor(arrowAt(5)));
  EXPECT_TRUE(level->applied[5]);
  EXPECT_EQ(level->ImgUsedTool[1]->getPosition(), Vec2(327, 337));
  EXPECT_FLOAT_EQ(level->ImgTapHand->getScaleX(), 0.8f);
  // An exact tap on the gun's shelf place leaves the tap's gun alone.
  tap(home(5));
  EXPECT_EQ(level->ImgUsedTool[1]->getPosition(), Vec2(327, 337));
  EXPECT_FALSE(level->dragging[5]);

  tap(Vec2(269, 434));
  EXPECT_EQ(textureOf(level->ImgTap), "Ph4_tap-on.png");
  EXPECT_FLOAT_EQ(level->tapWaterParticle->getScaleX(), 0.4f);
  EXPECT_TRUE(level->ImgWaterDrop[3]->isVisible());
  shot("5-tap");
  // A second tap within 0.9 s turns it on again: a second looping clip.
  tap(Vec2(269, 434));
  EXPECT_EQ(playedCount("water pour.mp3"), 2);
  d->advance(1);
  tap(Vec2(269, 434));
  EXPECT_EQ(textureOf(level->ImgTap), "Ph4_tap-off.png");
  EXPECT_FLOAT_EQ(level->tapWaterParticle->getScaleX(), 0);
  EXPECT_FALSE(level->ImgWaterDrop[3]->isVisible());
  EXPECT_EQ(stopAllCount(), 1);
  EXPECT_TRUE(level->gunFilled);
  tap(Vec2(269, 434));  // off for good
  EXPECT_EQ(playedCount("water pour.mp3"), 2);

  // Let go on its way to the child it waits, filled, at its shelf place.
  drag(Vec2(327, 337), Vec2(650, 650));
  EXPECT_TRUE(level->gunFilledAtHome);
  EXPECT_EQ(level->shelfItem[5]->getPosition(), home(5));
  d->trace().clear();
  drag(home(5), fingerFor(arrowAt(12)));
  EXPECT_EQ(currentAnimation(level->characterSkeleton), "Gun");
  EXPECT_TRUE(iconGone(5) || level->ImgHintTool[2]->getNumberOfRunningActions() > 0);
  d->advance(1.1);
  EXPECT_EQ(playedCount("water pump.mp3"), 1);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);  // the icon's pop; the burst comes at 2 s
  d->advance(1);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 2);
  EXPECT_EQ(level->particleSetup->burstPosition, Vec2(405, 369));
}

TEST_F(Level4Items, SprayTakesFiftyTwoStrokesOverTheChild) {
  enterDrawn(request(1, 4));  // the sun spray
  d->trace().clear();
  down(home(4));
  move(Vec2(150, 650));  // outside the child: no cream
  EXPECT_EQ(level->creamOpacity, 0);
  for (int k = 0; k < 20; ++k) move(Vec2(490 + k % 2, 350));
  EXPECT_EQ(level->creamOpacity, 100);
  EXPECT_EQ(level->ImgCream->getOpacity(), 100);
  EXPECT_FLOAT_EQ(level->sprayParticle->getScaleX(), 0.5f);
  EXPECT_EQ(playedCount("Ph4_spray.mp3"), 1);
  // Let go halfway: the clip stops and the cream stays; the next drag goes on.
  up(Vec2(490, 350));
  EXPECT_EQ(level->shelfItem[4]->getPosition(), home(4));
  EXPECT_FLOAT_EQ(level->sprayParticle->getScaleX(), 0);
  EXPECT_EQ(level->ImgCream->getOpacity(), 100);
  down(home(4));
  for (int k = 0; k < 31; ++k) move(Vec2(490 + k % 2, 350));
  EXPECT_EQ(level->creamOpacity, 255);
  EXPECT_FALSE(level->applied[4]);
  EXPECT_EQ(playedCount("Ph4_spray.mp3"), 2);
  move(Vec2(491, 351));  // the 52nd stroke completes it
  EXPECT_TRUE(level->applied[4]);
  d->advance(3.05);
  EXPECT_EQ(level->shelfItem[4]->getPosition(), home(4));
  EXPECT_EQ(level->ImgUsedTool[5]->getPosition(), Vec2(100000, 100000));
  d->advance(0.8);
  EXPECT_EQ(level->ImgCream->getOpacity(), 0);  // faded 0.5 s after the end, over 0.3 s
  EXPECT_TRUE(iconGone(4));
  up(Vec2(491, 351));
}

TEST_F(Level4Items, CancelledTouchLeavesTheCarriedItemUntilTheNextTouch) {
  enterDrawn(request(1, 7));  // the basketball
  down(home(7));
  move(Vec2(600, 300));
  d->loseFocus();
  d->step();
  EXPECT_TRUE(level->goesHome[7]);
  EXPECT_EQ(level->ImgUsedTool[7]->getPosition(), Vec2(600, 350));
  // The next touch carries it on and its release sends it home.
  down(Vec2(300, 650));
  move(Vec2(320, 650));
  EXPECT_EQ(level->ImgUsedTool[7]->getPosition(), Vec2(320, 700));
  up(Vec2(320, 650));
  EXPECT_EQ(level->shelfItem[7]->getPosition(), home(7));
}
