#pragma once
// Touch and key dispatch. Priority is the reverse of draw order (computed as if
// every node were visible); one-by-one listeners first, then all-at-once ones.
// Input flows only while the global switch is on and no transition runs.
#include <memory>
#include <string>
#include <vector>

#include "core/types.h"
#include "input/listener.h"

namespace tide {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One raw touch change, in scene coordinates.
struct TouchInput {
  int id = 0;
  Vec2 location;  // design units, origin lower left
  Vec2 view;      // frame pixels, y down
};

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();

  // Registers `listener` (retained) for `node`. Paused until the node runs.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // The listener gets nothing more, even later in a dispatch under way.
  void removeEventListener(EventListener* listener);
  void removeListenersFor(Node* node);
  void pauseTarget(Node* node);
  void resumeTarget(Node* node);
  // Listeners of `node` in registration order.
  std::vector<EventListener*> listenersFor(const Node* node) const;
  // Every running listener in the order it is served (queries and tests).
  std::vector<EventListener*> listenersInPriorityOrder() const;

  // The game's global switch. Switching it off cuts every delivered touch: it
  // receives nothing more.
  void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  // The transition's input block, separate from the global switch; it cuts
  // delivered touches in the same way.
  void setTransitionBlock(bool on);
  bool isTransitionBlocked() const { return blocked_; }
  // Off by default: only the first finger that goes down while no delivered
  // finger is down is delivered. Switching off never cuts a delivered finger.
  void setMultiTouchEnabled(bool on) { multiTouch_ = on; }
  bool isMultiTouchEnabled() const { return multiTouch_; }

  // Input arriving during a frame is queued; frame step 3 delivers it in arrival
  // order, same-phase events of one frame forming one batch.
  void queueTouch(TouchPhase phase, const TouchInput& t);
  void queueKey(int code, bool pressed);
  // Queues a cancel for every touch that is down (focus loss, background).
  void cancelAllTouches();
  void processQueued();

  // Ids of the touches currently down and delivered.
  std::vector<int> activeTouchIds() const;

  // Drops every listener, touch and queued event (Director::reset).
  void clear();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool enabled_ = true;
  bool blocked_ = false;
  bool multiTouch_ = false;
};

}  // namespace tide
