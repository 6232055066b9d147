#pragma once
// The action kinds: moves, scale, turn, fades and visibility, delays and
// call-functions, the composites (sequence, spawn, repeat) and the easings.
// Every create(...) returns an autoreleased action, or null on bad arguments
// (logged).
//
// Moves are additive: each step adds the change of the move's own curve since its
// previous step to wherever the node is now, so positions written by others last.
// The absolute kinds (scale, rotate, fades) write start + (end - start)·t and
// exactly the end value on the final step.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "actions/action.h"
#include "core/types.h"

namespace tide {

// ---- moves (additive) -----------------------------------------------------------

// Shared by the moves: position = base + curve(t), where base follows the changes
// made by others between steps.
class AdditiveMove : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  // The curve's offset from the start at progress t; curve(0) = (0, 0).
  virtual void curve(double t, double& x, double& y) const = 0;
  double baseX_ = 0, baseY_ = 0;  // start plus every outside change so far
  float prevX_ = 0, prevY_ = 0;   // what this move wrote last
  Vec2 start_;
};

class MoveBy : public AdditiveMove {
 public:
  static MoveBy* create(double duration, const Vec2& delta);
  bool initWithDuration(double duration, const Vec2& delta);
  MoveBy* clone() const override;
  Action* reverse() const override;
  const char* kindName() const override { return "MoveBy"; }

 protected:
  void curve(double t, double& x, double& y) const override;
  Vec2 delta_;
  double dx_ = 0, dy_ = 0;  // the curve's full change, in double so start + d is exact
};

// Delta = target - start, taken when the move starts.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(double duration, const Vec2& position);
  bool initWithDuration(double duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  MoveTo* clone() const override;
  Action* reverse() const override { return nullptr; }
  const char* kindName() const override { return "MoveTo"; }

 private:
  Vec2 end_;
};

// Curve (dx·t, dy·t + 4h·f(1 - f)) with f = frac(t·jumps).
class JumpBy : public AdditiveMove {
 public:
  static JumpBy* create(double duration, const Vec2& offset, float height, int jumps);
  bool initWithDuration(double duration, const Vec2& offset, float height, int jumps);
  JumpBy* clone() const override;
  Action* reverse() const override;
  const char* kindName() const override { return "JumpBy"; }

 protected:
  void curve(double t, double& x, double& y) const override;
  Vec2 delta_;
  double dx_ = 0, dy_ = 0;
  float height_ = 0;
  int jumps_ = 1;
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* create(double duration, const Vec2& position, float height, int jumps);
  bool initWithDuration(double duration, const Vec2& position, float height, int jumps);
  void startWithTarget(Node* target) override;
  JumpTo* clone() const override;
  Action* reverse() const override { return nullptr; }
  const char* kindName() const override { return "JumpTo"; }

 private:
  Vec2 end_;
};

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  void update(float t) override;
  Place* clone() const override;
  const char* kindName() const override { return "Place"; }

 private:
  Vec2 position_;
};

// ---- scale and turn (absolute) ----------------------------------------------------

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(double duration, float scale);
  static ScaleTo* create(double duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleTo* clone() const override;
  const char* kindName() const override { return "ScaleTo"; }

 protected:
  float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Ends at start × factor, per axis; a factor of 0 ends at exactly 0.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(double duration, float factor);
  static ScaleBy* create(double duration, float factorX, float factorY);
  void startWithTarget(Node* target) override;
  ScaleBy* clone() const override;
  Action* reverse() const override;
  const char* kindName() const override { return "ScaleBy"; }

 private:
  float factorX_ = 1, factorY_ = 1;
};

// s = fmod(start, 360) keeping the sign; d = target - s, brought into [-180, 180]
// by one correction of 360; writes s + d·t.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(double duration, float angle);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateTo* clone() const override;
  const char* kindName() const override { return "RotateTo"; }

 private:
  float angle_ = 0, start_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(double duration, float angle);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateBy* clone() const override;
  Action* reverse() const override;
  const char* kindName() const override { return "RotateBy"; }

 private:
  float angle_ = 0, start_ = 0;
};

// ---- opacity and visibility -------------------------------------------------------

// From the opacity at start to the given one; intermediate values are truncated.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(double duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FadeTo* clone() const override;
  const char* kindName() const override { return "FadeTo"; }

 protected:
  bool initFade(double duration, uint8_t opacity);
  uint8_t to_ = 255, from_ = 255;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(double duration);
  FadeIn* clone() const override;
  const char* kindName() const override { return "FadeIn"; }
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(double duration);
  FadeOut* clone() const override;
  const char* kindName() const override { return "FadeOut"; }
};

// Visible at t when fmod(t, 1/n) > 1/(2n); restores the visibility it started
// with when it stops.
class Blink : public ActionInterval {
 public:
  static Blink* create(double duration, int blinks);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Blink* clone() const override;
  const char* kindName() const override { return "Blink"; }

 private:
  int blinks_ = 1;
  bool startVisible_ = true;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  void update(float t) override;
  Show* clone() const override;
  Action* reverse() const override;
  const char* kindName() const override { return "Show"; }
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(float t) override;
  Hide* clone() const override;
  Action* reverse() const override;
  const char* kindName() const override { return "Hide"; }
};

// ---- delays and call-functions ----------------------------------------------------

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(double duration);
  DelayTime* clone() const override;
  Action* reverse() const override;
  const char* kindName() const override { return "DelayTime"; }
};

