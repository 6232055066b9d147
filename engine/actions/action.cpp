/*
 * Changes nodes over time or in one go. startWithTarget binds a node and lets each kind capture
 * the values it starts from; step adds up time and hands update a fraction from 0 to 1, which
 * update turns into a write to the node; stop unbinds it. Steps count only between start and stop,
 * and a restart captures its values afresh. The create functions return autoreleased objects, and
 * clone builds a new action from the settings, not from the progress of a run.
 */
#include "actions/action.h"

#include <cmath>
#include <new>

#include "actions/actions.h"
#include "core/log.h"
#include "core/node.h"

namespace tide {

// ---- base ---------------------------------------------------------------------------

void Action::startWithTarget(Node* t) {
  target_ = originalTarget_ = t;
  elapsed_ = 0;
  done_ = false;
  started_ = true;
}

void Action::update(float) {}

// originalTarget_ is left as it was; only target_ becomes null, which the update methods that
// write to the node test for first.
void Action::stop() {
  started_ = false;
  target_ = nullptr;
}

// The last step always passes exactly 1, however far the time overshot, and later steps do nothing
// until a restart. A duration of 0 finishes on the first step, even with dt = 0, so the division
// below is never by zero. done_ is set before update, so code that update calls already finds the
// action finished.
void Action::step(double dt) {
  if (done_ || !started_) return;
  elapsed_ += dt;
  if (elapsed_ >= duration_ - kTimeEpsilon) {
    done_ = true;
    update(1.0f);
  } else {
    update(float(elapsed_ > 0 ? elapsed_ / duration_ : 0));
  }
}

bool ActionInterval::initWithDuration(double d) {
  // Negative and NaN durations fail the comparison and become 0, an action that ends on its first
  // step.
  duration_ = d > 0 ? d : 0;
  return true;
}

namespace {

// new + init + autorelease for the kinds below.
template <class T, class Init>
T* build(Init&& init) {
  // Until autorelease the object belongs to this function, so a failed init deletes it directly.
  // Afterwards the pool owns it, and a caller that wants to keep it past the next drain must
  // retain it.
  T* a = new (std::nothrow) T();
  if (!a) return nullptr;
  if (!init(*a)) {
    delete a;
    return nullptr;
  }
  a->autorelease();
  return a;
}

// Absolute kinds: start + (end - start)·t, and exactly the end on the final step.
inline float lerp(float from, float to, float t) {
  // Returning the end value itself avoids a rounding error in the last write.
  if (t == 1.0f) return to;
  return float(double(from) + (double(to) - double(from)) * double(t));
}

}  // namespace

// ---- additive moves -------------------------------------------------------------------

void AdditiveMove::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  baseX_ = start_.x;
  baseY_ = start_.y;
  prevX_ = start_.x;
  prevY_ = start_.y;
}

void AdditiveMove::update(float t) {
  if (!target_) return;
  // Whatever moved the node since this move's last write is kept.
  Vec2 cur = target_->getPosition();
  // Example: a move by 100 from 0 has written 50 at its half when other code puts the node at 60.
  // The base grows by 10, and the move ends at 110. This also lets several moves run on one node
  // and add up.
  baseX_ += double(cur.x) - double(prevX_);
  baseY_ += double(cur.y) - double(prevY_);
  double cx, cy;
  curve(double(t), cx, cy);
  Vec2 next(float(baseX_ + cx), float(baseY_ + cy));
  target_->setPosition(next);
  // Remembers the rounded floats the node was given, not the double sums; otherwise the rounding
  // would look like an outside shift on the next update.
  prevX_ = next.x;
  prevY_ = next.y;
}

MoveBy* MoveBy::create(double d, const Vec2& delta) {
  return build<MoveBy>([&](MoveBy& a) { return a.initWithDuration(d, delta); });
}
bool MoveBy::initWithDuration(double d, const Vec2& delta) {
  ActionInterval::initWithDuration(d);
  delta_ = delta;
  dx_ = delta.x;
  dy_ = delta.y;
  return true;
}
void MoveBy::curve(double t, double& x, double& y) const {
  x = dx_ * t;
  y = dy_ * t;
}
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
Action* MoveBy::reverse() const { return create(duration_, Vec2(-delta_.x, -delta_.y)); }

