/*
 * Runs the game in an SDL window: runWindowed() opens the window and renderer, launches the
 * application, then loops over events, one director step, drawing and a wait. WindowLoop
 * translates SDL events into touches, keys and application state changes, and returns false to end
 * the loop. FrameStats measures the drawing part when asked to. The parts meet in the Director,
 * which receives the input and the frame size and is reset before the renderer goes away.
 */
#include "gfx/window.h"

#include <cstdlib>

#include <SDL.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "core/application.h"
#include "core/director.h"
#include "core/log.h"
#include "core/trace.h"
#include "driver/command_line.h"
#include "driver/headless_driver.h"
#include "gfx/sdl_render_context.h"
#include "gfx/texture_cache.h"
#include "input/dispatcher.h"

namespace tide {

namespace {

// Keeps what must be remembered between events: whether the mouse is held, which touch id each
// finger has, and whether the application is in the background. The mouse is touch 0 and fingers
// count from 1, so the two cannot collide.
class WindowLoop {
 public:
  WindowLoop(Application& app, SDL_Window* window) : app_(app), window_(window) {}

  // False once the window is closed.
  bool handle(const SDL_Event& e) {
    Director& d = Director::get();
    switch (e.type) {
      case SDL_QUIT: return false;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events marked SDL_TOUCH_MOUSEID. They are skipped here
        // because finger() handles the same tap, which would otherwise arrive twice.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          mouseDown_ = true;
          touch(TouchPhase::Began, 0, float(e.button.x), float(e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
          touch(TouchPhase::Moved, 0, float(e.motion.x), float(e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        // After cancelTouches() mouseDown_ is false, so the late button release does not end a
        // touch that was already cancelled.
        if (mouseDown_ && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          mouseDown_ = false;
          touch(TouchPhase::Ended, 0, float(e.button.x), float(e.button.y));
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: finger(e.tfinger, e.type); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Key repeats are dropped, so holding the key queues a single press and a single release.
        if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) &&
            !(e.type == SDL_KEYDOWN && e.key.repeat))
          d.dispatcher().queueKey(kBackKey, e.type == SDL_KEYDOWN);
        break;
      case SDL_APP_WILLENTERBACKGROUND: background(); break;
      case SDL_APP_DIDENTERFOREGROUND: foreground(); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED: background(); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED: foreground(); break;
          // The release may happen over another window and not be reported here, so open touches
          // are cancelled now.
          case SDL_WINDOWEVENT_FOCUS_LOST: cancelTouches(); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            // A zero size is not passed on; the director keeps the last real one.
            if (w > 0 && h > 0) d.setFrameSize(Size(float(w), float(h)));
            break;
          }
          case SDL_WINDOWEVENT_CLOSE: return false;
          default: break;
        }
        break;
      default: break;
    }
    return true;
  }

 private:
  void touch(TouchPhase phase, int id, float x, float y) {
    Director& d = Director::get();
    TouchInput t;
    t.id = id;
    t.view = Vec2(x, y);
    t.location = d.convertToGL(t.view);
    d.dispatcher().queueTouch(phase, t);
  }

  void finger(const SDL_TouchFingerEvent& f, uint32_t type) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // SDL gives finger positions as fractions of the window: 0.25 in a window 1024 wide is x 256,
    // the same units as the mouse.
    float x = f.x * float(w), y = f.y * float(h);
    if (type == SDL_FINGERDOWN) {
      // The smallest free id after the mouse's 0.
      int id = 1;
      // The scan restarts after each raise, because the map is ordered by SDL finger id and not by
      // touch id. With 2 and then 1 in use, the first pass raises id to 2, the second to 3, and
      // the third finds it free.
      for (bool taken = true; taken; ) {
        taken = false;
        for (auto& [fid, used] : fingers_)
          if (used == id) { taken = true; ++id; break; }
      }
      fingers_[f.fingerId] = id;
      touch(TouchPhase::Began, id, x, y);
      return;
    }
    auto it = fingers_.find(f.fingerId);
    // A finger forgotten by cancelTouches() is ignored until it touches down again.
    if (it == fingers_.end()) return;
    int id = it->second;
    if (type == SDL_FINGERUP) fingers_.erase(it);
    touch(type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, id, x, y);
  }

