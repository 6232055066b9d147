// Sequence, spawn, repeat and the ease wrappers.
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "actions/actions.h"
#include "actions/easing.h"
#include "core/log.h"
#include "core/node.h"

namespace tide {

namespace {

// Keeps the order and takes no references; the init methods retain what they store.
std::vector<Action*> withoutNulls(const std::vector<Action*>& in) {
  std::vector<Action*> out;
  out.reserve(in.size());
  for (Action* a : in)
    if (a) out.push_back(a);
  return out;
}

// The nothrow form yields null when memory runs out, which finishCreate and the create functions
// test for instead of catching an exception.
template <class T>
T* fresh() {
  return new (std::nothrow) T();
}

// Last stage of the create functions. A failed object is deleted directly, since nothing else
// holds it yet, and its destructor then runs on a half-initialised object; a good one is handed to
// the autorelease pool.
template <class T>
T* finishCreate(T* a, bool ok) {
  if (!a) return nullptr;
  if (!ok) {
    delete a;
    return nullptr;
  }
  a->autorelease();
  return a;
}

std::vector<Action*> clones(const std::vector<Action*>& in) {
  std::vector<Action*> out;
  out.reserve(in.size());
  for (Action* a : in) out.push_back(a->clone());
  return out;
}

// Marks an endless repeat. Repeat::create widens an unsigned count of at most 2^32 - 1, so a
// finite count cannot collide with it.
constexpr uint64_t kForever = std::numeric_limits<uint64_t>::max();

}  // namespace

// ---- Sequence -------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
  return create(std::vector<Action*>(actions));
}

Sequence* Sequence::create(const std::vector<Action*>& actions) {
  Sequence* s = fresh<Sequence>();
  return finishCreate(s, s && s->init(actions));
}

// Retains the children and lays them end to end: durations 0.5, 0 and 1 give offsets 0, 0.5 and
// 0.5 and a total of 1.5. An empty list is valid and gives a sequence that is done as soon as it
// starts.
bool Sequence::init(const std::vector<Action*>& actions) {
  children_ = withoutNulls(actions);
  double t = 0;
  for (Action* a : children_) {
    a->retain();
    offsets_.push_back(t);
    t += a->getDuration();
  }
  initWithDuration(t);
  return true;
}

Sequence::~Sequence() {
  for (Action* a : children_) a->release();
}

// The first child is not started here but by the first step or update, so its start values are
// captured then.
void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  childRunning_ = false;
  childElapsed_ = 0;
  if (children_.empty()) done_ = true;
}

void Sequence::beginChild(std::size_t i) {
  current_ = i;
  childRunning_ = true;
  childElapsed_ = 0;
  children_[i]->startWithTarget(target_);
}

// Starts the child first if its turn was jumped over, so it still gets a start, update(1) and
// stop.
void Sequence::finishChild(std::size_t i) {
  if (!childRunning_) beginChild(i);
  Action* c = children_[i];
  c->update(1.0f);
  // The child's update may have stopped the sequence. Sequence::stop has then stopped this child
  // as well, and going on would stop it twice.
  if (!started_) return;
  childRunning_ = false;
  c->stop();
  current_ = i + 1;
}

// Children are driven by elapsed time, and what one leaves over goes to the next. With durations
// 0.5 and 1, a first step of 0.7 passes 0.7 to the first child, which finishes, then 0.2 to the
// second in the same call.
void Sequence::step(double dt) {
  if (done_ || !started_) return;
  elapsed_ += dt;
  while (current_ < children_.size()) {
    std::size_t i = current_;
    Action* c = children_[i];
    if (!childRunning_) beginChild(i);
    if (!started_) return;
    // A child may finish up to kTimeEpsilon early, which puts the next child's local time slightly
    // below 0; the clamp keeps its first step from being negative.
    double local = std::max(0.0, elapsed_ - offsets_[i]);
    double d = local - childElapsed_;
    childElapsed_ = local;
    c->step(d);
    if (!started_) return;  // stopped from inside (a call-function, say)
    if (!c->isDone()) return;
    childRunning_ = false;
    c->stop();
    current_ = i + 1;
  }
  done_ = true;
}

