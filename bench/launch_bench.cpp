// Launch of the game to its first frame over a warm pack (target: 50 ms or
// less), and a skeleton node built on cached data, the second node of an atlas
// (target: 20 us or less).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_application.h"
#include "core/director.h"
#include "core/log.h"
#include "core/ref.h"
#include "core/scene.h"
#include "driver/headless_driver.h"
#include "toolkit/skeleton_texture.h"

namespace {

tide::HeadlessConfig packConfig() {
  tide::HeadlessConfig c;
  c.assetDirs = {BV_PACK_DIR};
  return c;
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
  tide::setLogToStderr(false);
  tide::HeadlessDriver driver(packConfig(), [] { return std::make_unique<GameApplication>(); });
  // The first launch warms the pack's files in the page cache.
  driver.launch();
  driver.step(1);
  for (auto _ : state) {
    driver.relaunch();
    driver.step(1);
    benchmark::DoNotOptimize(driver.runningScene());
  }
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_SkeletonNodeFromCache(benchmark::State& state) {
  tide::setLogToStderr(false);
  tide::HeadlessDriver driver(packConfig(), [] { return std::make_unique<GameApplication>(); });
  driver.launch();
  driver.step(1);
  // The first node parses and registers the atlas.
  AnimatedSkeleton* first = AnimatedSkeleton::createWithFile("Boy_02.json", "Boy_02.atlas", 1);
  tide::RefGuard keep(first);
  for (auto _ : state) {
    AnimatedSkeleton* n = AnimatedSkeleton::createWithFile("Boy_02.json", "Boy_02.atlas", 1);
    benchmark::DoNotOptimize(n);
    state.PauseTiming();
    tide::AutoreleasePool::get().drain();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SkeletonNodeFromCache)->Unit(benchmark::kMicrosecond);

}  // namespace