  void cancelTouches() {
    mouseDown_ = false;
    fingers_.clear();
    Director::get().dispatcher().cancelAllTouches();
  }

  void background() {
    // Minimising may arrive both as a window event and as an application event; the flag lets the
    // application hear of it once.
    if (background_) return;
    background_ = true;
    // Touches are cancelled before the application is told, so it does not enter the background
    // with one still open.
    cancelTouches();
    TraceRecord("app").str("op", "background").emit();
    app_.applicationDidEnterBackground();
  }

  void foreground() {
    if (!background_) return;
    background_ = false;
    TraceRecord("app").str("op", "foreground").emit();
    app_.applicationWillEnterForeground();
  }

  Application& app_;
  SDL_Window* window_;
  bool mouseDown_ = false;
  bool background_ = false;
  std::map<SDL_FingerID, int> fingers_;
};

// BV_FRAME_STATS=1 logs, once a second and for the whole run at its end, the
// frames the window showed and what drawing them took (the scene drawn and
// presented; whole frames apart), to see the frame rate the window reaches.
class FrameStats {
 public:
  FrameStats()
      : on_(std::getenv("BV_FRAME_STATS") != nullptr),
        freq_(double(SDL_GetPerformanceFrequency())) {}
  ~FrameStats() {
    if (!on_ || first_ == 0) return;
    // The last, unfinished second has not been added to the run yet.
    keep(second_);
    report("over the run", run_.frames(), last_ - first_, run_);
  }

  bool on() const { return on_; }

  void add(uint64_t start, uint64_t end, bool whole) {
    if (first_ == 0) first_ = since_ = start;
    last_ = end;
    (whole ? second_.whole : second_.part).push_back(double(end - start) * 1000 / freq_);
    // A second closes with the first frame that ends at least freq_ ticks after since_, so it may
    // run slightly long. The rate uses the real span: 61 frames in 1.01 s are reported as 60.4.
    if (end - since_ < uint64_t(freq_)) return;
    report("this second", second_.frames(), end - since_, second_);
    keep(second_);
    second_.whole.clear();
    second_.part.clear();
    since_ = end;
  }

 private:
  static constexpr std::size_t kKeptForRun = 1 << 20;  // about 4.8 hours at 60 a second
  struct Times {
    std::vector<double> whole, part;  // ms
    std::size_t frames() const { return whole.size() + part.size(); }
  };

  void keep(const Times& t) {
    // The limit is tested before a batch goes in, so the total can pass it by one batch.
    if (run_.frames() >= kKeptForRun) return;
    run_.whole.insert(run_.whole.end(), t.whole.begin(), t.whole.end());
    run_.part.insert(run_.part.end(), t.part.begin(), t.part.end());
  }

  void report(const char* span, std::size_t frames, uint64_t ticks, Times& t) const {
    // At least one tick, so an empty span does not divide by zero.
    const double perSecond = double(frames) * freq_ / double(std::max<uint64_t>(ticks, 1));
    log("window", "%s: %.1f frames/s, drawing %s ms, whole frames %zu at %s ms", span, perSecond,
        summary(t.part).c_str(), t.whole.size(), summary(t.whole).c_str());
  }

  // Median and largest, or "-" when there were none.
  static std::string summary(std::vector<double>& ms) {
    if (ms.empty()) return "-";
    std::sort(ms.begin(), ms.end());
    // With an even count this is the upper of the two middle values: of four times, the third
    // smallest.
    return format("%.2f (max %.2f)", ms[ms.size() / 2], ms.back());
  }

