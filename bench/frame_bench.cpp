// One frame of a busy scene: 2,000 nodes, each running a repeat-forever sequence of
// two moves and holding a repeating timer (target: 0.5 ms or less a frame).
#include <benchmark/benchmark.h>

#include "actions/actions.h"
#include "core/director.h"
#include "core/node.h"
#include "core/scene.h"

namespace {

void BM_FrameOfMovingNodesWithTimers(benchmark::State& state) {
  tide::Director::reset();
  tide::Director& d = tide::Director::get();
  tide::Scene* scene = tide::Scene::create();
  d.runWithScene(scene);
  d.stepFrame();
  const int count = int(state.range(0));
  long long ticks = 0;
  for (int i = 0; i < count; ++i) {
    tide::Node* n = tide::Node::create();
    n->setPosition(float(i % 100) * 10, float(i / 100) * 10);
    scene->addChild(n);
    n->runAction(tide::RepeatForever::create(
        tide::Sequence::create({tide::MoveBy::create(0.5 + (i % 7) * 0.1, tide::Vec2(20, 5)),
                                tide::MoveBy::create(0.5, tide::Vec2(-20, -5))})));
    // Intervals around a frame's length, so some fire every frame.
    n->schedule({[&ticks](float) { ++ticks; }, "tick"}, 0.01f + float(i % 10) * 0.01f);
  }
  d.stepFrame();
  for (auto _ : state) d.stepFrame();
  benchmark::DoNotOptimize(ticks);
  state.counters["nodes"] = double(count);
  tide::Director::reset();
}
BENCHMARK(BM_FrameOfMovingNodesWithTimers)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
