/*
 * Collects touch and key changes and delivers them to the registered listeners. queueTouch and
 * queueKey only store input; processQueued groups it into batches and passes each to
 * dispatchTouches or dispatchKey. Both work from a snapshot of the running listeners, topmost
 * drawn node first, so callbacks may add, remove or pause listeners while a dispatch is under way.
 * The touches map links the phases: the one-by-one listeners that claim a touch when it begins get
 * its later phases, until its end, its cancel or a block.
 */
#include "input/dispatcher.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "core/director.h"
#include "core/log.h"
#include "core/node.h"
#include "core/scene.h"
#include "core/trace.h"
#include "input/touch.h"

namespace tide {

namespace {

const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  return "?";
}

// A handler may remove its own listener, which clears the node, and the trace entry is written
// after the call; such a node shows up as "?".
std::string traceName(const Node* n) {
  if (!n) return "?";
  if (!n->getName().empty()) return n->getName();
  return classNameOf(n);
}

// The listeners of one dispatch, in priority order, retained for its length so
// that removal inside a callback never frees one under us.
struct Snapshot {
  std::vector<EventListener*> list;
  Snapshot() = default;
  // A copy would release the same references a second time in its destructor.
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  ~Snapshot() {
    for (EventListener* l : list) l->release();
  }
};

// A listener that is still registered and whose node runs.
bool alive(const EventListener* l) { return l->isRegistered() && !l->isPaused(); }

// Keeps a listener and its node alive while it is called.
struct CallGuard {
  RefGuard listener;
  RefGuard node;
  explicit CallGuard(EventListener* l) : listener(l), node(l->node()) {}
};

}  // namespace

struct EventDispatcher::Impl {
  struct TouchState {
    std::unique_ptr<Touch> touch;
    bool ignored = false;    // began while blocked or as an extra finger, or cut by a block
    bool swallowed = false;  // a swallowing claimer took it
    unsigned long long mark = 0;  // listeners with a lower order existed when it began
    // Held without a reference; unregister takes a listener out of here before letting go of it.
    std::vector<TouchOneByOneListener*> claimers;
  };
  struct Queued {
    bool key = false;
    TouchPhase phase = TouchPhase::Began;
    TouchInput in;
    int code = 0;
    bool pressed = false;
  };
  struct Batch {
    bool key = false;
    TouchPhase phase = TouchPhase::Began;
    std::vector<TouchInput> inputs;
    int code = 0;
    bool pressed = false;
    bool has(int id) const {
      for (const TouchInput& t : inputs)
        if (t.id == id) return true;
      return false;
    }
  };

  std::vector<EventListener*> all;  // registration order, each retained
  // The nodes are not retained, so a node's listeners have to be removed before the node is
  // destroyed.
  std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
  // Grows with each registration and doubles as a clock: a listener whose order_ is below a mark
  // taken from it was registered before that mark.
  unsigned long long nextOrder = 1;
  // Numbers both snapshots and touch deliveries. It is raised before use, so the initial 0 in
  // seen_ and mark_ matches no pass.
  unsigned long long pass = 0;
  std::map<int, TouchState> touches;
  std::vector<Queued> queue;
  std::vector<Node*> drawOrder;  // scratch

  void unregister(EventListener* l);
  void cutDeliveredTouches();
  void snapshot(Snapshot& s);
  void dispatchTouches(EventDispatcher& d, TouchPhase phase, const std::vector<TouchInput>& in);
  void dispatchKey(EventDispatcher& d, int code, bool pressed);
};

// The order matters: the byNode lookup needs node_ before it is cleared, and the release comes
// last because it may free the listener.
void EventDispatcher::Impl::unregister(EventListener* l) {
  l->registered_ = false;
  auto it = std::find(all.begin(), all.end(), l);
  if (it != all.end()) all.erase(it);
  auto bn = byNode.find(l->node_);
  if (bn != byNode.end()) {
    std::erase(bn->second, l);
    if (bn->second.empty()) byNode.erase(bn);
  }
  if (l->kind() == EventListener::Kind::TouchOneByOne) {
    auto* o = static_cast<TouchOneByOneListener*>(l);
    for (auto& [id, st] : touches) std::erase(st.claimers, o);
    o->claimed_.clear();
  }
  l->node_ = nullptr;
  l->release();
}

