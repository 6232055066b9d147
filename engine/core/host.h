#pragma once
// The host channel: static calls from the game into the host platform, and
// native callbacks from the host into the game. One per process.
//
// Calls: callStatic(class, method, signature, arg) answers whether the method
// exists. Every method exists unless marked missing; a missing one is skipped
// silently. Built in: EngineSurfaceView.multitouchon / multitouchoff switch the
// dispatcher's multi-touch mode. Other methods do nothing unless a handler is
// registered for them. Each call is traced
//   {"ev":"host","class":C,"call":M,"arg":TEXT|null,"found":B}
//
// Callbacks: post(name, text) queues; the queue runs at frame step 2 (install()
// hooks it into the director), each run traced {"ev":"callback","name":N,"arg":T}.
// Posting is safe from any thread; handlers run on the main thread.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tide {

class HostChannel {
 public:
  using CallHandler = std::function<void(const std::optional<std::string>& arg)>;
  using CallbackHandler = std::function<void(const std::string& arg)>;

  static HostChannel& get();

  bool callStatic(const std::string& className, const std::string& method,
                  const std::string& signature,
                  const std::optional<std::string>& arg = std::nullopt);

  // Replaces what the method does (a built-in one too); an empty handler
  // brings back the default.
  void setCallHandler(const std::string& className, const std::string& method, CallHandler fn);
  // A missing method answers false and runs nothing.
  void markMissing(const std::string& className, const std::string& method, bool missing = true);
  bool isMissing(const std::string& className, const std::string& method) const;

  // Native callbacks: ScaleMyView, isAdColonyAdAvailable, AdColonyVideoShown,
  // saveShareCallback, or any other name.
  void setCallback(const std::string& name, CallbackHandler fn);
  void post(const std::string& name, const std::string& arg);
  std::size_t pendingCallbacks() const;
  // Runs the callbacks queued before this call, in order (frame step 2).
  void runQueued();
  // Makes the director run the queue at step 2 of every frame. Director::reset()
  // unhooks it, so call it again after one.
  void install();

  // No handlers, nothing missing, an empty queue (tests, relaunch).
  void reset();

 private:
  HostChannel() = default;
  using Key = std::pair<std::string, std::string>;
  std::map<Key, CallHandler> handlers_;
  std::set<Key> missing_;
  std::map<std::string, CallbackHandler> callbacks_;
  mutable std::mutex queueMutex_;
  std::vector<std::pair<std::string, std::string>> queue_;
};

}  // namespace tide
