#pragma once
// Action base classes. An action runs over `duration` seconds of its target's
// running time and is told its progress t through update(t). Instant actions are
// interval actions of duration 0. The final step is always update(1), exactly once.
#include "core/ref.h"

namespace tide {

class Node;

// Completion tolerance: done when elapsed >= duration - kTimeEpsilon.
inline constexpr double kTimeEpsilon = 1e-6;

class Action : public Ref {
 public:
  ~Action() override = default;

  // Called when the action (or its turn in a sequence, or a repeat cycle) starts;
  // captures start values. Overrides call the base first.
  virtual void startWithTarget(Node* target);
  // t is the progress, 0 at the start and exactly 1 on the final step. Easings
  // may pass values outside [0, 1]; interval kinds extrapolate linearly.
  virtual void update(float t);
  // Called once when the action ends or is stopped early; composites forward it to
  // their running child. Overrides call the base last.
  virtual void stop();
  virtual bool isDone() const { return done_; }
  // Advances by dt seconds of the action's own time; on reaching the duration it
  // calls update(1) and reports done.
  virtual void step(double dt);
  // A fresh, not started copy (autoreleased).
  virtual Action* clone() const = 0;
  // The reversed copy (autoreleased), or null for kinds without one.
  virtual Action* reverse() const { return nullptr; }

  double getDuration() const { return duration_; }
  double getElapsed() const { return elapsed_; }
  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  // Between startWithTarget and stop.
  bool isStarted() const { return started_; }
  // Summary for headless queries.
  virtual const char* kindName() const { return "Action"; }

 protected:
  Action() = default;
  double duration_ = 0;
  double elapsed_ = 0;
  bool done_ = false;
  bool started_ = false;
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = -1;
};

// An action with a duration. The game derives its own kinds from this (its sound
// action): override startWithTarget, update, stop and clone, and call
// initWithDuration from the creating function.
class ActionInterval : public Action {
 public:
  // A negative duration counts as 0.
  bool initWithDuration(double d);
  const char* kindName() const override { return "Interval"; }
};

// Duration 0: completes on its first step with update(1).
class ActionInstant : public ActionInterval {
 public:
  const char* kindName() const override { return "Instant"; }
};

}  // namespace tide
