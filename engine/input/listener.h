#pragma once
// Touch and keyboard listeners, registered with scene-graph priority for a node.
#include <functional>
#include <vector>

#include "core/ref.h"

namespace tide {

class Touch;
class Event;
class Node;

class EventListener : public Ref {
 public:
  enum class Kind { TouchOneByOne, TouchAllAtOnce, Keyboard };
  explicit EventListener(Kind k) : kind_(k) {}
  Kind kind() const { return kind_; }
  Node* node() const { return node_; }
  bool isRegistered() const { return registered_; }
  bool isPaused() const { return paused_; }

 private:
  friend class EventDispatcher;
  Kind kind_;
  Node* node_ = nullptr;
  bool registered_ = false;
  bool paused_ = true;
  unsigned long long order_ = 0;  // registration order
  unsigned long long seen_ = 0;   // priority pass that last reached it
  unsigned long long mark_ = 0;   // claimer of the touch being delivered in that pass
};

class TouchOneByOneListener : public EventListener {
 public:
  static TouchOneByOneListener* create();
  TouchOneByOneListener() : EventListener(Kind::TouchOneByOne) {}
  void setSwallowTouches(bool s) { swallow_ = s; }
  bool isSwallowTouches() const { return swallow_; }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  // Touch ids this listener has claimed and not yet seen end (queries, trace).
  const std::vector<int>& claimedIds() const { return claimed_; }

 private:
  friend class EventDispatcher;
  bool swallow_ = false;
  std::vector<int> claimed_;
};

class TouchAllAtOnceListener : public EventListener {
 public:
  static TouchAllAtOnceListener* create();
  TouchAllAtOnceListener() : EventListener(Kind::TouchAllAtOnce) {}
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;
};

class KeyboardListener : public EventListener {
 public:
  static KeyboardListener* create();
  KeyboardListener() : EventListener(Kind::Keyboard) {}
  std::function<void(int code, Event*)> onKeyPressed;
  std::function<void(int code, Event*)> onKeyReleased;
};

inline constexpr int kKeyBack = 6;

// Passed to handlers; carries nothing the game reads beyond its existence.
class Event {
 public:
  enum class Type { Touch, Keyboard };
  explicit Event(Type t) : type_(t) {}
  Type type() const { return type_; }
 private:
  Type type_;
};

}  // namespace tide
