// Level 3's wire and window-glass popups: their puzzles, wrong moves, hints,
// close buttons, the back key with a popup open, and the bulbs and window they
// mend in the room.
#include "gfx/particles.h"
#include "level3_fixture.h"
#include "levels/level1/phase1.h"
#include "toolkit/hint_animation.h"
#include "toolkit/menu_touch_down.h"

using namespace l3test;
using tide::Vec2;

namespace {

const Vec2 kL[4] = {{}, {332, 495}, {393, 399}, {366, 263}};
const Vec2 kR[4] = {{}, {699, 544}, {690, 470}, {679, 314}};
const Vec2 kHome[7] = {{}, {246, 184}, {475, 175}, {717, 178}, {355, 175}, {608, 178}, {780, 177}};
const Vec2 kSlot[7] = {{}, {357, 520}, {375, 370}, {260, 475}, {719, 492}, {667, 373}, {607, 471}};

}  // namespace

class Level3Popups : public Level3 {
 protected:
  phase_3_wire_part* openWire(Vec2 bulb) {
    waitUntil(1.1);
    carry(2, bulb);
    if (!waitFor([&] { return room->wirePopup != nullptr; }, 2.5)) return nullptr;
    opened = d->time();
    return room->wirePopup;
  }
  // Steps to `seconds` after the popup opened.
  void popupAge(double seconds) {
    if (opened + seconds > d->time()) d->advance(opened + seconds - d->time());
  }
  double opened = 0;
  phase3_window_part* openWindow() {
    waitUntil(1.1);
    carry(5, kGlassToWindow);
    d->advance(2.1);
    return room->windowPopup;
  }
  bool roomMenusOn() const {
    return room->toolMenu->isEnabled() && room->toolNextMenu->isEnabled() &&
           room->toolBackMenu->isEnabled();
  }
};

TEST_F(Level3Popups, WireOpensTwoSecondsAfterTheDropAndTakesEveryTouch) {
  waitUntil(1.1);
  carry(2, kBulbToLeft);
  EXPECT_EQ(room->bulb1Wired, 1);
  d->advance(1.9);
  EXPECT_EQ(room->wirePopup, nullptr);
  d->advance(0.2);
  ASSERT_NE(room->wirePopup, nullptr);
  EXPECT_TRUE(isPopupopen);
  EXPECT_FALSE(roomMenusOn());
  EXPECT_FALSE(room->settingPanel->panelMenu->isVisible());
  EXPECT_EQ(playedCount("JOIN THE WIRES PROPERLY .mp3"), 1);
  // A press on a tool button or the overlay's home does nothing.
  showPageOf(1);
  tap(button(1));
  tap(Vec2(50, 718));
  EXPECT_EQ(room->toolButton[1]->getScale(), 1);
  EXPECT_EQ(sceneChanges(), 0);
}

