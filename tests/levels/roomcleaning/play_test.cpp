// The room cleaned from the first sweep to the completion feedback.
#include "room_fixture.h"

using namespace roomtest;

// On the default frame and on a wide phone frame, whose phone-frame offset
// moves the marked places and whose carried objects ride higher.
TEST_F(Room, WholeRoomToTheNextButtonOnBothFrames) {
  for (tide::Size frame : {tide::Size(1024, 768), tide::Size(1136, 640)}) {
    SCOPED_TRACE(frame.width);
    // The 1136 by 640 frame is the one expected to switch isIphone5 on, which changes both the x
    // offset and the lift that RoomPlayer works out for each finger position.
    tide::HeadlessConfig config = bvtest::gameConfig();
    config.frame = frame;
    startRoom(config);
    // Checked before playing, because with the wrong flag the player would aim at the wrong places
    // and the later checks would fail for no visible reason.
    ASSERT_EQ(isIphone5, frame.width == 1136);
    // Both frames run the same checks; pictures are taken on the 1024 frame alone, so the wide run
    // cannot overwrite them.
    playThrough(frame.width == 1024);
  }
}

void Room::playThrough(bool shots) {
  // Hides the fixture's own shot inside this function, hence the explicit this-> in the call.
  auto shot = [&](const char* name) {
    if (shots) this->shot(name);
  };
  waitUntil(2.7);
  EXPECT_EQ(playedCount("TIME TO CLEAN THE ROOM.mp3"), 1);
  EXPECT_EQ(level->cleaner->getPosition(), RoomPlayer::at(L::kCleanerStand));
  EXPECT_EQ(level->dust_pan->getPosition(), RoomPlayer::at(L::kPanRest));
  EXPECT_TRUE(level->tool_hint_hand->isVisible());
  shot("1-floor");

  // Swept out of numeric order, so the step must not depend on 1 to 5. Each sweep waits 2.1 s,
  // past the check at 2 s, so the clip and floor_step_done can be tested right after the loop.
  for (int k : {2, 4, 3, 5, 1}) p->sweep(k);
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(level->dust_left[k]) << k;
  EXPECT_EQ(playedCount("TIME TO ARRANG THE BED.mp3"), 1);
  EXPECT_TRUE(level->floor_step_done);
  d->advance(2.6);
  EXPECT_EQ(level->bed_tool->getPosition(), RoomPlayer::at(L::kToolRest));
  shot("2-bed-tool");

  p->placeBedTool();
  EXPECT_TRUE(level->bed_tool_done);
  EXPECT_FLOAT_EQ(level->bed_popup->getScaleX(), 1);
  shot("3-popup");
  p->placePillow(1);
  p->placePillow(2);
  EXPECT_FALSE(level->pillow1_open);
  EXPECT_FALSE(level->pillow2_open);
  EXPECT_EQ(level->pillow_state, 4);
  p->spread(4);
  EXPECT_EQ(playedCount("WOW THE BED LOOKS NICE NOW .mp3"), 1);
  EXPECT_TRUE(level->made_bed->isVisible());
  EXPECT_TRUE(level->vacuum_step_open);
  d->advance(3.5);
  EXPECT_EQ(level->covers.panel->getPosition(), RoomPlayer::at(L::kChooserPanel));
  shot("4-covers");

  // Clips are counted from the last clear, so the single PARTICLE.mp3 below belongs to the cover
  // choice alone.
  d->trace().clear();
  p->chooseCover(2);
  EXPECT_EQ(textureOf(level->made_bed), "phase2_img_bed-02.png");
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);
  p->coversDone();
  EXPECT_EQ(level->vacuum->getPosition(), RoomPlayer::at(L::kToolRest));
  shot("5-vacuum");

  p->vacuumRoom();
  EXPECT_TRUE(level->patch_clean[1]);
  EXPECT_TRUE(level->patch_clean[2]);
  EXPECT_EQ(playedCount("AW NEED TO DO DUSTING .mp3"), 1);
  EXPECT_EQ(level->duster->getPosition(), RoomPlayer::at(L::kToolRest));
  shot("6-dusting");

  p->dustRoom();
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(level->spot_clean[k]) << k;
  EXPECT_EQ(level->basin_state, 22);
  EXPECT_TRUE(level->basin_input_on);
  EXPECT_TRUE(level->basin_hand->isVisible());

  p->openBasin();
  EXPECT_EQ(level->basin_state, 33);
  EXPECT_FLOAT_EQ(level->basin_view->getScaleX(), 1);
  shot("7-basin");
  p->binAll();
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(level->bin_item_left[k]) << k;
  EXPECT_EQ(level->towel_button->getPosition(), RoomPlayer::at(L::kTowelRest));
  shot("8-towel");
  p->wipeAll();
  EXPECT_EQ(level->towel_state, 3);
  EXPECT_EQ(playedCount("ARRANGE THE OBJECTS IN THE CORRECT PLACE.mp3"), 1);
  EXPECT_EQ(level->puzzle_pieces[3]->getPosition(), RoomPlayer::at(L::kPieceHome[3]));
  shot("9-puzzle");
  p->solvePuzzle();
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(level->piece_open[k]) << k;
  EXPECT_FLOAT_EQ(level->basin_view->getScaleX(), 0);
  EXPECT_EQ(playedCount("PLACE A BEAUTIFUL GIFT.mp3"), 1);
  EXPECT_EQ(level->gift->getPosition(), RoomPlayer::at(L::kGiftRest));
  shot("10-gift");

  p->placeGift();
  EXPECT_FALSE(level->gift_open);
  EXPECT_EQ(level->gift->getPosition(), RoomPlayer::at(L::kGiftPlaced));
  EXPECT_FALSE(level->basin_input_on);
  shot("11-gifts");
  tap(p->giftItem(2));
  d->advance(0.6);
  EXPECT_EQ(textureOf(level->gift), "phase2_img_useing_gift02.png");

  d->trace().clear();
  // Tapped here instead of through giftDone, whose single 2.1 s wait would hide the moment of the
  // praise: it must be absent after 1.9 s and present 0.2 s later.
  tap(p->doneButton());
  d->advance(1.9);
  EXPECT_EQ(playedCount("GOOD JOB .mp3"), 0);
  d->advance(0.2);
  EXPECT_EQ(playedCount("GOOD JOB .mp3"), 1);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);
  // Guards the dereferences below. A fatal failure here leaves only playThrough, so the calling
  // loop still goes on to the next frame.
  ASSERT_NE(level->level_complete_particle, nullptr);
  EXPECT_EQ(level->level_complete_particle->getPosition(), L::kLevelComplete);
  EXPECT_EQ(level->level_complete_particle->getLocalZOrder(), 50);
  d->advance(0.15);
  tide::MenuItemImage* next = level->settingPanel->nextButton;
  // The button is mirrored, so its x scale is negative; together the two x checks accept values
  // strictly between -1 and -0.85, 0.15 s after the praise was checked.
  EXPECT_LT(next->getScaleX(), -0.85f);
  EXPECT_GT(next->getScaleX(), -1.0f);
  EXPECT_GT(next->getScaleY(), 0.85f);
  shot("12-done");
}
