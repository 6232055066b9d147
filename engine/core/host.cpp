/*
 * Routes named calls out to the host and queues named callbacks coming back in. Outgoing calls run
 * at once, while incoming ones wait in queue_ until runQueued() takes them in a batch during the
 * director's frame. The mutex covers only that queue; the handler tables are unlocked and belong
 * to the main thread.
 */
#include "core/host.h"

#include "core/director.h"
#include "core/trace.h"
#include "input/dispatcher.h"

namespace tide {

HostChannel& HostChannel::get() {
  static HostChannel h;
  return h;
}

bool HostChannel::callStatic(const std::string& className, const std::string& method,
                             const std::string& /*signature*/,
                             const std::optional<std::string>& arg) {
  Key key{className, method};
  // Being marked missing beats a registered handler, and the call is traced either way.
  bool found = !missing_.count(key);
  TraceRecord("host")
      .str("class", className)
      .str("call", method)
      .optStr("arg", arg)
      .boolean("found", found)
      .emit();
  if (!found) return false;
  // Checked before the built-in methods, which is how a handler overrides one of them.
  if (auto it = handlers_.find(key); it != handlers_.end()) {
    // A copy: the handler may replace itself.
    CallHandler fn = it->second;
    fn(arg);
    return true;
  }
  if (className == "EngineSurfaceView") {
    if (method == "multitouchon") Director::get().dispatcher().setMultiTouchEnabled(true);
    else if (method == "multitouchoff") Director::get().dispatcher().setMultiTouchEnabled(false);
  }
  return true;
}

void HostChannel::setCallHandler(const std::string& className, const std::string& method,
                                 CallHandler fn) {
  Key key{className, method};
  // An empty function is erased instead of stored, since calling it would throw
  // std::bad_function_call.
  if (fn) handlers_[key] = std::move(fn);
  else handlers_.erase(key);
}

void HostChannel::markMissing(const std::string& className, const std::string& method,
                              bool missing) {
  Key key{className, method};
  if (missing) missing_.insert(key);
  else missing_.erase(key);
}

bool HostChannel::isMissing(const std::string& className, const std::string& method) const {
  return missing_.count(Key{className, method}) != 0;
}

void HostChannel::setCallback(const std::string& name, CallbackHandler fn) {
  if (fn) callbacks_[name] = std::move(fn);
  else callbacks_.erase(name);
}

void HostChannel::post(const std::string& name, const std::string& arg) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.emplace_back(name, arg);
}

std::size_t HostChannel::pendingCallbacks() const {
  std::lock_guard<std::mutex> lock(queueMutex_);
  return queue_.size();
}

void HostChannel::runQueued() {
  std::vector<std::pair<std::string, std::string>> batch;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Swapping keeps the lock short. The handlers then run unlocked, so one that calls post() does
    // not deadlock on this non-recursive mutex.
    batch.swap(queue_);
  }
  // Callbacks posted by these handlers wait for the next frame.
  for (auto& [name, arg] : batch) {
    // Looked up per entry, so a handler registered by an earlier callback already serves later
    // ones in the same batch. Entries without a handler are traced and dropped.
    auto it = callbacks_.find(name);
    bool handled = it != callbacks_.end();
    TraceRecord("callback").str("name", name).str("arg", arg).boolean("handled", handled).emit();
    if (handled) {
      // Copied so that the handler can replace or remove itself while it runs.
      CallbackHandler fn = it->second;
      fn(arg);
    }
  }
}

void HostChannel::install() {
  Director::get().setHostCallbackPump([] { HostChannel::get().runQueued(); });
}

void HostChannel::reset() {
  handlers_.clear();
  missing_.clear();
  callbacks_.clear();
  // Needed for the queue alone, because another thread may be posting during the reset.
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.clear();
}

}  // namespace tide
