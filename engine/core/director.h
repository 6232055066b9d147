#pragma once
// The director: the clock, the frame loop, the running scene and its replacement,
// pause and resume, the design resolution. One per process.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/types.h"

namespace tide {

class ActionManager;
class EventDispatcher;
class Node;
class RenderContext;
class Scene;
class Scheduler;
class TransitionScene;

class Director {
 public:
  static Director& get();
  // Tears everything down (scenes, timers, actions, listeners, pool) and starts
  // afresh, on the headless clock: used between tests and at shutdown.
  static void reset();

  Scheduler& scheduler() { return *scheduler_; }
  ActionManager& actionManager() { return *actions_; }
  EventDispatcher& dispatcher() { return *dispatcher_; }

  // ---- clock -----------------------------------------------------------------
  // Headless: T = (unpaused frames) × dt, a product. Windowed: measured, clamped.
  double time() const { return time_; }
  uint64_t frame() const { return frame_; }   // frames run so far
  uint64_t unpausedFrames() const { return unpausedFrames_; }
  double dt() const { return dt_; }
  void setFixedStep(double dt) { dt_ = dt; }
  void setHeadless(bool h) { headless_ = h; }
  bool isHeadless() const { return headless_; }

  // ---- frame and design resolution ------------------------------------------
  // Device frame in pixels. Until the design resolution is set, the window size
  // equals the frame size.
  void setFrameSize(Size s) { frameSize_ = s; }
  Size getFrameSize() const { return frameSize_; }
  // Exact fit: each axis scaled on its own; visible origin (0,0), visible size = design.
  void setDesignResolutionSize(float w, float h);
  bool hasDesignResolution() const { return designSet_; }
  Size getWinSize() const { return designSet_ ? designSize_ : frameSize_; }
  Size getVisibleSize() const { return getWinSize(); }
  Vec2 getVisibleOrigin() const { return {0, 0}; }
  // View point (frame pixels, y down) to scene coordinates.
  Vec2 convertToGL(Vec2 view) const;
  Vec2 convertToUI(Vec2 gl) const;

  // ---- settings ----------------------------------------------------------------
  void setAnimationInterval(double s) { animationInterval_ = s; }
  double getAnimationInterval() const { return animationInterval_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }
  // Render surface: created once with a name (the window title).
  void setSurfaceName(const std::string& n) { surfaceName_ = n; hasSurface_ = true; }
  bool hasSurface() const { return hasSurface_; }
  const std::string& surfaceName() const { return surfaceName_; }

  // ---- scenes ----------------------------------------------------------------
  void runWithScene(Scene* scene);
  // Deferred to frame step 8. A second request while one is pending, or while a
  // transition runs, is dropped: its scene is released and a line logged.
  void replaceScene(Scene* scene);
  // True while a request is pending or a transition runs: a request now is dropped.
  bool isSceneChangeBusy() const;
  // Null until the first frame has entered the first scene; the transition while one runs.
  Scene* getRunningScene() const { return running_; }
  Scene* getPendingScene() const { return pending_; }
  TransitionScene* getRunningTransition() const;

  // The program asks to end: the window loop stops after the current frame;
  // headless runs go on by their script. Cleared by reset.
  void requestQuit() { quitRequested_ = true; }
  bool isQuitRequested() const { return quitRequested_; }

  // Pausing freezes the clock: no timer, action, skeleton or particle advances.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }

  // ---- the frame -------------------------------------------------------------
  // Runs frame steps 1..10. `measured` is the wall-clock frame time (windowed only).
  void stepFrame(double measured = 0);
  // Hooks run at step 2 (host callbacks) and after step 9 (audio bookkeeping).
  void setHostCallbackPump(std::function<void()> fn) { hostPump_ = std::move(fn); }
  void setEndOfFramePump(std::function<void()> fn) { endPump_ = std::move(fn); }
  // Draws the running scene (and a transition's scenes) into ctx.
  void drawScene(RenderContext& ctx);

  // ---- animation systems (step 5) -------------------------------------------
  void registerAnimated(Node* n);
  void unregisterAnimated(Node* n);
  // Called from ~Node.
  void forgetNode(Node* n);

  // ---- transitions (used by TransitionScene) ---------------------------------
  // Makes `incoming` the running scene at the next frame's step 8, bypassing the
  // request slot.
  void finishTransition(TransitionScene* t, Scene* incoming);

 private:
  Director();
  ~Director();
  void applySceneChange();
  void setRunning(Scene* s);

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actions_;
  std::unique_ptr<EventDispatcher> dispatcher_;

  double time_ = 0, dt_ = 1.0 / 60.0;
  uint64_t frame_ = 0, unpausedFrames_ = 0;
  bool headless_ = true;
  bool paused_ = false;
  bool quitRequested_ = false;
  Size frameSize_{1024, 768};
  Size designSize_{1024, 768};
  bool designSet_ = false;
  double animationInterval_ = 1.0 / 60.0;
  bool displayStats_ = false;
  std::string surfaceName_;
  bool hasSurface_ = false;

  Scene* running_ = nullptr;
  Scene* pending_ = nullptr;       // requested replacement
  Scene* first_ = nullptr;         // runWithScene before the first frame
  TransitionScene* finishing_ = nullptr;  // transition whose incoming scene takes over
  Scene* finishingIncoming_ = nullptr;
  uint64_t finishFrame_ = 0;

  std::vector<Node*> animated_;
  std::function<void()> hostPump_, endPump_;
};

}  // namespace tide
