#pragma once
// Action base classes. An interval action has a duration; instant actions are
// interval actions of duration 0. The final step is always update(1), exactly once.
#include "core/ref.h"

namespace tide {

class Node;

class Action : public Ref {
 public:
  ~Action() override = default;

  // Called when the action (or its turn in a sequence) starts; captures start values.
  virtual void startWithTarget(Node* target);
  // t in [0, 1] (easings may leave it).
  virtual void update(float t);
  // Called when it ends or is stopped early; composites forward it to their running child.
  virtual void stop();
  virtual bool isDone() const;
  // Advances by dt seconds of the action's own time.
  virtual void step(float dt);
  virtual Action* clone() const = 0;
  virtual Action* reverse() const;

  float getDuration() const { return duration_; }
  double getElapsed() const { return elapsed_; }
  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  // Summary for headless queries.
  virtual const char* kindName() const { return "Action"; }

 protected:
  bool initWithDuration(float d);
  float duration_ = 0;
  double elapsed_ = 0;
  bool firstTick_ = true;
  bool done_ = false;
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = -1;
};

// Interval action: the game derives its own from this (the sound action).
using ActionInterval = Action;

class ActionInstant : public Action {
 public:
  const char* kindName() const override { return "Instant"; }
};

}  // namespace tide
