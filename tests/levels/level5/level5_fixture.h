#pragma once
// Plays level 5 headless over the placeholder pack: a sub-level started as the
// picker starts it, the boy walked by a finger in short steps, the clips heard.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actions/action_manager.h"
#include "app/globals.h"
#include "core/director.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "levels/level_fixture.h"
#include "levels/level5/phase5.h"
#include "screens/setting_panel.h"

namespace l5test {

using tide::Vec2;

// The boy is held 20 above the finger.
inline Vec2 fingerFor(Vec2 boy) { return Vec2(boy.x, boy.y - 20); }

// Routes of the boy's centre from the start to the door.
// Sub-level 1: the way the see-through boy shows.
inline const std::vector<Vec2>& demonstrationRoute() {
  static const std::vector<Vec2> r = {{907, 464}, {732, 466}, {700, 167},
                                      {208, 167}, {208, 376}, {135, 376}};
  return r;
}
// Sub-levels 2 to 6: straight across the middle of the corridor.
inline const std::vector<Vec2>& middleRoute() {
  static const std::vector<Vec2> r = {{907, 464}, {800, 380}, {135, 380}};
  return r;
}
inline const std::vector<Vec2>& routeFor(int subLevel) {
  return subLevel == 1 ? demonstrationRoute() : middleRoute();
}

class Level5 : public leveltest::LevelFixture<phase5> {
 protected:
  void SetUp() override { startLevel(5); }

  // A new scene of sub-level `subLevel`, running from now; what its set-up
  // plays is kept in the trace.
  void enter(int subLevel) {
    keyLevelValue = subLevel;
    d->trace().clear();
    tide::Director::get().replaceScene(phase5::scene());
    d->step(1);
    level = current();
    ASSERT_NE(level, nullptr);
    t0 = d->time();
  }

  // Moves the finger from `from` to `to`, one move a frame, at most `stepLength`
  // units apart (walls are tested once per move, so long steps pass through).
  void slide(Vec2 from, Vec2 to, float stepLength = 5) {
    const float len = std::hypot(to.x - from.x, to.y - from.y);
    const int n = std::max(1, static_cast<int>(std::ceil(len / stepLength)));
    for (int i = 1; i <= n; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(n);
      move(Vec2(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f));
    }
  }
  // Grabs the boy at the start and walks him along `boyRoute` (his centre),
  // without letting go.
  void walk(const std::vector<Vec2>& boyRoute, float stepLength = 5) {
    down(boyRoute.front());
    Vec2 at = boyRoute.front();
    for (std::size_t k = 1; k < boyRoute.size(); ++k) {
      const Vec2 to = fingerFor(boyRoute[k]);
      slide(at, to, stepLength);
      at = to;
    }
  }
  // Plays the running sub-level to its door and lets go.
  void winSubLevel() {
    const std::vector<Vec2>& r = routeFor(level->subLevel);
    walk(r);
    up(fingerFor(r.back()));
  }

  int playedAnyOf(const char* const* files, int count) const {
    int n = 0;
    for (int k = 0; k < count; ++k) n += playedCount(files[k]);
    return n;
  }
  bool nextArrowPulses() const {
    return level->settingPanel->nextButton &&
           tide::Director::get().actionManager().numberOfRunningActions(
               level->settingPanel->nextButton) > 0;
  }

  const char* shotsVariable() const override { return "BV_LEVEL5_SHOTS"; }
};

inline const char* const kWrongClips[4] = {"A AW NOT THAT 1 .mp3", "AWWW.mp3", "OOPS .mp3",
                                           "TRY AGAIN .mp3"};
inline const char* const kPraiseClips[4] = {"GOOD .mp3", "GOOD JOB .mp3", "PERFECT .mp3",
                                            "THAT'S CORRECT .mp3"};

}  // namespace l5test
