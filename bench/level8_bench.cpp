// Level 8: building the scene (cold and warm), one frame of an x-ray move,
// one visit played by script (logic only), and on each renderer the viewer's
// preparation (the canvas cleared to black and the x-ray picture drawn into it
// twice) and a frame drawn during the scan with its see-through strip.
// Targets: cold build <= 150 ms, warm build <= 10 ms, busiest frame <= 0.3 ms,
// play-through >= 200x real time, preparation <= 5 ms, scan frame within the
// engine's frame targets (5 ms OpenGL, 40 ms software).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <memory>

#include "level_bench.h"
#include "core/log.h"
#include "core/director.h"
#include "core/random.h"
#include "gfx/sdl_render_context.h"
#include "levels/level8/phase8.h"
#include "screens/level_entries.h"

namespace {

using benchlevel::launchGame;
using tide::Vec2;

tide::Scene* fractureVisit() {
  levels::enterLevel(8);
  tide::GameRandom::get().queue({0, 0, 3});  // patient 1, the bump and the fracture
  return Phase8::scene();
}

// Plays a visit of the bump and the fracture at a child's pace.
class Visitor : public benchlevel::LevelPlayer<Phase8> {
 public:
  explicit Visitor(tide::HeadlessDriver& d) : LevelPlayer(d, &fractureVisit) {}
  void seat() {
    d_.advance(2.1);
    drag(Vec2(997, 483), Vec2(621, 264));
    d_.advance(2.6);
  }
  // Ice bag, x-ray scan, cast; then the exit to the next patient.
  void treat() {
    drag(Vec2(949, 501), Vec2(622, 518));
    d_.advance(2.2);
    drag(Vec2(957, 326), Vec2(742, 541));
    d_.advance(3.1);
    drag(Vec2(872, 180), Vec2(712, 311));
    d_.advance(8.2);
  }
  // Picks the x-ray panel and holds the viewer over the patient.
  void startScan() {
    d_.touchDown(Vec2(957, 326));
    d_.step();
    d_.touchMove(Vec2(600, 500));
    d_.step();
  }
};

void BM_Phase8BuildCold(benchmark::State& state) { benchlevel::buildScenes(state, &Phase8::scene, false); }
BENCHMARK(BM_Phase8BuildCold)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Phase8BuildWarm(benchmark::State& state) { benchlevel::buildScenes(state, &Phase8::scene, true); }
BENCHMARK(BM_Phase8BuildWarm)->Unit(benchmark::kMillisecond);

void BM_Phase8XrayMoveFrame(benchmark::State& state) {
  auto d = launchGame();
  Visitor v(*d);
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
bool play(tide::HeadlessDriver& d) {
  Visitor v(d);
  v.seat();
  v.treat();
  return v.level != d.runningScene()->getChildren()[0];
}

void BM_Phase8PlayThrough(benchmark::State& state) {
  benchlevel::playThrough(state, play);
}
BENCHMARK(BM_Phase8PlayThrough)->Unit(benchmark::kMillisecond);

// The same play drawn frame by frame on offscreen OpenGL: kept, presented, whole.
void BM_Phase8PlayDrawn(benchmark::State& state, benchdraw::Draw how) {
  benchlevel::playThroughDrawn(state, play, how);
}
BENCHLEVEL_DRAWN(BM_Phase8PlayDrawn);

// The process's resident and allocated megabytes.
double residentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * 4096.0 / (1024.0 * 1024.0);
}
double heapMegabytes() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// Patients one after another, every frame drawn (at a quarter size, for time;
// still some minutes a run): what the game thread holds (the main heap in use)
// and the resident size after visit 20 and after the last must stay level.
void BM_Phase8VisitsDrawnMemory(benchmark::State& state, benchdraw::Draw how) {
  tide::setLogToStderr(false);
  const int visits = int(state.range(0));
  benchdraw::FrameDrawer drawer(how, 256, 192);
  if (!drawer.context()) {
    state.SkipWithError("no offscreen OpenGL renderer");
    return;
  }
  auto d = launchGame();
  drawer.follow(*d);
  double rss20 = 0, heap20 = 0;
  for (auto _ : state) {
    for (int visit = 1; visit <= visits; ++visit) {
      play(*d);
      if (visit == std::min(20, visits)) rss20 = residentMegabytes(), heap20 = heapMegabytes();
    }
  }
  drawer.report(state);
  const double rss = residentMegabytes(), heap = heapMegabytes();
  state.counters["rss_MB_20"] = rss20;
  state.counters["rss_MB_last"] = rss;
  state.counters["heap_MB_20"] = heap20;
  state.counters["heap_MB_last"] = heap;
  state.counters["rss_growth_%"] = rss20 > 0 ? (rss - rss20) * 100.0 / rss20 : 0;
  d->setAfterFrame({});
}
BENCHMARK_CAPTURE(BM_Phase8VisitsDrawnMemory, kept, benchdraw::Draw::Kept)
    ->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Phase8VisitsDrawnMemory, whole, benchdraw::Draw::Whole)
    ->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

// On a renderer of the given kind: the viewer's preparation, or a whole frame
// drawn during the scan.
void onRenderer(benchmark::State& state, tide::RendererKind kind, bool wholeFrame) {
  auto d = launchGame();
  auto ctx = tide::SdlRenderContext::createHeadless(kind, 1024, 768);
  if (!ctx) {
    state.SkipWithError("no renderer of this kind");
    return;
  }
  Visitor v(*d);
  v.seat();
  v.startScan();
  ctx->setKeptScreen(false);  // the whole frame each time, not what changed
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
