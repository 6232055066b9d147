// Level 4: building a child's scene (cold and warm; the move to the next child is
// a warm build on cached skeleton data), the busiest frames (a design panel
// rebuilt, a completion) and the first cycle of six children played by script,
// headless. Targets: cold build <= 150 ms, warm build <= 10 ms, busiest frame
// <= 0.3 ms, play-through >= 200x real time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/globals.h"
#include "core/director.h"
#include "core/scene.h"
#include "driver/headless_driver.h"
#include "level_bench.h"
#include "levels/level4/phase4.h"
#include "tests/levels/level4/level4_roads.h"

namespace {

using tide::Vec2;

void firstCycle() {
  character = 0;
  level4::resetGlobals();
}

// Child 1 on every build.
tide::Scene* childOne() {
  character = 0;
  return Phase4::scene();
}

class Player : public benchlevel::LevelPlayer<Phase4>, public l4test::Level4Roads<Player> {
 public:
  explicit Player(tide::HeadlessDriver& d) : LevelPlayer(d, &Phase4::scene) {}
  void tapNode(const tide::Node* n) { tap(benchlevel::centre(n)); }
  void advance(double seconds) { d_.advance(seconds); }
  // The next child once this one has walked off.
  bool nextChild() {
    Phase4* done = level;
    const bool changed = d_.runUntil(
        [&] { return dynamic_cast<Phase4*>(d_.runningScene()->getChildren()[0]) != done; }, 600);
    level = dynamic_cast<Phase4*>(d_.runningScene()->getChildren()[0]);
    return changed;
  }
};

void BM_Phase4BuildCold(benchmark::State& state) {
  firstCycle();
  benchlevel::buildScenes(state, &childOne, false);
}
BENCHMARK(BM_Phase4BuildCold)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Phase4BuildWarm(benchmark::State& state) {
  firstCycle();
  benchlevel::buildScenes(state, &childOne, true);
}
BENCHMARK(BM_Phase4BuildWarm)->Unit(benchmark::kMillisecond);

// Steps until the timer `key` of the level has fired and gives the wall time of
// the frame in which it did.
double frameThatFires(tide::HeadlessDriver& d, Phase4* level, const char* key) {
  double seconds = 0;
  for (int frame = 0; frame < 600 && level->isScheduled(key); ++frame) {
    const auto start = std::chrono::steady_clock::now();
    d.step(1);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  return seconds;
}

// The frame in which the level's timer `key` fires, after child 1 has been
// played by `lead`, timed by hand over fresh scenes.
void timerFrame(benchmark::State& state, const char* key, void (*lead)(Player&)) {
  firstCycle();
  auto d = benchlevel::launchGame();
  for (auto _ : state) {
    character = 0;
    Player p(*d);
    p.advance(2.4);
    lead(p);
    state.SetIterationTime(frameThatFires(*d, p.level, key));
  }
}

// The frame in which the cap's panel is taken down, built again and slides in
// (0.2 s after the cap reached the child's head).
void BM_Phase4PanelRebuildFrame(benchmark::State& state) {
  timerFrame(state, "Phase4::cap_ScrollEntry", [](Player& p) { p.giveItem(2); });
}
BENCHMARK(BM_Phase4PanelRebuildFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The frame of a completion: every item home, the burst, the walk-off and the
// next child's timers.
void BM_Phase4CompletionFrame(benchmark::State& state) {
  timerFrame(state, "Phase4::check_Complete", [](Player& p) { p.giveWithPanel(2); });
}
BENCHMARK(BM_Phase4CompletionFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The first cycle: six children with their fixed requests, each to its walk-off.
bool play(tide::HeadlessDriver& d) {
  firstCycle();
  Player p(d);
  bool all = true;
  for (int child = 1; child <= 6 && all; ++child) {
    p.advance(2.4);
    p.giveAll();
    all = p.nextChild();
  }
  return all && character == 1;
}

void BM_Phase4FirstCyclePlayThrough(benchmark::State& state) {
  benchlevel::playThrough(state, play);
}
BENCHMARK(BM_Phase4FirstCyclePlayThrough)->Unit(benchmark::kMillisecond);

// The same play drawn frame by frame on offscreen OpenGL: kept, presented, whole.
void BM_Phase4FirstCyclePlayDrawn(benchmark::State& state, benchdraw::Draw how) {
  benchlevel::playThroughDrawn(state, play, how);
}
BENCHLEVEL_DRAWN(BM_Phase4FirstCyclePlayDrawn);

}  // namespace
