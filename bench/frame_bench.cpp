// One frame of a busy scene: 2,000 nodes, each running a repeat-forever sequence of
// two moves and holding a repeating timer (target: 0.5 ms or less a frame); and
// replacing a scene of 500 to 32,000 such nodes (target: 32,000 in 50 ms or
// less, linear in the nodes).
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

// The frame that replaces a running scene of N nodes, each running an action,
// by an empty one: the old scene exits, is cleaned up and destroyed.
void BM_ReplaceSceneOfNodesWithActions(benchmark::State& state) {
  tide::Director::reset();
  tide::Director& d = tide::Director::get();
  d.runWithScene(tide::Scene::create());
  d.stepFrame();
  const int count = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    tide::Scene* scene = tide::Scene::create();
    for (int i = 0; i < count; ++i) {
      tide::Node* n = tide::Node::create();
      scene->addChild(n);
      n->runAction(tide::RepeatForever::create(tide::MoveBy::create(0.5, tide::Vec2(1, 1))));
    }
    d.replaceScene(scene);
    d.stepFrame();
    d.replaceScene(tide::Scene::create());
    state.ResumeTiming();
    d.stepFrame();
  }
  state.counters["nodes"] = double(count);
  state.SetComplexityN(state.range(0));
  tide::Director::reset();
}
BENCHMARK(BM_ReplaceSceneOfNodesWithActions)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
