// Level 6: the desk as it is built, the guest draw, the phone scenery, the
// moods and voices, the completion poll and the back key.
#include "gfx/animation.h"
#include "level6_fixture.h"
#include "toolkit/particle_setup.h"

using namespace l6test;
using tide::Vec2;

namespace {

// The draw takes value % 6 + 1.
uint32_t drawFor(int guest) { return static_cast<uint32_t>(guest - 1); }

}  // namespace

TEST_F(Level6, DeskAsBuilt) {
  EXPECT_FLOAT_EQ(level->passportClosed->getScaleX(), 0);
  EXPECT_EQ(level->passportClosed->getPosition(), Vec2(400, 510));
  const std::vector<tide::Node*> hidden = {
      level->arrow,    level->scanLight, level->scannerOpen, level->passportOpen, level->printLabel,
      level->guideHand, level->bagHand1, level->bagHand2,    level->bagHand3,     level->cardHand,
      level->passportHand};
  for (tide::Node* n : hidden) EXPECT_FALSE(n->isVisible());
  EXPECT_FALSE(level->bags[2]->isVisible());
  EXPECT_FALSE(level->bags[3]->isVisible());
  EXPECT_TRUE(level->handBags[2]->isVisible());
  EXPECT_TRUE(level->handBags[3]->isVisible());
  // The guest and the bags walk in over 3 s, the trolley rolls in.
  waitUntil(3.1);
  EXPECT_EQ(level->guestSkeleton->getPosition(), Vec2(505, 330));
  EXPECT_EQ(level->bags[1]->getPosition(), Vec2(345, 490));
  EXPECT_EQ(level->bags[2]->getPosition(), Vec2(425, 450));
  EXPECT_EQ(level->trolleyFront->getPosition(), Vec2(875, 539));
  EXPECT_EQ(level->doorLeft->getScaleX(), 1);  // the doors stand still
  EXPECT_EQ(playedCount("TIME TO DO THE CHECKING.mp3"), 1);
  EXPECT_EQ(playedCount("PLACE THE LUGGAGE ON THE TRAULY .mp3"), 1);
  EXPECT_TRUE(level->bagHand2->isVisible());
  // The luggage hands tap from 4.5 s: down by 18 (bag 1) or 20 in 0.8 s.
  waitUntil(4.45);
  EXPECT_EQ(level->bagHand2->getPosition(), Vec2(430, 540));
  waitUntil(5.3);
  EXPECT_NEAR(level->bagHand2->getPositionY(), 520, 1.5);
  EXPECT_NEAR(level->bagHand1->getPositionY(), 572, 1.5);
  // The screensaver's frames change every 2.5 s.
  EXPECT_EQ(level->screensaver->textureSourceName(), "Phase_6_monitor_screensaver03.png");
}

struct GuestCase {
  int guest;
  const char* stem;
  int z;
};

class Level6Guest : public Level6, public ::testing::WithParamInterface<GuestCase> {};

TEST_P(Level6Guest, DrawnGuestWalksIn) {
  const GuestCase& c = GetParam();
  clearRun();
  d->queueRandom({drawFor(c.guest)});
  enter();
  EXPECT_EQ(level->guestNumber, c.guest);
  EXPECT_EQ(level->guestSkeleton->getLocalZOrder(), c.z);
  EXPECT_EQ(CharDone[c.guest], 1);
  EXPECT_EQ(CharDone[7], 0);
  EXPECT_EQ(leveltest::currentAnimation(level->guestSkeleton), "Ideal_EB");
  EXPECT_FLOAT_EQ(level->guestSkeleton->getScaleX(), 0.65f);
}

INSTANTIATE_TEST_SUITE_P(Guests, Level6Guest,
                         ::testing::Values(GuestCase{1, "Boy_01_P6", 0}, GuestCase{2, "Boy_02_P6", 0},
                                           GuestCase{3, "Girl_01_P6", 2}, GuestCase{4, "Girl_02_P6", 0},
                                           GuestCase{5, "Girl_03_P6", 0}, GuestCase{6, "Girl_04_P6", 0}),
                         [](const auto& info) { return std::string(info.param.stem); });

// Guests already drawn in this run are drawn again until a new one comes; a
// guest left before the card does not come back.
TEST_F(Level6, EachSceneDrawsAGuestNotSeenInThisRun) {
  clearRun();
  d->queueRandom({drawFor(4)});
  enter();
  ASSERT_EQ(level->guestNumber, 4);
  d->queueRandom({drawFor(4), drawFor(4), drawFor(2)});
  enter();
  EXPECT_EQ(level->guestNumber, 2);
  EXPECT_EQ(CharDone[4], 1);
  EXPECT_EQ(CharDone[2], 1);
}

