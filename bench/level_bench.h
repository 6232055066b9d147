#pragma once
// What the level benchmarks share: the game launched headless over the pack, a
// node's centre, and the cold and warm builds of a level's scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

#include "app/game_application.h"
#include "core/log.h"
#include "core/ref.h"
#include "core/director.h"
#include "core/scene.h"
#include "driver/headless_driver.h"
#include "drawn_frames.h"
#include "plain_sdl_anchor.h"

namespace benchlevel {

inline std::unique_ptr<tide::HeadlessDriver> launchGame() {
  tide::HeadlessConfig c;
  c.assetDirs = {benchdraw::packDir()};
  auto d =
      std::make_unique<tide::HeadlessDriver>(c, [] { return std::make_unique<GameApplication>(); });
  d->launch();
  d->step(1);
  return d;
}

inline tide::Vec2 centre(const tide::Node* n) {
  const tide::Size s = n->getContentSize();
  return n->convertToWorldSpace(tide::Vec2(s.width / 2, s.height / 2));
}

// Builds the scene once per iteration, the pool drained between (not timed).
// Warm: one build first, so the texture and skeleton-data caches are full.
inline void buildScenes(benchmark::State& state, tide::Scene* (*scene)(), bool warm) {
  auto d = launchGame();
  if (warm) {
    scene();
    tide::AutoreleasePool::get().drain();
  }
  for (auto _ : state) {
    tide::Scene* s = scene();
    benchmark::DoNotOptimize(s);
    state.PauseTiming();
    tide::AutoreleasePool::get().drain();
    state.ResumeTiming();
  }
}

// Plays a level with a finger at a child's pace, 60 frames a second.
template <class L>
class LevelPlayer {
 public:
  LevelPlayer(tide::HeadlessDriver& d, tide::Scene* (*scene)()) : d_(d) {
    tide::Director::get().replaceScene(scene());
    d_.step(1);
    level = dynamic_cast<L*>(d_.runningScene()->getChildren()[0]);
  }
  void down(tide::Vec2 p) {
    d_.touchDown(p);
    d_.step();
  }
  void move(tide::Vec2 p) {
    d_.touchMove(p);
    d_.step();
  }
  void up(tide::Vec2 p) {
    d_.touchUp(p);
    d_.step();
  }
  void tap(tide::Vec2 p) {
    d_.touchDown(p);
    d_.step();
    d_.touchUp(p);
    d_.step();
  }
  // Down, two moves (half-way, the end), up.
  void drag(tide::Vec2 a, tide::Vec2 b) {
    d_.touchDown(a);
    d_.step();
    d_.touchMove(tide::Vec2((a.x + b.x) / 2, (a.y + b.y) / 2));
    d_.step();
    d_.touchMove(b);
    d_.step();
    d_.touchUp(b);
    d_.step();
  }

  L* level = nullptr;

 protected:
  tide::HeadlessDriver& d_;
};

// The whole level played once per iteration by `play`, which answers whether
// it reached the completion. Counters: level seconds per real second, the level
// seconds of one play, the share of plays that completed.
inline void playThrough(benchmark::State& state,
                        const std::function<bool(tide::HeadlessDriver&)>& play) {
  auto d = launchGame();
  double played = 0, wall = 0;
  int completed = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const double t0 = d->time();
    completed += play(*d);
    played += d->time() - t0;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["times_real_time"] = played / wall;
  state.counters["level_seconds"] = played / double(state.iterations());
  state.counters["completed"] = double(completed) / double(state.iterations());
}

// The same play, every frame drawn on offscreen OpenGL (benchdraw::Draw says
// how); one play per iteration, only the drawing timed.
inline void playThroughDrawn(benchmark::State& state, bool (*play)(tide::HeadlessDriver&),
                             benchdraw::Draw how) {
  tide::setLogToStderr(false);
  benchdraw::FrameDrawer drawer(how);
  if (!drawer.context()) {
    state.SkipWithError("no offscreen OpenGL renderer");
    return;
  }
  auto d = launchGame();
  drawer.follow(*d);
  int completed = 0;
  for (auto _ : state) {
    drawer.takeSeconds();
    completed += play(*d);
    state.SetIterationTime(drawer.takeSeconds());
  }
  drawer.report(state);
  state.counters["completed"] = double(completed) / double(state.iterations());
  d->setAfterFrame({});
}

}  // namespace benchlevel

// Registers a level's play drawn kept, presented and whole: `fn` is
// void(benchmark::State&, benchdraw::Draw).
#define BENCHLEVEL_DRAWN(fn)                                                          \
  BENCHMARK_CAPTURE(fn, kept, benchdraw::Draw::Kept)                                  \
      ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);                \
  BENCHMARK_CAPTURE(fn, presented, benchdraw::Draw::Presented)                        \
      ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);                \
  BENCHMARK_CAPTURE(fn, whole, benchdraw::Draw::Whole)                                \
      ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
