/*
 * Keeps a tree of reference-counted nodes and runs its lifecycle, transforms and drawing. addChild
 * takes a reference, files the child by z and arrival and, in a running tree, enters it;
 * removeChild exits the child and cleans it up before letting go. Timers, actions and listeners
 * live in the director's managers under the node's address: onEnter resumes them, onExit pauses
 * them, cleanup and the destructor drop them. Drawing passes state down from visit, while the
 * displayed-value and world-transform queries walk up through parent_.
 */
#include "core/node.h"

#include <algorithm>

#include "actions/action_manager.h"
#include "core/director.h"
#include "core/scheduler.h"
#include "input/dispatcher.h"
#include "input/touch.h"

namespace tide {

namespace {
// Shared by all nodes and raised before use, so the first insertion gets 1 and an arrival of 0
// means the node was never inserted.
unsigned g_arrival = 0;

// Runs a lifecycle hook over the children the node has now, skipping any that
// left it meanwhile; each is kept alive during its call, so a hook may remove
// nodes.
template <class Hook>
void forEachChildStill(Node* parent, const std::vector<Node*>& children, Hook hook) {
  std::vector<Node*> copy = children;
  for (Node* c : copy) {
    RefGuard k(c);
    if (c->getParent() == parent) hook(c);
  }
}
}  // namespace

Node* Node::create() { return makeAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
  // A destroyed node's timers never fire, its actions and listeners are gone.
  Director& d = Director::get();
  d.scheduler().removeTarget(this);
  d.actionManager().removeTarget(this);
  d.dispatcher().removeListenersFor(this);
  d.forgetNode(this);
  for (Node* c : children_) {
    // A child with another owner outlives this node, so its back pointer is cleared before the
    // reference taken in addChild is dropped.
    c->parent_ = nullptr;
    c->release();
  }
}

bool Node::init() { return true; }

void Node::setPosition(const Vec2& p) { position_ = p; }
void Node::setAnchorPoint(const Vec2& a) { anchor_ = a; }
Vec2 Node::getAnchorPointInPoints() const {
  return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}
void Node::setContentSize(const Size& s) { contentSize_ = s; }
void Node::setRotation(float d) { rotation_ = d; }
void Node::setScale(float s) { scaleX_ = scaleY_ = s; }
void Node::setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
void Node::setScaleX(float sx) { scaleX_ = sx; }
void Node::setScaleY(float sy) { scaleY_ = sy; }
void Node::setVisible(bool v) { visible_ = v; }
void Node::setOpacity(uint8_t o) { opacity_ = o; }
void Node::setColor(const Color3B& c) { color_ = c; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }

uint8_t Node::getDisplayedOpacity() const {
  // Recurses upward until it meets a parent that does not cascade. Each level rounds down: 128
  // under a displayed 128 gives 16384 / 255 = 64, and another 128 below that gives 32.
  if (parent_ && parent_->cascadeOpacity_)
    return uint8_t(unsigned(opacity_) * parent_->getDisplayedOpacity() / 255u);
  return opacity_;
}

Color3B Node::getDisplayedColor() const {
  if (parent_ && parent_->cascadeColor_) {
    Color3B p = parent_->getDisplayedColor();
    return {uint8_t(unsigned(color_.r) * p.r / 255u), uint8_t(unsigned(color_.g) * p.g / 255u),
            uint8_t(unsigned(color_.b) * p.b / 255u)};
  }
  return color_;
}

// ---- children ------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
  if (z == localZ_) return;
  localZ_ = z;
  if (parent_) parent_->sortChild(this);
}

void Node::insertChild(Node* child, int z) {
  child->localZ_ = z;
  child->arrival_ = ++g_arrival;
  // The binary search needs children_ already sorted and the child not in it. Having the newest
  // arrival, the child lands after its equals: z 0 put into 0, 0, 1 goes to index 2.
  auto it = std::upper_bound(children_.begin(), children_.end(), child, [](Node* a, Node* b) {
    return a->localZ_ < b->localZ_ || (a->localZ_ == b->localZ_ && a->arrival_ < b->arrival_);
  });
  children_.insert(it, child);
}

// setLocalZOrder has already changed the z, so the list may be out of order here. The linear find
// does not mind, and insertChild searches only after the child is taken out.
void Node::sortChild(Node* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  insertChild(child, child->localZ_);
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }
void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : kNoTag); }

