#pragma once
// Plays level 8 headless over the placeholder pack: a visit started with
// queued random values (the patient, the first case, the second case), finger
// helpers in design units, the clips heard and the log lines, and the steps of
// a visit the way a child plays them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game_fixture.h"
#include "app/globals.h"
#include "core/director.h"
#include "core/random.h"
#include "core/scene.h"
#include "driver/headless_driver.h"
#include "gfx/sprite.h"
#include "levels/level8/phase8.h"
#include "levels/level_fixture.h"
#include "screens/level_entries.h"
#include "skeleton/skeleton.h"
#include "skeleton/skeleton_node.h"
#include "toolkit/skeleton_texture.h"

namespace l8test {

using tide::Vec2;

// Random values that draw a case: the low bits give first case (v & 3) + 1 and
// second case v % 5 + 1.
enum First : uint32_t { kBump = 0, kInjection = 1, kThorns = 2, kJar = 3 };
enum Second : uint32_t { kOxygen = 0, kSyrup = 1, kBruises = 2, kFracture = 3, kWound = 4 };

using leveltest::currentAnimation;

class Level8 : public leveltest::LevelFixture<Phase8> {
 protected:
  // Launches, then opens a visit whose draws are `values` (patient first). The
  // trace keeps what the set-up wrote.
  void start(const std::vector<uint32_t>& values,
             tide::HeadlessConfig config = bvtest::gameConfig()) {
    d = bvtest::makeDriver(std::move(config));
    ASSERT_TRUE(d->launch());
    d->step(1);  // the splash is entered
    levels::enterLevel(8);
    tide::GameRandom::get().queue(values);
    tide::Director::get().replaceScene(Phase8::scene());
    d->step(1);
    level = current();
    ASSERT_NE(level, nullptr);
    t0 = d->time();
  }
  // A visit of patient `patient` (1..4) with the given draws.
  void visit(int patient, uint32_t first, uint32_t second = 0) {
    start({static_cast<uint32_t>(patient - 1), first, second});
  }
  // Down at `from`, a move half-way, a move to `to`, up there.
  void drag(Vec2 from, Vec2 to) { LevelFixture::drag(from, to, 2); }

  std::size_t logCount(const std::string& text) const { return bvtest::logCount(*d, text); }
  const char* shotsVariable() const override { return "BV_LEVEL8_SHOTS"; }

  // ---- a visit, as a child plays it -----------------------------------------------
  static constexpr Vec2 kGrip{997, 483};
  static constexpr Vec2 kSeat{621, 264};
  static constexpr Vec2 kUpper{949, 501};
  static constexpr Vec2 kLower{957, 326};

  // The patient dragged onto the chair once it stands in the doorway, and the
  // kits with their hit areas built.
  void seatPatient() {
    waitUntil(2.1);
    drag(kGrip, kSeat);
    d->advance(2.6);
  }
  // Fingers that bring each tool onto its target.
  static constexpr Vec2 kIceBagDrop{622, 518};
  static constexpr Vec2 kHammerDrop{560, 300};
  static constexpr Vec2 kOxygenDrop{622, 505};
  static constexpr Vec2 kSyrupDrop{640, 450};
  static constexpr Vec2 kSprayDrop{626, 403};

  // Each treatment's gesture, then the time until the treatment has ended.
  void treatFirst(uint32_t first) {
    if (first == kBump) drag(kUpper, kIceBagDrop);
    if (first == kJar) drag(kUpper, kHammerDrop);
    if (first == kInjection) bloodTest();
    if (first == kThorns)
      for (int k = 1; k <= 4; ++k) pullThorn(k);
    d->runUntil([this] { return !level->first_treatment_pending; }, 600);
  }
  void treatSecond(uint32_t second) {
    if (second == kOxygen) drag(kLower, kOxygenDrop);
    if (second == kSyrup) drag(kLower, kSyrupDrop);
    if (second == kBruises) {
      drag(kLower, kSprayDrop);
      d->advance(2);
      shot("spray");
    }
    if (second == kWound) tap(kLower);
    if (second == kFracture) scanAndCast();
    d->runUntil([this] { return !level->second_treatment_pending; }, 600);
  }

  // The syringe to the mark, the filled syringe into the tube, the button.
  static constexpr Vec2 kInjectionDrop{555, 380};
  static constexpr Vec2 kSyringeWaiting{872, 171};
  static constexpr Vec2 kTubeDrop{286, 302};
  static constexpr Vec2 kTestButton{270, 292};
  void bloodTest() {
    drag(kUpper, kInjectionDrop);
    d->advance(2.6);  // filled, and waiting over the tray
    drag(kSyringeWaiting, kTubeDrop);
    d->advance(2.1);  // emptied, the tube in the machine
    tap(kTestButton);
    d->advance(2.8);
    shot("blood-test-result");
  }
  // Thorn k gripped, carried to the tray once it has come, dropped there.
  static Vec2 thornGrip(int k) {
    static const Vec2 at[5] = {{}, {685, 465}, {675, 302}, {590, 223}, {575, 363}};
    return Vec2(at[k].x + 30, at[k].y - 80);
  }
  static Vec2 overTray(int k) { return Vec2(902, k == 1 ? 91 : 121); }
  void pullThorn(int k) {
    down(kUpper);
    move(thornGrip(k));
    d->advance(0.8);
    move(Vec2(850, 300));
    if (k == 1) shot("thorn-carried");
    move(overTray(k));
    up(overTray(k));
    d->advance(1.2);
  }
  // The viewer over the broken bone, then the offered cast onto it.
  static constexpr Vec2 kOverFracture{742, 541};
  static constexpr Vec2 kCastOffered{872, 180};
  static constexpr Vec2 kCastDrop{712, 311};
  void scanAndCast() {
    down(kLower);
    move(Vec2(700, 560));
    shot("x-ray-scan");
    move(kOverFracture);
    up(kOverFracture);
    d->advance(3.1);
    drag(kCastOffered, kCastDrop);
  }

  // Runs until the completion has fired; its time.
  double complete() {
    d->runUntil([this] { return playedCount("TAKE REST AND YOU WILL BE GOOD .mp3") > 0; }, 10);
    return d->time();
  }

};

}  // namespace l8test