// Turns progress into time and finishes children until it reaches the one to update. With
// durations 1 and 3, t = 0.5 gives e = 2: the first child is finished and the second gets (2 - 1)
// / 3, about 0.33. If t later falls back to 0.125, e = 0.5 and the second child gets about -0.17,
// because current_ does not move back.
void Sequence::update(float t) {
  if (!started_ || children_.empty()) return;
  double e = double(t) * duration_;
  std::size_t n = children_.size();
  while (current_ < n) {
    std::size_t i = current_;
    double d = children_[i]->getDuration();
    bool last = i + 1 == n;
    // A passed child is finished; the last one with a duration stays running so
    // an easing may carry it past 1 (it is stopped with the sequence).
    if (e >= offsets_[i] + d - kTimeEpsilon && !(last && d > 0)) {
      finishChild(i);
      if (!started_) return;
      continue;
    }
    if (d > 0) {
      if (!childRunning_) beginChild(i);
      if (!started_) return;
      children_[i]->update(float((e - offsets_[i]) / d));
    }
    // Also reached by a zero-duration child whose time has not come, as when an easing dips below
    // 0; it waits, and the division above is skipped for it.
    return;
  }
}

// Stops just the child whose turn it is: earlier ones were stopped when passed, later ones have
// not started. The flag is cleared first so that a nested stop does not reach the child again.
void Sequence::stop() {
  if (childRunning_ && current_ < children_.size()) {
    childRunning_ = false;
    children_[current_]->stop();
  }
  ActionInterval::stop();
}

Sequence* Sequence::clone() const { return create(clones(children_)); }

// One child without a reverse makes the whole sequence irreversible, so null is returned rather
// than a shortened sequence.
Action* Sequence::reverse() const {
  std::vector<Action*> r;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    Action* a = (*it)->reverse();
    if (!a) return nullptr;
    r.push_back(a);
  }
  return create(r);
}

// ---- Spawn ----------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<Action*> actions) {
  return create(std::vector<Action*>(actions));
}

Spawn* Spawn::create(const std::vector<Action*>& actions) {
  Spawn* s = fresh<Spawn>();
  return finishCreate(s, s && s->init(actions));
}

bool Spawn::init(const std::vector<Action*>& actions) {
  children_ = withoutNulls(actions);
  double longest = 0;
  for (Action* a : children_) {
    a->retain();
    longest = std::max(longest, a->getDuration());
  }
  initWithDuration(longest);
  childElapsed_.assign(children_.size(), 0);
  finished_.assign(children_.size(), false);
  return true;
}

Spawn::~Spawn() {
  for (Action* a : children_) a->release();
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  std::fill(childElapsed_.begin(), childElapsed_.end(), 0.0);
  std::fill(finished_.begin(), finished_.end(), false);
  for (Action* a : children_) {
    a->startWithTarget(target);
    if (!started_) return;
  }
  if (children_.empty()) done_ = true;
}

// The flag is set before the call so that a Spawn::stop made from inside the child's stop skips
// this child.
void Spawn::finishChild(std::size_t i) {
  finished_[i] = true;
  children_[i]->stop();
}

void Spawn::step(double dt) {
  if (done_ || !started_) return;
  elapsed_ += dt;
  bool all = true;
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (finished_[i]) continue;
    // childElapsed_ holds the spawn time up to which the child has been stepped, so the difference
    // is the time it has not yet seen.
    double d = elapsed_ - childElapsed_[i];
    childElapsed_[i] = elapsed_;
    children_[i]->step(d);
    // If the child stopped the spawn, Spawn::stop has already stopped the unfinished children, and
    // finishing this one below would stop it a second time.
    if (!started_) return;
    if (children_[i]->isDone()) finishChild(i);
    else all = false;
  }
  if (all) done_ = true;
}

void Spawn::update(float t) {
  if (!started_) return;
  double e = double(t) * duration_;
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (finished_[i]) continue;
    Action* c = children_[i];
    double d = c->getDuration();
    if (d < duration_ - kTimeEpsilon || d <= 0) {
      // Padded child: it ends at its own duration.
      if (e >= d - kTimeEpsilon) {
        c->update(1.0f);
        if (!started_) return;
        finishChild(i);
      } else {
        c->update(float(e / d));
      }
    } else {
      // A child as long as the spawn is not finished here, so an easing can carry it past 1 and
      // back; Spawn::stop ends it.
      c->update(float(e / d));
    }
    if (!started_) return;
  }
}