// Calls the function once, on its step. The target and this action stay alive
// while it runs, so the function may remove its node.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn);
  void update(float t) override;
  CallFunc* clone() const override;
  const char* kindName() const override { return "CallFunc"; }

 private:
  std::function<void()> fn_;
};

// The same, handing the function the target node.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> fn);
  void update(float t) override;
  CallFuncN* clone() const override;
  const char* kindName() const override { return "CallFuncN"; }

 private:
  std::function<void(Node*)> fn_;
};

// ---- composites -------------------------------------------------------------------

// Children one after another. Each starts at its turn (capturing its start values
// then) and gets update(1) and stop when passed; one step may pass several, so
// zero-duration children complete in the frame they are reached. Null entries are
// skipped.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(std::initializer_list<Action*> actions);
  static Sequence* create(const std::vector<Action*>& actions);
  ~Sequence() override;
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  // Eased use: t is routed to the child whose span holds it (below 0 to the
  // first, above 1 to the last); passed children are not revisited.
  void update(float t) override;
  void stop() override;
  Sequence* clone() const override;
  Action* reverse() const override;
  const char* kindName() const override { return "Sequence"; }
  const std::vector<Action*>& actions() const { return children_; }

 private:
  bool init(const std::vector<Action*>& actions);
  void finishChild(std::size_t i);
  void beginChild(std::size_t i);
  std::vector<Action*> children_;
  std::vector<double> offsets_;  // start time of each child
  std::size_t current_ = 0;
  bool childRunning_ = false;
  double childElapsed_ = 0;
};

// Children together; the duration is the longest child's, shorter ones are padded.
// Children are stepped in list order.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<Action*> actions);
  static Spawn* create(const std::vector<Action*>& actions);
  ~Spawn() override;
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  void update(float t) override;
  void stop() override;
  Spawn* clone() const override;
  Action* reverse() const override;
  const char* kindName() const override { return "Spawn"; }
  const std::vector<Action*>& actions() const { return children_; }

 private:
  bool init(const std::vector<Action*>& actions);
  void finishChild(std::size_t i);
  std::vector<Action*> children_;
  std::vector<double> childElapsed_;
  std::vector<bool> finished_;
};

// Runs the inner action n times (n up to 2^32 - 1). Cycles are counted, the inner
// action is started at each cycle and stopped at each cycle's end, overshoot is
// carried into the next cycle, and a zero-duration inner completes at most one
// cycle per step.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(Action* inner, unsigned times);
  ~Repeat() override;
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  void update(float t) override;
  void stop() override;
  bool isDone() const override;
  Repeat* clone() const override;
  Action* reverse() const override;
  const char* kindName() const override { return "Repeat"; }
  Action* getInnerAction() const { return inner_; }
  unsigned getTimes() const { return times_; }
  // Cycles completed since the start.
  uint64_t completedCycles() const { return cycles_; }

 protected:
  bool initRepeat(Action* inner, uint64_t times);
  // Runs cycles over dt; shared with RepeatForever.
  void runCycles(double dt);
  Action* inner_ = nullptr;
  unsigned times_ = 1;
  uint64_t limit_ = 1;  // cycles to run; UINT64_MAX for ever
  uint64_t cycles_ = 0;
  double cycleTime_ = 0;  // time into the current cycle
  double innerElapsed_ = 0;
  bool innerRunning_ = false;
};

// Restarts the inner action (from its leading delay, if any) for ever; never done.
class RepeatForever : public Repeat {
 public:
  static RepeatForever* create(Action* inner);
  bool isDone() const override { return false; }
  RepeatForever* clone() const override;
  Action* reverse() const override;
  const char* kindName() const override { return "RepeatForever"; }
};

// ---- easings ----------------------------------------------------------------------

// Wraps an action of the same duration and calls inner.update(f(t)).
class ActionEase : public ActionInterval {
 public:
  ~ActionEase() override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Action* getInnerAction() const { return inner_; }
  // The easing curve.
  virtual double ease(double t) const = 0;

 protected:
  bool initEase(Action* inner);
  Action* inner_ = nullptr;
};

#define TIDE_EASE_CLASS(Name)                                    \
  class Name : public ActionEase {                               \
   public:                                                       \
    static Name* create(Action* inner);                          \
    double ease(double t) const override;                        \
    Name* clone() const override;                                \
    Action* reverse() const override;                            \
    const char* kindName() const override { return #Name; }      \
  };
TIDE_EASE_CLASS(EaseBackIn)
TIDE_EASE_CLASS(EaseBackOut)
TIDE_EASE_CLASS(EaseBackInOut)
TIDE_EASE_CLASS(EaseBounceIn)
TIDE_EASE_CLASS(EaseBounceOut)
TIDE_EASE_CLASS(EaseBounceInOut)
#undef TIDE_EASE_CLASS

#define TIDE_ELASTIC_CLASS(Name)                                      \
  class Name : public ActionEase {                                    \
   public:                                                            \
    static Name* create(Action* inner, double period = 0.3);          \
    double ease(double t) const override;                             \
    Name* clone() const override;                                     \
    Action* reverse() const override;                                 \
    const char* kindName() const override { return #Name; }           \
    double getPeriod() const { return period_; }                      \
                                                                      \
   private:                                                           \
    double period_ = 0.3;                                             \
  };
TIDE_ELASTIC_CLASS(EaseElasticIn)
TIDE_ELASTIC_CLASS(EaseElasticOut)
TIDE_ELASTIC_CLASS(EaseElasticInOut)
#undef TIDE_ELASTIC_CLASS

}  // namespace tide