// Marks the touches as ignored instead of erasing them: the finger may still be down, and its
// entry has to stay until its end arrives, or its next move would be logged as one that never went
// down. Claimers get no callback, they just lose the claim.
void EventDispatcher::Impl::cutDeliveredTouches() {
  for (auto& [id, st] : touches) {
    if (st.ignored) continue;
    st.ignored = true;
    for (TouchOneByOneListener* o : st.claimers) std::erase(o->claimed_, id);
    st.claimers.clear();
  }
}

// Fills s with the running listeners in serving order. Draw order is walked backwards, so if node
// A is drawn before B, B's listeners come first; on one node the earlier registration comes first.
// During a transition its own children lead, then the incoming scene, then the outgoing one.
void EventDispatcher::Impl::snapshot(Snapshot& s) {
  if (all.empty()) return;
  ++pass;
  drawOrder.clear();
  auto collect = [this](Node* n) { drawOrder.push_back(n); };
  Scene* running = Director::get().getRunningScene();
  if (running && running->isTransition()) {
    auto* t = static_cast<TransitionScene*>(running);
    // Drawn: the outgoing scene, the incoming one, then the transition's own children.
    if (t->getOutScene()) t->getOutScene()->forEachInDrawOrder(collect);
    if (t->getInScene()) t->getInScene()->forEachInDrawOrder(collect);
  }
  if (running) running->forEachInDrawOrder(collect);
  s.list.reserve(all.size());
  if (!byNode.empty()) {
    for (auto n = drawOrder.rbegin(); n != drawOrder.rend(); ++n) {
      auto it = byNode.find(*n);
      if (it == byNode.end()) continue;
      for (EventListener* l : it->second) {
        // Marked even when paused, so that a listener on a drawn node counts as dealt with in the
        // loop below.
        l->seen_ = pass;
        if (!l->paused_) s.list.push_back(l);
      }
    }
  }
  // A running node outside the drawn tree comes last, in registration order.
  for (EventListener* l : all)
    if (l->seen_ != pass && !l->paused_) s.list.push_back(l);
  for (EventListener* l : s.list) l->retain();
}

