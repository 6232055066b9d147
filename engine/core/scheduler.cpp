#include "core/scheduler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "core/director.h"
#include "core/log.h"
#include "core/trace.h"

namespace tide {

namespace {

// Due when T >= due - kDueEpsilon.
constexpr double kDueEpsilon = 1e-6;

// Seconds given as float (0.02f) are taken as the decimal they were written as,
// so that grids such as 90 × 0.02 land on 1.8 and do not drift by float error.
double exactSeconds(float f) {
  if (!(f > 0)) return 0;
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = f;
  if (r.ec == std::errc()) std::from_chars(buf, r.ptr, d);
  return d;
}

enum class Kind { Once, Repeat };

const char* nodeLabel(const Node* n) {
  return n->getName().empty() ? n->typeName() : n->getName().c_str();
}

}  // namespace

struct Scheduler::Impl {
  struct Target;

  struct Timer {
    Target* owner = nullptr;
    std::string key;
    std::function<void(float)> fn;
    Kind kind = Kind::Once;
    double interval = 0;   // seconds between repeats (a one-shot keeps its delay here)
    double gridBase = 0;   // due time of firing k = 0 after the last re-anchoring
    uint64_t k = 0;        // firings since gridBase
    uint64_t remaining = 0;  // repeats left after the next firing (repeat kind)
    bool forever = false;
    uint64_t seq = 0;
    bool dead = false;     // cancelled, finished, or its node destroyed
    double due() const { return gridBase + double(k) * interval; }
  };

  struct Target {
    Node* node = nullptr;
    bool paused = false;
    double pausedAt = 0;
    std::vector<Timer*> timers;  // pending, in arming order
    bool hasUpdate = false;
  };

  struct Update {
    Node* node = nullptr;
    Target* owner = nullptr;
    bool dead = false;
  };

  std::unordered_map<const Node*, std::unique_ptr<Target>> targets;
  std::vector<std::unique_ptr<Timer>> timers;  // every timer object, dead ones until compacted
  std::vector<Update> updates;                  // registration order
  uint64_t nextSeq = 1;
  bool inTimerStep = false;
  struct DueEntry {
    long long due;  // microseconds
    uint64_t seq;
    Timer* timer;
  };
  std::vector<DueEntry> dueScratch;  // reused by every timer step
  std::size_t liveTimers = 0;

  static double now() { return Director::get().time(); }

  Target* find(const Node* n) const {
    auto it = targets.find(n);
    return it == targets.end() ? nullptr : it->second.get();
  }

  Target* obtain(Node* n, bool paused) {
    auto& slot = targets[n];
    if (!slot) {
      slot = std::make_unique<Target>();
      slot->node = n;
      slot->paused = paused;
      slot->pausedAt = now();
    }
    return slot.get();
  }

  Timer* pending(Target* t, const std::string& key) const {
    if (!t) return nullptr;
    for (Timer* tm : t->timers)
      if (tm->key == key) return tm;
    return nullptr;
  }

  // The clock the timer's grid is measured on: a paused target's time stands at
  // the moment it paused (or, never having run, at its arming).
  static double clockOf(const Target* t) { return t->paused ? t->pausedAt : now(); }

  void kill(Timer* tm) {
    if (tm->dead) return;
    tm->dead = true;
    --liveTimers;
    auto& v = tm->owner->timers;
    v.erase(std::remove(v.begin(), v.end(), tm), v.end());
  }

  void trace(const char* op, const Node* n, const Timer* tm) {
    if (!Trace::get().enabled()) return;
    TraceRecord r("timer");
    r.str("op", op).str("key", tm->key).str("node", nodeLabel(n));
    r.str("kind", tm->kind == Kind::Once ? "once" : "repeat");
    r.num("due", tm->due()).num("interval", tm->interval).integer("seq", (long long)tm->seq);
    r.emit();
  }
  void traceSimple(const char* op, const Node* n, const std::string& key) {
    if (!Trace::get().enabled()) return;
    TraceRecord("timer").str("op", op).str("key", key).str("node", nodeLabel(n)).emit();
  }

