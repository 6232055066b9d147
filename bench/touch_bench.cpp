// One touch (down, then up) dispatched through 200 listeners: 200 nodes in a
// running scene, each with a one-by-one listener that claims without swallowing,
// so every listener sees the down and the up.
#include <benchmark/benchmark.h>

#include "core/director.h"
#include "core/log.h"
#include "core/scene.h"
#include "input/dispatcher.h"
#include "input/listener.h"

using namespace tide;

static void BM_TouchThrough200Listeners(benchmark::State& state) {
  setLogToStderr(false);
  Director::reset();
  Director& d = Director::get();
  Scene* scene = Scene::create();
  d.runWithScene(scene);
  d.stepFrame();
  long calls = 0;
  for (int i = 0; i < 200; ++i) {
    Node* group = scene->getChildrenCount() && i % 10 ? scene->getChildren().back() : scene;
    Node* n = Node::create();
    group->addChild(n, i % 3 - 1);
    auto* l = TouchOneByOneListener::create();
    l->onTouchBegan = [&calls](Touch*, Event*) {
      ++calls;
      return true;
    };
    l->onTouchEnded = [&calls](Touch*, Event*) { ++calls; };
    d.dispatcher().addEventListenerWithSceneGraphPriority(l, n);
  }
  d.stepFrame();
  EventDispatcher& disp = d.dispatcher();
  for (auto _ : state) {
    disp.queueTouch(TouchPhase::Began, TouchInput{0, {100, 100}, {100, 668}});
    disp.processQueued();
    disp.queueTouch(TouchPhase::Ended, TouchInput{0, {100, 100}, {100, 668}});
    disp.processQueued();
  }
  if (calls != long(state.iterations()) * 400) state.SkipWithError("listeners were skipped");
  Director::reset();
}
BENCHMARK(BM_TouchThrough200Listeners)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