void Spawn::stop() {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (!finished_[i]) {
      finished_[i] = true;
      children_[i]->stop();
    }
  ActionInterval::stop();
}

Spawn* Spawn::clone() const { return create(clones(children_)); }

Action* Spawn::reverse() const {
  std::vector<Action*> r;
  for (Action* c : children_) {
    Action* a = c->reverse();
    if (!a) return nullptr;
    r.push_back(a);
  }
  return create(r);
}

// ---- Repeat ---------------------------------------------------------------------------

Repeat* Repeat::create(Action* inner, unsigned times) {
  Repeat* r = fresh<Repeat>();
  bool ok = r && r->initRepeat(inner, times);
  // times_ is kept for clone and reverse, while limit_ controls the run. RepeatForever leaves
  // times_ at its default and has its own clone and reverse.
  if (r && ok) r->times_ = times;
  return finishCreate(r, ok);
}

bool Repeat::initRepeat(Action* inner, uint64_t times) {
  if (!inner) {
    logLine("actions", "Repeat: no action to repeat");
    return false;
  }
  inner_ = inner;
  inner_->retain();
  limit_ = times;
  // Infinity is set directly, so an endless repeat of a zero-duration action does not come out
  // with duration 0.
  initWithDuration(times == kForever ? std::numeric_limits<double>::infinity()
                                     : inner->getDuration() * double(times));
  return true;
}

Repeat::~Repeat() {
  // inner_ is null when initRepeat refused its argument and finishCreate deletes the object.
  if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  cycles_ = 0;
  cycleTime_ = 0;
  innerElapsed_ = 0;
  innerRunning_ = false;
  if (limit_ == 0) {
    done_ = true;
    return;
  }
  innerRunning_ = true;
  inner_->startWithTarget(target);
}

void Repeat::step(double dt) {
  if (done_ || !started_) return;
  elapsed_ += dt;
  runCycles(dt);
}

// With an inner duration of 0.5, dt = 1.2 completes two cycles, leaving 0.7 and then 0.2 in
// cycleTime_; the third cycle starts and is stepped by 0.2.
void Repeat::runCycles(double dt) {
  if (cycles_ >= limit_) {
    done_ = true;
    return;
  }
  const double d = inner_->getDuration();
  cycleTime_ += dt;
  for (;;) {
    if (!innerRunning_) {
      innerRunning_ = true;
      innerElapsed_ = 0;
      inner_->startWithTarget(target_);
      if (!started_) return;
    }
    // A cycle accepted slightly early leaves cycleTime_ just below 0. The inner action sees 0, but
    // the small debt stays in cycleTime_, so cycles do not drift.
    double local = std::max(0.0, cycleTime_);
    double step = local - innerElapsed_;
    innerElapsed_ = local;
    inner_->step(step);
    if (!started_) return;  // stopped from inside
    if (!inner_->isDone()) return;
    // Whether this cycle used up its time: a zero-duration inner (or one that ends
    // early) completes at most one cycle per step.
    bool consumed = d > kTimeEpsilon && innerElapsed_ >= d - kTimeEpsilon;
    innerRunning_ = false;
    inner_->stop();
    ++cycles_;
    if (cycles_ >= limit_) {
      done_ = true;
      return;
    }
    // Leftover time is dropped and the loop left. Without this, an endless repeat of a
    // zero-duration action would never return from the call.
    if (!consumed) {
      cycleTime_ = 0;
      return;
    }
    cycleTime_ -= d;  // the overshoot is carried into the next cycle
  }
}

void Repeat::update(float t) {
  // A fraction of an endless run has no position, so an eased RepeatForever starts its inner
  // action but does not advance it.
  if (!started_ || limit_ == kForever) return;
  // Eased use only: progress over all cycles.
  double pos = std::max(0.0, double(t) * double(limit_));
  // With 3 cycles, t = 0.5 gives pos = 1.5: one cycle is completed here and the second is updated
  // to 0.5 below. At t = 1 the third completes too, and larger values then change nothing.
  while (cycles_ < limit_ && double(cycles_ + 1) <= pos) {
    if (!innerRunning_) {
      innerRunning_ = true;
      inner_->startWithTarget(target_);
    }
    inner_->update(1.0f);
    if (!started_) return;
    innerRunning_ = false;
    inner_->stop();
    ++cycles_;
  }
  if (cycles_ < limit_) {
    if (!innerRunning_) {
      innerRunning_ = true;
      inner_->startWithTarget(target_);
    }
    inner_->update(float(pos - double(cycles_)));
  }
}

