// Level 3: building the room (cold and warm), one frame at its busiest (the
// wire popup's sparks with a plug and its trail dragged), the whole level played
// by script, and the paint popup's costs: a fill tap over the picture's largest
// area, a brush move, and the snapshot saved for the photo frame.
// Targets: cold build <= 150 ms, warm build <= 10 ms, busiest frame <= 0.3 ms,
// play-through >= 200x real time, fill tap <= 3 ms, snapshot <= 40 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/globals.h"
#include "core/director.h"
#include "core/log.h"
#include "driver/headless_driver.h"
#include "input/menu.h"
#include "level_bench.h"
#include "levels/level3/level3_globals.h"
#include "levels/level3/phase3.h"
#include "levels/level3/phase3_paint_view.h"
#include "levels/level3/phase_3_wire_part.h"
#include "toolkit/flood_fill.h"
#include "toolkit/texture2d_mutable.h"

namespace {

using tide::Vec2;

using benchlevel::centre;
using benchlevel::launchGame;

// Plays level 3 the way its tests do, at a child's pace.
class Player : public benchlevel::LevelPlayer<Phase3> {
 public:
  explicit Player(tide::HeadlessDriver& d) : LevelPlayer(d, &Phase3::scene) {
    RunningPhase = Which_Page = 3;
    d_.advance(1.1);
  }

  Vec2 button(int tool) const { return centre(level->toolButton[tool]); }
  void page(bool second) {
    if ((level->toolBackMenu->getOpacity() == 255) == second) return;
    tap(second ? Vec2(951, 109) : Vec2(951, 577));
    d_.advance(0.6);
  }
  void carry(int tool, Vec2 to) {
    page(tool >= 4);
    drag(button(tool), to);
  }
  void openWire(Vec2 bulb) {
    carry(2, bulb);
    d_.advance(2.1);
  }
  void joinWires() {
    const Vec2 l[4] = {{}, {332, 495}, {393, 399}, {366, 263}};
    const Vec2 r[4] = {{}, {699, 544}, {690, 470}, {679, 314}};
    for (int k = 1; k <= 3; ++k) drag(l[k], r[k]);
    d_.advance(0.3);
  }
  void openPicture() {
    carry(6, Vec2(310, 640));
    d_.advance(1.6);
    tap(Vec2(344, 528));
    d_.advance(2.1);
  }

