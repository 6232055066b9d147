// The colouring layer's two costs per touch: a tap fill over a whole 1024 x 768
// white area (fill, line-art restore, picture write, upload) and one 40-unit
// brush move with the big brush (stamps and upload).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/globals.h"
#include "core/application.h"
#include "core/director.h"
#include "core/log.h"
#include "core/scene.h"
#include "driver/headless_driver.h"
#include "gfx/image.h"
#include "gfx/sprite.h"
#include "input/touch.h"
#include "toolkit/flood_fill.h"

using namespace tide;

namespace {

class EmptySceneApp : public Application {
 public:
  bool applicationDidFinishLaunching() override {
    Director::get().setDesignResolutionSize(1024, 768);
    Director::get().runWithScene(Scene::create());
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

// A launched game whose paint background is a white 1024 x 768 picture under an
// empty line art, with the colouring layer loaded at the origin.
struct Paint {
  std::string dir;
  std::unique_ptr<HeadlessDriver> driver;
  FloodFill* layer = nullptr;

  Paint() {
    setLogToStderr(false);
    char name[] = "/tmp/floodfill-bench-XXXXXX";
    dir = std::string(mkdtemp(name)) + "/";
    Image white, empty;
    white.initWithSize(1024, 768);
    std::fill_n(white.getData(), white.getDataLen(), uint8_t(255));
    white.saveToFile(dir + "phase3_back_ground_picbg01 (2).png");
    empty.initWithSize(1024, 768);
    empty.saveToFile(dir + "empty-lines.png");
    HeadlessConfig cfg;
    cfg.assetDirs = {dir, BV_PACK_DIR};
    driver = std::make_unique<HeadlessDriver>(cfg, [] { return std::make_unique<EmptySceneApp>(); });
    driver->launch();
    driver->step(1);
    layer = FloodFill::create();
    driver->runningScene()->addChild(layer);
    layer->createTexture("empty-lines.png");
    driver->step(1);
  }
  ~Paint() {
    driver.reset();
    std::filesystem::remove_all(dir);
    setLogToStderr(true);
  }
};

void BM_TapFillWholeWhiteArea(benchmark::State& state) {
  Paint paint;
  FloodFill* f = paint.layer;
  if (f->fillWidth() != 1024 || f->fillHeight() != 768) {
    state.SkipWithError("the white picture did not load");
    return;
  }
  const Color4B colours[2] = {{255, 255, 255, 255}, {51, 51, 255, 255}};
  f->touchLocation = Vec2(512, 384);
  int i = 0;
  for (auto _ : state) {
    // Each fill turns the whole area from one colour to the other.
    f->seedColor = colours[i & 1];
    f->setColor(colours[(i + 1) & 1], false);
    f->Touch_Action();
    if (!f->filled) state.SkipWithError("nothing was filled");
    ++i;
  }
}
BENCHMARK(BM_TapFillWholeWhiteArea)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BrushMove40UnitsAtScale2(benchmark::State& state) {
  Paint paint;
  FloodFill* f = paint.layer;
  rand_texture_work = true;
  f->brushCursor->setScale(2);
  f->setColor(Color4B{153, 255, 51, 255}, false);
  Touch touch;
  auto move = [&](float x) {
    touch.setTouchInfo(0, Vec2(x, 400), Vec2(x, 768 - 400));
    f->onTouchMoved(&touch, nullptr);
  };
  move(300);  // the first move starts the stroke
  int i = 0;
  for (auto _ : state) {
    move(i & 1 ? 300 : 340);
    ++i;
  }
  rand_texture_work = false;
}
BENCHMARK(BM_BrushMove40UnitsAtScale2)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
