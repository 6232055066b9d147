#pragma once
// The scene-graph node: transform, children in (z, arrival) order, lifecycle,
// visibility and cascaded opacity/colour, bounding boxes and conversions, and the
// node-side faces of the scheduler, the action manager and the input dispatcher.
#include <functional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "core/types.h"

namespace tide {

class Action;
class RenderContext;
class Touch;

// A timer callback with its identity. Timers are keyed by (target, key); the key
// also names the timer in the trace.
struct TimerCallback {
  std::function<void(float)> fn;
  std::string key;
};

// Binds a member function `void (U::*)(float)` of `self` as a timer callback
// keyed by its name. Use through TIDE_TIMER(Class::method).
template <class T, class U>
TimerCallback timerCallback(T* self, void (U::*method)(float), const char* name) {
  return {[self, method](float dt) { (self->*method)(dt); }, name};
}
#define TIDE_TIMER(method) ::tide::timerCallback(this, &method, #method)

inline constexpr unsigned kRepeatForever = 0xFFFFFFFEu;
inline constexpr int kNoTag = -1;

// What a draw receives from its parent: the world transform and the values the
// parent passes down (displayed opacity and colour, already cascaded).
struct DrawState {
  Affine world;
  uint8_t opacity = 255;
  Color3B color;
};

class Node : public Ref {
 public:
  static Node* create();
  Node();
  ~Node() override;
  virtual bool init();

  // ---- properties ------------------------------------------------------------
  const Vec2& getPosition() const { return position_; }
  virtual void setPosition(const Vec2& p);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

  const Vec2& getAnchorPoint() const { return anchor_; }
  virtual void setAnchorPoint(const Vec2& a);
  // A = (anchorX·width, anchorY·height)
  Vec2 getAnchorPointInPoints() const;

  const Size& getContentSize() const { return contentSize_; }
  virtual void setContentSize(const Size& s);

  float getRotation() const { return rotation_; }   // degrees, clockwise
  virtual void setRotation(float degrees);

  float getScale() const { return scaleX_; }  // scale x (meaningful when uniform)
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  virtual void setScale(float s);
  virtual void setScale(float sx, float sy);
  virtual void setScaleX(float sx);
  virtual void setScaleY(float sy);

  bool isVisible() const { return visible_; }
  virtual void setVisible(bool v);

  uint8_t getOpacity() const { return opacity_; }
  virtual void setOpacity(uint8_t o);
  const Color3B& getColor() const { return color_; }
  virtual void setColor(const Color3B& c);
  // Own × parent's displayed / 255 when the parent cascades, else own.
  uint8_t getDisplayedOpacity() const;
  Color3B getDisplayedColor() const;
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }

  int getLocalZOrder() const { return localZ_; }
  // A different z re-sorts the node as the newest of its z group; the same z changes nothing.
  virtual void setLocalZOrder(int z);
  float getGlobalZOrder() const { return globalZ_; }
  void setGlobalZOrder(float z) { globalZ_ = z; }  // stored only
  unsigned orderOfArrival() const { return arrival_; }

  int getTag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  const std::string& getName() const { return name_; }
  void setName(const std::string& n) { name_ = n; }

  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
  void setIgnoreAnchorPointForPosition(bool ignore);

  // Type name for headless queries ("Node", "Sprite", ...).
  virtual const char* typeName() const { return "Node"; }

  // ---- children --------------------------------------------------------------
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int z);
  virtual void addChild(Node* child, int z, int tag);
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  // Children sorted by (z, arrival).
  const std::vector<Node*>& getChildren() const { return children_; }
  std::size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);

  // ---- lifecycle -------------------------------------------------------------
  // Each override must call the base. Enter/exit recurse over the children
  // (children after the parent's enter, before its exit completes).
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Recursive: stops all actions (calling their stop), cancels all timers and the
  // per-frame update, removes all listeners.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // ---- transforms and boxes --------------------------------------------------
  // M = T(position) · [T(A) if anchor ignored] · R(θ) · S(sx, sy) · T(−A)
  Affine getNodeToParentTransform() const;
  Affine getNodeToWorldTransform() const;
  // Bounds in the parent's space of rect(0, 0, size) under M.
  Rect getBoundingBox() const;
  // Through the inverse of the world transform; kSingularPoint when singular.
  Vec2 convertToNodeSpace(const Vec2& world) const;
  Vec2 convertToWorldSpace(const Vec2& local) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  // False when a scale of 0 anywhere on the chain makes the world transform singular.
  bool hasInvertibleWorldTransform() const;

  // ---- actions (implemented with the action manager) ---------------------------
  Action* runAction(Action* action);
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActions();
  Action* getActionByTag(int tag) const;
  // Top-level actions run and neither finished nor stopped (paused ones included).
  std::size_t getNumberOfRunningActions() const;

  // ---- timers (implemented with the scheduler) -------------------------------
  void scheduleOnce(const TimerCallback& cb, float delay);
  // Fires at delay + k·interval (k = 0, 1, ...) or, with delay 0, at interval, 2·interval...
  void schedule(const TimerCallback& cb, float interval, unsigned repeat = kRepeatForever,
                float delay = 0);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();  // own one-shots, repeats and update; not children, not actions
  void scheduleUpdate();          // calls update(dt) every frame, step 6
  void unscheduleUpdate();
  virtual void update(float dt);

  // ---- animation systems (skeletons, particles) --------------------------------
  // Nodes that return true from wantsAnimationStep() are advanced at frame step 5
  // while running and the director is not paused.
  virtual bool wantsAnimationStep() const { return false; }
  virtual void advanceAnimation(float dt);

  // ---- drawing ---------------------------------------------------------------
  // Draws the subtree: z < 0 children, own content, z ≥ 0 children. Invisible
  // subtrees are skipped. `parent` is the parent's draw state.
  virtual void visit(RenderContext& ctx, const DrawState& parent);
  // Draws only this node's own content.
  virtual void draw(RenderContext& ctx, const DrawState& self);
  // The draw state this node passes on, from the parent's.
  DrawState childState(const DrawState& parent) const;

  // Calls fn for each child in draw order (z, arrival), recursing, including this
  // node; used for listener priority. Visibility is ignored.
  void forEachInDrawOrder(const std::function<void(Node*)>& fn);

 protected:
  void insertChild(Node* child, int z);
  void sortChild(Node* child);

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float rotation_ = 0;
  float scaleX_ = 1, scaleY_ = 1;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool cascadeOpacity_ = false, cascadeColor_ = false;
  int localZ_ = 0;
  unsigned arrival_ = 0;
  float globalZ_ = 0;
  int tag_ = kNoTag;
  std::string name_;
  bool ignoreAnchor_ = false;
  bool running_ = false;
  bool entering_ = false;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
};

}  // namespace tide
