#pragma once
// Plays level 6 headless over the placeholder pack: a guest started as the
// picker starts one, and each stage of the check-in played as a child would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/action_manager.h"
#include "app/globals.h"
#include "core/director.h"
#include "gfx/label.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "levels/level6/phase_6.h"
#include "levels/level_fixture.h"
#include "screens/setting_panel.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"

namespace l6test {

using tide::Vec2;

using leveltest::centre;

// The options' authored places: picked there (their boxes are tested unscaled).
inline Vec2 option3(int i) {
  static const Vec2 at[4] = {{}, {615, 445}, {615, 350}, {615, 255}};
  return at[i];
}
inline Vec2 option2(int i) {
  static const Vec2 at[3] = {{}, {615, 420}, {615, 275}};
  return at[i];
}
// The finger that puts a carried object (drawn 50 above it) over the trolley,
// the scanner.
inline constexpr Vec2 kOverTrolley{850, 490};
inline constexpr Vec2 kOverScanner{155, 265};

class Level6 : public leveltest::LevelFixture<Phase_6> {
 protected:
  void SetUp() override { startLevel(6); }
  // The level on a phone-class frame (1136 x 640).
  void startOnPhone() {
    tide::HeadlessConfig c = bvtest::gameConfig();
    c.frame = {1136, 640};
    startLevel(6, std::move(c));
  }
  // A fresh run in the middle of a test (the fixture resets every global,
  // this level's state included, around each test).
  static void clearRun() {
    for (int& e : CharDone) e = 0;
    phase_6complet = false;
  }

  // A new guest's scene, running from now; what its set-up plays is kept.
  void enter() {
    d->trace().clear();
    tide::Director::get().replaceScene(Phase_6::scene());
    d->step(1);
    adopt();
  }
  void adopt() {
    level = current();
    ASSERT_NE(level, nullptr);
    t0 = d->time();
  }
  // Down, `moves` moves a frame apart, and (unless told not to) up at the end.
  void dragHeld(Vec2 from, Vec2 to, int moves) {
    down(from);
    for (int i = 1; i <= moves; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(moves);
      move(Vec2(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f));
    }
  }

  // ---- the stages, played as a child would ----------------------------------------
  static Vec2 bagGrip(int k) {
    static const Vec2 at[4] = {{}, {345, 490}, {430, 480}, {590, 490}};
    return at[k];
  }
  void bagsToTrolley() {
    waitUntil(3.1);  // bag 1 has slid in
    for (int k = 1; k <= 3; ++k) drag(bagGrip(k), kOverTrolley);
    d->advance(0.6);  // the passport pops up
  }
  void passportToScanner() {
    drag(Vec2(400, 510), kOverScanner);
    d->advance(4.2);  // the scan, then the form and the hint
  }
  // Picks the wanted option of each page in turn.
  void answerForm() {
    tap(option3(level->wantedChoice));  // room
    d->advance(0.6);
    tap(option3(level->wantedChoice));  // bed
    d->advance(0.6);
    tap(option2(level->wantedChoice));  // smoking
    d->advance(0.6);
    tap(option3(level->wantedChoice));  // food
    d->advance(0.6);
  }
  // A stroke across the pad that reaches its target square.
  void sign() { drag(Vec2(600, 320), Vec2(660, 300), 6); }
  void pressOk() { tap(centre(level->okItem)); }
  void pressTrash() { tap(centre(level->trashItem)); }
  // Where the card counts as handed over: the guest's left-hand point.
  Vec2 guestHandPoint() const {
    return level->convertToNodeSpace(
        level->guestSkeleton->convertToWorldSpace(level->passportHand->getPosition()));
  }
  void cardToGuest() {
    const Vec2 hand = guestHandPoint();
    drag(Vec2(950, 205), Vec2(hand.x + 5, hand.y + 5 - 50), 8);
  }
  // One guest from the walk-in to the hand-over.
  void checkInGuest() {
    bagsToTrolley();
    passportToScanner();
    answerForm();
    sign();
    pressOk();
    d->advance(4.8);  // the card is printed and at rest
    cardToGuest();
  }
  // From the hand-over to the next guest's scene.
  void toNextGuest() {
    Phase_6* old = level;
    d->runUntil([&] { return current() != old; }, 400);
    adopt();
  }

  bool nextArrowPulses() const {
    return level->settingPanel->nextButton &&
           tide::Director::get().actionManager().numberOfRunningActions(
               level->settingPanel->nextButton) > 0;
  }
  const char* shotsVariable() const override { return "BV_LEVEL6_SHOTS"; }
};

}  // namespace l6test
