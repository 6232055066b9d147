// Level 5: building a sub-level (cold and warm), the busiest frame (a move that
// meets a wall and an obstacle, or the door reach), and the six sub-levels
// played by script, all headless (logic only).
// Targets: cold build <= 150 ms, warm build <= 10 ms, busiest frame <= 0.3 ms,
// play-through >= 200x real time.
#include <cmath>
#include <vector>

#include "app/globals.h"
#include "core/director.h"
#include "level_bench.h"
#include "levels/level5/phase5.h"

namespace {

using tide::Vec2;

phase5* running(tide::HeadlessDriver& d) {
  tide::Scene* s = d.runningScene();
  return s && !s->getChildren().empty() ? dynamic_cast<phase5*>(s->getChildren()[0]) : nullptr;
}

void down(tide::HeadlessDriver& d, Vec2 p) {
  d.touchDown(p);
  d.step();
}
void move(tide::HeadlessDriver& d, Vec2 p) {
  d.touchMove(p);
  d.step();
}
void up(tide::HeadlessDriver& d, Vec2 p) {
  d.touchUp(p);
  d.step();
}

tide::Scene* subLevelOne() {
  keyLevelValue = 1;
  return phase5::scene();
}

void enter(tide::HeadlessDriver& d, int subLevel) {
  keyLevelValue = subLevel;
  tide::Director::get().replaceScene(phase5::scene());
  d.step(1);
}

// Walks the boy's centre along `route`, the finger 20 below him, 5 units a frame.
void walk(tide::HeadlessDriver& d, const std::vector<Vec2>& route) {
  down(d, route.front());
  Vec2 at = route.front();
  for (std::size_t k = 1; k < route.size(); ++k) {
    const Vec2 to(route[k].x, route[k].y - 20);
    const int n = std::max(1, int(std::ceil(std::hypot(to.x - at.x, to.y - at.y) / 5)));
    for (int i = 1; i <= n; ++i) move(d, at + (to - at) * (float(i) / float(n)));
    at = to;
  }
  up(d, at);
}

void winRunning(tide::HeadlessDriver& d) {
  static const std::vector<Vec2> demonstration = {{907, 464}, {732, 466}, {700, 167},
                                                  {208, 167}, {208, 376}, {135, 376}};
  static const std::vector<Vec2> middle = {{907, 464}, {800, 380}, {135, 380}};
  walk(d, running(d)->subLevel == 1 ? demonstration : middle);
}

void BM_Phase5BuildCold(benchmark::State& state) { benchlevel::buildScenes(state, subLevelOne, false); }
BENCHMARK(BM_Phase5BuildCold)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Phase5BuildWarm(benchmark::State& state) { benchlevel::buildScenes(state, subLevelOne, true); }
BENCHMARK(BM_Phase5BuildWarm)->Unit(benchmark::kMillisecond);

// One timed frame: the move from `before` to `hit`, in sub-level 6, after a
// grab at the start; `fresh` builds a new scene for each run.
void timeMove(benchmark::State& state, Vec2 before, Vec2 hit, bool fresh) {
  auto d = benchlevel::launchGame();
  enter(*d, 6);
  for (auto _ : state) {
    state.PauseTiming();
    if (fresh) enter(*d, 6);
    d->advance(1.6);  // the boy is home and the voice lock is free
    down(*d, Vec2(907, 464));
    move(*d, before);
    d->touchMove(hit);
    state.ResumeTiming();
    d->step();
    state.PauseTiming();
    up(*d, hit);
    state.ResumeTiming();
  }
}

// A move that meets the top wall and sub-level 6's first piece at once (two
// send-backs, the mark, the voice draw).
void BM_Phase5WallAndObstacleFrame(benchmark::State& state) {
  timeMove(state, Vec2(640, 600), Vec2(600, 609), false);
}
BENCHMARK(BM_Phase5WallAndObstacleFrame)->Unit(benchmark::kMicrosecond);

// The frame of the door reach in sub-level 6 (no next scene follows).
void BM_Phase5DoorReachFrame(benchmark::State& state) {
  timeMove(state, Vec2(200, 360), Vec2(140, 360), true);
}
BENCHMARK(BM_Phase5DoorReachFrame)->Unit(benchmark::kMicrosecond);

// The six sub-levels from sub-level 1's creation to the pulsing next arrow.
bool play(tide::HeadlessDriver& d) {
  enter(d, 1);
  for (int sub = 1; sub <= 6; ++sub) {
    winRunning(d);
    if (sub == 6) break;
    d.runUntil([&] { return d.inTransition(); }, 600);
    d.runUntil([&] { return !d.inTransition(); }, 120);
  }
  d.advance(2.1);  // the last bursts
  phase5* last = running(d);
  return last && last->doorReached && last->subLevel == 6;
}

void BM_Phase5PlayThrough(benchmark::State& state) {
  benchlevel::playThrough(state, play);
}
BENCHMARK(BM_Phase5PlayThrough)->Unit(benchmark::kMillisecond);

// The same play drawn frame by frame on offscreen OpenGL: kept, presented, whole.
void BM_Phase5PlayDrawn(benchmark::State& state, benchdraw::Draw how) {
  benchlevel::playThroughDrawn(state, play, how);
}
BENCHLEVEL_DRAWN(BM_Phase5PlayDrawn);

}  // namespace