MoveTo* MoveTo::create(double d, const Vec2& p) {
  return build<MoveTo>([&](MoveTo& a) { return a.initWithDuration(d, p); });
}
bool MoveTo::initWithDuration(double d, const Vec2& p) {
  MoveBy::initWithDuration(d, Vec2());
  end_ = p;
  return true;
}
// The distance is known only now, from the position the base class has just stored in start_, so
// the base call must come first. It stays fixed during the run: an outside shift moves the end
// point too.
void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  dx_ = double(end_.x) - double(start_.x);
  dy_ = double(end_.y) - double(start_.y);
}
MoveTo* MoveTo::clone() const { return create(duration_, end_); }

JumpBy* JumpBy::create(double d, const Vec2& offset, float height, int jumps) {
  return build<JumpBy>([&](JumpBy& a) { return a.initWithDuration(d, offset, height, jumps); });
}
bool JumpBy::initWithDuration(double d, const Vec2& offset, float height, int jumps) {
  ActionInterval::initWithDuration(d);
  delta_ = offset;
  dx_ = offset.x;
  dy_ = offset.y;
  height_ = height;
  jumps_ = jumps;
  return true;
}
// Each jump is a parabola over the fraction f of that jump, 0 at both ends and height_ at f = 0.5.
// With 2 jumps of height 40, t = 0.25 gives tj = 0.5 and so the full 40 on top of the straight
// path. At t = 1, f is 0 and only the offset remains.
void JumpBy::curve(double t, double& x, double& y) const {
  double tj = t * double(jumps_);
  double f = tj - std::floor(tj);
  x = dx_ * t;
  y = dy_ * t + 4.0 * double(height_) * f * (1.0 - f);
}
JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
Action* JumpBy::reverse() const {
  // The height keeps its sign, so the way back also arcs upward.
  return create(duration_, Vec2(-delta_.x, -delta_.y), height_, jumps_);
}

JumpTo* JumpTo::create(double d, const Vec2& p, float height, int jumps) {
  return build<JumpTo>([&](JumpTo& a) { return a.initWithDuration(d, p, height, jumps); });
}
bool JumpTo::initWithDuration(double d, const Vec2& p, float height, int jumps) {
  JumpBy::initWithDuration(d, Vec2(), height, jumps);
  end_ = p;
  return true;
}
void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  dx_ = double(end_.x) - double(start_.x);
  dy_ = double(end_.y) - double(start_.y);
}
JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

Place* Place::create(const Vec2& p) {
  return build<Place>([&](Place& a) {
    a.position_ = p;
    return true;
  });
}
// An additive move running on the same node takes this write as an outside shift and carries on
// from the new place.
void Place::update(float) {
  if (target_) target_->setPosition(position_);
}
Place* Place::clone() const { return create(position_); }

// ---- scale and turn -------------------------------------------------------------------

ScaleTo* ScaleTo::create(double d, float s) { return create(d, s, s); }
ScaleTo* ScaleTo::create(double d, float sx, float sy) {
  return build<ScaleTo>([&](ScaleTo& a) {
    a.initWithDuration(d);
    a.endX_ = sx;
    a.endY_ = sy;
    return true;
  });
}
void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
  if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}
ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(double d, float f) { return create(d, f, f); }
ScaleBy* ScaleBy::create(double d, float fx, float fy) {
  return build<ScaleBy>([&](ScaleBy& a) {
    a.initWithDuration(d);
    a.factorX_ = fx;
    a.factorY_ = fy;
    return true;
  });
}
// The end scale is worked out from the scale at the start, so each restart multiplies again: a
// factor of 2 takes 1 to 2, then 2 to 4.
void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  endX_ = startX_ * factorX_;
  endY_ = startY_ * factorY_;
}
ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }
Action* ScaleBy::reverse() const {
  // A factor of 0 has no inverse, so callers must be ready for null.
  if (factorX_ == 0 || factorY_ == 0) return nullptr;
  return create(duration_, 1.0f / factorX_, 1.0f / factorY_);
}

RotateTo* RotateTo::create(double d, float angle) {
  return build<RotateTo>([&](RotateTo& a) {
    a.initWithDuration(d);
    a.angle_ = angle;
    return true;
  });
}
void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = std::fmod(target->getRotation(), 360.0f);  // keeps the sign
  diff_ = angle_ - start_;
  // Takes the shorter way round: from 350 to 10 the difference is -340, which becomes 20, and the
  // node ends at 370 rather than 10.
  if (diff_ > 180) diff_ -= 360;
  else if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(float t) {
  if (target_) target_->setRotation(lerp(start_, start_ + diff_, t));
}
RotateTo* RotateTo::clone() const { return create(duration_, angle_); }

