// The game played in a window on X11 that keeps its picture: after each
// present the window shows exactly what the same scene drawn whole shows,
// though only what changed was copied to it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/game_fixture.h"
#include "core/director.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "screens/level_entries.h"
#include "game_window.h"

using namespace tide;

namespace {

constexpr int kW = 320, kH = 240;  // the design area stretched over a small window

class WindowPlay : public windowtest::GameWindowTest {
 protected:
  void SetUp() override {
    openWindow("play", kW, kH);
    if (IsSkipped() || HasFatalFailure()) return;
    if (!ctx_->keepsWindowPicture()) GTEST_SKIP() << "this display copies no part of a back buffer";
    settle();  // the window mapped and exposed
    whole_ = new Texture2D();
    ASSERT_TRUE(whole_->initAsRenderTarget(*ctx_, kW, kH));
    d_ = bvtest::makeDriver();
    ASSERT_TRUE(d_->launch());
  }

  // One frame stepped and presented as the window loop does. The window must
  // show exactly what its back buffer (the kept screen) holds, and that must
  // be the whole redraw; the window turns the picture over where a canvas does
  // not, so a few edge pixels may come out apart (by a step or two in a
  // channel, now and then by more), while a stale picture differs in many.
  // False, with the counts reported, when either differs.
  bool frame(const std::string& what) {
    d_->step(1);
    SDL_PumpEvents();
    const Size design = presentScene();
    Director& dir = Director::get();
    XSync(display_, False);
    XImage* img = XGetImage(display_, xwindow_, 0, 0, kW, kH, AllPlanes, ZPixmap);
    EXPECT_NE(img, nullptr);
    if (!img) return false;
    std::vector<uint8_t> kept(std::size_t(kW) * kH * 4), canvas(kept.size());
    EXPECT_TRUE(ctx_->readPixels(kW, kH, kept.data()));  // the back buffer, top row first
    ctx_->pushTarget(whole_, kW / double(design.width), kH / double(design.height));
    ctx_->clearTarget(0, 0, 0, 1);
    dir.drawScene(*ctx_);
    EXPECT_TRUE(ctx_->readPixels(kW, kH, canvas.data()));  // bottom row first
    ctx_->popTarget();
    int unshown = 0, apart = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const unsigned long p = XGetPixel(img, x, y);
        const uint8_t* k = &kept[(std::size_t(y) * kW + std::size_t(x)) * 4];
        const uint8_t* c = &canvas[(std::size_t(kH - 1 - y) * kW + std::size_t(x)) * 4];
        unshown += ((p >> 16) & 255) != k[0] || ((p >> 8) & 255) != k[1] || (p & 255) != k[2];
        bool near = true;
        for (int i = 0; i < 3; ++i) near = near && std::abs(int(k[i]) - int(c[i])) <= 3;
        apart += !near;
      }
    XDestroyImage(img);
    if (unshown == 0 && apart <= kEdgeSlack) return true;
    ADD_FAILURE() << what << ", frame " << d_->frame() << " (" << d_->runningLayerClass()
                  << "): " << unshown << " pixels of the back buffer not shown, " << apart
                  << " apart from the whole redraw";
    return false;
  }
  static constexpr int kEdgeSlack = 8;
  bool frames(int n, const std::string& what) {
    for (int i = 0; i < n; ++i)
      if (!frame(what)) return false;
    return true;
  }
};

TEST_F(WindowPlay, SplashMainScreenAndTapsShowTheWholeFrameEveryPresent) {
  ASSERT_TRUE(frames(140, "splash and main screen"));
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(20, 1004), y(20, 748);
  for (int g = 0; g < 10; ++g) {
    d_->tap({x(rng), y(rng)});
    ASSERT_TRUE(frames(8, "taps"));
  }
  d_->tap({552, 334});  // play: the level picker slides in
  ASSERT_TRUE(frames(90, "to the level picker"));
}

TEST_F(WindowPlay, ALevelPlayedWithTapsAndDragsShowsTheWholeFrameEveryPresent) {
  ASSERT_TRUE(frames(2, "launch"));
  levels::enterLevel(1);
  Scene* s = levels::makeScene(1);
  ASSERT_NE(s, nullptr);
  Director::get().replaceScene(s);
  ASSERT_TRUE(frames(60, "level 1 entered"));
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(20, 1004), y(20, 748);
  for (int g = 0; g < 12; ++g) {
    const Vec2 from{x(rng), y(rng)}, to{x(rng), y(rng)};
    d_->touchDown(from);
    ASSERT_TRUE(frame("level 1"));
    for (int k = 1; k <= 5; ++k) {
      d_->touchMove(from + (to - from) * (k / 5.f));
      ASSERT_TRUE(frame("level 1"));
    }
    d_->touchUp(to);
    ASSERT_TRUE(frames(6, "level 1"));
  }
}

}  // namespace
