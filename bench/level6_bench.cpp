// Level 6: building a guest's scene (cold and warm), the busiest frames (the OK
// press, a long signature move), one guest played by script, all headless
// (logic only), and a 40-unit signature move on each renderer.
// Targets: cold build <= 150 ms, warm build <= 10 ms, busiest frame <= 0.3 ms,
// play-through >= 200x real time, 40-unit move with its render <= 2 ms.
#include <memory>

#include "core/director.h"
#include "gfx/sdl_render_context.h"
#include "input/menu.h"
#include "level_bench.h"
#include "levels/level6/phase_6.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"

namespace {

using tide::Vec2;

void clearRun() {
  for (int& e : CharDone) e = 0;
}

tide::Scene* guestScene() {
  clearRun();
  return Phase_6::scene();
}

// One guest played the way the tests play it.
class Player : public benchlevel::LevelPlayer<Phase_6> {
 public:
  explicit Player(tide::HeadlessDriver& d) : LevelPlayer(d, &guestScene) {}

  void toPad() {
    d_.advance(3.1);
    const Vec2 grips[4] = {{}, {345, 490}, {430, 480}, {590, 490}};
    for (int k = 1; k <= 3; ++k) drag(grips[k], Vec2(850, 490));
    d_.advance(0.6);
    drag(Vec2(400, 510), Vec2(155, 265));
    d_.advance(4.2);
    const Vec2 column3[4] = {{}, {615, 445}, {615, 350}, {615, 255}};
    const Vec2 column2[3] = {{}, {615, 420}, {615, 275}};
    for (int page = 0; page < 4; ++page) {
      tap(page == 2 ? column2[level->wantedChoice] : column3[level->wantedChoice]);
      d_.advance(0.6);
    }
  }
  void pressOk() { tap(benchlevel::centre(level->okItem)); }
  void handCard() {
    const Vec2 hand = level->convertToNodeSpace(
        level->guestSkeleton->convertToWorldSpace(level->passportHand->getPosition()));
    drag(Vec2(950, 205), Vec2(hand.x + 5, hand.y - 45));
  }
  // A move of `length` units across the pad, as one frame.
  void strokeFrame(benchmark::State& state, float length) {
    state.PauseTiming();
    d_.touchDown(Vec2(560, 320));
    d_.step();
    d_.touchMove(Vec2(560 + length, 320));
    state.ResumeTiming();
    d_.step();
    state.PauseTiming();
    d_.touchUp(Vec2(560 + length, 320));
    d_.step();
    state.ResumeTiming();
  }
};

void BM_Phase6BuildCold(benchmark::State& state) { benchlevel::buildScenes(state, guestScene, false); }
BENCHMARK(BM_Phase6BuildCold)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Phase6BuildWarm(benchmark::State& state) { benchlevel::buildScenes(state, guestScene, true); }
BENCHMARK(BM_Phase6BuildWarm)->Unit(benchmark::kMillisecond);

// The frame of the OK press (the form closes, the passport flies, bursts and
// the printer are armed); a fresh guest brought to the pad for each run.
void BM_Phase6OkFrame(benchmark::State& state) {
  auto d = benchlevel::launchGame();
  for (auto _ : state) {
    state.PauseTiming();
    Player p(*d);
    p.toPad();
    const Vec2 ok = benchlevel::centre(p.level->okItem);
    d->touchDown(ok);
    d->step();
    d->touchUp(ok);
    state.ResumeTiming();
    d->step();
  }
}
BENCHMARK(BM_Phase6OkFrame)->Iterations(20)->Unit(benchmark::kMicrosecond);

// A 40-unit signature move and its stamps, logic and drawing as the driver
// has them (no renderer given: the process's own headless one).
void BM_Phase6SignatureMoveFrame(benchmark::State& state) {
  auto d = benchlevel::launchGame();
  Player p(*d);
  p.toPad();
  for (auto _ : state) p.strokeFrame(state, 40);
}
BENCHMARK(BM_Phase6SignatureMoveFrame)->Unit(benchmark::kMicrosecond);

// The same move on a chosen renderer: 40 stamps into the pad's render texture
// with its immediate render.
void signatureOn(benchmark::State& state, tide::RendererKind kind) {
  auto ctx = tide::SdlRenderContext::createHeadless(kind);
  if (!ctx) {
    state.SkipWithError("no renderer of this kind");
    return;
  }
  auto d = benchlevel::launchGame();
  Player p(*d);
  p.toPad();
  for (auto _ : state) p.strokeFrame(state, 40);
  state.SetLabel(ctx->rendererName());
}
void BM_Phase6SignatureMoveOpenGL(benchmark::State& state) {
  signatureOn(state, tide::RendererKind::OpenGL);
}
void BM_Phase6SignatureMoveSoftware(benchmark::State& state) {
  signatureOn(state, tide::RendererKind::Software);
}
BENCHMARK(BM_Phase6SignatureMoveOpenGL)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Phase6SignatureMoveSoftware)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One guest from the walk-in to the next guest's scene.
bool play(tide::HeadlessDriver& d) {
  Player p(d);
  p.toPad();
  p.pressOk();
  d.advance(4.8);
  p.handCard();
  const bool handed = CharDone[7] == 1;
  Phase_6* old = p.level;
  d.runUntil([&] {
    tide::Scene* s = d.runningScene();
    return s && !s->getChildren().empty() && s->getChildren()[0] != old;
  }, 400);
  return handed;
}

void BM_Phase6PlayThrough(benchmark::State& state) {
  benchlevel::playThrough(state, play);
}
BENCHMARK(BM_Phase6PlayThrough)->Unit(benchmark::kMillisecond);

// The same play drawn frame by frame on offscreen OpenGL: kept, presented, whole.
void BM_Phase6PlayDrawn(benchmark::State& state, benchdraw::Draw how) {
  benchlevel::playThroughDrawn(state, play, how);
}
BENCHLEVEL_DRAWN(BM_Phase6PlayDrawn);

}  // namespace
