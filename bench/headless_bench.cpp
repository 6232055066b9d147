// Headless stepping of an idle scene (target: 20,000 frames a second or more).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/director.h"
#include "core/scene.h"
#include "driver/headless_driver.h"

namespace {

class IdleApp : public tide::Application {
 public:
  bool applicationDidFinishLaunching() override {
    tide::Director& d = tide::Director::get();
    d.setDesignResolutionSize(1024, 768);
    tide::Scene* s = tide::Scene::create();
    tide::Layer* l = tide::Layer::create();
    l->setTouchEnabled(true);
    s->addChild(l);
    d.runWithScene(s);
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

void BM_HeadlessIdleFrame(benchmark::State& state) {
  tide::HeadlessDriver driver({}, [] { return std::make_unique<IdleApp>(); });
  driver.launch();
  driver.step(1);
  for (auto _ : state) driver.step(1);
  state.counters["frames_per_second"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessIdleFrame);

}  // namespace
