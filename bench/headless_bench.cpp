// Headless stepping of an idle scene (target: 20,000 frames a second or more).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/director.h"
#include "core/scene.h"
#include "driver/headless_driver.h"

namespace {

// A screen at rest: a touch-enabled layer holding `nodes` still nodes.
class IdleApp : public tide::Application {
 public:
  explicit IdleApp(int nodes) : nodes_(nodes) {}
  bool applicationDidFinishLaunching() override {
    tide::Director& d = tide::Director::get();
    d.setDesignResolutionSize(1024, 768);
    tide::Scene* s = tide::Scene::create();
    tide::Layer* l = tide::Layer::create();
    l->setTouchEnabled(true);
    for (int i = 0; i < nodes_; ++i) {
      tide::Node* n = tide::Node::create();
      // With 500 nodes, neither remainder wraps, so they lie on a diagonal from (0, 0) to (499,
      // 499), inside the 1024 x 768 design size.
      n->setPosition(float(i % 1024), float(i % 768));
      l->addChild(n, i % 3);
    }
    s->addChild(l);
    d.runWithScene(s);
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}

 private:
  int nodes_;
};

void BM_HeadlessIdleFrame(benchmark::State& state) {
  int nodes = int(state.range(0));
  tide::HeadlessDriver driver({}, [nodes] { return std::make_unique<IdleApp>(nodes); });
  driver.launch();
  // Launch and the first frame run before the loop, so their one-off cost stays out of the timing.
  driver.step(1);
  for (auto _ : state) driver.step(1);
  // One iteration steps one frame, so iterations over measured time is the frame rate: 40,000
  // iterations in 2 s give 20,000.
  state.counters["frames_per_second"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
// The run with 0 keeps the empty layer, giving a baseline to set the 500-node run against.
BENCHMARK(BM_HeadlessIdleFrame)->Arg(0)->Arg(500);

}  // namespace
