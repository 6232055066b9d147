#pragma once
// A test with an OpenGL window on X11 and its renderer, skipped where there is
// no display or OpenGL is switched off.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

#include "core/log.h"
#include "gfx/sdl_render_context.h"

namespace windowtest {

class WindowTest : public ::testing::Test {
 protected:
  // Opens the window, shown, and its renderer; skips the test when it cannot.
  void openWindow(const char* title, int w, int h) {
    tide::setLogToStderr(false);
    if (tide::SdlRenderContext::openGLDisabled())
      GTEST_SKIP() << "OpenGL switched off by BV_RENDERER";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no X display: " << SDL_GetError();
    window_ = SDL_CreateWindow(title, 0, 0, w, h, SDL_WINDOW_OPENGL);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    ctx_ = tide::SdlRenderContext::createForWindow(window_);
    ASSERT_NE(ctx_, nullptr);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &info));
    display_ = info.info.x11.display;
    xwindow_ = info.info.x11.window;
  }
  void TearDown() override {
    ctx_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Events handled and every request the window made carried out.
  void settle() {
    for (int i = 0; i < 5; ++i) {
      SDL_PumpEvents();
      XSync(display_, False);
      SDL_Delay(20);
    }
  }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<tide::SdlRenderContext> ctx_;
  Display* display_ = nullptr;
  ::Window xwindow_ = 0;
};

}  // namespace windowtest