  bool on_;
  double freq_;
  uint64_t first_ = 0, last_ = 0, since_ = 0;
  Times second_, run_;
};

}  // namespace

void installPictures() {
  Application::setWindowedLoop(&runWindowed);
  driverHooks().screenshot = [](const std::string& path) { return saveScreenshot(path); };
}

int runWindowed(Application& app, const LaunchOptions& options) {
  SdlRenderContext::limitSoftwareRasterThreads();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log("window", "no video: %s", SDL_GetError());
    return Application::kNoWindow;
  }
  // SDL reads the GL attributes when it creates the window, so they have to be set before that.
  app.initContextAttributes();
  const ContextAttributes& a = Application::getContextAttributes();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);

  // A missing or negative size falls back to 1024 x 768, each side on its own.
  int w = options.frame.width > 0 ? int(options.frame.width) : 1024;
  int h = options.frame.height > 0 ? int(options.frame.height) : 768;
  SDL_Window* window =
      SdlRenderContext::openGLDisabled()
          ? nullptr
          : SDL_CreateWindow(options.productName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  // Second try as a plain window, for when OpenGL is disabled or the GL window could not be made.
  if (!window)
    window = SDL_CreateWindow(options.productName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window) {
    log("window", "cannot open a window: %s", SDL_GetError());
    return Application::kNoWindow;
  }
  std::unique_ptr<SdlRenderContext> ctx = SdlRenderContext::createForWindow(window);
  if (!ctx) {
    SDL_DestroyWindow(window);
    return Application::kNoWindow;
  }
  log("window", "drawing with the %s renderer", ctx->rendererName().c_str());

  Director& d = Director::get();
  d.setHeadless(false);
  d.setFrameSize(Size(float(w), float(h)));
  Application::prepareServices(options);
  // A false result is logged and the loop still runs.
  if (!app.applicationDidFinishLaunching()) log("window", "the application did not finish launching");
  if (!options.scene.empty()) Application::startNamedScene(options.scene);
  const std::string title = !options.windowTitle.empty() ? options.windowTitle
                            : d.hasSurface()                ? d.surfaceName()
                                                            : options.productName;
  SDL_SetWindowTitle(window, title.c_str());
  // The window was created hidden and appears here, once launching is over and the title is set.
  SDL_ShowWindow(window);

  WindowLoop loop(app, window);
  FrameStats stats;
  const double freq = double(SDL_GetPerformanceFrequency());
  // The clock starts after launching, so loading time does not count in the first step.
  uint64_t last = SDL_GetPerformanceCounter();
  for (bool running = true; running && !d.isQuitRequested();) {
    SDL_Event e;
    while (running && SDL_PollEvent(&e)) running = loop.handle(e);
    // Once the window is closed no further frame is stepped or drawn.
    if (!running) break;
    uint64_t now = SDL_GetPerformanceCounter();
    double measured = double(now - last) / freq;
    last = now;
    d.stepFrame(measured);
    Size design = d.getWinSize();
    const uint64_t drawStart = SDL_GetPerformanceCounter();
    ctx->beginScreen(design.width, design.height);
    d.drawScene(*ctx);
    ctx->present();
    if (stats.on()) {
      int ow = 0, oh = 0;
      ctx->outputSize(ow, oh);
      // A frame counts as whole when at least as many pixels were redrawn as the output has.
      const bool whole = ctx->redrawnPixels() >= uint64_t(ow) * uint64_t(oh);
      stats.add(drawStart, SDL_GetPerformanceCounter(), whole);
    }
    // Without vertical sync, keep to the animation interval.
    double spent = double(SDL_GetPerformanceCounter() - now) / freq;
    // spent includes present(), so time waited there for vertical sync is not waited again. At 60
    // a second with 5 ms spent, 11.67 ms remain and the cast delays 11, waking early rather than
    // late.
    double wait = d.getAnimationInterval() - spent;
    if (wait > 0.001) SDL_Delay(uint32_t(wait * 1000));
  }

  // The order matters: the director and the cache let go of their textures while the context can
  // still be found by serial and free the handles. The renderer then goes before the window it
  // draws in.
  Director::reset();
  TextureCache::get().removeAllTextures();
  ctx.reset();
  SDL_DestroyWindow(window);
  if (options.strict && failureCount() > 0) {
    log("main", "strict run failed: %d failure(s)", failureCount());
    return kExitStrictFailure;
  }
  return kExitOk;
}

}  // namespace tide
