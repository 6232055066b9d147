// The room-cleaning scene: building it (cold and warm), one vacuum burst made
// from its file, one vacuum frame at its busiest, 600 vacuum moves at 60 a
// second with the number of particle systems they leave, and the whole scene
// played by script, all headless (logic only).
// Targets: cold build <= 150 ms, warm build <= 10 ms, busiest frame <= 0.3 ms,
// the particle systems bounded (about 100), play-through >= 200x real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "gfx/particles.h"
#include "level_bench.h"
#include "../tests/levels/roomcleaning/room_player.h"

namespace {

using benchlevel::launchGame;
using roomtest::RoomPlayer;
namespace L = roomlayout;
using tide::Vec2;

phase2_bad_room_view* enterRoom(tide::HeadlessDriver& d) {
  tide::Director::get().replaceScene(phase2_bad_room_view::scene());
  d.step(1);
  return dynamic_cast<phase2_bad_room_view*>(d.runningScene()->getChildren()[0]);
}

int particleSystems(const tide::Node* layer) {
  int n = 0;
  for (const tide::Node* c : layer->getChildren())
    n += dynamic_cast<const tide::ParticleSystem*>(c) != nullptr;
  return n;
}

int nodes(const tide::Node* n) {
  int count = 1;
  for (const tide::Node* c : n->getChildren()) count += nodes(c);
  return count;
}

// The first build in the process: pictures and skeletons come from the pack.
void BM_RoomBuildCold(benchmark::State& state) {
  benchlevel::buildScenes(state, &phase2_bad_room_view::scene, false);
  auto d = launchGame();
  tide::Scene* s = phase2_bad_room_view::scene();
  state.counters["nodes"] = nodes(s);
}
BENCHMARK(BM_RoomBuildCold)->Iterations(1)->Unit(benchmark::kMillisecond);

// Later builds: the texture cache and the skeleton-data cache are warm.
void BM_RoomBuildWarm(benchmark::State& state) {
  benchlevel::buildScenes(state, &phase2_bad_room_view::scene, true);
}
BENCHMARK(BM_RoomBuildWarm)->Unit(benchmark::kMillisecond);

// One vacuum burst made from its pack file and let go: the cost a move event
// pays for its burst before it is placed in the scene (the file is unchanged,
// so its key set and picture come from the last reading).
void BM_RoomVacuumBurstCreate(benchmark::State& state) {
  auto d = launchGame();
  tide::AutoreleasePool::get().drain();
  const std::size_t readsBefore = tide::ParticleSystem::fileReads();
  int made = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tide::ParticleSystem::create("Dryer_Update.plist"));
    if (++made % 64 == 0) tide::AutoreleasePool::get().drain();
  }
  tide::AutoreleasePool::get().drain();
  state.counters["file_reads"] = double(tide::ParticleSystem::fileReads() - readsBefore);
}
BENCHMARK(BM_RoomVacuumBurstCreate)->Unit(benchmark::kMicrosecond);

// The vacuum held and moved away from the patches, so the step never ends.
struct Vacuuming {
  Vacuuming() : d(launchGame()), p(*d, enterRoom(*d)) {
    d->advance(2.7);
    p.playToVacuum();
    p.down(L::kToolRest);
  }
  void moveOnce() {
    x = x > 900 ? 300 : x + 3;
    d->touchMove(Vec2(x, 600));
  }
  std::unique_ptr<tide::HeadlessDriver> d;
  RoomPlayer p;
  float x = 300;
};

// One frame at its busiest: a vacuum move with its new burst and the live ones.
void BM_RoomVacuumFrame(benchmark::State& state) {
  Vacuuming v;
  for (int i = 0; i < 120; ++i) {  // fill the scene with live bursts first
    v.moveOnce();
    v.d->step();
  }
  for (auto _ : state) {
    v.moveOnce();
    v.d->step();
  }
  state.counters["particle_systems"] = particleSystems(v.p.level);
}
BENCHMARK(BM_RoomVacuumFrame)->Unit(benchmark::kMicrosecond);

// 600 move events at 60 a second: the slowest frame, the 99th-percentile
// frame and the most particle systems in the scene at any time.
void BM_RoomVacuum600Moves(benchmark::State& state) {
  std::vector<double> frames;
  int most = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Vacuuming v;
    state.ResumeTiming();
    for (int i = 0; i < 600; ++i) {
      auto start = std::chrono::steady_clock::now();
      v.moveOnce();
      v.d->step();
      frames.push_back(
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      most = std::max(most, particleSystems(v.p.level));
    }
  }
  std::sort(frames.begin(), frames.end());
  state.counters["slowest_frame_ms"] = frames.back() * 1000;
  state.counters["p99_frame_ms"] = frames[frames.size() * 99 / 100] * 1000;
  state.counters["median_frame_ms"] = frames[frames.size() / 2] * 1000;
  state.counters["most_particle_systems"] = most;
}
BENCHMARK(BM_RoomVacuum600Moves)->Iterations(3)->Unit(benchmark::kMillisecond);

// The whole scene, from its creation to the completion, as a script plays it.
bool play(tide::HeadlessDriver& d) {
  RoomPlayer p(d, enterRoom(d));
  d.advance(2.7);
  p.playAll();
  return p.level->level_complete_particle != nullptr;
}

void BM_RoomPlayThrough(benchmark::State& state) {
  benchlevel::playThrough(state, play);
}
BENCHMARK(BM_RoomPlayThrough)->Unit(benchmark::kMillisecond);

// The same play drawn frame by frame on offscreen OpenGL: kept, presented, whole.
void BM_RoomPlayDrawn(benchmark::State& state, benchdraw::Draw how) {
  benchlevel::playThroughDrawn(state, play, how);
}
BENCHLEVEL_DRAWN(BM_RoomPlayDrawn);

}  // namespace
