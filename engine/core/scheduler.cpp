// Placeholder: replaced by the real scheduler.
#include "core/scheduler.h"

namespace tide {
struct Scheduler::Impl {};
Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() = default;
void Scheduler::scheduleOnce(Node*, const TimerCallback&, float, bool) {}
void Scheduler::schedule(Node*, const TimerCallback&, float, unsigned, float, bool) {}
void Scheduler::unschedule(Node*, const std::string&) {}
bool Scheduler::isScheduled(const Node*, const std::string&) const { return false; }
void Scheduler::unscheduleAll(Node*) {}
void Scheduler::scheduleUpdate(Node*, bool) {}
void Scheduler::unscheduleUpdate(Node*) {}
void Scheduler::pauseTarget(Node*) {}
void Scheduler::resumeTarget(Node*) {}
void Scheduler::removeTarget(Node*) {}
void Scheduler::runUpdates(float) {}
void Scheduler::runTimers() {}
std::vector<Scheduler::TimerInfo> Scheduler::timersOf(const Node*) const { return {}; }
std::size_t Scheduler::timerCount() const { return 0; }
void Scheduler::clear() {}
}  // namespace tide
