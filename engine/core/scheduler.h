#pragma once
// Timers on nodes: one-shots, repeats on a fixed grid, per-frame updates.
// Keyed by (target, key). Re-arming a pending key replaces only its interval.
// Timers of a node that is not running wait, and their time starts when it enters.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/node.h"

namespace tide {

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();

  void scheduleOnce(Node* target, const TimerCallback& cb, float delay, bool paused);
  void schedule(Node* target, const TimerCallback& cb, float interval, unsigned repeat,
                float delay, bool paused);
  void unschedule(Node* target, const std::string& key);
  bool isScheduled(const Node* target, const std::string& key) const;
  // The node's own one-shots, repeats and update; never its children's.
  void unscheduleAll(Node* target);
  void scheduleUpdate(Node* target, bool paused);
  void unscheduleUpdate(Node* target);

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  void removeTarget(Node* target);  // on destruction

  // Frame step 6: per-frame updates in registration order.
  void runUpdates(float dt);
  // Frame step 7: due timers by (due time, arming sequence), across all nodes.
  void runTimers();

  struct TimerInfo {
    std::string key;
    std::string kind;  // "once", "repeat", "update"
    double due = 0;    // absolute clock time of the next firing (paused: relative)
    double interval = 0;
    uint64_t sequence = 0;
    bool paused = false;
  };
  std::vector<TimerInfo> timersOf(const Node* target) const;
  std::size_t timerCount() const;

  void clear();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tide
