// Level 5: building a sub-level (cold and warm), the busiest frame (a move that
// meets a wall and an obstacle, or the door reach), and the six sub-levels
// played by script, all headless (logic only).
// Targets: cold build <= 150 ms, warm build <= 10 ms, busiest frame <= 0.3 ms,
// play-through >= 200x real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "app/game_application.h"
#include "app/globals.h"
#include "core/director.h"
#include "core/ref.h"
#include "core/scene.h"
#include "driver/headless_driver.h"
#include "levels/level5/phase5.h"

namespace {

using tide::Vec2;

std::unique_ptr<tide::HeadlessDriver> launchGame() {
  tide::HeadlessConfig c;
  c.assetDirs = {BV_PACK_DIR};
  auto d =
      std::make_unique<tide::HeadlessDriver>(c, [] { return std::make_unique<GameApplication>(); });
  d->launch();
  d->step(1);
  return d;
}

phase5* running(tide::HeadlessDriver& d) {
  tide::Scene* s = d.runningScene();
  if (!s || s->getChildren().empty()) return nullptr;
  return dynamic_cast<phase5*>(s->getChildren()[0]);
}

// Walks the boy as a finger would, 5 units a frame.
class Player {
 public:
  explicit Player(tide::HeadlessDriver& d) : d_(d) {}

  void enter(int subLevel) {
    keyLevelValue = subLevel;
    tide::Director::get().replaceScene(phase5::scene());
    d_.step(1);
  }
  void slide(Vec2 from, Vec2 to) {
    const float len = std::hypot(to.x - from.x, to.y - from.y);
    const int n = std::max(1, static_cast<int>(std::ceil(len / 5)));
    for (int i = 1; i <= n; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(n);
      d_.touchMove(Vec2(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f));
      d_.step();
    }
  }
  // The boy's centre along `route`; the finger is 20 below him.
  void walk(const std::vector<Vec2>& route) {
    d_.touchDown(route.front());
    d_.step();
    Vec2 at = route.front();
    for (std::size_t k = 1; k < route.size(); ++k) {
      const Vec2 to(route[k].x, route[k].y - 20);
      slide(at, to);
      at = to;
    }
    d_.touchUp(at);
    d_.step();
  }
  void winRunning() {
    static const std::vector<Vec2> demonstration = {{907, 464}, {732, 466}, {700, 167},
                                                    {208, 167}, {208, 376}, {135, 376}};
    static const std::vector<Vec2> middle = {{907, 464}, {800, 380}, {135, 380}};
    walk(running(d_)->subLevel == 1 ? demonstration : middle);
  }
  // From the reach to the next sub-level's scene running.
  void waitForNext() {
    d_.runUntil([&] { return d_.inTransition(); }, 600);
    d_.runUntil([&] { return !d_.inTransition(); }, 120);
  }

 private:
  tide::HeadlessDriver& d_;
};

void BM_Phase5BuildCold(benchmark::State& state) {
  auto d = launchGame();
  for (auto _ : state) {
    keyLevelValue = 1;
    tide::Scene* s = phase5::scene();
    benchmark::DoNotOptimize(s);
    state.PauseTiming();
    tide::AutoreleasePool::get().drain();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Phase5BuildCold)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Phase5BuildWarm(benchmark::State& state) {
  auto d = launchGame();
  keyLevelValue = 1;
  phase5::scene();
  tide::AutoreleasePool::get().drain();
  for (auto _ : state) {
    keyLevelValue = 1;
    tide::Scene* s = phase5::scene();
    benchmark::DoNotOptimize(s);
    state.PauseTiming();
    tide::AutoreleasePool::get().drain();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Phase5BuildWarm)->Unit(benchmark::kMillisecond);

// One frame holding a move that meets the top wall and sub-level 6's first
// piece at once (two send-backs, the mark, the voice draw).
void BM_Phase5WallAndObstacleFrame(benchmark::State& state) {
  auto d = launchGame();
  Player p(*d);
  p.enter(6);
  for (auto _ : state) {
    state.PauseTiming();
    d->advance(1.6);  // the boy is home and the voice lock is free
    d->touchDown(Vec2(907, 464));
    d->step();
    d->touchMove(Vec2(640, 600));
    d->step();
    d->touchMove(Vec2(600, 609));
    state.ResumeTiming();
    d->step();
    state.PauseTiming();
    d->touchUp(Vec2(600, 609));
    d->step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Phase5WallAndObstacleFrame)->Unit(benchmark::kMicrosecond);

// The frame of the door reach in sub-level 6 (no next scene follows).
void BM_Phase5DoorReachFrame(benchmark::State& state) {
  auto d = launchGame();
  Player p(*d);
  for (auto _ : state) {
    state.PauseTiming();
    p.enter(6);
    d->touchDown(Vec2(907, 464));
    d->step();
    d->touchMove(Vec2(200, 360));
    d->step();
    d->touchMove(Vec2(140, 360));
    state.ResumeTiming();
    d->step();
    state.PauseTiming();
    d->touchUp(Vec2(140, 360));
    d->step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Phase5DoorReachFrame)->Unit(benchmark::kMicrosecond);

// The six sub-levels from sub-level 1's creation to the pulsing next arrow.
void BM_Phase5PlayThrough(benchmark::State& state) {
  auto d = launchGame();
  double played = 0, wall = 0;
  int completed = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const double t0 = d->time();
    Player p(*d);
    p.enter(1);
    for (int sub = 1; sub <= 6; ++sub) {
      p.winRunning();
      if (sub < 6) p.waitForNext();
    }
    d->advance(2.1);  // the last bursts
    completed += running(*d)->doorReached && running(*d)->subLevel == 6;
    played += d->time() - t0;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["times_real_time"] = played / wall;
  state.counters["level_seconds"] = played / double(state.iterations());
  state.counters["completed"] = double(completed) / double(state.iterations());
}
BENCHMARK(BM_Phase5PlayThrough)->Unit(benchmark::kMillisecond);

}  // namespace
