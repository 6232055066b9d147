// Building the screens over a warm pack: the main screen with its four cached
// skeletons (target: 10 ms or less) and the level screen (target: 5 ms or less);
// drawing the idle main screen on offscreen OpenGL, waited for (its cost is what
// the window pays 60 times a second);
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
#include "gfx/sdl_render_context.h"
#include "gfx/texture_cache.h"
#include "screens/level_screen.h"
#include "screens/main_screen.h"

namespace {

tide::HeadlessConfig packConfig() {
  tide::HeadlessConfig c;
  c.assetDirs = {BV_PACK_DIR};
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

void BM_DrawIdleMainScreenOpenGL(benchmark::State& state) {
  tide::tuneAllocator();
  auto ctx = tide::SdlRenderContext::createHeadless(tide::RendererKind::OpenGL, 1024, 768);
  if (!ctx) {
    state.SkipWithError("no offscreen OpenGL renderer");
    return;
  }
  {
    auto d = makeDriver();
    d->launch();
    reach(*d, "Main_Screen");
    d->advance(2);
    tide::Director& dir = tide::Director::get();
    uint8_t pixel[4];
    const uint64_t calls = ctx->geometryCalls();
    uint64_t redrawn = 0;
    for (auto _ : state) {
      d->step(1);
      ctx->beginScreen(1024, 768);
      dir.drawScene(*ctx);
      ctx->readPixels(1, 1, pixel);
      benchmark::DoNotOptimize(pixel[0]);
      redrawn += ctx->redrawnPixels();
    }
    state.counters["redrawn share"] =
        double(redrawn) / double(state.iterations()) / (1024.0 * 768.0);
    state.counters["geometry calls"] =
        double(ctx->geometryCalls() - calls) / double(state.iterations());
  }
  tide::TextureCache::get().removeAllTextures();
  ctx.reset();
}
BENCHMARK(BM_DrawIdleMainScreenOpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();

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
