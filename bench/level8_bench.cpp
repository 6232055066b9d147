// Level 8: building the scene (cold and warm), one frame of an x-ray move,
// one visit played by script (logic only), and on each renderer the viewer's
// preparation (the canvas cleared to black and the x-ray picture drawn into it
// twice) and a frame drawn during the scan with its see-through strip.
// Targets: cold build <= 150 ms, warm build <= 10 ms, busiest frame <= 0.3 ms,
// play-through >= 200x real time, preparation <= 5 ms, scan frame within the
// engine's frame targets (5 ms OpenGL, 40 ms software).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/game_application.h"
#include "core/director.h"
#include "core/random.h"
#include "core/ref.h"
#include "core/scene.h"
#include "driver/headless_driver.h"
#include "gfx/sdl_render_context.h"
#include "levels/level8/phase8.h"
#include "screens/level_entries.h"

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

// Plays a visit the way the tests do, at a child's pace.
class Visitor {
 public:
  // A visit of patient 1 with the first case (v & 3) + 1 and the second v % 5 + 1.
  Visitor(tide::HeadlessDriver& d, uint32_t first, uint32_t second) : d_(d) {
    levels::enterLevel(8);
    tide::GameRandom::get().queue({0, first, second});
    tide::Director::get().replaceScene(Phase8::scene());
    d_.step(1);
    level = dynamic_cast<Phase8*>(d_.runningScene()->getChildren()[0]);
  }
  void down(Vec2 p) {
    d_.touchDown(p);
    d_.step();
  }
  void move(Vec2 p) {
    d_.touchMove(p);
    d_.step();
  }
  void up(Vec2 p) {
    d_.touchUp(p);
    d_.step();
  }
  void drag(Vec2 a, Vec2 b) {
    down(a);
    move(Vec2((a.x + b.x) / 2, (a.y + b.y) / 2));
    move(b);
    up(b);
  }
  void seat() {
    d_.advance(2.1);
    drag(Vec2(997, 483), Vec2(621, 264));
    d_.advance(2.6);
  }
  // The bump and the fracture: ice bag, x-ray scan, cast; then the exit.
  void treatBumpAndFracture() {
    drag(Vec2(949, 501), Vec2(622, 518));
    d_.advance(2.2);
    drag(Vec2(957, 326), Vec2(742, 541));
    d_.advance(3.1);
    drag(Vec2(872, 180), Vec2(712, 311));
    d_.advance(8.2);
  }
  // Picks the x-ray panel and holds the viewer over the patient.
  void startScan() {
    down(Vec2(957, 326));
    move(Vec2(600, 500));
  }

  Phase8* level = nullptr;

 private:
  tide::HeadlessDriver& d_;
};

void BM_Phase8BuildCold(benchmark::State& state) {
  auto d = launchGame();
  for (auto _ : state) {
    tide::Scene* s = Phase8::scene();
    benchmark::DoNotOptimize(s);
    state.PauseTiming();
    tide::AutoreleasePool::get().drain();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Phase8BuildCold)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Phase8BuildWarm(benchmark::State& state) {
  auto d = launchGame();
  Phase8::scene();
  tide::AutoreleasePool::get().drain();
  for (auto _ : state) {
    tide::Scene* s = Phase8::scene();
    benchmark::DoNotOptimize(s);
    state.PauseTiming();
    tide::AutoreleasePool::get().drain();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Phase8BuildWarm)->Unit(benchmark::kMillisecond);

// One frame of the scan: a move of the viewer, the strip re-made from the
// canvas, the patient's looks and the scenery running.
void BM_Phase8XrayMoveFrame(benchmark::State& state) {
  auto d = launchGame();
  Visitor v(*d, 0, 3);  // the bump and the fracture
  v.seat();
  v.startScan();
  int frame = 0;
  for (auto _ : state) {
    d->touchMove(Vec2(560 + float(frame % 40), 450 + float(frame % 30)));  // short of the bone
    d->step();
    ++frame;
  }
}
BENCHMARK(BM_Phase8XrayMoveFrame)->Unit(benchmark::kMicrosecond);

// One visit, from the knock to the next patient's scene.
void BM_Phase8PlayThrough(benchmark::State& state) {
  auto d = launchGame();
  double played = 0, wall = 0;
  int completed = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const double t0 = d->time();
    Visitor v(*d, 0, 3);
    v.seat();
    v.treatBumpAndFracture();
    completed += v.level != d->runningScene()->getChildren()[0];
    played += d->time() - t0;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["times_real_time"] = played / wall;
  state.counters["visit_seconds"] = played / double(state.iterations());
  state.counters["completed"] = double(completed) / double(state.iterations());
}
BENCHMARK(BM_Phase8PlayThrough)->Unit(benchmark::kMillisecond);

// On a renderer of the given kind: the viewer's preparation, or a whole frame
// drawn during the scan.
void onRenderer(benchmark::State& state, tide::RendererKind kind, bool wholeFrame) {
  auto d = launchGame();
  auto ctx = tide::SdlRenderContext::createHeadless(kind, 1024, 768);
  if (!ctx) {
    state.SkipWithError("no renderer of this kind");
    return;
  }
  Visitor v(*d, 0, 3);
  v.seat();
  v.startScan();
  uint8_t pixel[4];
  for (auto _ : state) {
    if (wholeFrame) {
      ctx->beginScreen(1024, 768);
      tide::Director::get().drawScene(*ctx);
    } else {
      v.level->ClearTexture();
    }
    ctx->readPixels(1, 1, pixel);  // waits for the drawing
    benchmark::DoNotOptimize(pixel[0]);
  }
  state.SetLabel(ctx->rendererName());
  d.reset();
  ctx.reset();
}

void BM_Phase8ViewerPreparationOpenGL(benchmark::State& s) {
  onRenderer(s, tide::RendererKind::OpenGL, false);
}
void BM_Phase8ViewerPreparationSoftware(benchmark::State& s) {
  onRenderer(s, tide::RendererKind::Software, false);
}
void BM_Phase8ScanFrameOpenGL(benchmark::State& s) { onRenderer(s, tide::RendererKind::OpenGL, true); }
void BM_Phase8ScanFrameSoftware(benchmark::State& s) {
  onRenderer(s, tide::RendererKind::Software, true);
}
BENCHMARK(BM_Phase8ViewerPreparationOpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Phase8ViewerPreparationSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Phase8ScanFrameOpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Phase8ScanFrameSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
