// Level 1: building the scene (cold and warm), one frame at the serving stage,
// and the whole level played by script, all headless (logic only).
// Targets: cold build <= 150 ms, warm build <= 10 ms, busiest frame <= 0.3 ms,
// play-through >= 200x real time.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/globals.h"
#include "core/director.h"
#include "core/scene.h"
#include "driver/headless_driver.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "level_bench.h"
#include "levels/level1/phase1.h"

namespace {

using tide::Vec2;

using benchlevel::centre;
using benchlevel::launchGame;

// Plays level 1 the way the tests do, a child's pace at 60 frames a second.
class Player : public benchlevel::LevelPlayer<Phase1> {
 public:
  explicit Player(tide::HeadlessDriver& d) : LevelPlayer(d, &Phase1::scene) {}

  void toServing() {
    d_.advance(2.1);
    const Vec2 garbage[6] = {{}, {892, 356}, {479, 422}, {772, 494}, {61, 436}, {528, 159}};
    const Vec2 towels[5] = {{}, {908, 561}, {631, 569}, {408, 559}, {196, 503}};
    for (int k = 1; k <= 5; ++k) drag(garbage[k], Vec2(254, 160));
    for (int k = 1; k <= 4; ++k) drag(towels[k], Vec2(729, 155));
    d_.advance(4.5);
    const Vec2 chairs[5] = {{}, {191, 507}, {425, 525}, {631, 538}, {912, 528}};
    const Vec2 outlines[5] = {{}, {88, 481}, {325, 491}, {575, 501}, {836, 499}};
    for (int k = 1; k <= 4; ++k) drag(chairs[k], outlines[k]);
    d_.advance(3);
    const Vec2 umbrellas[5] = {{}, {135, 580}, {372, 610}, {625, 615}, {885, 605}};
    for (int k = 1; k <= 4; ++k) {
      for (int i = 0; i < 3; ++i) tap(umbrellas[k]);
      d_.advance(1.2);
      tap(centre(level->umbrellaDesign[k]));
      d_.advance(1.1);
    }
    tap(centre(level->doneButton));
    d_.advance(1);
    const Vec2 toys[4] = {{}, {531, 118}, {319, 85}, {756, 103}};
    const Vec2 toyFingers[4] = {{}, {343, 217}, {703, 303}, {545, 351}};
    for (int k = 1; k <= 3; ++k) drag(toys[k], toyFingers[k]);
    d_.advance(3);
  }

  Vec2 tool(int k) const { return centre(level->panelTool[k]); }

  void serveChildOne() {
    drag(tool(2), Vec2(130, 535));
    d_.advance(6);
    drag(tool(1), Vec2(142, 515));
    d_.advance(2);
    drag(tool(3), Vec2(142, 515));
    d_.advance(2.6);
    tap(centre(level->umbrellaDesign[2]));
    d_.advance(1.5);
    tap(centre(level->doneButton));
    d_.advance(6);
  }

};

// The first build in the process: pictures and skeletons come from the pack.
void BM_Phase1BuildCold(benchmark::State& state) {
  benchlevel::buildScenes(state, &Phase1::scene, false);
}
BENCHMARK(BM_Phase1BuildCold)->Iterations(1)->Unit(benchmark::kMillisecond);

// Later builds: the texture cache and the skeleton-data cache are warm.
void BM_Phase1BuildWarm(benchmark::State& state) {
  benchlevel::buildScenes(state, &Phase1::scene, true);
}
BENCHMARK(BM_Phase1BuildWarm)->Unit(benchmark::kMillisecond);

// One frame of the serving stage at its busiest: four children, a drink and a
// spray under way, the spray cloud and the bursts.
void BM_Phase1ServingFrame(benchmark::State& state) {
  auto d = launchGame();
  Player p(*d);
  p.toServing();
  int frame = 0;
  for (auto _ : state) {
    if (frame % 600 == 0) {  // keep a drink and a spray running
      state.PauseTiming();
      p.drag(p.tool(2), Vec2(383, 543));
      d->advance(5.7);
      p.drag(p.tool(1), Vec2(386, 531));
      state.ResumeTiming();
    }
    d->step(1);
    ++frame;
  }
}
BENCHMARK(BM_Phase1ServingFrame)->Unit(benchmark::kMicrosecond);

// The whole level, from its creation to the completion, as a script plays it.
bool play(tide::HeadlessDriver& d) {
  Player p(d);
  p.toServing();
  p.serveChildOne();
  return p.level->levelDone;
}

void BM_Phase1PlayThrough(benchmark::State& state) {
  benchlevel::playThrough(state, play);
}
BENCHMARK(BM_Phase1PlayThrough)->Unit(benchmark::kMillisecond);

// The same play drawn frame by frame on offscreen OpenGL: kept, presented, whole.
void BM_Phase1PlayDrawn(benchmark::State& state, benchdraw::Draw how) {
  benchlevel::playThroughDrawn(state, play, how);
}
BENCHLEVEL_DRAWN(BM_Phase1PlayDrawn);

// The level left alone for 20 s after it opens, every frame drawn.
bool idle(tide::HeadlessDriver& d) {
  Player p(d);
  d.advance(20);
  return p.level != nullptr;
}
void BM_Phase1IdleDrawn(benchmark::State& state, benchdraw::Draw how) {
  benchlevel::playThroughDrawn(state, idle, how);
}
BENCHLEVEL_DRAWN(BM_Phase1IdleDrawn);

}  // namespace
