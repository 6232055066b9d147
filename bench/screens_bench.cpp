// Building the screens over a warm pack: the main screen with its four cached
// skeletons (target: 10 ms or less) and the level screen (target: 5 ms or less);
// drawing the idle main screen on offscreen OpenGL, waited for (its cost is what
// the window pays 60 times a second), kept, presented and whole;
// and a whole headless run from launch to the level screen (target: 200 times
// real time or faster, the "speed" counter).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_application.h"
#include "core/allocator.h"
#include "core/director.h"
#include "core/log.h"
#include "core/ref.h"
#include "core/scene.h"
#include "driver/headless_driver.h"
#include "drawn_frames.h"
#include "gfx/sdl_render_context.h"
#include "gfx/texture_cache.h"
#include "plain_sdl_anchor.h"
#include "screens/level_screen.h"
#include "screens/main_screen.h"

namespace {

tide::HeadlessConfig packConfig() {
  tide::HeadlessConfig c;
  c.assetDirs = {benchdraw::packDir()};
  return c;
}

std::unique_ptr<tide::HeadlessDriver> makeDriver() {
  tide::setLogToStderr(false);
  return std::make_unique<tide::HeadlessDriver>(
      packConfig(), [] { return std::make_unique<GameApplication>(); });
}

// Launch, then the main screen once, so that its pictures and the skeleton data
// are in their caches.
bool reach(tide::HeadlessDriver& d, const std::string& layer) {
  return d.runUntil(
      [&] { return d.runningLayerClass() == layer && !d.inTransition() && d.pendingScene().empty(); },
      d.framesFor(10));
}

template <tide::Scene* (*Make)()>
void buildScreen(benchmark::State& state, const char* warmLayer) {
  auto d = makeDriver();
  d->launch();
  reach(*d, "Main_Screen");
  if (std::string(warmLayer) != "Main_Screen") {
    tide::Director::get().replaceScene(LevelScreen::scene());
    reach(*d, warmLayer);
  }
  for (auto _ : state) {
    tide::Scene* s = Make();
    benchmark::DoNotOptimize(s);
    state.PauseTiming();
    tide::AutoreleasePool::get().drain();
    state.ResumeTiming();
  }
}

void BM_BuildMainScreen(benchmark::State& state) {
  buildScreen<&Main_Screen::scene>(state, "Main_Screen");
}
BENCHMARK(BM_BuildMainScreen)->Unit(benchmark::kMillisecond);

void BM_BuildLevelScreen(benchmark::State& state) {
  buildScreen<&LevelScreen::scene>(state, "LevelScreen");
}
BENCHMARK(BM_BuildLevelScreen)->Unit(benchmark::kMillisecond);

// Kept (only what changed drawn again), presented (kept, then copied to the
// output and presented) and whole; the plain-SDL anchor runs first.
void BM_DrawIdleMainScreenOpenGL(benchmark::State& state, benchdraw::Draw how) {
  benchdraw::FrameDrawer drawer(how);
  if (!drawer.context()) {
    state.SkipWithError("no offscreen OpenGL renderer");
    return;
  }
  {
    auto d = makeDriver();
    d->launch();
    reach(*d, "Main_Screen");
    d->advance(2);
    const uint64_t calls = drawer.context()->geometryCalls();
    drawer.follow(*d);
    for (auto _ : state) {
      drawer.takeSeconds();
      d->step(1);
      state.SetIterationTime(drawer.takeSeconds());  // the drawing only
    }
    d->setAfterFrame({});
    drawer.report(state);
    state.counters["geometry calls"] =
        double(drawer.context()->geometryCalls() - calls) / double(state.iterations());
  }
  tide::TextureCache::get().removeAllTextures();
}
BENCHMARK_CAPTURE(BM_DrawIdleMainScreenOpenGL, kept, benchdraw::Draw::Kept)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_DrawIdleMainScreenOpenGL, presented, benchdraw::Draw::Presented)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_DrawIdleMainScreenOpenGL, whole, benchdraw::Draw::Whole)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Splash, main screen, play, the round fade, the level screen: about 4.3 s of
// game time per run.
void BM_LaunchToLevelScreen(benchmark::State& state) {
  auto d = makeDriver();
  d->launch();
  double simulated = 0;
  for (auto _ : state) {
    d->relaunch();
    reach(*d, "Main_Screen");
    d->advance(1.2);
    d->tap({552, 334});
    reach(*d, "LevelScreen");
    simulated += d->time();
  }
  state.counters["speed"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LaunchToLevelScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
