// The basin view: the dustbin items, the towel and its guarded clip, the
// close and reset, and the puzzle.
#include "core/ref.h"
#include "room_fixture.h"

using namespace roomtest;

class RoomBasin : public Room {
 protected:
  void SetUp() override {
    Room::SetUp();
    waitUntil(2.7);
    p->playToBasin();
    p->openBasin();
    d->trace().clear();
  }
  void closeBasin() { tap(L::kCloseButton); }
  // Closed, then open again once the close's 2 s lock is over.
  void closeAndReopen() {
    closeBasin();
    d->advance(2.1);
    p->openBasin();
  }
  int rubsToClean(int k) {
    int n = 0;
    while (!level->dirt_clean[k] && n < 100) {
      p->rub(RoomPlayer::overDirt(k), 1);
      ++n;
    }
    return n;
  }
};

TEST_F(RoomBasin, AnItemDroppedAwayJumpsHomeAndTheHintRingStartsAgain) {
  const Vec2 away(500, 650);
  down(L::kBinItem[1]);
  EXPECT_EQ(level->basin_tool02->getLocalZOrder(), 25);
  move(away);
  EXPECT_EQ(level->basin_tool02->getLocalZOrder(), 30);
  EXPECT_FALSE(pending("bath_view_hand_indecation1"));  // a move cancels the ring
  up(away);
  EXPECT_EQ(level->basin_tool02->getPosition(), L::kBinItem[1]);
  EXPECT_EQ(level->basin_tool02->getLocalZOrder(), 20);
  EXPECT_EQ(level->bin_pick_state, 1);
  EXPECT_TRUE(pending("bath_view_hand_indecation1"));
  d->advance(2.9);
  EXPECT_TRUE(pending("bath_view_hand_indecation1"));
  d->advance(0.2);
  EXPECT_TRUE(pending("bath_view_hand_indecation2"));
}

TEST_F(RoomBasin, ALandedItemSpinsNineTurnsIntoTheBinAndStaysThere) {
  // tool01 also brings the newest burst over the dustbin a second later.
  tide::ParticleSystem* before = level->completion_particle;
  ASSERT_NE(before, nullptr);
  tide::RefGuard keep(before);
  p->binItem(2);
  EXPECT_FALSE(level->bin_item_left[2]);
  EXPECT_EQ(playedCount("dust put in dustbin.mp3"), 1);
  EXPECT_EQ(stopAllCount(), 1);
  d->advance(1.05);
  EXPECT_EQ(before->getPosition(), RoomPlayer::at(L::kBinBurst));
  EXPECT_NE(level->completion_particle, before);  // the dustbin's own burst
  EXPECT_EQ(level->completion_particle->getPosition(), RoomPlayer::at(L::kBinBurst));
  d->advance(1.0);
  EXPECT_FLOAT_EQ(level->basin_tool01->getRotation(), 3240);
  EXPECT_FLOAT_EQ(level->basin_tool01->getScaleX(), 0);
  // Its box is now a point inside the bin: its old place picks nothing.
  d->trace().clear();
  down(L::kBinItem[2]);
  EXPECT_EQ(level->bin_pick_state, 1);
  EXPECT_EQ(playedCount("tap button.mp3"), 0);
  up(L::kBinItem[2]);
}

TEST_F(RoomBasin, TheMarksTakeTwentyNineAndThirtyNineRubsThenTwentyNineAfterAClose) {
  p->binAll();
  down(L::kTowelRest);
  EXPECT_EQ(rubsToClean(1), 29);
  EXPECT_EQ(textureOf(level->towel), "phase2_img_towel-dust.png");
  EXPECT_EQ(rubsToClean(2), 39);
  EXPECT_EQ(level->towel_state, 3);
  up(RoomPlayer::overDirt(2));
  // A tap on the towel button in the second before the towel goes shows the
  // towel but does not hand it back to the finger.
  d->advance(0.3);
  down(L::kTowelRest);
  EXPECT_TRUE(level->towel->isVisible());
  EXPECT_FALSE(level->towel_button->isVisible());
  EXPECT_EQ(level->towel_state, 3);
  move(Vec2(600, 600));
  EXPECT_EQ(level->towel->getPosition(), L::kTowelRest);
  up(Vec2(600, 600));
  d->advance(1);
  EXPECT_EQ(level->towel->getPosition(), L::kTowelGone);

  closeAndReopen();
  EXPECT_EQ(textureOf(level->towel), "phase2_img_towel-normal.png");
  p->binAll();
  down(L::kTowelRest);
  EXPECT_EQ(level->towel_state, 2);
  EXPECT_EQ(rubsToClean(1), 29);
  EXPECT_EQ(rubsToClean(2), 29);
  up(RoomPlayer::overDirt(2));
}