void Repeat::stop() {
  if (innerRunning_) {
    innerRunning_ = false;
    inner_->stop();
  }
  ActionInterval::stop();
}

bool Repeat::isDone() const { return done_; }

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Action* Repeat::reverse() const {
  Action* r = inner_->reverse();
  return r ? create(r, times_) : nullptr;
}

RepeatForever* RepeatForever::create(Action* inner) {
  RepeatForever* r = fresh<RepeatForever>();
  return finishCreate(r, r && r->initRepeat(inner, kForever));
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

Action* RepeatForever::reverse() const {
  Action* r = inner_->reverse();
  return r ? create(r) : nullptr;
}

// ---- easings --------------------------------------------------------------------------

bool ActionEase::initEase(Action* inner) {
  if (!inner) {
    // kindName() gives the concrete easing's name because the create functions call this after
    // construction.
    logLine("actions", std::string(kindName()) + ": no action to ease");
    return false;
  }
  inner_ = inner;
  inner_->retain();
  initWithDuration(inner->getDuration());
  return true;
}

ActionEase::~ActionEase() {
  if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

// The inner action is driven through update alone, not step, which is why the composites implement
// both. Passing exactly 1 at the end lets a composite inside recognise that its children have
// reached their ends.
void ActionEase::update(float t) {
  if (!started_) return;
  // Exact ends, whatever the formula's rounding.
  double f = t == 0.0f ? 0.0 : t == 1.0f ? 1.0 : ease(double(t));
  inner_->update(float(f));
}

void ActionEase::stop() {
  // Also ends what the composites' update leaves running, such as a sequence's last child.
  inner_->stop();
  ActionInterval::stop();
}

// Reverse names the easing put around the reversed inner action: In and Out swap, InOut maps to
// itself. An inner action without a reverse gives null.
#define TIDE_EASE_IMPL(Name, Reverse, Formula)                            \
  Name* Name::create(Action* inner) {                                     \
    Name* e = fresh<Name>();                                              \
    return finishCreate(e, e && e->initEase(inner));                      \
  }                                                                       \
  double Name::ease(double t) const { return Formula; }                   \
  Name* Name::clone() const { return create(inner_->clone()); }           \
  Action* Name::reverse() const {                                         \
    Action* r = inner_->reverse();                                        \
    return r ? Reverse::create(r) : nullptr;                              \
  }
TIDE_EASE_IMPL(EaseBackIn, EaseBackOut, easing::backIn(t))
TIDE_EASE_IMPL(EaseBackOut, EaseBackIn, easing::backOut(t))
TIDE_EASE_IMPL(EaseBackInOut, EaseBackInOut, easing::backInOut(t))
TIDE_EASE_IMPL(EaseBounceIn, EaseBounceOut, easing::bounceIn(t))
TIDE_EASE_IMPL(EaseBounceOut, EaseBounceIn, easing::bounceOut(t))
TIDE_EASE_IMPL(EaseBounceInOut, EaseBounceInOut, easing::bounceInOut(t))
#undef TIDE_EASE_IMPL

#define TIDE_ELASTIC_IMPL(Name, Reverse, Formula)                         \
  Name* Name::create(Action* inner, double period) {                      \
    Name* e = fresh<Name>();                                              \
    if (e) e->period_ = period > 0 ? period : easing::kElasticPeriod;     \
    return finishCreate(e, e && e->initEase(inner));                      \
  }                                                                       \
  double Name::ease(double t) const { return Formula; }                   \
  Name* Name::clone() const { return create(inner_->clone(), period_); }  \
  Action* Name::reverse() const {                                         \
    Action* r = inner_->reverse();                                        \
    return r ? Reverse::create(r, period_) : nullptr;                     \
  }
TIDE_ELASTIC_IMPL(EaseElasticIn, EaseElasticOut, easing::elasticIn(t, period_))
TIDE_ELASTIC_IMPL(EaseElasticOut, EaseElasticIn, easing::elasticOut(t, period_))
TIDE_ELASTIC_IMPL(EaseElasticInOut, EaseElasticInOut, easing::elasticInOut(t, period_))
#undef TIDE_ELASTIC_IMPL

}  // namespace tide