// Delivers one batch of one phase in two rounds: each touch goes alone through the one-by-one
// listeners, then the all-at-once listeners get the touches that are left as a list. Entries of
// ended touches are erased after both rounds, because the second still hands out their Touch
// objects.
void EventDispatcher::Impl::dispatchTouches(EventDispatcher& d, TouchPhase phase,
                                            const std::vector<TouchInput>& inputs) {
  const bool tracing = Trace::get().enabled();
  std::string calls;
  auto addCall = [&](const std::string& entry) {
    if (!calls.empty()) calls += ',';
    calls += entry;
  };

  Snapshot snap;
  snapshot(snap);
  // A listener removed and added again inside a callback gets an order_ of at least this mark. The
  // snapshot still holds it at its old place, and usable turns it down until the next dispatch.
  const unsigned long long mark = nextOrder;
  // Still registered (and not registered again since the snapshot) and running.
  auto usable = [mark](const EventListener* l) { return alive(l) && l->order_ < mark; };
  Event ev(Event::Type::Touch);
  std::vector<int> delivered;
  Vec2 firstLocation;

  for (const TouchInput& in : inputs) {
    TouchState* st = nullptr;
    if (phase == TouchPhase::Began) {
      if (touches.count(in.id)) {
        log("input", "touch %d went down while already down; ignored", in.id);
        continue;
      }
      // Worked out before the new entry exists, since a fresh entry counts as delivered by default
      // and would block itself.
      bool otherDelivered = false;
      for (auto& [id, s] : touches)
        if (!s.ignored) otherDelivered = true;
      TouchState& fresh = touches[in.id];
      fresh.touch = std::make_unique<Touch>();
      fresh.mark = mark;
      // With multi-touch off and finger 0 delivered, finger 1 is ignored and stays so until it
      // lifts, even if finger 0 goes up first. A finger 2 put down after that is delivered, as
      // ignored fingers do not count.
      fresh.ignored = !d.enabled_ || d.blocked_ || (!d.multiTouch_ && otherDelivered);
      fresh.touch->setTouchInfo(in.id, in.location, in.view);
      if (fresh.ignored) continue;
      st = &fresh;
    } else {
      auto it = touches.find(in.id);
      if (it == touches.end()) {
        log("input", "touch %d %s without going down; ignored", in.id, phaseName(phase));
        continue;
      }
      if (it->second.ignored) {
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touches.erase(it);
        continue;
      }
      st = &it->second;
      st->touch->setTouchInfo(in.id, in.location, in.view);
    }
    if (delivered.empty()) firstLocation = in.location;
    delivered.push_back(in.id);
    Touch* touch = st->touch.get();
    // A fresh number for each touch, so marks left on listeners by another touch of the batch do
    // not match below.
    const unsigned long long claimPass = ++pass;
    for (TouchOneByOneListener* o : st->claimers) o->mark_ = claimPass;

    for (EventListener* l : snap.list) {
      if (st->ignored) break;  // cut by a block switched on in a callback
      if (l->kind() != EventListener::Kind::TouchOneByOne || !usable(l)) continue;
      auto* o = static_cast<TouchOneByOneListener*>(l);
      if (phase == TouchPhase::Began) {
        if (!o->onTouchBegan) continue;
        bool claim;
        {
          CallGuard guard(l);
          claim = o->onTouchBegan(touch, &ev);
          if (tracing)
            addCall("{\"node\":\"" + jsonEscape(traceName(l->node())) +
                    "\",\"kind\":\"one\",\"id\":" + std::to_string(in.id) +
                    ",\"claim\":" + (claim ? "true" : "false") + "}");
        }
        // The handler may have switched input off; a claim recorded now would survive the cut that
        // has just emptied the claimers.
        if (st->ignored) break;
        if (!claim || !usable(l)) continue;
        st->claimers.push_back(o);
        o->claimed_.push_back(in.id);
        // Ends the search for this touch: listeners further down do not see it, and swallowed
        // keeps it from the all-at-once round in this and later phases.
        if (o->swallow_) {
          st->swallowed = true;
          break;
        }
        continue;
      }
      if (o->mark_ != claimPass) continue;  // not a claimer of this touch
      const auto& handler = phase == TouchPhase::Moved   ? o->onTouchMoved
                            : phase == TouchPhase::Ended ? o->onTouchEnded
                                                         : o->onTouchCancelled;
      // A cancel reaches only claimers that handle it; it never becomes an end.
      bool swallows = o->swallow_;
      if (handler) {
        CallGuard guard(l);
        handler(touch, &ev);
        if (tracing)
          addCall("{\"node\":\"" + jsonEscape(traceName(l->node())) +
                  "\",\"kind\":\"one\",\"id\":" + std::to_string(in.id) + "}");
      }
      // A swallowing claimer ends the round even without a handler for this phase. The flag was
      // read before the call, so changing it inside the handler has no effect yet.
      if (swallows) break;
    }
  }

  // All-at-once listeners get the batch's touches no one swallowed; in later
  // phases only the touches that began while they existed.
  std::vector<Touch*> list;
  for (EventListener* l : snap.list) {
    if (delivered.empty()) break;
    if (l->kind() != EventListener::Kind::TouchAllAtOnce || !usable(l)) continue;
    auto* a = static_cast<TouchAllAtOnceListener*>(l);
    const auto& handler = phase == TouchPhase::Began   ? a->onTouchesBegan
                          : phase == TouchPhase::Moved ? a->onTouchesMoved
                          : phase == TouchPhase::Ended ? a->onTouchesEnded
                                                       : a->onTouchesCancelled;
    if (!handler) continue;
    list.clear();
    std::string ids;
    for (int id : delivered) {
      auto it = touches.find(id);
      if (it == touches.end() || it->second.ignored || it->second.swallowed) continue;
      // If a touch began at mark 5, a listener registered by one of its began handlers has an
      // order_ of 5 or more and gets neither moves nor the end of that touch.
      if (phase != TouchPhase::Began && l->order_ >= it->second.mark) continue;
      list.push_back(it->second.touch.get());
      if (tracing) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    }
    if (list.empty()) continue;
    CallGuard guard(l);
    handler(list, &ev);
    if (tracing)
      addCall("{\"node\":\"" + jsonEscape(traceName(l->node())) + "\",\"kind\":\"all\",\"ids\":[" +
              ids + "]}");
  }

  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    for (int id : delivered) {
      auto it = touches.find(id);
      if (it == touches.end()) continue;
      for (TouchOneByOneListener* o : it->second.claimers) std::erase(o->claimed_, id);
      touches.erase(it);
    }
  }

  if (tracing && !delivered.empty()) {
    std::string ids;
    for (int id : delivered) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    TraceRecord("input")
        .str("phase", phaseName(phase))
        .raw("ids", "[" + ids + "]")
        .num("x", firstLocation.x)
        .num("y", firstLocation.y)
        .raw("claims", "[" + calls + "]")
        .emit();
  }
}