TEST_F(Level3Popups, WrongPlugsAndEarlyReleasesGoHome) {
  phase_3_wire_part* wire = openWire(kBulbToLeft);
  ASSERT_NE(wire, nullptr);
  // Red onto blue's partner: no join, home on release.
  down(kL[1]);
  EXPECT_TRUE(wire->plug_held[1]);
  EXPECT_GT(wire->wire_left[2]->getNumberOfRunningActions(), 0u);  // the halves bob
  move(kR[2]);
  EXPECT_EQ(wire->join_count, 0);
  EXPECT_EQ(wire->red_tail->getPosition(), kR[2]);
  up(kR[2]);
  EXPECT_EQ(wire->plug_left[1]->getPosition(), kL[1]);
  EXPECT_EQ(wire->red_tail->getPosition(), Vec2(100000, 100000));
  EXPECT_EQ(wire->wire_left[2]->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(wire->touch_state, 1);
  // Either plug of a pair joins its partner, during the move.
  down(kR[2]);
  move(kL[2]);
  EXPECT_EQ(wire->join_count, 1);
  EXPECT_TRUE(wire->blue_full->isVisible());
  EXPECT_FALSE(wire->wire_left[1]->isVisible());
  EXPECT_EQ(wire->spark_left[2]->getPosition(), Vec2(100000, 100000));
  up(kL[2]);
  // A joined pair's plugs are at scale 0: an exact tap there picks nothing.
  down(wire->plug_left[2]->getPosition());
  EXPECT_EQ(wire->touch_state, 1);
  move(kR[2]);
  up(kR[2]);
  EXPECT_EQ(wire->join_count, 1);
}

TEST_F(Level3Popups, TheHintHandShowsEachOpenPairInTurn) {
  phase_3_wire_part* wire = openWire(kBulbToLeft);
  ASSERT_NE(wire, nullptr);
  HintAnimation* hint = bath_hint1;
  ASSERT_NE(hint, nullptr);
  popupAge(0.95);
  EXPECT_EQ(hint->hand->getOpacity(), 0);
  popupAge(1.05);
  EXPECT_EQ(hint->hand->getOpacity(), 255);
  EXPECT_NEAR(hint->hand->getPositionX(), kL[1].x + 50, 20);
  drag(kL[2], kR[2]);  // pair 2 joined before its turn; the move hides the hand
  EXPECT_EQ(hint->hand->getOpacity(), 0);
  popupAge(3.1);
  EXPECT_EQ(hint->hand->getOpacity(), 0);
  popupAge(5.05);
  EXPECT_EQ(hint->hand->getOpacity(), 255);
  EXPECT_NEAR(hint->hand->getPositionX(), kL[3].x + 50, 20);
  EXPECT_NEAR(hint->hand->getPositionY(), kL[3].y, 5);
  popupAge(6.05);
  EXPECT_EQ(hint->hand->getOpacity(), 0);  // gone after 6 s
  popupAge(8);
  EXPECT_EQ(hint->hand->getOpacity(), 0);
}

TEST_F(Level3Popups, OnAPhoneFrameTheThirdHintStartsFortyFourRight) {
  tide::HeadlessConfig phone = bvtest::gameConfig();
  phone.frame = {1136, 640};
  start(phone);
  ASSERT_NE(openWire(kBulbToLeft), nullptr);
  popupAge(1.02);
  EXPECT_NEAR(bath_hint1->hand->getPositionX(), kL[1].x + 50, 10);
  popupAge(5.02);
  EXPECT_NEAR(bath_hint1->hand->getPositionX(), kL[3].x + 44 + 50, 10);
}

TEST_F(Level3Popups, BulbsLightOnEachReportAndTheTaskEndsWithTheSecond) {
  for (bool leftFirst : {true, false}) {
    SCOPED_TRACE(leftFirst ? "left, right" : "right, left");
    start();
    openWire(leftFirst ? kBulbToLeft : kBulbToRight);
    joinWires();
    EXPECT_EQ(room->wirePopup, nullptr);
    EXPECT_EQ(leftFirst ? room->bulb1Lit : room->bulb2Lit, true);
    EXPECT_EQ(leftFirst ? room->bulb2Lit : room->bulb1Lit, false);
    EXPECT_FALSE(isPopupopen);
    EXPECT_TRUE(roomMenusOn());
    EXPECT_FALSE(phase3_work_done_pro[2]);
    wireBulb(leftFirst ? kBulbToRight : kBulbToLeft);
    EXPECT_TRUE(room->bulb1Lit && room->bulb2Lit);
    EXPECT_TRUE(phase3_work_done_pro[2]);
    EXPECT_EQ(room->bulb1Wired, 10);
    EXPECT_EQ(room->toolButton[2]->getOpacity(), 150);
  }
}

// A drop that was closed still counts: the next solved popup lights it too.
TEST_F(Level3Popups, ClosingTheWirePopupLeavesTheBulbDarkButMarked) {
  phase_3_wire_part* wire = openWire(kBulbToLeft);
  ASSERT_NE(wire, nullptr);
  d->advance(1.5);  // the hint hand is up
  const Vec2 close = centre(wire->close_btn);
  tap(close);
  EXPECT_FALSE(isPopupopen);
  EXPECT_TRUE(roomMenusOn());
  EXPECT_EQ(bath_hint1->getChildrenCount(), 0u);
  EXPECT_EQ(wire->spark_left[1]->getPosition(), Vec2(100000, 100000));
  // The room answers at once; the popup is gone after its 1 s shrink.
  d->advance(0.95);
  ASSERT_EQ(room->wirePopup, wire);
  d->advance(0.1);
  EXPECT_EQ(room->wirePopup, nullptr);
  EXPECT_EQ(bath_hint1, nullptr);
  EXPECT_FALSE(room->bulb1Lit);
  EXPECT_EQ(room->bulb1Wired, 1);
  wireBulb(kBulbToRight);
  EXPECT_TRUE(room->bulb1Lit && room->bulb2Lit);
  EXPECT_TRUE(phase3_work_done_pro[2]);
}

TEST_F(Level3Popups, GlassPiecesFitOnlyTheirOwnOpening) {
  phase3_window_part* win = openWindow();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(playedCount("LET'S FIX THE WINDOW GLASS .mp3"), 1);
  // Piece 1 over piece 4's opening: not fitted; home again on release.
  down(kHome[1]);
  EXPECT_FALSE(win->panel_left[1]->isVisible());
  move(Vec2(kSlot[4].x, kSlot[4].y - 30));
  EXPECT_FALSE(win->piece_placed[1]);
  up(Vec2(kSlot[4].x, kSlot[4].y - 30));
  EXPECT_TRUE(win->panel_left[1]->isVisible());
  EXPECT_EQ(win->drag_left[1]->getPosition(), kHome[1]);
  // Its own opening fits it during the move.
  down(kHome[1]);
  move(Vec2(kSlot[1].x, kSlot[1].y - 30));
  EXPECT_TRUE(win->piece_placed[1]);
  EXPECT_TRUE(win->fit_left[1]->isVisible());
  up(Vec2(kSlot[1].x, kSlot[1].y - 30));
  // A fitted piece's tray place picks nothing.
  down(kHome[1]);
  EXPECT_EQ(win->touch_state, 1);
  up(kHome[1]);
  EXPECT_EQ(playedCount("glass part put in window.mp3"), 1);
}

TEST_F(Level3Popups, TheWindowIsMendedAtTheNextTwoSecondTick) {
  phase3_window_part* win = openWindow();
  ASSERT_NE(win, nullptr);
  fitGlass();
  EXPECT_NE(room->windowPopup, nullptr);
  EXPECT_FALSE(phase3_work_done_pro[5]);
  ASSERT_TRUE(waitFor([&] { return room->windowPopup == nullptr; }, 2.1));
  EXPECT_TRUE(phase3_work_done_pro[5]);
  EXPECT_FALSE(isPopupopen);
  EXPECT_EQ(room->toolButton[5]->getOpacity(), 150);
  d->advance(0.25);
  EXPECT_EQ(textureOf(room->windowGlass), "Phase3_bg_window-done.png");
}

TEST_F(Level3Popups, OnAPhoneFrameTheMendedWindowHasItsOwnPicture) {
  tide::HeadlessConfig phone = bvtest::gameConfig();
  phone.frame = {1136, 640};
  start(phone);
  openWindow();
  fitGlass();
  d->advance(2.5);
  EXPECT_EQ(textureOf(room->windowGlass), "Phase3_I5bg_window-done.png");
}

// The close stays pressable while the popup shrinks; the popup goes once.
TEST_F(Level3Popups, ClosingTheWindowPopupLeavesTheGlassFree) {
  phase3_window_part* win = openWindow();
  ASSERT_NE(win, nullptr);
  d->advance(0.5);  // popped in
  const Vec2 close = centre(win->close_btn);
  tap(close);
  EXPECT_FALSE(isPopupopen);
  EXPECT_TRUE(roomMenusOn());
  d->advance(0.2);
  tap(close);
  EXPECT_EQ(playedCount("Other button.mp3"), 2);
  d->advance(0.4);
  EXPECT_EQ(room->windowPopup, nullptr);
  EXPECT_FALSE(phase3_work_done_pro[5]);
  EXPECT_EQ(room->toolButton[5]->getOpacity(), 255);
  // The glass can be taken again: a fresh popup.
  carry(5, kGlassToWindow);
  d->advance(2.1);
  EXPECT_NE(room->windowPopup, nullptr);
}

// A close pressed after the last join or fit but before the popup has told the
// room loses the report: the task stays open and its tool opens a fresh popup.
TEST_F(Level3Popups, ACloseBeforeTheReportLosesIt) {
  for (int which : {2, 5}) {
    SCOPED_TRACE(which);
    start();
    if (which == 2) {
      phase_3_wire_part* wire = openWire(kBulbToLeft);
      ASSERT_NE(wire, nullptr);
      for (int k = 1; k <= 3; ++k) drag(kL[k], kR[k]);
      ASSERT_EQ(wire->join_count, 3);
      tap(centre(wire->close_btn));  // the report was due 0.1 s after the join
    } else {
      phase3_window_part* win = openWindow();
      ASSERT_NE(win, nullptr);
      auto fit = [&](int k) { drag(kHome[k], Vec2(kSlot[k].x, kSlot[k].y - 30)); };
      for (int k = 1; k <= 5; ++k) fit(k);
      // The sixth just after a 2 s tick, then the close: its 0.5 s shrink ends
      // before the next tick.
      double due = 0;
      for (const auto& t : tide::Director::get().scheduler().timersOf(win))
        if (t.key == "phase3_window_part::puzzal_compet") due = t.due;
      ASSERT_GT(due, 0);
      d->advance(due - d->time() + 0.05);
      fit(6);
      ASSERT_TRUE(win->piece_placed[6]);
      tap(centre(win->close_btn));
    }
    d->advance(2.5);
    EXPECT_EQ(which == 2 ? static_cast<tide::Node*>(room->wirePopup) : room->windowPopup, nullptr);
    EXPECT_FALSE(phase3_work_done_pro[which]);
    EXPECT_FALSE(room->bulb1Lit);
    EXPECT_EQ(room->toolButton[which]->getOpacity(), 255);
    EXPECT_FALSE(isPopupopen);
    carry(which, which == 2 ? kBulbToLeft : kGlassToWindow);
    d->advance(2.1);
    EXPECT_NE(which == 2 ? static_cast<tide::Node*>(room->wirePopup) : room->windowPopup, nullptr);
  }
}

TEST_F(Level3Popups, BackKeyWithAPopupOpenLeavesOnce) {
  for (int which : {2, 5}) {
    SCOPED_TRACE(which);
    start();
    if (which == 2)
      openWire(kBulbToLeft);
    else
      openWindow();
    ASSERT_TRUE(isPopupopen);
    backKey();
    EXPECT_FALSE(isPopupopen);
    d->advance(1.2);
    EXPECT_EQ(sceneChanges(), 1);
    EXPECT_EQ(d->runningLayerClass(), "LevelScreen");
  }
}

// A popup opener due during the exit fade must not leave the flag set: the
// next level's overlay builds its buttons.
TEST_F(Level3Popups, LeavingJustBeforeAPopupOpensLeavesTheNextOverlayWhole) {
  waitUntil(2.1);
  carry(5, kGlassToWindow);
  d->advance(1.5);
  backKey();
  d->advance(1.5);
  EXPECT_FALSE(isPopupopen);
  levels::enterLevel(1);
  tide::Director::get().replaceScene(levels::makeScene(1));
  d->step(2);
  auto* level1 = dynamic_cast<Phase1*>(d->runningScene()->getChildren()[0]);
  ASSERT_NE(level1, nullptr);
  EXPECT_NE(level1->settingPanel->nextButton, nullptr);
  EXPECT_NE(level1->settingPanel->panelMenu, nullptr);
}
