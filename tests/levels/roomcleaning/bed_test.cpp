// Bed making and the cover chooser: the pillows in either order, a pillow sent
// back, the bed finished while its popup is closed, paging, picks and done.
#include "room_fixture.h"

using namespace roomtest;

namespace {

int timerFirings(tide::HeadlessDriver& d, const std::string& callback) {
  int n = 0;
  for (auto& r : d.trace().records("timer"))
    n += r["op"] == "fire" && r["key"] == "phase2_bad_room_view::" + callback;
  return n;
}

int praises(const std::vector<std::string>& clips) {
  int n = 0;
  for (const std::string& c : clips)
    n += c == "THAT'S PERFECT .mp3" || c == "SUPERB.mp3" || c == "BEAUTIFUL.mp3" ||
         c == "VERY NICE .mp3";
  return n;
}

}  // namespace

TEST_F(Room, ThePillowLeftLastDecidesHowManyStrokesSpreadTheSheet) {
  struct Case {
    int first, second, strokes;
  };
  for (const Case& c : {Case{1, 2, 4}, Case{2, 1, 6}}) {
    SCOPED_TRACE(c.first);
    startRoom();
    waitUntil(2.7);
    p->sweepFloor();
    p->placeBedTool();
    p->placePillow(c.first);
    p->placePillow(c.second);
    EXPECT_EQ(level->pillow_state, c.second == 1 ? 2 : 4);
    EXPECT_EQ(level->pillow1_target->getPosition(), L::kSpreadLine);  // the spreading line
    d->trace().clear();
    p->spread(c.strokes - 1);
    EXPECT_TRUE(level->bed_step_open);
    EXPECT_EQ(playedCount("EYE LEFT.mp3"), 1);  // at the stroke that makes 5
    p->spread(1);
    EXPECT_FALSE(level->bed_step_open);
    EXPECT_EQ(playedCount("WOW THE BED LOOKS NICE NOW .mp3"), 1);
    EXPECT_EQ(playedCount("bed sheet drag.mp3"), 1);
    EXPECT_EQ(playedCount("EYE LEFT.mp3"), 1);
    d->advance(0.6);
    EXPECT_EQ(textureOf(level->popup_sheet), "phase2_popup03.png");
    d->advance(0.5);
    EXPECT_FLOAT_EQ(level->bed_popup->getScaleX(), 0);
  }
}

TEST_F(Room, APillowDroppedAwayGoesHomeWithItsTiltAndTheHintComesBack) {
  waitUntil(2.7);
  p->sweepFloor();
  p->placeBedTool();
  d->trace().clear();
  down(L::kPillowHome[1]);
  EXPECT_EQ(level->drag_state, 5);
  move(Vec2(500, 300));
  EXPECT_EQ(level->pillow1->getPosition(), Vec2(500, 340));
  EXPECT_EQ(level->pillow1->getLocalZOrder(), 25);
  up(Vec2(500, 300));
  EXPECT_EQ(level->pillow1->getPosition(), L::kPillowHome[1]);
  EXPECT_FLOAT_EQ(level->pillow1->getRotation(), -20);
  EXPECT_EQ(level->pillow1->getLocalZOrder(), 20);
  EXPECT_EQ(level->drag_state, 4);
  EXPECT_TRUE(level->pillow1_open);
  EXPECT_EQ(playedCount("pillow put.mp3"), 0);
  EXPECT_TRUE(pending("bad_view_hint"));
  // The hand strokes toward the left target (the hint armed at the bed tool's
  // drop keeps its earlier due time).
  EXPECT_TRUE(waitFor([&] { return level->pillow1_hint->getScaleX() > 0; }, 3.1));
}

// With the bed tool dropped away from the bed, the pillows can be placed while
// the popup is closed, and strokes then finish the bed with the bed tool never
// placed. The finish makes the bed tool done, so it can no longer land and
// open the popup over the room; a popup still on its way open is closed too.
TEST_F(Room, ABedFinishedWhileItsPopupIsClosedStaysClosed) {
  struct Case {
    const char* what;
    bool bedToolStrokes;  // the strokes come from the bed tool's own drag
  };
  for (const Case& c : {Case{"an empty drag", false}, Case{"the bed tool's drag", true}}) {
    SCOPED_TRACE(c.what);
    startRoom();
    waitUntil(2.7);
    p->sweepFloor();
    p->carry(L::kToolRest, Vec2(800, 600));  // away from the bed
    EXPECT_EQ(level->drag_state, 4);
    d->trace().clear();
    p->placePillow(1);
    p->placePillow(2);
    EXPECT_FALSE(level->pillow2_open);
    EXPECT_FLOAT_EQ(level->bed_popup->getScaleX(), 0);
    EXPECT_EQ(playedCount("pillow put.mp3"), 2);
    EXPECT_EQ(systems("cover_feathers_pillow_blue.plist"), 2);
    if (c.bedToolStrokes) {
      // Each move puts the bed tool on its marker and crosses the line.
      down(L::kToolRest);
      for (int i = 0; i < 4; ++i) move(Vec2(505 + i, 315));
      up(Vec2(508, 315));
    } else {
      p->spread(4);
    }
    EXPECT_FALSE(level->bed_step_open);
    EXPECT_TRUE(level->bed_tool_done);
    EXPECT_EQ(level->drag_state, 4);
    p->carry(L::kToolRest, RoomPlayer::overBed(50));
    d->advance(3);
    EXPECT_FLOAT_EQ(level->bed_popup->getScaleX(), 0);
    EXPECT_TRUE(level->made_bed->isVisible());
  }
}

