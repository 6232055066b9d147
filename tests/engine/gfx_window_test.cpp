// The windowed loop on the offscreen video driver: SDL events become touches in
// design units, the back key, background and foreground; focus loss cancels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "core/application.h"
#include "core/director.h"
#include "core/log.h"
#include "core/scene.h"
#include "core/trace.h"
#include "gfx/sdl_render_context.h"
#include "gfx/window.h"
#include "input/touch.h"
#include "store/files.h"

using namespace tide;

namespace {

// Runs the windowed loop with events pushed from inside its own frames and checks what reaches the
// application. While a frame is drawn, a script node queues SDL events; the loop turns them into
// touches, key records and application hooks, and the layer and the application note these in one
// shared record. The test owns that record and compares it with expected lists once the loop has
// returned. The nodes hold plain pointers to it, so it must outlive the run.
struct Seen {
  std::vector<std::string> touches;  // "phase id x y"
  int background = 0, foreground = 0, frames = 0;
  std::string title;
};

class TouchLayer : public Layer {
 public:
  // The layer comes back autoreleased, so the caller has to add it to a parent to keep it.
  static TouchLayer* create(Seen* seen) {
    auto* l = new TouchLayer();
    l->seen_ = seen;
    l->init();
    l->setTouchEnabled(true);
    return static_cast<TouchLayer*>(l->autorelease());
  }
  // Returning true claims the touch, so that its later moves and its end or cancellation come to
  // this layer too.
  bool onTouchBegan(Touch* t, Event*) override { note("began", t); return true; }
  void onTouchMoved(Touch* t, Event*) override { note("moved", t); }
  void onTouchEnded(Touch* t, Event*) override { note("ended", t); }
  void onTouchCancelled(Touch* t, Event*) override { note("cancelled", t); }

