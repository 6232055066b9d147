// Level 2's dress-up: building the scene (cold and warm), the busiest frame
// (three apply steps at once) and the whole level played by script, headless.
// Targets: cold build <= 150 ms, warm build <= 10 ms, busiest frame <= 0.3 ms,
// play-through >= 200x real time.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/globals.h"
#include "core/director.h"
#include "core/scene.h"
#include "driver/headless_driver.h"
#include "input/menu.h"
#include "level_bench.h"
#include "levels/level2/phase2.h"

namespace {

using tide::Vec2;

using benchlevel::centre;
using benchlevel::launchGame;

// Plays the dress-up the way the tests do, a child's pace at 60 frames a second.
class Player : public benchlevel::LevelPlayer<phase_2> {
 public:
  explicit Player(tide::HeadlessDriver& d) : LevelPlayer(d, &phase_2::scene) {}
  void open(OutfitCategory c) {
    tap(centre(level->tabOf(c)));
    d_.advance(1.25);
  }
  void pick(OutfitCategory c, int n) {
    tap(centre(level->itemsOf(c)[n]));
    d_.advance(1.1);
  }
  void dressHer() {
    d_.advance(2);
    open(OutfitCategory::Dress);
    pick(OutfitCategory::Dress, 2);
    tap(centre(level->downArrow));
    d_.advance(0.6);
    pick(OutfitCategory::Dress, 5);
    open(OutfitCategory::Apron);
    pick(OutfitCategory::Apron, 3);
    open(OutfitCategory::Shoes);
    pick(OutfitCategory::Shoes, 2);
    d_.advance(1);
  }

};

void BM_Phase2BuildCold(benchmark::State& state) {
  benchlevel::buildScenes(state, &phase_2::scene, false);
}
BENCHMARK(BM_Phase2BuildCold)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Phase2BuildWarm(benchmark::State& state) {
  benchlevel::buildScenes(state, &phase_2::scene, true);
}
BENCHMARK(BM_Phase2BuildWarm)->Unit(benchmark::kMillisecond);

// The frame in which the dress, apron and shoes apply steps all run: three
// bursts, a praise and seven slot swaps.
void BM_Phase2ThreeApplyStepsFrame(benchmark::State& state) {
  auto d = launchGame();
  Player p(*d);
  p.open(OutfitCategory::Apron);
  p.open(OutfitCategory::Shoes);
  p.open(OutfitCategory::Dress);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int design = 1 + (n++ % 3) * 2 + 1;  // 2, 4, 6: each praised when the guard allows
    p.level->dress_Panel_Touch(p.level->dressItems[design]);
    d->advance(0.5);
    p.level->cap_Panel_Touch(p.level->capItems[design]);
    d->advance(0.1);
    p.level->shose_Panel_Touch(p.level->shoesItems[design]);
    d->advance(0.4 - 1.0 / 60);
    state.ResumeTiming();
    d->step(1);
    state.PauseTiming();
    d->advance(1.5);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Phase2ThreeApplyStepsFrame)->Unit(benchmark::kMicrosecond);

bool play(tide::HeadlessDriver& d) {
  Player p(d);
  p.dressHer();
  return p.level->levelDone;
}

void BM_Phase2PlayThrough(benchmark::State& state) {
  benchlevel::playThrough(state, play);
}
BENCHMARK(BM_Phase2PlayThrough)->Unit(benchmark::kMillisecond);

// The same play drawn frame by frame on offscreen OpenGL: kept, presented, whole.
void BM_Phase2PlayDrawn(benchmark::State& state, benchdraw::Draw how) {
  benchlevel::playThroughDrawn(state, play, how);
}
BENCHLEVEL_DRAWN(BM_Phase2PlayDrawn);

}  // namespace