// A close within half a second of the towel's clip: the close cancels the
// guard's release timer, so it stops the clip and clears the guard itself.
TEST_F(RoomBasin, ACloseRightAfterTheTowelsClipLeavesTheTowelAudible) {
  p->binAll();
  down(L::kTowelRest);
  p->rub(RoomPlayer::overDirt(1), 1);
  up(RoomPlayer::overDirt(1));
  EXPECT_EQ(playedCount("towel.mp3"), 1);
  EXPECT_EQ(level->tool_sound_busy, 1);
  closeBasin();
  EXPECT_EQ(level->tool_sound_busy, 0);
  bool cut = false;
  for (auto& r : d->trace().records("sound"))
    cut = cut || (r["op"] == "stop" && r["id"] == level->tool_sound_id && r["hit"] == true);
  EXPECT_TRUE(cut);
  d->advance(2.1);
  p->openBasin();
  p->binAll();
  d->trace().clear();
  down(L::kTowelRest);
  p->rub(RoomPlayer::overDirt(1), 1);
  EXPECT_EQ(playedCount("towel.mp3"), 1);
  up(RoomPlayer::overDirt(1));
}

TEST_F(RoomBasin, ManyTowelReleasesLeaveTwoPulsesOnItsButton) {
  p->binAll();
  EXPECT_EQ(level->towel_button->getNumberOfRunningActions(), 1);  // the dustbin's pulse
  for (int i = 0; i < 12; ++i) {
    down(L::kTowelRest);
    move(Vec2(300, 650));
    up(Vec2(300, 650));
  }
  EXPECT_EQ(level->towel_button->getNumberOfRunningActions(), 2);
  EXPECT_TRUE(level->towel_button->isVisible());
  EXPECT_TRUE(level->towel_hand->isVisible());
}

TEST_F(RoomBasin, ACloseWithinTheFirstSecondLeavesTheViewOpenAndItOpensAgain) {
  closeBasin();
  d->advance(2.1);
  tap(L::kBasinHitArea);
  d->advance(0.3);
  closeBasin();
  d->advance(1);
  // The opening's grow outlasts the 0.2 s shrink.
  EXPECT_FLOAT_EQ(level->basin_view->getScaleX(), 1);
  EXPECT_EQ(level->basin_state, 22);
  EXPECT_EQ(level->basin_tool02->getPosition(), L::kBinItem[1]);
  d->advance(1.6);
  d->trace().clear();
  tap(L::kBasinHitArea);
  EXPECT_EQ(level->basin_state, 33);
  EXPECT_EQ(playedCount("TIME TO CLEAN THE AREA OF BASIN.mp3"), 1);
}

// An item still flying into the bin when the view closes keeps flying and
// shrinks while it counts as outside again; the next close brings it home.
TEST_F(RoomBasin, ACloseDuringAFlightNeedsASecondCloseToBringTheItemBack) {
  d->advance(0.5);
  p->binItem(3);
  d->advance(0.4);
  closeBasin();
  EXPECT_TRUE(level->bin_item_left[3]);
  d->advance(2.1);
  EXPECT_FLOAT_EQ(level->basin_tool03->getScaleX(), 0);
  p->openBasin();
  p->binItem(1);
  p->binItem(2);
  d->advance(6.5);
  EXPECT_EQ(level->towel_button->getPosition(), RoomPlayer::at(L::kTowelStart));  // no towel
  closeAndReopen();
  EXPECT_FLOAT_EQ(level->basin_tool03->getScaleX(), 1);
  EXPECT_EQ(level->basin_tool03->getPosition(), L::kBinItem[3]);
}