  bool playAll() {
    carry(1, Vec2(490, 180));
    d_.advance(1.3);
    carry(1, Vec2(540, 400));
    d_.advance(1.3);
    page(true);
    d_.touchDown(button(4));
    d_.step();
    for (Vec2 at : {Vec2(141, 339), Vec2(710, 550)})
      for (int i = 0; i < 52; ++i) {
        d_.touchMove(Vec2(at.x + (i % 2), at.y));
        d_.step();
      }
    d_.touchUp(Vec2(710, 550));
    d_.step();
    d_.advance(1.2);
    tap(centre(level->wallSwatch[2]));
    d_.advance(1.1);
    page(false);
    d_.touchDown(button(3));
    d_.step();
    d_.touchMove(Vec2(666, 574));
    d_.step();
    d_.advance(1.4);
    d_.touchUp(Vec2(666, 574));
    d_.step();
    for (Vec2 bulb : {Vec2(272, 540), Vec2(711, 544)}) {
      openWire(bulb);
      joinWires();
    }
    carry(5, Vec2(120, 470));
    d_.advance(2.1);
    const Vec2 home[7] = {{},         {246, 184}, {475, 175}, {717, 178},
                          {355, 175}, {608, 178}, {780, 177}};
    const Vec2 slot[7] = {{},         {357, 520}, {375, 370}, {260, 475},
                          {719, 492}, {667, 373}, {607, 471}};
    for (int k = 1; k <= 6; ++k) drag(home[k], Vec2(slot[k].x, slot[k].y - 30));
    d_.advance(2.3);
    openPicture();
    tap(Vec2(811, 149));
    d_.advance(1.2);
    for (int k = 1; k <= 6; ++k)
      if (!phase3_work_done_pro[k]) return false;
    return true;
  }
};

void BM_Phase3BuildCold(benchmark::State& state) {
  tide::setLogToStderr(false);
  benchlevel::buildScenes(state, &Phase3::scene, false);
}
BENCHMARK(BM_Phase3BuildCold)->Unit(benchmark::kMillisecond);

void BM_Phase3BuildWarm(benchmark::State& state) {
  tide::setLogToStderr(false);
  benchlevel::buildScenes(state, &Phase3::scene, true);
}
BENCHMARK(BM_Phase3BuildWarm)->Unit(benchmark::kMillisecond);

// The wire popup open, its six sparks going, a plug dragged with its trail.
void BM_Phase3BusiestFrame(benchmark::State& state) {
  tide::setLogToStderr(false);
  auto d = launchGame();
  Player p(*d);
  p.openWire(Vec2(272, 540));
  d->touchDown(Vec2(332, 495));
  d->step();
  int frame = 0;
  for (auto _ : state) {
    d->touchMove(Vec2(400 + float(frame % 60), 480));
    d->step(1);
    ++frame;
  }
}
BENCHMARK(BM_Phase3BusiestFrame)->Unit(benchmark::kMicrosecond);

bool play(tide::HeadlessDriver& d) {
  Player p(d);
  return p.playAll();
}

void BM_Phase3PlayThrough(benchmark::State& state) {
  tide::setLogToStderr(false);
  benchlevel::playThrough(state, play);
}
BENCHMARK(BM_Phase3PlayThrough)->Unit(benchmark::kMillisecond);

// The same play drawn frame by frame on offscreen OpenGL: kept, presented, whole.
void BM_Phase3PlayDrawn(benchmark::State& state, benchdraw::Draw how) {
  benchlevel::playThroughDrawn(state, play, how);
}
BENCHLEVEL_DRAWN(BM_Phase3PlayDrawn);

// A fill of the picture's outer white area, alternating two colours so that
// every tap fills.
void BM_Phase3FillTap(benchmark::State& state) {
  tide::setLogToStderr(false);
  auto d = launchGame();
  Player p(*d);
  p.openPicture();
  FloodFill* fill = paint->flood_fill;
  fill->touchLocation = Vec2(35, 419);  // the white margin, in the layer's space
  bool blue = false;
  for (auto _ : state) {
    blue = !blue;
    fill->setColor(blue ? tide::Color4B{51, 51, 255, 255} : tide::Color4B{204, 30, 204, 255},
                   false);
    fill->seedColor =
        fill->pictureTexture->pixelAt(fill->touchLocation);  // as a touch-down takes it
    fill->Touch_Action();
  }
}
BENCHMARK(BM_Phase3FillTap)->Unit(benchmark::kMillisecond);

// One frame with a 40-unit brush move over the picture.
void BM_Phase3BrushMoveFrame(benchmark::State& state) {
  tide::setLogToStderr(false);
  auto d = launchGame();
  Player p(*d);
  p.openPicture();
  p.tap(Vec2(290, 95));  // the brush: big
  d->advance(1.1);
  p.tap(centre(paint->brush_stick[5]));
  d->touchDown(Vec2(400, 450));
  d->step();
  int frame = 0;
  for (auto _ : state) {
    d->touchMove(Vec2(frame % 2 ? 440 : 400, 450));
    d->step(1);
    ++frame;
  }
}
BENCHMARK(BM_Phase3BrushMoveFrame)->Unit(benchmark::kMicrosecond);

// The snapshot: the picture and a sticker drawn into the 1024 x 768 canvas,
// read back and saved as the RGB file.
void BM_Phase3Snapshot(benchmark::State& state) {
  tide::setLogToStderr(false);
  auto d = launchGame();
  Player p(*d);
  p.openPicture();
  p.tap(Vec2(490, 95));
  d->advance(1.1);
  p.tap(centre(paint->clip_art_btn[1]));
  for (auto _ : state) {
    paint->takeSnapshot();
    benchmark::DoNotOptimize(paint->lastSaveOk);
  }
}
BENCHMARK(BM_Phase3Snapshot)->Unit(benchmark::kMillisecond);

}  // namespace