void Node::addChild(Node* child, int z, int tag) {
  // A child that still has a parent is ignored, not moved; remove it from the old parent first.
  if (!child || child == this || child->parent_) return;
  child->retain();
  child->tag_ = tag;
  child->parent_ = this;
  insertChild(child, z);
  // The child is linked and sorted before its hook runs, so onEnter can already use its parent.
  // While entering_ is set, the second hook is left to the parent's own
  // onEnterTransitionDidFinish, which reaches the new child with the others.
  if (running_) {
    child->onEnter();
    // A child added to a scene already past its entry transition is told at once.
    if (!entering_) child->onEnterTransitionDidFinish();
  }
}

Node* Node::getChildByTag(int tag) const {
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

Node* Node::getChildByName(const std::string& n) const {
  for (Node* c : children_)
    if (c->name_ == n) return c;
  return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  // The hooks below run while the child is still linked, so they can reach the parent, and the
  // guard keeps it alive through them. With cleanup false, its timers and actions are only paused
  // by onExit and resume if the node enters again.
  RefGuard keep(child);
  if (child->running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // The list may have changed in the hooks.
  it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  child->parent_ = nullptr;
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // removeChild edits children_, so the loop needs a copy; a child already taken out by an earlier
  // hook is not found and is passed over.
  std::vector<Node*> copy = children_;
  for (Node* c : copy) removeChild(c, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

// ---- lifecycle -------------------------------------------------------------------

void Node::onEnter() {
  RefGuard keep(this);
  entering_ = true;
  // Set before the children enter, so that a child added by a hook is entered by addChild. The
  // isRunning test below then stops one that was removed and added again from entering twice.
  running_ = true;
  Director& d = Director::get();
  d.scheduler().resumeTarget(this);
  d.actionManager().resumeTarget(this);
  d.dispatcher().resumeTarget(this);
  if (wantsAnimationStep()) d.registerAnimated(this);
  forEachChildStill(this, children_, [](Node* c) {
    if (!c->isRunning()) c->onEnter();
  });
}

void Node::onEnterTransitionDidFinish() {
  RefGuard keep(this);
  entering_ = false;
  forEachChildStill(this, children_, [](Node* c) { c->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
  RefGuard keep(this);
  forEachChildStill(this, children_, [](Node* c) { c->onExitTransitionDidStart(); });
}

void Node::onExit() {
  RefGuard keep(this);
  forEachChildStill(this, children_, [](Node* c) {
    if (c->isRunning()) c->onExit();
  });
  // The node's own timers and actions pause only after the children have exited, and it still
  // counts as running during their hooks.
  Director& d = Director::get();
  d.scheduler().pauseTarget(this);
  d.actionManager().pauseTarget(this);
  d.dispatcher().pauseTarget(this);
  d.unregisterAnimated(this);
  running_ = false;
  entering_ = false;
}

// Leaves the children attached and running_ as it is: a node cleaned up on its own goes on being
// drawn, just without timers, actions or listeners.
void Node::cleanup() {
  RefGuard keep(this);
  stopAllActions();
  Director& d = Director::get();
  d.scheduler().unscheduleAll(this);
  d.dispatcher().removeListenersFor(this);
  std::vector<Node*> copy = children_;
  for (Node* c : copy) {
    RefGuard k(c);
    c->cleanup();
  }
}

// ---- transforms ------------------------------------------------------------------

Affine Node::getNodeToParentTransform() const {
  // The rightmost factor acts first. For size 100 x 50, anchor (0.5, 0.5), position (200, 100) and
  // scale 2, the corner (0, 0) goes to (-50, -25), then (-100, -50), then (100, 50). With the
  // anchor ignored it ends at (150, 75).
  Vec2 A = getAnchorPointInPoints();
  Affine m = Affine::translation(position_.x, position_.y);
  if (ignoreAnchor_) m = m * Affine::translation(A.x, A.y);
  return m * Affine::rotationCW(rotation_) * Affine::scale(scaleX_, scaleY_) *
         Affine::translation(-A.x, -A.y);
}

Affine Node::getNodeToWorldTransform() const {
  Affine m = getNodeToParentTransform();
  // Each parent goes on the left, so the node's own transform is applied first and the root's
  // last.
  for (Node* p = parent_; p; p = p->parent_) m = p->getNodeToParentTransform() * m;
  return m;
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyRect(
      Rect(0, 0, contentSize_.width, contentSize_.height));
}

bool Node::hasInvertibleWorldTransform() const {
  // Zero scales are looked for in the stored values, before any rounding in the matrix product;
  // the product is then tested as well.
  for (const Node* n = this; n; n = n->parent_)
    if (n->scaleX_ == 0 || n->scaleY_ == 0) return false;
  return getNodeToWorldTransform().invertible();
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
  if (!hasInvertibleWorldTransform()) return kSingularPoint;
  return getNodeToWorldTransform().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
  return getNodeToWorldTransform().apply(local);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* t) const {
  return convertToNodeSpace(t->getLocation());
}

// ---- actions ---------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  // On a node outside a running tree the action is added paused, and onEnter starts it. The timer
  // methods below pass the same flag.
  Director::get().actionManager().addAction(action, this, !running_);
  return action;
}
void Node::stopAction(Action* a) { Director::get().actionManager().removeAction(a); }
void Node::stopActionByTag(int tag) { Director::get().actionManager().removeActionByTag(tag, this); }
void Node::stopAllActions() { Director::get().actionManager().removeAllActionsFromTarget(this); }
Action* Node::getActionByTag(int tag) const {
  return Director::get().actionManager().getActionByTag(tag, this);
}
std::size_t Node::getNumberOfRunningActions() const {
  return Director::get().actionManager().numberOfRunningActions(this);
}

// ---- timers ----------------------------------------------------------------------

void Node::scheduleOnce(const TimerCallback& cb, float delay) {
  Director::get().scheduler().scheduleOnce(this, cb, delay, !running_);
}
void Node::schedule(const TimerCallback& cb, float interval, unsigned repeat, float delay) {
  Director::get().scheduler().schedule(this, cb, interval, repeat, delay, !running_);
}
void Node::unschedule(const std::string& key) { Director::get().scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const {
  return Director::get().scheduler().isScheduled(this, key);
}
void Node::unscheduleAllCallbacks() { Director::get().scheduler().unscheduleAll(this); }
void Node::scheduleUpdate() { Director::get().scheduler().scheduleUpdate(this, !running_); }
void Node::unscheduleUpdate() { Director::get().scheduler().unscheduleUpdate(this); }
void Node::update(float) {}

void Node::advanceAnimation(float) {}

// ---- drawing ---------------------------------------------------------------------

DrawState Node::childState(const DrawState& parent) const {
  // Gives the same values as the getDisplayed methods but reads the parent's from the argument,
  // which saves a walk to the root at every node. Without a parent_ the node keeps its own opacity
  // and colour, and only the transform is combined.
  DrawState s;
  s.world = parent.world * getNodeToParentTransform();
  s.opacity = parent_ && parent_->cascadeOpacity_
                  ? uint8_t(unsigned(opacity_) * parent.opacity / 255u)
                  : opacity_;
  if (parent_ && parent_->cascadeColor_)
    s.color = {uint8_t(unsigned(color_.r) * parent.color.r / 255u),
               uint8_t(unsigned(color_.g) * parent.color.g / 255u),
               uint8_t(unsigned(color_.b) * parent.color.b / 255u)};
  else
    s.color = color_;
  return s;
}

void Node::visit(RenderContext& ctx, const DrawState& parent) {
  if (!visible_) return;
  DrawState self = childState(parent);
  std::size_t i = 0;
  // Sorting puts the negative z children first, so one index serves both loops: z -1, 0, 2 draws
  // -1, this node, 0, 2. The loops walk the live list, so a draw that adds or removes siblings
  // would skip or repeat some.
  for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->visit(ctx, self);
  draw(ctx, self);
  for (; i < children_.size(); ++i) children_[i]->visit(ctx, self);
}

void Node::draw(RenderContext&, const DrawState&) {}

void Node::forEachInDrawOrder(const std::function<void(Node*)>& fn) {
  // Splits at z 0 just as visit does, so that listener priority follows what is drawn on top;
  // change both together.
  std::size_t i = 0;
  for (; i < children_.size() && children_[i]->localZ_ < 0; ++i)
    children_[i]->forEachInDrawOrder(fn);
  fn(this);
  for (; i < children_.size(); ++i) children_[i]->forEachInDrawOrder(fn);
}

}  // namespace tide
