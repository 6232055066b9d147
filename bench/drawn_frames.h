#pragma once
// Every frame of a headless run drawn on offscreen OpenGL, as the window draws
// it, with the window's rasteriser threads (unless LP_NUM_THREADS says): kept
// (only what changed drawn again), presented (kept, then copied to the output
// and presented) or whole (every frame drawn whole). Only the drawing is
// timed, each frame waited for.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "core/allocator.h"
#include "core/director.h"
#include "driver/headless_driver.h"
#include "gfx/sdl_render_context.h"

namespace benchdraw {

// The pack the drawing benchmarks play: the test look, or another look named
// by BV_BENCH_PACK (the play look's see-through pictures draw differently).
inline const char* packDir() {
  const char* dir = std::getenv("BV_BENCH_PACK");
  return dir && *dir ? dir : BV_PACK_DIR;
}

enum class Draw { Kept, Presented, Whole };

class FrameDrawer {
 public:
  explicit FrameDrawer(Draw how, int w = 1024, int h = 768) : how_(how), w_(w), h_(h) {
    tide::tuneAllocator();  // the game's start-up step
    tide::SdlRenderContext::limitSoftwareRasterThreads();  // and the window's
    ctx_ = tide::SdlRenderContext::createHeadless(tide::RendererKind::OpenGL, w, h);
    if (ctx_) ctx_->setKeptScreen(how != Draw::Whole);
  }
  ~FrameDrawer() {
    if (driver_) driver_->setAfterFrame({});
  }
  FrameDrawer(const FrameDrawer&) = delete;
  FrameDrawer& operator=(const FrameDrawer&) = delete;

  tide::SdlRenderContext* context() const { return ctx_.get(); }
  // Draws after each frame the driver steps.
  void follow(tide::HeadlessDriver& d) {
    driver_ = &d;
    d.setAfterFrame([this] { draw(); });
  }
  void draw() {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processSeconds();
    tide::Director& dir = tide::Director::get();
    const tide::Size design = dir.getWinSize();
    ctx_->beginScreen(design.width, design.height);
    dir.drawScene(*ctx_);
    if (how_ == Draw::Presented) ctx_->present();
    uint8_t pixel[4];
    ctx_->readPixels(1, 1, pixel);  // waits for the frame
    benchmark::DoNotOptimize(pixel[0]);
    seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpuSeconds_ += processSeconds() - cpuStart;
    ++frames_;
    const uint64_t whole = uint64_t(w_) * uint64_t(h_);
    redrawn_ += ctx_->redrawnPixels();
    layered_ += uint64_t(ctx_->layeredAreas());
    drawn_ += ctx_->drawnPixels();
    if (ctx_->redrawnPixels() >= whole) ++wholeFrames_;
  }
  // Drawing time since the last call, for a manually timed iteration.
  double takeSeconds() {
    const double s = seconds_ - taken_;
    taken_ = seconds_;
    return s;
  }
  // Counters: milliseconds a frame (waited for, and the process's CPU time
  // in it), the share of the screen drawn again a frame, the share of frames
  // drawn whole, frames drawn, areas a frame that started from the still
  // layer, and (kept) the screens' worth of pixels the draws covered a frame.
  void report(benchmark::State& state) const {
    if (frames_ == 0) return;
    const double n = double(frames_);
    state.counters["frame_ms"] = seconds_ * 1000.0 / n;
    state.counters["frame_cpu_ms"] = cpuSeconds_ * 1000.0 / n;
    state.counters["redrawn share"] = double(redrawn_) / n / (double(w_) * double(h_));
    state.counters["whole frames"] = double(wholeFrames_) / n;
    state.counters["frames"] = n;
    state.counters["layered areas"] = double(layered_) / n;
    if (how_ != Draw::Whole)
      state.counters["drawn share"] = double(drawn_) / n / (double(w_) * double(h_));
    state.SetLabel(how_ == Draw::Kept ? "kept" : how_ == Draw::Presented ? "presented" : "whole");
  }

 private:
  Draw how_;
  int w_, h_;
  std::unique_ptr<tide::SdlRenderContext> ctx_;
  tide::HeadlessDriver* driver_ = nullptr;
  // CPU time of every thread of the process (the rasteriser's threads too).
  static double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
  }
  double seconds_ = 0, taken_ = 0, cpuSeconds_ = 0;
  uint64_t frames_ = 0, redrawn_ = 0, wholeFrames_ = 0, layered_ = 0, drawn_ = 0;
};

}  // namespace benchdraw