  void arm(Node* n, const TimerCallback& cb, Kind kind, double interval, double delay,
           uint64_t repeats, bool forever, bool paused) {
    if (!n) return;
    if (!cb.fn || cb.key.empty()) {
      logLine("scheduler", "Scheduler: timer '" + cb.key + "' on " + nodeLabel(n) +
                               " ignored: it needs a callback and a key");
      return;
    }
    Target* t = obtain(n, paused);
    if (Timer* old = pending(t, cb.key)) {
      // Re-arm: only the interval changes. The next due time, kind, repeat count
      // and place in the firing order stay.
      double due = old->due();
      old->interval = kind == Kind::Once ? delay : interval;
      old->gridBase = due;
      old->k = 0;
      old->fn = cb.fn;
      trace("rearm", n, old);
      return;
    }
    auto tm = std::make_unique<Timer>();
    tm->owner = t;
    tm->key = cb.key;
    tm->fn = cb.fn;
    tm->kind = kind;
    double origin = clockOf(t);
    if (kind == Kind::Once) {
      tm->interval = delay;
      tm->gridBase = origin + delay;
    } else {
      tm->interval = interval;
      tm->gridBase = origin + (delay > 0 ? delay : interval);
      tm->remaining = repeats;
      tm->forever = forever;
    }
    tm->seq = nextSeq++;
    t->timers.push_back(tm.get());
    ++liveTimers;
    trace("arm", n, tm.get());
    timers.push_back(std::move(tm));
  }

