#include "actions/action_manager.h"

#include <algorithm>
#include <unordered_map>

#include "actions/action.h"
#include "core/director.h"
#include "core/log.h"
#include "core/node.h"

namespace tide {

struct ActionManager::Impl {
  struct Running {
    Action* action = nullptr;
    double lastT = 0;     // clock time the action has been stepped up to
    bool removed = false;  // finished or stopped; released when compacted
    bool fresh = false;    // run during the current step: waits for the next one
  };
  struct Target {
    Node* node = nullptr;
    bool paused = false;
    double pausedAt = 0;
    std::vector<Running> actions;  // in start order
    std::size_t live = 0;
    bool dead = false;   // node destroyed; kept in `order` until the next purge
    bool dirty = false;  // listed in `dirty`
  };

  std::vector<Target*> order;  // targets in the order they first received an action
  std::unordered_map<const Node*, Target*> index;
  // Targets with stopped or finished entries, or destroyed: compaction visits
  // only these, so removing one node's actions does not walk every target.
  std::vector<Target*> dirty;
  std::size_t deadInOrder = 0;
  bool stepping = false;
  bool needsCompact = false;
  bool compacting = false;
  bool anyFresh = false;

  static double now() { return Director::get().time(); }

  ~Impl() { clearAll(); }

  Target* find(const Node* n) const {
    auto it = index.find(n);
    return it == index.end() ? nullptr : it->second;
  }

  void markDirty(Target* t) {
    needsCompact = true;
    if (t->dirty) return;
    t->dirty = true;
    dirty.push_back(t);
  }

  // Marks the entry as stopped early: stop() is called, the reference dropped later.
  void stopEntry(Target* t, std::size_t i) {
    Running& r = t->actions[i];
    if (r.removed) return;
    r.removed = true;
    --t->live;
    markDirty(t);
    Action* a = r.action;
    if (a->isStarted()) a->stop();
  }

  // Drops the references of finished and stopped actions of the dirty targets.
  // Destroyed targets stay in `order` (skipped everywhere) until they are half
  // of it, then go in one pass: a scene teardown stays linear in its nodes.
  // Releasing may destroy nodes, which come back through removeTarget; that only
  // marks, and the loop picks it up.
  void compact() {
    if (stepping || compacting || !needsCompact) return;
    compacting = true;
    while (needsCompact) {
      needsCompact = false;
      std::vector<Target*> batch;
      batch.swap(dirty);
      std::vector<Action*> drop;
      for (Target* t : batch) {
        t->dirty = false;
        for (auto& r : t->actions)
          if (r.removed) drop.push_back(r.action);
        std::erase_if(t->actions, [](const Running& r) { return r.removed; });
      }
      if (deadInOrder > 64 && deadInOrder * 2 > order.size()) purgeDead();
      for (Action* a : drop) a->release();
    }
    compacting = false;
  }

  void purgeDead() {
    std::erase_if(order, [](Target* t) {
      if (!t->dead) return false;
      delete t;
      return true;
    });
    deadInOrder = 0;
  }