// Keys cannot be claimed or swallowed: each running keyboard listener with a matching handler is
// called. While input is off or blocked the key is dropped, not kept for later.
void EventDispatcher::Impl::dispatchKey(EventDispatcher& d, int code, bool pressed) {
  if (!d.enabled_ || d.blocked_) return;
  const bool tracing = Trace::get().enabled();
  std::string to;
  Snapshot snap;
  snapshot(snap);
  const unsigned long long mark = nextOrder;
  Event ev(Event::Type::Keyboard);
  for (EventListener* l : snap.list) {
    // Asked again before each listener, as the one before may have switched input off.
    if (!d.enabled_ || d.blocked_) break;
    if (l->kind() != EventListener::Kind::Keyboard || !alive(l) || l->order_ >= mark) continue;
    auto* k = static_cast<KeyboardListener*>(l);
    const auto& handler = pressed ? k->onKeyPressed : k->onKeyReleased;
    if (!handler) continue;
    CallGuard guard(l);
    handler(code, &ev);
    if (tracing) to += (to.empty() ? "\"" : ",\"") + jsonEscape(traceName(l->node())) + "\"";
  }
  if (tracing)
    TraceRecord("key")
        .integer("code", code)
        .str("op", pressed ? "press" : "release")
        .raw("to", "[" + to + "]")
        .emit();
}

// ---- public face -------------------------------------------------------------------

EventDispatcher::EventDispatcher() : impl_(std::make_unique<Impl>()) {}

EventDispatcher::~EventDispatcher() { clear(); }

// The dispatcher holds one reference to the listener until unregister, but only a plain pointer to
// the node. paused_ starts from the node's present state; pauseTarget and resumeTarget change it
// afterwards.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* l, Node* node) {
  if (!l || !node) {
    log("input", "listener registration without %s; ignored", l ? "a node" : "a listener");
    return;
  }
  if (l->registered_) {
    log("input", "listener registered twice; ignored");
    return;
  }
  l->retain();
  l->registered_ = true;
  l->node_ = node;
  l->paused_ = !node->isRunning();
  l->order_ = impl_->nextOrder++;
  impl_->all.push_back(l);
  impl_->byNode[node].push_back(l);
}

void EventDispatcher::removeEventListener(EventListener* l) {
  if (l && l->registered_) impl_->unregister(l);
}

void EventDispatcher::removeListenersFor(Node* node) {
  auto it = impl_->byNode.find(node);
  if (it == impl_->byNode.end()) return;
  // A copy, because unregister shrinks the node's list and erases the map entry once it is empty.
  std::vector<EventListener*> copy = it->second;
  for (EventListener* l : copy) impl_->unregister(l);
}

void EventDispatcher::pauseTarget(Node* node) {
  auto it = impl_->byNode.find(node);
  if (it == impl_->byNode.end()) return;
  for (EventListener* l : it->second) l->paused_ = true;
}

void EventDispatcher::resumeTarget(Node* node) {
  auto it = impl_->byNode.find(node);
  if (it == impl_->byNode.end()) return;
  for (EventListener* l : it->second) l->paused_ = false;
}

std::vector<EventListener*> EventDispatcher::listenersFor(const Node* node) const {
  auto it = impl_->byNode.find(node);
  return it == impl_->byNode.end() ? std::vector<EventListener*>{} : it->second;
}

std::vector<EventListener*> EventDispatcher::listenersInPriorityOrder() const {
  Snapshot s;
  impl_->snapshot(s);
  return s.list;  // the snapshot's references go with it; the dispatcher keeps its own
}