  void compactTimers() {
    std::erase_if(timers, [](const std::unique_ptr<Timer>& t) { return t->dead; });
  }
  void compactUpdates() {
    std::erase_if(updates, [](const Update& u) { return u.dead; });
  }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() = default;

void Scheduler::scheduleOnce(Node* target, const TimerCallback& cb, float delay, bool paused) {
  impl_->arm(target, cb, Kind::Once, 0, exactSeconds(delay), 0, false, paused);
}

void Scheduler::schedule(Node* target, const TimerCallback& cb, float interval, unsigned repeat,
                         float delay, bool paused) {
  impl_->arm(target, cb, Kind::Repeat, exactSeconds(interval), exactSeconds(delay), repeat,
             repeat >= kRepeatForever, paused);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  Impl::Target* t = impl_->find(target);
  if (Impl::Timer* tm = impl_->pending(t, key)) {
    impl_->trace("cancel", target, tm);
    impl_->kill(tm);
  }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  return impl_->pending(impl_->find(target), key) != nullptr;
}

void Scheduler::unscheduleAll(Node* target) {
  Impl::Target* t = impl_->find(target);
  if (!t || (t->timers.empty() && !t->hasUpdate)) return;
  impl_->traceSimple("cancelAll", target, "");
  while (!t->timers.empty()) impl_->kill(t->timers.back());
  unscheduleUpdate(target);
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
  if (!target) return;
  Impl::Target* t = impl_->obtain(target, paused);
  if (t->hasUpdate) return;
  t->hasUpdate = true;
  impl_->updates.push_back({target, t, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
  Impl::Target* t = impl_->find(target);
  if (!t || !t->hasUpdate) return;
  t->hasUpdate = false;
  for (auto& u : impl_->updates)
    if (u.node == target && !u.dead) u.dead = true;
}

void Scheduler::pauseTarget(Node* target) {
  Impl::Target* t = impl_->find(target);
  if (!t || t->paused) return;
  t->paused = true;
  t->pausedAt = Impl::now();
}

void Scheduler::resumeTarget(Node* target) {
  Impl::Target* t = impl_->find(target);
  if (!t || !t->paused) return;
  // Paused time does not count: the grids move on by the time spent paused.
  double shift = Impl::now() - t->pausedAt;
  for (Impl::Timer* tm : t->timers) tm->gridBase += shift;
  t->paused = false;
}

void Scheduler::removeTarget(Node* target) {
  auto it = impl_->targets.find(target);
  if (it == impl_->targets.end()) return;
  Impl::Target* t = it->second.get();
  while (!t->timers.empty()) impl_->kill(t->timers.back());
  for (auto& u : impl_->updates)
    if (u.owner == t) {
      u.dead = true;
      u.owner = nullptr;
      u.node = nullptr;
    }
  impl_->targets.erase(it);
}

void Scheduler::runUpdates(float dt) {
  if (!impl_->inTimerStep) impl_->compactTimers();
  impl_->compactUpdates();
  // Updates registered during this step wait for the next frame.
  std::size_t n = impl_->updates.size();
  for (std::size_t i = 0; i < n; ++i) {
    Impl::Update u = impl_->updates[i];
    if (u.dead || !u.owner || u.owner->paused) continue;
    RefGuard keep(u.node);
    u.node->update(dt);
  }
  impl_->compactUpdates();
}

void Scheduler::runTimers() {
  Impl& im = *impl_;
  if (im.inTimerStep) return;
  im.compactTimers();
  const double T = Impl::now();
  using Entry = Impl::DueEntry;
  // Due times are compared to the microsecond, so sums such as 0.5 + 1.5 and
  // 1.0 + 1.0 count as equal and the arming sequence decides.
  auto key = [](double due) { return std::llround(due * 1e6); };
  auto before = [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  };
  auto after = [&](const Entry& a, const Entry& b) { return before(b, a); };
  // Only timers that exist when the step begins may fire in it.
  std::vector<Entry>& due = im.dueScratch;
  due.clear();
  for (auto& up : im.timers) {
    Impl::Timer* tm = up.get();
    if (tm->dead || tm->owner->paused) continue;
    double d = tm->due();
    if (d <= T + kDueEpsilon) due.push_back({key(d), tm->seq, tm});
  }
  if (due.empty()) return;
  std::sort(due.begin(), due.end(), before);
  // Catch-up firings join a small heap merged with the sorted list.
  std::vector<Entry> again;
  std::size_t next = 0;
  // Keep the timer objects alive through the step: kill only marks them.
  im.inTimerStep = true;
  while (next < due.size() || !again.empty()) {
    Entry e;
    if (!again.empty() && (next >= due.size() || before(again.front(), due[next]))) {
      std::pop_heap(again.begin(), again.end(), after);
      e = again.back();
      again.pop_back();
    } else {
      e = due[next++];
    }
    Impl::Timer* tm = e.timer;
    if (tm->dead || tm->owner->paused) continue;
    if (tm->due() > T + kDueEpsilon) continue;  // moved by a pause
    Node* node = tm->owner->node;
    bool last = tm->kind == Kind::Once || (!tm->forever && tm->remaining == 0);
    im.trace("fire", node, tm);
    // The callback runs from a local: re-arming inside it may replace tm->fn.
    std::function<void(float)> fn = std::move(tm->fn);
    tm->fn = nullptr;
    float elapsed = float(tm->interval);
    if (last) {
      // A running one-shot is no longer pending: arming its key makes a new timer.
      im.kill(tm);
    } else {
      if (!tm->forever) --tm->remaining;
      ++tm->k;
    }
    {
      RefGuard keep(node);
      fn(elapsed);
    }
    if (!tm->fn) tm->fn = std::move(fn);
    if (!last && !tm->dead && !tm->owner->paused) {
      // Catch-up: one firing for each grid point passed in this frame. An interval
      // of 0 fires once a step.
      double d = tm->due();
      if (tm->interval > 0 && d <= T + kDueEpsilon) {
        again.push_back({key(d), tm->seq, tm});
        std::push_heap(again.begin(), again.end(), after);
      }
    }
  }
  im.inTimerStep = false;
  im.compactTimers();
}

std::vector<Scheduler::TimerInfo> Scheduler::timersOf(const Node* target) const {
  std::vector<TimerInfo> out;
  Impl::Target* t = impl_->find(target);
  if (!t) return out;
  for (Impl::Timer* tm : t->timers) {
    TimerInfo i;
    i.key = tm->key;
    i.kind = tm->kind == Kind::Once ? "once" : "repeat";
    i.due = t->paused ? tm->due() - t->pausedAt : tm->due();
    i.interval = tm->interval;
    i.sequence = tm->seq;
    i.paused = t->paused;
    out.push_back(i);
  }
  if (t->hasUpdate) {
    TimerInfo i;
    i.key = "update";
    i.kind = "update";
    i.paused = t->paused;
    out.push_back(i);
  }
  return out;
}

std::size_t Scheduler::timerCount() const {
  std::size_t n = impl_->liveTimers;
  for (const auto& u : impl_->updates)
    if (!u.dead) ++n;
  return n;
}

void Scheduler::clear() {
  impl_->targets.clear();
  impl_->updates.clear();
  if (impl_->inTimerStep) {
    for (auto& t : impl_->timers) t->dead = true;
  } else {
    impl_->timers.clear();
  }
  impl_->liveTimers = 0;
}

}  // namespace tide