RotateBy* RotateBy::create(double d, float angle) {
  return build<RotateBy>([&](RotateBy& a) {
    a.initWithDuration(d);
    a.angle_ = angle;
    return true;
  });
}
void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}
void RotateBy::update(float t) {
  if (target_) target_->setRotation(lerp(start_, start_ + angle_, t));
}
RotateBy* RotateBy::clone() const { return create(duration_, angle_); }
Action* RotateBy::reverse() const { return create(duration_, -angle_); }

// ---- opacity and visibility -----------------------------------------------------------

bool FadeTo::initFade(double d, uint8_t o) {
  initWithDuration(d);
  to_ = o;
  return true;
}
FadeTo* FadeTo::create(double d, uint8_t o) {
  return build<FadeTo>([&](FadeTo& a) { return a.initFade(d, o); });
}
void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getOpacity();
}
void FadeTo::update(float t) {
  if (!target_) return;
  if (t == 1.0f) {
    target_->setOpacity(to_);
    return;
  }
  double v = double(from_) + (double(to_) - double(from_)) * double(t);
  // Cuts off the fraction: halfway from 0 to 255 is 127.5, written as 127. The clamp keeps the
  // conversion to a byte in range.
  v = std::trunc(v);
  target_->setOpacity(uint8_t(v < 0 ? 0 : v > 255 ? 255 : v));
}
FadeTo* FadeTo::clone() const { return create(duration_, to_); }

FadeIn* FadeIn::create(double d) {
  return build<FadeIn>([&](FadeIn& a) { return a.initFade(d, 255); });
}
FadeIn* FadeIn::clone() const { return create(duration_); }

FadeOut* FadeOut::create(double d) {
  return build<FadeOut>([&](FadeOut& a) { return a.initFade(d, 0); });
}
FadeOut* FadeOut::clone() const { return create(duration_); }

Blink* Blink::create(double d, int blinks) {
  // update divides by the number of blinks, so 0 must not get through.
  if (blinks <= 0) {
    logLine("actions", "Blink: the number of blinks must be positive");
    return nullptr;
  }
  return build<Blink>([&](Blink& a) {
    a.initWithDuration(d);
    a.blinks_ = blinks;
    return true;
  });
}
void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startVisible_ = target->isVisible();
}
void Blink::update(float t) {
  if (!target_) return;
  // Each blink is a hidden half, then a visible half. With 2 blinks a slice is 0.5: t = 0.1 hides
  // the node, t = 0.3 shows it, and t = 1 leaves a remainder of 0 and hides it until stop runs.
  double slice = 1.0 / blinks_;
  target_->setVisible(std::fmod(double(t), slice) > slice / 2);
}
void Blink::stop() {
  // Must come before the base stop, which clears target_; otherwise the node could stay hidden.
  if (target_) target_->setVisible(startVisible_);
  ActionInterval::stop();
}
Blink* Blink::clone() const { return create(duration_, blinks_); }

Show* Show::create() {
  return build<Show>([](Show&) { return true; });
}
void Show::update(float) {
  if (target_) target_->setVisible(true);
}
Show* Show::clone() const { return create(); }
Action* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() {
  return build<Hide>([](Hide&) { return true; });
}
void Hide::update(float) {
  if (target_) target_->setVisible(false);
}
Hide* Hide::clone() const { return create(); }
Action* Hide::reverse() const { return Show::create(); }

// ---- delays and call-functions --------------------------------------------------------

DelayTime* DelayTime::create(double d) {
  return build<DelayTime>([&](DelayTime& a) { return a.initWithDuration(d); });
}
DelayTime* DelayTime::clone() const { return create(duration_); }
Action* DelayTime::reverse() const { return create(duration_); }

CallFunc* CallFunc::create(std::function<void()> fn) {
  return build<CallFunc>([&](CallFunc& a) {
    a.fn_ = std::move(fn);
    return true;
  });
}
void CallFunc::update(float) {
  if (!fn_) return;
  // Keep the node and this action alive: the function may remove either.
  RefGuard keepSelf(this);
  RefGuard keepTarget(target_);
  fn_();
}
// Copies the function object, so state captured by value is separate in each clone, while captured
// references are shared.
CallFunc* CallFunc::clone() const { return create(fn_); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
  return build<CallFuncN>([&](CallFuncN& a) {
    a.fn_ = std::move(fn);
    return true;
  });
}
void CallFuncN::update(float) {
  if (!fn_) return;
  RefGuard keepSelf(this);
  // A local copy, since the function may stop this action and so clear target_.
  Node* target = target_;
  RefGuard keepTarget(target);
  fn_(target);
}
CallFuncN* CallFuncN::clone() const { return create(fn_); }

}  // namespace tide
