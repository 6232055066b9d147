// Level 7: building the scene (cold and warm), the busiest frames (a category
// pick, which rebuilds the design page, and the completing change) and the six
// categories played by script, headless (logic only).
// Targets: cold build <= 150 ms, warm build <= 10 ms, busiest frame <= 0.3 ms,
// play-through >= 200x real time.
#include <benchmark/benchmark.h>

#include "input/menu.h"
#include "level_bench.h"
#include "levels/level7/phase7.h"
#include "levels/level7/phase7_layout.h"

namespace {

using benchlevel::centre;
using benchlevel::launchGame;
using tide::Vec2;

class Player : public benchlevel::LevelPlayer<Phase7> {
 public:
  explicit Player(tide::HeadlessDriver& d) : LevelPlayer(d, &Phase7::scene) {}
  Vec2 category(int t) const { return centre(level->categoryList.items[t]); }
  Vec2 designAt(int j) const { return centre(level->designList.items[j]); }
  void open(int t) {
    const bool secondPage = t > 3;
    if (secondPage != (level->categoryList.page == 1)) {
      tap(level->categoryList.forward.menu->getPosition() * float(secondPage) +
          level->categoryList.back.menu->getPosition() * float(!secondPage));
      d_.advance(0.55);
    }
    tap(category(t));
    d_.advance(1.05);
  }
  void pick(int j) {
    tap(designAt(j));
    d_.advance(0.6);
  }
  void decorate() {
    d_.advance(1.5);
    for (int t = 1; t <= phase7layout::kCategories; ++t) {
      open(t);
      pick(2);
      pick(3);
    }
    d_.advance(1);
  }
};

void BM_Phase7BuildCold(benchmark::State& state) {
  benchlevel::buildScenes(state, &Phase7::scene, false);
}
BENCHMARK(BM_Phase7BuildCold)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Phase7BuildWarm(benchmark::State& state) {
  benchlevel::buildScenes(state, &Phase7::scene, true);
}
BENCHMARK(BM_Phase7BuildWarm)->Unit(benchmark::kMillisecond);

// The frame of a category pick: eight new design items in a new window.
void BM_Phase7CategoryPickFrame(benchmark::State& state) {
  auto d = launchGame();
  Player p(*d);
  d->advance(1.5);
  int t = 1;
  for (auto _ : state) {
    state.PauseTiming();
    d->touchDown(p.category(t));
    d->step();
    d->touchUp(p.category(t));
    state.ResumeTiming();
    d->step(1);  // the release: the pick runs
    state.PauseTiming();
    d->advance(1.1);
    t = t % 3 + 1;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Phase7CategoryPickFrame)->Unit(benchmark::kMicrosecond);

// The frame of the completing change: completion voice, bursts, the pulse.
void BM_Phase7CompletingChangeFrame(benchmark::State& state) {
  auto d = launchGame();
  for (auto _ : state) {
    state.PauseTiming();
    Player p(*d);
    d->advance(1.5);
    for (int t = 1; t <= phase7layout::kCategories; ++t) {
      p.open(t);
      if (t < phase7layout::kCategories) p.pick(2);
    }
    p.tap(p.designAt(5 - 1));
    d->advance(0.5 - 1.0 / 60);  // the pick ran in the tap's last frame
    state.ResumeTiming();
    d->step(1);
    state.PauseTiming();
    benchmark::DoNotOptimize(p.level->levelCompleted);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Phase7CompletingChangeFrame)->Unit(benchmark::kMicrosecond);

bool play(tide::HeadlessDriver& d) {
  Player p(d);
  p.decorate();
  return p.level->levelCompleted;
}

void BM_Phase7PlayThrough(benchmark::State& state) {
  benchlevel::playThrough(state, play);
}
BENCHMARK(BM_Phase7PlayThrough)->Unit(benchmark::kMillisecond);

// The same play drawn frame by frame on offscreen OpenGL: kept, presented, whole.
void BM_Phase7PlayDrawn(benchmark::State& state, benchdraw::Draw how) {
  benchlevel::playThroughDrawn(state, play, how);
}
BENCHLEVEL_DRAWN(BM_Phase7PlayDrawn);

}  // namespace