 private:
  void note(const char* phase, Touch* t) {
    seen_->touches.push_back(format("%s %d %.0f %.0f", phase, t->getId(), t->getLocation().x,
                                    t->getLocation().y));
  }
  Seen* seen_ = nullptr;
};

// SDL copies the event into its queue, so the address of the local parameter is enough.
void push(SDL_Event e) { SDL_PushEvent(&e); }
SDL_Event mouse(uint32_t type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so only the member that belongs to the type may be filled. The motion
  // carries the left button mask to count as a drag.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x; e.motion.y = y; e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT; e.button.x = x; e.button.y = y;
  }
  return e;
}
SDL_Event windowEvent(uint8_t what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's pixels.
SDL_Event fingerEvent(uint32_t type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event key(uint32_t type, SDL_Keycode k) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  return e;
}

// Each frame's drawing plays the next part of the script.
class Script : public Node {
 public:
  static Script* create(Seen* seen) {
    auto* n = new Script();
    n->seen_ = seen;
    return static_cast<Script*>(n->autorelease());
  }
  void draw(RenderContext&, const DrawState&) override {
    // The count rises before the switch, so the first draw is case 1. What is pushed here waits in
    // SDL's queue until the loop polls again.
    switch (++seen_->frames) {
      case 1:
        if (SDL_Window* w = SDL_GL_GetCurrentWindow()) seen_->title = SDL_GetWindowTitle(w);
        // Design units are twice the pixels and y runs upwards: x is 128 * 2 = 256 and y is 768 -
        // 96 * 2 = 576.
        push(mouse(SDL_MOUSEBUTTONDOWN, 128, 96));  // a 512 x 384 window, design 1024 x 768
        push(mouse(SDL_MOUSEMOTION, 256, 192));
        push(mouse(SDL_MOUSEBUTTONUP, 256, 192));
        push(key(SDL_KEYDOWN, SDLK_ESCAPE));
        push(key(SDL_KEYUP, SDLK_ESCAPE));
        push(key(SDL_KEYDOWN, SDLK_AC_BACK));
        break;
      case 2:
        // The bottom edge gives y = 768 - 384 * 2 = 0. No button release follows, so the touch is
        // still down when the focus goes and must end as cancelled.
        push(mouse(SDL_MOUSEBUTTONDOWN, 0, 384));
        push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
        push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
        // Minimising a second time must not call the background hook again; the test expects a
        // count of 1.
        push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
        push(windowEvent(SDL_WINDOWEVENT_RESTORED));
        break;
      case 3:
        // Here x is 0.5 * 1024 = 512 and y is 768 - 0.25 * 768 = 576. SDL's id 77 arrives as touch
        // 1.
        push(fingerEvent(SDL_FINGERDOWN, 77, 0.5f, 0.25f));  // the mouse is finger 0
        push(fingerEvent(SDL_FINGERUP, 77, 0.5f, 0.25f));
        break;
      // Closing the window ends the loop, which is why the frame count stops at 4.
      case 4: push(windowEvent(SDL_WINDOWEVENT_CLOSE)); break;
      default: break;
    }
  }

 private:
  Seen* seen_ = nullptr;
};

class WindowApp : public Application {
 public:
  explicit WindowApp(Seen* seen) : seen_(seen) {}
  bool applicationDidFinishLaunching() override {
    Director& d = Director::get();
    d.setSurfaceName("Bright Villa test");
    d.setDesignResolutionSize(1024, 768);
    Scene* s = Scene::create();
    s->addChild(TouchLayer::create(seen_));
    s->addChild(Script::create(seen_));
    d.runWithScene(s);
    return true;
  }
  void applicationDidEnterBackground() override { ++seen_->background; }
  void applicationWillEnterForeground() override { ++seen_->foreground; }

 private:
  Seen* seen_;
};

TEST(WindowTest, EventsBecomeTouchesKeysAndAppHooks) {
  // SDL's offscreen windows bring the system's GL driver in, which the
  // sanitizer run keeps out of the process.
  if (SdlRenderContext::openGLDisabled()) GTEST_SKIP() << "OpenGL switched off by BV_RENDERER";
  setLogToStderr(false);
  Director::reset();
  std::vector<std::string> keys;
  // The sink refers to the local keys, so it has to be removed before the test returns.
  int sink = Trace::get().addSink([&](const std::string& l) {
    if (l.find("\"ev\":\"key\"") != std::string::npos) keys.push_back(l);
  });
  Seen seen;
  WindowApp app(&seen);
  LaunchOptions o;
  // Half the design size on both axes, so one factor of 2 fits the whole window.
  o.frame = Size(512, 384);
  o.dataDir = ::testing::TempDir() + "tide_window_test/";
  EXPECT_EQ(runWindowed(app, o), 0);
  // The window is gone: the director is back on the fixed headless clock.
  EXPECT_TRUE(Director::get().isHeadless());
  Trace::get().removeSink(sink);
  Files::get().reset();
  setLogToStderr(true);

  EXPECT_EQ(seen.frames, 4);
  EXPECT_EQ(seen.title, "Bright Villa test");
  const std::vector<std::string> want = {"began 0 256 576", "moved 0 512 384", "ended 0 512 384",
                                         "began 0 0 0", "cancelled 0 0 0",
                                         "began 1 512 576", "ended 1 512 576"};
  EXPECT_EQ(seen.touches, want);
  // Stops the test if the number is wrong, because the lines below index all three: Escape down,
  // Escape up and the back key down.
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_NE(keys[0].find("\"code\":6,\"op\":\"press\""), std::string::npos) << keys[0];
  EXPECT_NE(keys[1].find("\"op\":\"release\""), std::string::npos) << keys[1];
  EXPECT_NE(keys[2].find("\"code\":6,\"op\":\"press\""), std::string::npos) << keys[2];
  EXPECT_EQ(seen.background, 1);
  EXPECT_EQ(seen.foreground, 1);
}

}  // namespace