// Switching on again does not revive the touches that were cut; the finger has to go up and down
// again.
void EventDispatcher::setEnabled(bool on) {
  if (!on) impl_->cutDeliveredTouches();
  enabled_ = on;
}

void EventDispatcher::setTransitionBlock(bool on) {
  if (on) impl_->cutDeliveredTouches();
  blocked_ = on;
}

void EventDispatcher::queueTouch(TouchPhase phase, const TouchInput& t) {
  Impl::Queued q;
  q.phase = phase;
  q.in = t;
  impl_->queue.push_back(q);
}

void EventDispatcher::queueKey(int code, bool pressed) {
  Impl::Queued q;
  q.key = true;
  q.code = code;
  q.pressed = pressed;
  impl_->queue.push_back(q);
}

// Looks ahead past the queue: with finger 0 down and the queue holding its end and a began of
// finger 1, only finger 1 gets a cancel. Ignored touches are included, so their entries are
// cleared too. Nothing is delivered until processQueued runs.
void EventDispatcher::cancelAllTouches() {
  // The touches that will be down once the queue is delivered, at their last place.
  std::map<int, TouchInput> down;
  for (auto& [id, st] : impl_->touches)
    down[id] = TouchInput{id, st.touch->getLocation(), st.touch->getLocationInView()};
  for (const Impl::Queued& q : impl_->queue) {
    if (q.key) continue;
    if (q.phase == TouchPhase::Ended || q.phase == TouchPhase::Cancelled)
      down.erase(q.in.id);
    else
      down[q.in.id] = q.in;
  }
  for (auto& [id, in] : down) queueTouch(TouchPhase::Cancelled, in);
}

void EventDispatcher::processQueued() {
  if (impl_->queue.empty()) return;
  std::vector<Impl::Queued> queue;
  queue.swap(impl_->queue);  // input queued while delivering waits for the next frame

  // Same-phase events of the frame join one batch, as long as no later batch holds
  // the same touch (each touch's changes keep their order). Two moves of one touch
  // merge into one change.
  std::vector<Impl::Batch> batches;
  for (const Impl::Queued& q : queue) {
    if (q.key) {
      Impl::Batch b;
      b.key = true;
      b.code = q.code;
      b.pressed = q.pressed;
      batches.push_back(std::move(b));
      continue;
    }
    Impl::Batch* target = nullptr;
    // Searches backwards for a batch to join. With a move of 0, a began of 1 and another move of
    // 0, the last passes the began batch, which lacks finger 0, and replaces the first move. With
    // began, end, began of finger 0, the end batch holds the finger and stops the search, so a new
    // batch is made. Key batches are stepped over.
    for (std::size_t i = batches.size(); i-- > 0;) {
      Impl::Batch& b = batches[i];
      if (b.key) continue;
      if (b.phase == q.phase) {
        if (!b.has(q.in.id) || q.phase == TouchPhase::Moved) target = &b;
        break;
      }
      if (b.has(q.in.id)) break;
    }
    if (!target) {
      Impl::Batch b;
      b.phase = q.phase;
      batches.push_back(std::move(b));
      target = &batches.back();
    }
    auto same = std::find_if(target->inputs.begin(), target->inputs.end(),
                             [&](const TouchInput& t) { return t.id == q.in.id; });
    if (same != target->inputs.end())
      *same = q.in;
    else
      target->inputs.push_back(q.in);
  }

  for (const Impl::Batch& b : batches) {
    if (b.key)
      impl_->dispatchKey(*this, b.code, b.pressed);
    else
      impl_->dispatchTouches(*this, b.phase, b.inputs);
  }
}

std::vector<int> EventDispatcher::activeTouchIds() const {
  std::vector<int> ids;
  for (auto& [id, st] : impl_->touches)
    if (!st.ignored) ids.push_back(id);
  return ids;
}

// Touches are dropped without a cancel callback, so a later move or end of a finger still down is
// logged and ignored.
void EventDispatcher::clear() {
  std::vector<EventListener*> copy = impl_->all;
  for (EventListener* l : copy) impl_->unregister(l);
  impl_->touches.clear();
  impl_->queue.clear();
}

}  // namespace tide