TEST_F(RoomBasin, PiecesLandOnlyOnTheirOwnOutlinesOneAtATime) {
  p->binAll();
  p->wipeAll();
  ASSERT_TRUE(level->piece_open[1]);
  // Piece 1 over piece 2's outline: nothing, and home on release at 0.9.
  p->carry(L::kPieceHome[1], RoomPlayer::overOutline(2));
  EXPECT_TRUE(level->piece_open[1]);
  EXPECT_EQ(level->puzzle_pieces[1]->getPosition(), L::kPieceHome[1]);
  EXPECT_FLOAT_EQ(level->puzzle_pieces[1]->getScaleX(), 0.9f);
  EXPECT_TRUE(pending("hint_puzzal_in_baht_fist"));
  // A touch cut by the background gets no release: piece 2 stays held where
  // the finger left it, a touch on piece 3 picks nothing, and the next moves
  // carry piece 2 on.
  d->trace().clear();
  down(L::kPieceHome[2]);
  move(Vec2(600, 300));
  d->background();
  d->step();
  d->foreground();
  d->step();
  EXPECT_TRUE(level->piece_held[2]);
  EXPECT_EQ(level->puzzle_pieces[2]->getPosition(), Vec2(600, 340));
  EXPECT_FALSE(level->settingPanel->panelMenu->isVisible());
  down(L::kPieceHome[3]);
  EXPECT_FALSE(level->piece_held[3]);
  move(RoomPlayer::overOutline(2));
  EXPECT_FALSE(level->piece_open[2]);
  EXPECT_EQ(level->puzzle_pieces[2]->getPosition(), L::kPieceSnap[2]);
  EXPECT_EQ(playedCount("BEAUTIFUL.mp3"), 1);
  EXPECT_EQ(playedCount("object put in shadow.mp3"), 1);
  up(RoomPlayer::overOutline(2));
  d->advance(1.5);
  EXPECT_FLOAT_EQ(level->puzzle_pieces[2]->getScaleX(), 1);
  EXPECT_FLOAT_EQ(level->puzzle_pieces[2]->getRotation(), 0);
  // A placed piece cannot be picked up again.
  down(L::kPieceSnap[2]);
  EXPECT_EQ(level->puzzle_state, 1);
  up(L::kPieceSnap[2]);
  // The rest in any order ends the puzzle; the gift voice comes 0.5 s after.
  for (int k : {4, 1, 3}) p->placePiece(k);
  d->trace().clear();
  d->advance(2.1);
  EXPECT_FLOAT_EQ(level->basin_view->getScaleX(), 0);
  EXPECT_EQ(playedCount("PLACE A BEAUTIFUL GIFT.mp3"), 1);
  EXPECT_EQ(level->gift->getPosition(), RoomPlayer::at(L::kGiftRest));
}

// The puzzle's hint hand walks the open pieces in turn, 1.5 s each, first 4 s
// after the puzzle starts; a placed piece's turn is skipped at once.
TEST_F(RoomBasin, ThePuzzleHintWalksTheOpenPiecesInTurn) {
  p->binAll();
  p->wipeAll();  // the puzzle started 1.2 s ago
  EXPECT_FLOAT_EQ(level->puzzle_hand->getScaleX(), 0);
  p->placePiece(2);  // arms the first step 1 s from now
  d->advance(1.05);
  EXPECT_FLOAT_EQ(level->puzzle_hand->getScaleX(), 0.5f);
  EXPECT_NEAR(level->puzzle_hand->getPositionX(), L::kPieceHintFrom[1].x, 30);
  d->advance(1.5);  // piece 2 is placed: its turn passes to piece 3 at once
  EXPECT_NEAR(level->puzzle_hand->getPositionX(), L::kPieceHintFrom[3].x, 40);
  EXPECT_TRUE(pending("hint_puzzal_in_baht_fist3"));
  // A pick-up stops the hand; the pending step is not cancelled, but a move is.
  down(L::kPieceHome[4]);
  EXPECT_FLOAT_EQ(level->puzzle_hand->getScaleX(), 0);
  EXPECT_TRUE(pending("hint_puzzal_in_baht_fist3"));
  move(Vec2(600, 400));
  EXPECT_FALSE(pending("hint_puzzal_in_baht_fist3"));
  up(Vec2(600, 400));
  EXPECT_TRUE(pending("hint_puzzal_in_baht_fist"));  // 6 s after a drag that placed nothing
  d->advance(5.9);
  EXPECT_FLOAT_EQ(level->puzzle_hand->getScaleX(), 0);
  d->advance(0.2);
  EXPECT_FLOAT_EQ(level->puzzle_hand->getScaleX(), 0.5f);
}

TEST_F(RoomBasin, TheBackKeyLeavesAlsoWithTheBasinOpen) {
  ASSERT_EQ(level->basin_state, 33);
  backKey();
  EXPECT_EQ(d->transitionKind(), "TransitionRoundFade");
  EXPECT_EQ(stopAllCount(), 2);  // the room's, then the level screen's own at its set-up
  d->advance(1.1);
  EXPECT_EQ(d->runningLayerClass(), "LevelScreen");
  EXPECT_EQ(bath_hint, nullptr);
}

TEST_F(RoomBasin, Tool02sLandingLeavesThePreviousBurstWhereItIs) {
  tide::ParticleSystem* before = level->completion_particle;
  ASSERT_NE(before, nullptr);
  tide::RefGuard keep(before);
  const Vec2 was = before->getPosition();
  p->binItem(1);
  d->advance(1.05);
  EXPECT_EQ(before->getPosition(), was);
  EXPECT_EQ(level->completion_particle->getPosition(), RoomPlayer::at(L::kBinBurst));
}