TEST_F(Level6, IdleLooksEveryFourSecondsUntilTheGuestIsSad) {
  clearRun();
  d->queueRandom({drawFor(1)});  // a boy
  enter();
  d->queueRandom({3});           // row 4: a look to the left
  waitUntil(3.05);
  EXPECT_EQ(playedCount("BOY EYE ROTATE LEFT.mp3"), 1);
  d->queueRandom({5});  // row 6: no voice
  const int before = static_cast<int>(played().size());
  waitUntil(7.05);
  EXPECT_EQ(static_cast<int>(played().size()), before);
  // 35 s without a touch: sad (the idle look due at the same time comes
  // first); no idle look plays while sad.
  waitUntil(34.9);
  d->queueRandom({5, 1});  // idle row 6 (silent), then the sad row 2: a look down
  waitUntil(35.05);
  EXPECT_EQ(level->sadMode, 1);
  EXPECT_EQ(playedCount("BOY EYE ROTATE .mp3"), 1);
  const int sadClips = static_cast<int>(played().size());
  waitUntil(39.1);
  EXPECT_EQ(static_cast<int>(played().size()), sadClips);
  // A touch anywhere brings the idle loop back at once.
  down(Vec2(20, 20));
  EXPECT_EQ(level->sadMode, 0);
  EXPECT_EQ(leveltest::currentAnimation(level->guestSkeleton), "Ideal");
  up(Vec2(20, 20));
}

TEST_F(Level6, GirlsHaveTheirOwnVoices) {
  clearRun();
  d->queueRandom({drawFor(5), 0});  // a girl, row 1: happy
  enter();
  waitUntil(3.05);
  EXPECT_EQ(playedCount("GIRL HAPPY.mp3"), 1);
  EXPECT_EQ(playedCount("HAPPY.mp3"), 0);
}

// A touch cancels the sad timer; its release arms a fresh 35 s.
TEST_F(Level6, TouchRestartsTheSadTimer) {
  waitUntil(30);
  tap(Vec2(20, 20));
  waitUntil(36);
  EXPECT_EQ(level->sadMode, 0);
  waitUntil(65.1);
  EXPECT_EQ(level->sadMode, 1);
}

// A guest finished in a scene that was left within the poll's second: the
// next level-6 scene signals it at its first poll.
TEST_F(Level6, PendingCompletionIsSignalledAtTheFirstPoll) {
  phase_6complet = true;
  enter();
  waitUntil(0.9);
  EXPECT_FALSE(nextArrowPulses());
  waitUntil(1.05);
  EXPECT_TRUE(nextArrowPulses());
  EXPECT_FALSE(phase_6complet);
  EXPECT_EQ(playedCount("PARTICLE 1.mp3"), 1);
  ASSERT_NE(level->completeParticle, nullptr);
  EXPECT_EQ(level->completeParticle->getPosition(), Vec2(512, 368));
  EXPECT_EQ(level->completeParticle->getLocalZOrder(), 50);
  // Once per scene.
  phase_6complet = true;
  waitUntil(3.1);
  EXPECT_TRUE(phase_6complet);
}

TEST_F(Level6, BackKeyOnlyAfterThreeSeconds) {
  waitUntil(2.9);
  backKey();
  EXPECT_FALSE(d->inTransition());
  waitUntil(3.05);
  backKey();
  d->step();
  EXPECT_EQ(d->transitionKind(), "TransitionRoundFade");
  EXPECT_GE(stopAllCount(), 1);
}

class Level6Phone : public Level6 {
 protected:
  void SetUp() override { startOnPhone(); }
};

TEST_F(Level6Phone, SceneryShiftsAndTheDoorsMove) {
  ASSERT_TRUE(isIphone5);
  EXPECT_EQ(level->backgroundBack->textureSourceName(), "phase_6_iphone_background_02.png");
  EXPECT_EQ(level->backgroundBack->getPosition(), Vec2(556, 384));
  EXPECT_EQ(level->doorLeft->getPosition(), Vec2(194, 687));
  EXPECT_EQ(level->doorRight->getPosition(), Vec2(491, 706));
  EXPECT_EQ(level->settingPanel->getPositionX(), 44);
  waitUntil(2.0);
  EXPECT_NEAR(level->doorLeft->getScaleX(), 0.5f, 0.02f);
  EXPECT_NEAR(level->doorRight->getScaleX(), 0.6f, 0.02f);
  waitUntil(3.5);
  EXPECT_FLOAT_EQ(level->doorLeft->getScaleX(), 1);
}

TEST_F(Level6Phone, OneGuestChecksInOnThePhoneFrame) {
  checkInGuest();
  EXPECT_EQ(CharDone[7], 1);
}
