/*
 * Runs each frame in a fixed order and owns the running scene and its replacement. Scene requests
 * are parked in slots (first_, pending_, finishing_) and take effect in applySceneChange() near
 * the end of stepFrame(), so game code does not lose its scene in the middle of a step. The
 * director retains the scenes it stores, and that reference moves from slot to slot until the
 * scene is released. Animated nodes are held as plain pointers and have to be withdrawn before
 * they die.
 */
#include "core/director.h"

#include <algorithm>

#include "actions/action_manager.h"
#include "core/log.h"
#include "core/node.h"
#include "core/scene.h"
#include "core/scheduler.h"
#include "core/trace.h"
#include "input/dispatcher.h"

namespace tide {

namespace {
Director* g_director = nullptr;
}

Director& Director::get() {
  // Created on first use and kept from then on; reset() restores this same object, so references
  // to it stay valid.
  if (!g_director) g_director = new Director();
  return *g_director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

void Director::reset() {
  Director& d = get();
  // The slot is emptied before any hook runs, so code called from onExit() or cleanup() no longer
  // finds the scene in the director. Scenes still waiting in a slot get no onExit() from here.
  auto endScene = [](Scene*& s, bool wasEntered) {
    if (!s) return;
    Scene* x = s;
    s = nullptr;
    if (wasEntered && x->isRunning()) x->onExit();
    x->cleanup();
    x->release();
  };
  endScene(d.finishingIncoming_, false);
  // Just forgotten, not released: finishTransition() takes no reference to the transition, only to
  // its incoming scene.
  if (d.finishing_) { d.finishing_ = nullptr; }
  endScene(d.pending_, false);
  endScene(d.first_, false);
  endScene(d.running_, true);
  // Destroying objects can put more into the pool, so it is drained repeatedly; the limit of eight
  // stops a chain that keeps refilling it.
  for (int i = 0; i < 8 && AutoreleasePool::get().size(); ++i) AutoreleasePool::get().drain();
  d.scheduler_->clear();
  d.actions_->clear();
  d.dispatcher_->clear();
  d.animated_.clear();
  d.time_ = 0;
  d.frame_ = d.unpausedFrames_ = 0;
  d.dt_ = 1.0 / 60.0;
  d.headless_ = true;  // a finished window run must not leave the measured clock behind
  d.paused_ = false;
  d.quitRequested_ = false;
  d.frameSize_ = {1024, 768};
  d.designSize_ = {1024, 768};
  d.designSet_ = false;
  d.animationInterval_ = 1.0 / 60.0;
  d.displayStats_ = false;
  d.surfaceName_.clear();
  d.hasSurface_ = false;
  d.hostPump_ = nullptr;
  d.endPump_ = nullptr;
  d.dispatcher_->setEnabled(true);
  d.dispatcher_->setTransitionBlock(false);
  d.dispatcher_->setMultiTouchEnabled(false);
}

void Director::setDesignResolutionSize(float w, float h) {
  designSize_ = {w, h};
  designSet_ = true;
}

// Scales each axis and flips y. With a 1024x768 frame and a 2048x1536 design, view point (512,
// 192) becomes (1024, 1152), and convertToUI() turns that back into (512, 192).
Vec2 Director::convertToGL(Vec2 v) const {
  Size win = getWinSize();
  return {v.x * win.width / frameSize_.width,
          (frameSize_.height - v.y) * win.height / frameSize_.height};
}

Vec2 Director::convertToUI(Vec2 g) const {
  Size win = getWinSize();
  return {g.x * frameSize_.width / win.width,
          frameSize_.height - g.y * frameSize_.height / win.height};
}

TransitionScene* Director::getRunningTransition() const {
  return running_ && running_->isTransition() ? static_cast<TransitionScene*>(running_) : nullptr;
}

void Director::runWithScene(Scene* scene) {
  if (!scene || running_ || first_) return;
  scene->retain();
  first_ = scene;
}

// A scene waiting in first_ does not count as busy. A replacement requested then goes to pending_
// and is applied one frame after the first scene enters.
bool Director::isSceneChangeBusy() const {
  return pending_ || finishing_ || (running_ && running_->isTransition());
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  std::string name = scene->isTransition()
                         ? static_cast<TransitionScene*>(scene)->layerClassName()
                         : scene->layerClassName();
  if (!running_ && !first_) {
    // Nothing runs yet: the first request is the first scene.
    TraceRecord("request").str("name", name).emit();
    runWithScene(scene);
    return;
  }
  if (isSceneChangeBusy()) {
    logLine("director",
            "Director: scene change to " + name + " dropped: another change is pending or running");
    TraceRecord("drop").str("name", name).emit();
    return;  // not retained: the pool releases it
  }
  TraceRecord("request").str("name", name).emit();
  scene->retain();
  pending_ = scene;
}

// The first call wins until it is applied. The incoming scene is retained here so that it outlives
// the transition's cleanup.
void Director::finishTransition(TransitionScene* t, Scene* incoming) {
  if (finishing_) return;
  finishing_ = t;
  finishingIncoming_ = incoming;
  if (incoming) incoming->retain();
  finishFrame_ = frame_;
}

void Director::setRunning(Scene* s) { running_ = s; }

// Applies at most one change per call, trying a finished transition first, then the first scene,
// then the pending request.
void Director::applySceneChange() {
  // A transition that finishes during frame 10 is still the running scene at the end of frame 10;
  // the incoming scene takes over in frame 11.
  if (finishing_ && frame_ > finishFrame_) {
    TransitionScene* t = finishing_;
    Scene* in = finishingIncoming_;
    finishing_ = nullptr;
    finishingIncoming_ = nullptr;
    // The director's reference moves from the transition to the incoming scene.
    running_ = in;
    if (t->isRunning()) t->onExit();
    t->cleanup();
    t->release();
    if (in) TraceRecord("scene").str("name", in->layerClassName()).emit();
    return;
  }
  if (first_ && !running_) {
    Scene* s = first_;
    first_ = nullptr;
    running_ = s;
    if (s->isTransition()) {
      TraceRecord("transition")
          .str("kind", static_cast<TransitionScene*>(s)->kindName())
          .str("to", s->layerClassName())
          .emit();
      s->onEnter();
    } else {
      s->onEnter();
      s->onEnterTransitionDidFinish();
      TraceRecord("scene").str("name", s->layerClassName()).emit();
    }
    return;
  }
  if (!pending_) return;
  Scene* next = pending_;
  pending_ = nullptr;
  Scene* old = running_;
  if (next->isTransition()) {
    auto* t = static_cast<TransitionScene*>(next);
    t->setOutScene(old);  // the transition keeps the outgoing scene
    running_ = t;
    // Released only after setOutScene(), or the scene could be destroyed before the transition
    // holds it. It gets no onExit() or cleanup() here.
    if (old) old->release();
    TraceRecord("transition").str("kind", t->kindName()).str("to", t->layerClassName()).emit();
    t->onEnter();
    return;
  }
  running_ = next;
  if (old) {
    // The old scene is fully taken down before the new one enters, though running_ already names
    // the new one during these hooks.
    if (old->isRunning()) old->onExit();
    old->cleanup();
    old->release();
  }
  next->onEnter();
  next->onEnterTransitionDidFinish();
  TraceRecord("scene").str("name", next->layerClassName()).emit();
}

void Director::registerAnimated(Node* n) {
  if (std::find(animated_.begin(), animated_.end(), n) == animated_.end()) animated_.push_back(n);
}

void Director::unregisterAnimated(Node* n) {
  auto it = std::find(animated_.begin(), animated_.end(), n);
  // Erasing here would shift the entries under the loop in stepFrame() and make it skip a node.
  if (it != animated_.end()) *it = nullptr;  // compacted after the step
}

void Director::forgetNode(Node* n) {
  unregisterAnimated(n);
  if (running_ == n) running_ = nullptr;
}

void Director::stepFrame(double measured) {
  // 1. clock
  ++frame_;
  // A measured time of 2 s after a stall counts as 0.25 s, and a negative one as 0.
  const double step = headless_ ? dt_ : std::min(std::max(measured, 0.0), 0.25);
  if (!paused_) {
    ++unpausedFrames_;
    // A product keeps rounding errors from piling up over long runs, unlike repeated addition.
    if (headless_) time_ = double(unpausedFrames_) * dt_;
    else time_ += step;
  }
  // 2. host callbacks
  if (hostPump_) hostPump_();
  // 3. input
  dispatcher_->processQueued();
  // Pausing skips steps 4 to 7 only; host callbacks, input and scene changes still go through, so
  // a paused game can be resumed by them.
  if (!paused_) {
    // 4. actions
    actions_->step();
    // 5. animation systems
    const float dt = float(step);
    // Indexing with a fresh size() stays valid when a node registers another during its step; the
    // new one is advanced in this same pass.
    for (std::size_t i = 0; i < animated_.size(); ++i) {
      Node* n = animated_[i];
      if (n && n->isRunning()) {
        // Keeps the node alive if its own animation callback drops the last other reference.
        RefGuard keep(n);
        n->advanceAnimation(dt);
      }
    }
    std::erase(animated_, nullptr);
    // 6. per-frame updates
    scheduler_->runUpdates(dt);
    // 7. timers
    scheduler_->runTimers();
  }
  // 8. scene change
  applySceneChange();
  // 9. drawing happens on request (windowed loop, screenshots)
  // 10. autorelease pool
  AutoreleasePool::get().drain();
  // Runs after the pool is drained, so autoreleased objects may already be gone.
  if (endPump_) endPump_();
  // A run killed between frames keeps every record of the frames it finished.
  Trace::get().flush();
}

void Director::drawScene(RenderContext& ctx) {
  if (running_) running_->visit(ctx, DrawState{});
}

}  // namespace tide
