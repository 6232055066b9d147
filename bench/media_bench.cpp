// Particle stepping and drawing, label layout and rendering, effect bookkeeping.
#include <benchmark/benchmark.h>

#include "audio/audio_engine.h"
#include "core/director.h"
#include "core/log.h"
#include "core/scene.h"
#include "gfx/label.h"
#include "gfx/particles.h"
#include "gfx/render_context.h"

namespace {

tide::ParticleConfig endless(int count) {
  tide::ParticleConfig c;
  c.maxParticles = count;
  c.duration = -1;
  c.life = 1;
  c.lifeVar = 0.2f;
  c.rate = float(count);
  c.angleVar = 180;
  c.speed = 100;
  c.speedVar = 20;
  c.gravity = {0, -100};
  c.startSize = 20;
  c.endSize = 5;
  c.endColor = {1, 1, 1, 0};
  return c;
}

// One frame of a running system of `count` live particles: advance and draw.
void BM_ParticleFrame(benchmark::State& state) {
  tide::Director::reset();
  tide::Scene* scene = tide::Scene::create();
  tide::Director::get().runWithScene(scene);
  tide::Director::get().stepFrame();
  auto* p = tide::ParticleSystem::createWithConfig(endless(int(state.range(0))));
  p->setPosition(512, 384);
  scene->addChild(p);
  for (int i = 0; i < 120; ++i) p->advanceAnimation(1 / 60.0f);
  tide::NullRenderContext ctx;
  for (auto _ : state) {
    p->advanceAnimation(1 / 60.0f);
    p->visit(ctx, tide::DrawState{});
  }
  state.counters["particles"] = double(p->getParticleCount());
  tide::Director::reset();
}
BENCHMARK(BM_ParticleFrame)->Arg(50)->Arg(500);

// A new text: layout and the picture of one 40-unit line.
void BM_LabelSetString(benchmark::State& state) {
  tide::setLogToStderr(false);
  tide::Label* l = tide::Label::create("0", "cars", 40);
  l->retain();
  int n = 0;
  for (auto _ : state) {
    l->setString("Time " + std::to_string(++n));
    benchmark::DoNotOptimize(l->getTexture());
  }
  l->release();
}
BENCHMARK(BM_LabelSetString);

// Play and stop one effect on the recorder (a cached clip length).
void BM_EffectPlayStop(benchmark::State& state) {
  tide::setLogToStderr(false);
  tide::AudioEngine& a = tide::AudioEngine::get();
  a.useRecorder();
  std::string clip = std::string(BV_PACK_DIR) + "/tap button.mp3";
  for (auto _ : state) a.stopEffect(a.playEffect(clip));
  a.reset();
}
BENCHMARK(BM_EffectPlayStop);

}  // namespace