  void clearAll() {
    std::vector<Target*> targets;
    targets.swap(order);
    index.clear();
    dirty.clear();
    deadInOrder = 0;
    for (Target* t : targets) {
      for (auto& r : t->actions) r.action->release();
      delete t;
    }
  }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  if (action->isStarted()) {
    logLine("actions", std::string("ActionManager: ") + action->kindName() +
                           " is already running; not run again");
    return;
  }
  Impl::Target* t = impl_->find(target);
  if (!t) {
    t = new Impl::Target();
    t->node = target;
    t->paused = paused;
    t->pausedAt = Impl::now();
    impl_->order.push_back(t);
    impl_->index[target] = t;
  }
  action->retain();
  Impl::Running r;
  r.action = action;
  // The action's time starts now, or at its node's entry.
  r.lastT = t->paused ? t->pausedAt : Impl::now();
  r.fresh = impl_->stepping;
  if (r.fresh) impl_->anyFresh = true;
  t->actions.push_back(r);
  ++t->live;
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Impl::Target* t = impl_->find(action->getOriginalTarget());
  if (!t) return;
  for (std::size_t i = 0; i < t->actions.size(); ++i)
    if (t->actions[i].action == action && !t->actions[i].removed) {
      impl_->stopEntry(t, i);
      impl_->compact();
      return;
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Impl::Target* t = impl_->find(target);
  if (!t) return;
  for (std::size_t i = 0; i < t->actions.size(); ++i)
    if (!t->actions[i].removed && t->actions[i].action->getTag() == tag) {
      impl_->stopEntry(t, i);
      break;
    }
  impl_->compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Impl::Target* t = impl_->find(target);
  if (!t) return;
  // stop() may run more actions on the node; those are kept.
  std::size_t n = t->actions.size();
  for (std::size_t i = 0; i < n && i < t->actions.size(); ++i) impl_->stopEntry(t, i);
  impl_->compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Impl::Target* t = impl_->find(target);
  if (!t) return nullptr;
  for (auto& r : t->actions)
    if (!r.removed && r.action->getTag() == tag) return r.action;
  return nullptr;
}

std::size_t ActionManager::numberOfRunningActions(const Node* target) const {
  Impl::Target* t = impl_->find(target);
  return t ? t->live : 0;
}

void ActionManager::pauseTarget(Node* target) {
  Impl::Target* t = impl_->find(target);
  if (!t || t->paused) return;
  t->paused = true;
  t->pausedAt = Impl::now();
}

void ActionManager::resumeTarget(Node* target) {
  Impl::Target* t = impl_->find(target);
  if (!t || !t->paused) return;
  // Paused time does not count.
  double shift = Impl::now() - t->pausedAt;
  for (auto& r : t->actions) r.lastT += shift;
  t->paused = false;
}

void ActionManager::removeTarget(Node* target) {
  auto it = impl_->index.find(target);
  if (it == impl_->index.end()) return;
  Impl::Target* t = it->second;
  impl_->index.erase(it);
  // Destruction stops what still runs.
  for (std::size_t i = 0; i < t->actions.size(); ++i) impl_->stopEntry(t, i);
  t->dead = true;
  t->node = nullptr;
  ++impl_->deadInOrder;
  impl_->markDirty(t);
  impl_->compact();
}

void ActionManager::step() {
  Impl& im = *impl_;
  if (im.stepping) return;
  const double T = Impl::now();
  im.stepping = true;
  // Targets that first get an action during the step are appended; their actions
  // are all fresh, so they wait.
  for (std::size_t ti = 0; ti < im.order.size(); ++ti) {
    Impl::Target* t = im.order[ti];
    if (t->dead || t->paused || t->live == 0) continue;
    RefGuard keepNode(t->node);
    for (std::size_t i = 0; i < t->actions.size(); ++i) {
      if (t->dead || t->paused) break;
      Impl::Running& r = t->actions[i];
      if (r.removed || r.fresh) continue;
      Action* a = r.action;
      double dt = T - r.lastT;
      r.lastT = T;
      a->step(dt);
      // The vector may have grown during the step: look the entry up again.
      if (t->dead) break;
      Impl::Running& again = t->actions[i];
      if (!again.removed && a->isDone()) {
        again.removed = true;
        --t->live;
        im.markDirty(t);
        a->stop();
      }
    }
  }
  if (im.anyFresh) {
    im.anyFresh = false;
    for (Impl::Target* t : im.order)
      for (auto& r : t->actions) r.fresh = false;
  }
  im.stepping = false;
  im.compact();
}

std::vector<const Action*> ActionManager::actionsOf(const Node* target) const {
  std::vector<const Action*> out;
  if (Impl::Target* t = impl_->find(target))
    for (auto& r : t->actions)
      if (!r.removed) out.push_back(r.action);
  return out;
}

std::size_t ActionManager::totalCount() const {
  std::size_t n = 0;
  for (Impl::Target* t : impl_->order)
    if (!t->dead) n += t->live;
  return n;
}

void ActionManager::clear() { impl_->clearAll(); }

}  // namespace tide
