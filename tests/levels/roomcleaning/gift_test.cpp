// The gift and its chooser, a close just before the gift, and the release of
// each tool with its hint hand.
#include "room_fixture.h"

using namespace roomtest;

namespace {

int praises(const std::vector<std::string>& clips) {
  int n = 0;
  for (const std::string& c : clips)
    n += c == "HEY THAT'S SO IMPRESSIVE .mp3" || c == "VERY IMPRESSIVE .mp3" || c == "LOVELY .mp3" ||
         c == "AWW  WONDERFUL.mp3" || c == "SUPER COOL.mp3" || c == "THAT'S NICE .mp3";
  return n;
}

}  // namespace

class RoomGift : public Room {
 protected:
  void SetUp() override {
    Room::SetUp();
    waitUntil(2.7);
    p->playToGift();
    d->trace().clear();
  }
};

TEST_F(RoomGift, AGiftDroppedAwayGoesBackAndOnTheBedItOpensTheChooser) {
  down(L::kGiftRest);
  EXPECT_TRUE(level->gift_arrow->isVisible());
  move(Vec2(800, 600));
  EXPECT_EQ(level->gift->getPosition(), Vec2(800, 640));
  up(Vec2(800, 600));
  EXPECT_EQ(level->gift->getPosition(), L::kGiftRest);
  EXPECT_FALSE(level->gift_arrow->isVisible());
  d->advance(0.95);
  EXPECT_FALSE(level->tool_hint_hand->isVisible());
  d->advance(0.1);
  EXPECT_TRUE(level->tool_hint_hand->isVisible());

  d->trace().clear();
  p->placeGift();
  EXPECT_FALSE(level->gift_open);
  EXPECT_EQ(playedCount("gift sparkle.mp3"), 1);
  EXPECT_EQ(currentAnimation(level->cleaner), "Lookaround_Left");
  EXPECT_FLOAT_EQ(level->bed_drop_marker->getScaleX(), 0);
  EXPECT_EQ(level->gifts.panel->getPosition(), L::kChooserPanel);
  // Placed: it can no longer be picked up.
  p->carry(L::kGiftPlaced, Vec2(200, 600));
  EXPECT_EQ(level->gift->getPosition(), L::kGiftPlaced);
}

TEST_F(RoomGift, GiftArrowsMoveTheRowOnEveryPress) {
  p->placeGift();
  struct Press {
    Vec2 button;
    float x;
    uint8_t right, left;
  };
  const Press presses[] = {{L::kChooserLeft, -10, 255, 150},
                           {L::kChooserRight, -550, 150, 255},
                           {L::kChooserRight, -550, 150, 255},
                           {L::kChooserLeft, -10, 255, 150}};
  for (const Press& pr : presses) {
    d->trace().clear();
    tap(pr.button);
    d->advance(0.6);
    EXPECT_FLOAT_EQ(level->gifts.ui.window.container->getPositionX(), pr.x);
    EXPECT_EQ(playedCount("tap button.mp3"), 1);
    EXPECT_EQ(level->gifts.ui.forward.menu->getOpacity(), pr.right);
    EXPECT_EQ(level->gifts.ui.back.menu->getOpacity(), pr.left);
  }
}

TEST_F(RoomGift, GiftChoicesApplyOnceHalfASecondAfterTheFirstTapWithTheLast) {
  p->placeGift();
  struct Case {
    std::vector<int> taps;
    int shown, praise;
  };
  const Case cases[] = {{{1}, 1, 0}, {{4}, 4, 1}, {{3, 2}, 2, 1}, {{2, 3}, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    d->trace().clear();
    for (int n : c.taps) {
      tap(p->giftItem(n));
      d->advance(0.15);
    }
    d->advance(0.5);
    EXPECT_EQ(playedCount("PARTICLE.mp3"), 1);
    EXPECT_EQ(praises(played()), c.praise);
    EXPECT_EQ(textureOf(level->gift), "phase2_img_useing_gift0" + std::to_string(c.shown) + ".png");
    // One tap: the preview is gone once applied (a second tap's flight goes on).
    if (c.taps.size() == 1) {
      EXPECT_FLOAT_EQ(level->gift_preview->getScaleX(), 0);
    }
  }
}

TEST_F(RoomGift, DoneWithoutAChoiceKeepsTheFirstGiftAndCompletesOnce) {
  p->placeGift();
  tap(p->doneButton());
  d->advance(2.1);
  EXPECT_EQ(textureOf(level->gift), "phase2_img_useing_gift01.png");
  EXPECT_EQ(level->gift_choice, 0);
  EXPECT_EQ(praises(played()), 0);
  EXPECT_EQ(playedCount("GOOD JOB .mp3"), 1);
  d->advance(5);
  EXPECT_EQ(playedCount("GOOD JOB .mp3"), 1);
  EXPECT_EQ(level->gifts.panel->getPosition(), RoomPlayer::at(L::kChooserDoneGone));
}

// A close just before the gift is placed: its 2 s re-opening of the basin
// is cancelled with the chooser's opening, so a tap at the close button's
// place can neither cancel the completion nor start a basin round.
TEST_F(RoomGift, ACloseJustBeforeTheGiftLeavesTheBasinDeadUnderTheChooser) {
  tap(L::kCloseButton);
  EXPECT_EQ(playedCount("tap button.mp3"), 1);
  d->advance(0.5);
  p->placeGift();
  d->advance(2);
  EXPECT_FALSE(level->basin_input_on);
  tap(p->doneButton());
  d->advance(0.5);
  d->trace().clear();
  tap(L::kCloseButton);
  tap(L::kBasinHitArea);
  EXPECT_EQ(playedCount("tap button.mp3"), 0);
  d->advance(1.6);
  EXPECT_EQ(playedCount("GOOD JOB .mp3"), 1);
  EXPECT_EQ(level->gift->getPosition(), L::kGiftPlaced);
}

// Each tool released away from its target shows the tool hint hand again:
// the bed tool at once, the floor tools 0.5 s, the vacuum 0.1 s, the duster
// 0.2 s later.
TEST_F(Room, EachToolsReleaseBringsTheHintHandBackOnItsOwnDelay) {
  struct Case {
    const char* tool;
    double delay;
  };
  const Case cases[] = {{"floor tools", 0.5}, {"bed tool", 0}, {"vacuum", 0.1}, {"duster", 0.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    startRoom();
    waitUntil(2.7);
    const std::string tool = c.tool;
    if (tool != "floor tools") p->sweepFloor();
    if (tool == "vacuum" || tool == "duster") {
      p->makeBed();
      p->coversDone();
    }
    if (tool == "duster") p->vacuumRoom();
    d->advance(2.1);
    const Vec2 rest = tool == "floor tools" ? L::kPanRest : L::kToolRest;
    down(rest);
    for (int i = 0; i < 18; ++i) move(Vec2(700 + float(i), 650));  // 0.3 s: the hand goes
    EXPECT_FALSE(level->tool_hint_hand->isVisible());
    up(Vec2(717, 650));
    if (c.delay > 0) {
      d->advance(c.delay - 0.04);
      EXPECT_FALSE(level->tool_hint_hand->isVisible());
      d->advance(0.08);
    }
    EXPECT_TRUE(level->tool_hint_hand->isVisible());
  }
}
