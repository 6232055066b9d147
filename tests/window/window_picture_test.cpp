// The window on X11: after each present the window shows the frame, whether
// the whole picture went to it or only what changed.
#include <gtest/gtest.h>

#include "core/director.h"
#include "window_support.h"

using namespace tide;

namespace {

constexpr int kW = 160, kH = 120;
constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Rgb& p) {
  return o << "(" << p.r << "," << p.g << "," << p.b << ")";
}

// Kept screen on (only what changed reaches the window) or off (every frame
// whole, swapped in).
class WindowPicture : public windowtest::WindowTest,
                      public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    openWindow("picture", kW, kH);
    if (IsSkipped() || HasFatalFailure()) return;
    if (GetParam() && !ctx_->keepsWindowPicture())
      GTEST_SKIP() << "this display copies no part of a back buffer";
    ctx_->setKeptScreen(GetParam());
    settle();
  }
  // A frame: a red block where `x`, `y` say (design units, y up), a blue
  // one that never moves.
  void frame(float x, float y) {
    ctx_->beginScreen(kW, kH, {0, 0, 0, 255});
    ctx_->fillRect(Affine{}, Rect(120, 90, 30, 20), kBlue);
    ctx_->fillRect(Affine{}, Rect(x, y, 30, 20), kRed);
    ctx_->present();
    settle();
  }
  // What the window shows at design point (x, y).
  Rgb shown(int x, int y) { return shownPixel(x, kH - 1 - y); }
  // What the window shows at its pixel (x, y), counted from its top left.
  Rgb shownPixel(int x, int y) {
    XImage* img = XGetImage(display_, xwindow_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return {-1, -1, -1};
    const unsigned long p = XGetPixel(img, 0, 0);
    XDestroyImage(img);
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
  }
};

TEST_P(WindowPicture, EachPresentShowsTheFrame) {
  const Rgb red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0};
  struct Step {
    const char* what;
    float x, y;
  };
  const Step steps[] = {{"first frame", 10, 10}, {"the red block moved", 60, 50},
                        {"nothing moved", 60, 50}, {"moved back", 10, 10}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    frame(s.x, s.y);
    EXPECT_EQ(shown(int(s.x) + 5, int(s.y) + 5), red);
    EXPECT_EQ(shown(int(s.x) + 25, int(s.y) + 15), red);
    EXPECT_EQ(shown(125, 95), blue);
    EXPECT_EQ(shown(5, kH - 5), black);
    const bool atStart = s.x == 10;
    EXPECT_EQ(shown(atStart ? 65 : 15, atStart ? 55 : 15), black) << "where the block was";
  }
}

// The window made bigger, left so, then smaller: each frame fills it whole,
// the design area stretched over it.
TEST_P(WindowPicture, AResizedWindowShowsTheWholeFrameAtItsSize) {
  const Rgb red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0};
  struct Size2 {
    int w, h;
  };
  for (Size2 z : {Size2{240, 180}, Size2{240, 180}, Size2{120, 90}}) {
    SCOPED_TRACE(::testing::Message() << z.w << "x" << z.h);
    SDL_SetWindowSize(window_, z.w, z.h);
    settle();
    // The driver takes the new size at the first frame's swap; the next shows it.
    frame(10, 10);
    auto at = [&](float x, float y) {
      return shownPixel(int(x * float(z.w) / kW), z.h - 1 - int(y * float(z.h) / kH));
    };
    for (float x : {10.f, 60.f}) {
      SCOPED_TRACE(x);
      frame(x, 10);
      EXPECT_EQ(at(x + 5, 15), red);
      EXPECT_EQ(at(x + 25, 25), red);
      EXPECT_EQ(at(135, 100), blue);
      EXPECT_EQ(at(x == 10 ? 65 : 15, 15), black) << "where the block was not";
      for (auto [bx, by] : {std::pair{2.f, 2.f}, {2.f, 117.f}, {157.f, 2.f}, {100.f, 60.f}})
        EXPECT_EQ(at(bx, by), black) << bx << ", " << by;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screen, WindowPicture, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Kept" : "Whole";
                         });

}  // namespace