TEST_F(Room, TheCoverArrowsPageWithinThreePages) {
  waitUntil(2.7);
  p->sweepFloor();
  p->makeBed();
  const Vec2 right = L::kChooserRight, left = L::kChooserLeft;
  struct Press {
    Vec2 button;
    int page;
    float x;
    bool sound;
    uint8_t rightOpacity, leftOpacity;
  };
  const Press presses[] = {
      {right, 1, -650, true, 255, 255}, {right, 2, -1070, true, 150, 255},
      {right, 2, -1070, false, 150, 255}, {left, 1, -650, true, 255, 255},
      {left, 0, -10, true, 255, 150},   {left, 0, -10, false, 255, 150},
  };
  EXPECT_EQ(level->covers.ui.back.menu->getOpacity(), 150);
  for (const Press& pr : presses) {
    SCOPED_TRACE(pr.x);
    d->trace().clear();
    tap(pr.button);
    d->advance(0.6);
    EXPECT_EQ(level->covers.ui.page, pr.page);
    EXPECT_FLOAT_EQ(level->covers.ui.window.container->getPositionX(), pr.x);
    EXPECT_EQ(playedCount("Other button.mp3"), pr.sound ? 1 : 0);
    EXPECT_EQ(level->covers.ui.forward.menu->getOpacity(), pr.rightOpacity);
    EXPECT_EQ(level->covers.ui.back.menu->getOpacity(), pr.leftOpacity);
  }
}

TEST_F(Room, CoverPicksApplyHalfASecondLaterAndEvenOnesArePraised) {
  waitUntil(2.7);
  p->sweepFloor();
  p->makeBed();
  struct Case {
    int cover;
    int praise;
  };
  for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{7, 0}}) {
    SCOPED_TRACE(c.cover);
    if (c.cover == 7) {  // on the last page; cover 4, clipped on the first, too
      tap(L::kChooserRight);
      tap(L::kChooserRight);
      d->advance(0.6);
    }
    d->trace().clear();
    tap(p->coverItem(c.cover));
    d->advance(0.45);
    EXPECT_EQ(playedCount("PARTICLE.mp3"), 0);
    d->advance(0.1);
    EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);
    EXPECT_EQ(praises(played()), c.praise);
    EXPECT_EQ(textureOf(level->made_bed), "phase2_img_bed-0" + std::to_string(c.cover) + ".png");
    EXPECT_FLOAT_EQ(level->cover_preview->getScaleX(), 0);
  }
}

TEST_F(Room, TwoQuickCoverPicksApplyOnceWithTheLastAndAClippedCoverAnswersNothing) {
  waitUntil(2.7);
  p->sweepFloor();
  p->makeBed();
  d->trace().clear();
  tap(p->coverItem(3));
  d->advance(0.2);
  tap(p->coverItem(2));
  d->advance(0.35);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);
  EXPECT_EQ(level->chosen_cover, 2);
  EXPECT_EQ(textureOf(level->made_bed), "phase2_img_bed-02.png");
  d->advance(1);
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);
  // Cover 4 lies right of the window on the first page: hidden, it takes no tap.
  ASSERT_GT(p->coverItem(4).x, 806);
  d->trace().clear();
  tap(p->coverItem(4));
  d->advance(1);
  EXPECT_EQ(level->chosen_cover, 2);
  EXPECT_TRUE(played().empty());
}

TEST_F(Room, DoneWithoutAPickKeepsTheFirstCoverAndStartsVacuumingOnce) {
  waitUntil(2.7);
  p->sweepFloor();
  p->makeBed();
  d->trace().clear();
  tap(p->doneButton());
  d->advance(0.5);
  tap(p->doneButton());  // the panel is on its way out: nothing there
  d->advance(5);
  EXPECT_EQ(textureOf(level->made_bed), "phase2_img_bed-01.png");
  EXPECT_EQ(playedCount("PARTICLE.mp3"), 0);
  EXPECT_EQ(praises(played()), 0);
  EXPECT_EQ(timerFirings(*d, "go_the_third_tools_used"), 1);
  EXPECT_EQ(timerFirings(*d, "work_third_tools"), 1);
  EXPECT_EQ(level->vacuum->getPosition(), L::kToolRest);
}
