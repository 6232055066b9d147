// The window changed while the game runs: resized by the window manager or by
// the game, maximised, made fullscreen, exposed, minimised, unmapped. After
// each change the X server must show the whole frame at the window's new
// size, on a still screen and on a moving one, and the game must go on.
#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/game_fixture.h"
#include "core/application.h"
#include "core/director.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "game_window.h"

using namespace tide;

namespace {

constexpr int kW = 320, kH = 240;

struct Size2 {
  int w = 0, h = 0;
  bool operator==(const Size2&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Size2& s) { return o << s.w << "x" << s.h; }

class WindowChange;
using Change = std::function<void(WindowChange&)>;

struct ChangeCase {
  const char* name;
  bool needsManager;
  Change change;
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class WindowChange : public windowtest::GameWindowTest,
                     public ::testing::WithParamInterface<std::tuple<ChangeCase, bool>> {
 public:
  void SetUp() override {
    openWindow("change", kW, kH);
    if (IsSkipped() || HasFatalFailure()) return;
    if (!ctx_->keepsWindowPicture()) GTEST_SKIP() << "this display copies no part of a back buffer";
    managed_ = windowManagerRunning();
    if (std::getenv("BV_WINDOW_MANAGER") && !managed_) FAIL() << "no window manager came up";
    if (std::get<0>(GetParam()).needsManager && !managed_) GTEST_SKIP() << "needs a window manager";
    moving_ = std::get<1>(GetParam());
    d_ = bvtest::makeDriver();
    ASSERT_TRUE(d_->launch());
    d_->step(2);
    ASSERT_TRUE(Application::startNamedScene("Main_Screen"));
    d_->step(30);
    run(0.3);
  }

  // One pass of the window loop: events, a step when the screen moves, a frame
  // drawn and presented.
  void loopOnce() {
    handleEvents();
    drawFrame();
  }
  void handleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w > 0 && h > 0) Director::get().setFrameSize(Size(float(w), float(h)));
      }
    }
  }
  void drawFrame() {
    if (moving_) d_->step(1);
    presentScene();
  }
  // The loop for about `seconds`, at 60 frames a second.
  void run(double seconds) {
    const uint64_t end = SDL_GetTicks64() + uint64_t(seconds * 1000);
    while (SDL_GetTicks64() < end) {
      loopOnce();
      SDL_Delay(16);
    }
  }
  // The loop until the X server and SDL agree on the window's size and it has
  // stayed so for a few frames; that size.
  Size2 settle() {
    Size2 last;
    int same = 0;
    for (int i = 0; i < 300 && same < 6; ++i) {
      loopOnce();
      XSync(display_, False);
      SDL_Delay(16);
      const Size2 s = serverSize();
      same = s == sdlSize() && s == last && viewable() ? same + 1 : 0;
      last = s;
    }
    EXPECT_GE(same, 6) << "the window's size did not settle";
    return last;
  }
  bool viewable() {
    XWindowAttributes a;
    return XGetWindowAttributes(display_, xwindow_, &a) && a.map_state == IsViewable;
  }
  Size2 serverSize() {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, xwindow_, &a)) return {};
    return {a.width, a.height};
  }

  // The next frame, and what the X server then shows, against the same frame
  // drawn whole at the window's size. Mesa's and the X server's pixel formats
  // round a few edge pixels apart; a stale or misplaced picture differs in
  // thousands.
  void expectWholeFrameShown(const std::string& what) {
    const Size2 z = settle();
    for (int k = 0; k < 3; ++k) {
      loopOnce();
      XSync(display_, False);
      const int apart = pixelsApart(z);
      EXPECT_LE(apart, slack(z)) << what << ", frame " << k << " after settling at " << z;
      if (apart > slack(z)) return;
    }
    if (!moving_) {
      loopOnce();
      EXPECT_EQ(ctx_->redrawnPixels(), 0u) << what << ": a still frame drew again";
    }
  }
  static int slack(Size2 z) { return std::max(8, z.w * z.h / 4000); }
  int pixelsApart(Size2 z) {
    const int all = z.w * z.h;
    if (!whole_ || wholeSize_ != z) {
      if (whole_) whole_->release();
      whole_ = new Texture2D();
      wholeSize_ = z;
      if (!whole_->initAsRenderTarget(*ctx_, z.w, z.h)) {
        ADD_FAILURE() << "no canvas of " << z;
        return all;
      }
    }
    XImage* img = XGetImage(display_, xwindow_, 0, 0, unsigned(z.w), unsigned(z.h), AllPlanes,
                            ZPixmap);
    if (!img) return all;
    Director& dir = Director::get();
    const Size design = dir.getWinSize();
    std::vector<uint8_t> canvas(std::size_t(z.w) * std::size_t(z.h) * 4);
    ctx_->pushTarget(whole_, z.w / double(design.width), z.h / double(design.height));
    ctx_->clearTarget(0, 0, 0, 1);
    dir.drawScene(*ctx_);
    const bool read = ctx_->readPixels(z.w, z.h, canvas.data());  // bottom row first
    ctx_->popTarget();
    if (!read) {
      XDestroyImage(img);
      return all;
    }
    int apart = 0;
    for (int y = 0; y < z.h; ++y)
      for (int x = 0; x < z.w; ++x) {
        const unsigned long p = XGetPixel(img, x, y);
        const std::size_t row = std::size_t(z.h - 1 - y);
        const uint8_t* c = &canvas[(row * std::size_t(z.w) + std::size_t(x)) * 4];
        const int shown[3] = {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
        bool near = true;
        for (int i = 0; i < 3; ++i) near = near && std::abs(shown[i] - int(c[i])) <= 3;
        apart += !near;
      }
    XDestroyImage(img);
    return apart;
  }

  // ---- changes ------------------------------------------------------------------------
  void resize(int w, int h) {
    XResizeWindow(display_, xwindow_, unsigned(w), unsigned(h));
    XFlush(display_);
  }
  // Resizes 20-30 ms apart, between two sizes, while the game draws.
  void storm(int count) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> gap(20, 30);
    for (int i = 0; i < count; ++i) {
      resize(i % 2 ? kW : 400, i % 2 ? kH : 300);
      const uint64_t end = SDL_GetTicks64() + uint64_t(gap(rng));
      while (SDL_GetTicks64() < end) {
        loopOnce();
        SDL_Delay(4);
      }
    }
  }
  // A resize SDL has heard of, then a smaller one it has not heard of yet
  // while two frames are drawn: the driver takes the window's real size at
  // the first of them, while SDL's is still the bigger one.
  void resizeUnheard() {
    resize(480, 360);
    for (int i = 0; i < 100 && sdlSize() != Size2{480, 360}; ++i) {
      XSync(display_, False);
      SDL_Delay(10);
      handleEvents();
    }
    resize(kW, kH);
    for (int i = 0; i < 100 && serverSize() != Size2{kW, kH}; ++i) SDL_Delay(10);
    drawFrame();
    drawFrame();
  }
  Size2 sdlSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
  }
  // Asks the window manager to maximise the window, or to put it back.
  void maximise(bool on) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = xwindow_;
    e.xclient.message_type = XInternAtom(display_, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = on ? 1 : 0;  // add, remove
    e.xclient.data.l[1] = long(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    e.xclient.data.l[2] = long(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    e.xclient.data.l[3] = 1;
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(display_);
  }
  // Covers the window with another one for a moment: the X server asks for
  // what was under it.
  void expose() {
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = WhitePixel(display_, DefaultScreen(display_));
    int x = 0, y = 0;
    ::Window child;
    XTranslateCoordinates(display_, xwindow_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    ::Window over = XCreateWindow(display_, DefaultRootWindow(display_), x + 20, y + 20, 200, 150,
                                  0, CopyFromParent, InputOutput, CopyFromParent,
                                  CWOverrideRedirect | CWBackPixel, &a);
    XMapRaised(display_, over);
    XSync(display_, False);
    run(0.1);
    XDestroyWindow(display_, over);
    XFlush(display_);
  }
  void unmapAndMap() {
    XUnmapWindow(display_, xwindow_);
    XFlush(display_);
    run(0.2);
    XMapWindow(display_, xwindow_);
    XFlush(display_);
  }
  SDL_Window* window() const { return window_; }

  bool windowManagerRunning() {
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    for (int i = 0; i < 100; ++i) {
      Atom type;
      int format;
      unsigned long n = 0, left = 0;
      unsigned char* data = nullptr;
      const bool found = XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1,
                                            False, XA_WINDOW, &type, &format, &n, &left,
                                            &data) == Success && n == 1;
      if (data) XFree(data);
      if (found) return true;
      if (!std::getenv("BV_WINDOW_MANAGER")) return false;
      SDL_Delay(50);
    }
    return false;
  }

  bool moving_ = false;
  bool managed_ = false;
  Size2 wholeSize_;
};

const ChangeCase kChanges[] = {
    {"ResizedOnce", false, [](WindowChange& t) { t.resize(400, 300); }},
    {"ResizedThereAndBack", false,
     [](WindowChange& t) {
       t.resize(400, 300);
       t.run(0.15);
       t.resize(kW, kH);
     }},
    {"MadeSmaller", false, [](WindowChange& t) { t.resize(240, 180); }},
    {"StormOf50Resizes", false, [](WindowChange& t) { t.storm(50); }},
    {"ResizedAgainBeforeTheGameHeard", false, [](WindowChange& t) { t.resizeUnheard(); }},
    {"ResizedByTheGame", false, [](WindowChange& t) { SDL_SetWindowSize(t.window(), 400, 300); }},
    {"Maximised", true, [](WindowChange& t) { t.maximise(true); }},
    {"MaximisedAndBack", true,
     [](WindowChange& t) {
       t.maximise(true);
       t.run(0.3);
       t.maximise(false);
     }},
    // Without a window manager SDL keeps the fullscreen size after leaving it.
    {"FullscreenAndBack", true,
     [](WindowChange& t) {
       SDL_SetWindowFullscreen(t.window(), SDL_WINDOW_FULLSCREEN_DESKTOP);
       t.run(0.3);
       SDL_SetWindowFullscreen(t.window(), 0);
     }},
    {"Exposed", false, [](WindowChange& t) { t.expose(); }},
    {"MinimisedAndRestored", true,
     [](WindowChange& t) {
       SDL_MinimizeWindow(t.window());
       t.run(0.3);
       SDL_RestoreWindow(t.window());
     }},
    {"UnmappedAndMapped", false, [](WindowChange& t) { t.unmapAndMap(); }},
};

TEST_P(WindowChange, ShowsTheWholeFrameAtTheNewSize) {
  const ChangeCase& c = std::get<0>(GetParam());
  c.change(*this);
  expectWholeFrameShown(c.name);
  run(0.2);  // the game goes on
  EXPECT_EQ(d_->runningLayerClass(), "Main_Screen");
}

INSTANTIATE_TEST_SUITE_P(
    Window, WindowChange,
    ::testing::Combine(::testing::ValuesIn(kChanges), ::testing::Values(false, true)),
    [](const ::testing::TestParamInfo<std::tuple<ChangeCase, bool>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "Moving" : "Still");
    });

}  // namespace
