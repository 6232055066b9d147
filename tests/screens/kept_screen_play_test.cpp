// The game's own scenes on the kept screen (OpenGL): the splash, the main
// screen, the level picker and the levels, played with scripted taps and drags.
// Every frame is drawn as the window draws it and must show exactly what the
// same scene drawn whole into a canvas shows.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/application.h"
#include "gfx/sdl_render_context.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "screens_fixture.h"

using namespace screenstest;

namespace {

constexpr int kW = 512, kH = 384;  // the design area at half size

class KeptScreenPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (tide::SdlRenderContext::openGLDisabled()) GTEST_SKIP() << "OpenGL switched off by BV_RENDERER";
    d_ = driver();
    ctx_ = tide::SdlRenderContext::createHeadless(tide::RendererKind::OpenGL, kW, kH);
    if (!ctx_) GTEST_SKIP() << "no OpenGL renderer";
    whole_ = new tide::Texture2D();
    ASSERT_TRUE(whole_->initAsRenderTarget(*ctx_, kW, kH));
    ASSERT_TRUE(d_->launch());
  }
  void TearDown() override {
    if (d_) d_.reset();
    if (whole_) whole_->release();
    tide::Director::reset();
    tide::TextureCache::get().removeAllTextures();
    ctx_.reset();
    resetAllGlobals();
  }

  // One frame stepped, then drawn as the window draws it; false (with the
  // count of differing pixels reported) when it differs from the whole redraw.
  bool frame(const std::string& what) {
    d_->step(1);
    tide::Director& dir = tide::Director::get();
    const tide::Size design = dir.getWinSize();
    ctx_->beginScreen(design.width, design.height);
    dir.drawScene(*ctx_);
    std::vector<uint8_t> shown(std::size_t(kW) * kH * 4);
    EXPECT_TRUE(ctx_->readPixels(kW, kH, shown.data()));
    ctx_->present();
    if (ctx_->redrawnPixels() < uint64_t(kW) * kH) ++partial_;
    ctx_->pushTarget(whole_, kW / double(design.width), kH / double(design.height), true);
    ctx_->clearTarget(0, 0, 0, 1);
    dir.drawScene(*ctx_);
    std::vector<uint8_t> canvas(shown.size());
    EXPECT_TRUE(ctx_->readPixels(kW, kH, canvas.data()));
    ctx_->popTarget();
    // A canvas laid out as the screen reads top row first, as the screen does.
    const std::size_t row = std::size_t(kW) * 4;
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < kH; ++y) {
      const uint8_t* a = &shown[std::size_t(y) * row];
      const uint8_t* b = &canvas[std::size_t(y) * row];
      for (int x = 0; x < kW; ++x)
        if (std::memcmp(a + x * 4, b + x * 4, 4) != 0 && differing++ == 0) firstX = x, firstY = y;
    }
    ++frames_;
    if (differing == 0) return true;
    ADD_FAILURE() << what << ", frame " << d_->frame() << " (" << d_->runningLayerClass()
                  << "): " << differing << " pixels differ from the whole redraw, the first at ("
                  << firstX << ", " << firstY << ")";
    return false;
  }
  bool frames(int n, const std::string& what) {
    for (int i = 0; i < n; ++i)
      if (!frame(what)) return false;
    return true;
  }
  // Taps and drags at seeded places, each followed by a few frames.
  bool play(int gestures, uint32_t seed, const std::string& what) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(20, 1004), y(20, 748);
    for (int g = 0; g < gestures; ++g) {
      const tide::Vec2 from{x(rng), y(rng)};
      if (rng() % 3 == 0) {
        const tide::Vec2 to{x(rng), y(rng)};
        d_->touchDown(from);
        if (!frame(what)) return false;
        for (int k = 1; k <= 6; ++k) {
          d_->touchMove(from + (to - from) * (k / 6.f));
          if (!frame(what)) return false;
        }
        d_->touchUp(to);
      } else {
        d_->tap(from);
      }
      if (!frames(int(rng() % 12) + 2, what)) return false;
    }
    return true;
  }

  std::unique_ptr<tide::HeadlessDriver> d_;
  std::unique_ptr<tide::SdlRenderContext> ctx_;
  tide::Texture2D* whole_ = nullptr;
  int frames_ = 0, partial_ = 0;
};

TEST_F(KeptScreenPlay, SplashMainScreenAndPickerMatchTheWholeRedrawEveryFrame) {
  ASSERT_TRUE(frames(150, "splash and main screen"));
  EXPECT_EQ(d_->runningLayerClass(), "Main_Screen");
  ASSERT_TRUE(play(12, 3, "main screen"));
  // Play, then the picker as it slides in.
  if (d_->runningLayerClass() == "Main_Screen") d_->tap({552, 334});
  ASSERT_TRUE(frames(120, "to the level picker"));
  ASSERT_TRUE(play(10, 4, "level picker"));
  EXPECT_GT(partial_, frames_ / 2) << "most frames draw only what changed";
}

// Each built level, entered as the picker enters it, and the room-cleaning
// scene (0), played with taps and drags.
class KeptScreenLevel : public KeptScreenPlay, public ::testing::WithParamInterface<int> {};

TEST_P(KeptScreenLevel, MatchesTheWholeRedrawEveryFrame) {
  const int p = GetParam();
  ASSERT_TRUE(frame("launch"));
  std::string what = "the room";
  if (p == 0) {
    ASSERT_TRUE(tide::Application::startNamedScene("phase2_bad_room_view"));
  } else {
    if (!levels::entry(p) || !levels::entry(p)->scene) GTEST_SKIP() << "level " << p << " not built";
    levels::enterLevel(p);
    tide::Scene* s = levels::makeScene(p);
    ASSERT_NE(s, nullptr);
    tide::Director::get().replaceScene(s);
    what = "level " + std::to_string(p);
  }
  ASSERT_TRUE(frames(90, what + " entered"));
  ASSERT_TRUE(play(16, uint32_t(100 + p), what));
  ASSERT_TRUE(frames(30, what + " settling"));
  EXPECT_GT(partial_, frames_ / 2) << "most frames draw only what changed";
}
INSTANTIATE_TEST_SUITE_P(Levels, KeptScreenLevel, ::testing::Range(0, 9),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param ? "Level" + std::to_string(info.param)
                                             : std::string("RoomCleaning");
                         });

}  // namespace
