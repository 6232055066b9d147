// Floor sweeping: which dust a dustpan takes, what a sweep leaves behind, the
// praise, the arrows and the reveal in the pan.
#include "room_fixture.h"

using namespace roomtest;

namespace {
int praises(const std::vector<std::string>& clips) {
  int n = 0;
  for (const std::string& c : clips) n += c == "HMM VERY NICE .mp3" || c == "IT LOOKS SO CLEAN .mp3";
  return n;
}
}  // namespace

TEST_F(Room, ThePanOverTwoPatchesSweepsTheEarlierInTestOrderAndCarriesNoMore) {
  waitUntil(2.7);
  // At this finger the pan meets dust 3 and dust 5; 3 comes first in the order.
  const Vec2 both(770, 366);
  down(L::kPanRest);
  move(both);
  EXPECT_FALSE(level->dust_left[3]);
  EXPECT_TRUE(level->dust_left[5]);
  EXPECT_EQ(level->drag_state, 2);
  EXPECT_EQ(playedCount("EYE LEFT.mp3"), 1);
  EXPECT_EQ(playedCount("broom duster cleaner.mp3"), 1);
  // The rest of the drag neither carries the pan nor sweeps dust 5, and its
  // release does not send the tools home: the return at 1.5 s does.
  move(Vec2(763, 406));
  up(Vec2(763, 406));
  EXPECT_TRUE(level->dust_left[5]);
  d->advance(0.5);
  EXPECT_EQ(level->dust_pan->getPosition(), L::kSweepPoint[3]);
  d->advance(1.1);
  EXPECT_EQ(level->dust_pan->getPosition(), L::kPanRest);
  EXPECT_EQ(level->floor_dust[3]->getOpacity(), 0);
  EXPECT_EQ(level->pan_dust[3]->getOpacity(), 255);
  EXPECT_EQ(level->pan_dust[3]->getParent(), level->dust_pan);
  // Dust 5 is swept by a later drag.
  d->advance(0.6);
  p->sweep(5);
  EXPECT_FALSE(level->dust_left[5]);
}

TEST_F(Room, PraiseFollowsTheSecondAndFourthSweepsOnly) {
  waitUntil(2.7);
  const int after[5] = {0, 1, 1, 2, 2};
  const int order[5] = {1, 5, 2, 3, 4};
  for (int i = 0; i < 5; ++i) {
    p->sweep(order[i]);
    EXPECT_EQ(praises(played()), after[i]) << "sweep " << i + 1;
  }
  EXPECT_EQ(playedCount("TIME TO ARRANG THE BED.mp3"), 1);
}

TEST_F(Room, ASweptDustsArrowStaysParkedAndAReleaseBringsTheToolsBack) {
  waitUntil(2.7);
  p->sweep(2);
  // The next pick-up shows the arrows; dust 2's waits far off-screen.
  down(L::kPanRest);
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(level->dust_arrows[k]->isVisible()) << k;
  // Parked arrows go on bobbing where they are: the jump adds up, so they stay.
  EXPECT_EQ(level->dust_arrows[2]->getPosition().x, L::kDustArrowParked[2].x);
  EXPECT_NEAR(level->dust_arrows[2]->getPosition().y, L::kDustArrowParked[2].y, 10);
  EXPECT_EQ(level->dust_arrows[1]->getPosition().x, L::kDustArrow[1].x);
  EXPECT_FALSE(level->tool_hint_hand->isVisible());
  // Released away from the dust: the tools go home at once, the arrows hide
  // and the hint hand comes back half a second later.
  move(Vec2(600, 650));
  EXPECT_EQ(level->dust_pan->getPosition(), Vec2(600, 690));
  EXPECT_FALSE(level->settingPanel->panelMenu->isVisible());
  up(Vec2(600, 650));
  EXPECT_TRUE(level->settingPanel->panelMenu->isVisible());
  EXPECT_EQ(level->dust_pan->getPosition(), L::kPanRest);
  EXPECT_EQ(level->broom->getPosition(), L::kBroomRest);
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(level->dust_arrows[k]->isVisible()) << k;
  d->advance(0.45);
  EXPECT_FALSE(level->tool_hint_hand->isVisible());
  d->advance(0.1);
  EXPECT_TRUE(level->tool_hint_hand->isVisible());
}

// A second sweep within a second of the first: the reveal armed by the first
// runs once and shows one dust in the pan; the other stays where it flew.
TEST_F(Room, TwoQuickSweepsMergeIntoOneReveal) {
  waitUntil(2.7);
  p->carry(L::kPanRest, RoomPlayer::overDust(2));
  d->advance(0.3);
  p->carry(L::kSweepPoint[2], RoomPlayer::overDust(4));  // the pan still sits at dust 2
  EXPECT_FALSE(level->dust_left[4]);
  d->advance(2.5);
  EXPECT_EQ(level->floor_dust[2]->getOpacity(), 0);
  EXPECT_EQ(level->pan_dust[2]->getOpacity(), 255);
  EXPECT_EQ(level->floor_dust[4]->getOpacity(), 255);
  EXPECT_EQ(level->pan_dust[4]->getOpacity(), 0);
  EXPECT_EQ(level->dust_pan->getLocalZOrder(), 2);  // dust 4 raised the pan for good
}
