#pragma once
// Intrusive reference counting. `create` factories return autoreleased objects;
// the pool is drained at the end of every frame, so an object nobody retained by
// then is destroyed. Objects made with `new` hold one reference owned by the caller.
#include <cstddef>
#include <new>
#include <vector>

namespace tide {

class Ref {
 public:
  Ref();
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain() { ++refs_; }
  void release();
  Ref* autorelease();
  unsigned referenceCount() const { return refs_; }

  // Number of Ref objects alive in the process (leak checks in tests).
  static std::size_t liveCount();

 private:
  unsigned refs_ = 1;
};

class AutoreleasePool {
 public:
  static AutoreleasePool& get();
  void add(Ref* r) { objects_.push_back(r); }
  // Releases every object added since the last drain (objects added while
  // draining are kept for the next one).
  void drain();
  std::size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
};

// Retains a Ref for the lifetime of the guard (keeps a node alive while its own
// callback runs, for instance).
class RefGuard {
 public:
  explicit RefGuard(Ref* r) : r_(r) { if (r_) r_->retain(); }
  ~RefGuard() { if (r_) r_->release(); }
  RefGuard(const RefGuard&) = delete;
  RefGuard& operator=(const RefGuard&) = delete;

 private:
  Ref* r_;
};

// Points `slot` at `value`, retaining the new object before releasing the old
// one, so assigning the object already held is safe.
template <class T>
void assignRetained(T*& slot, T* value) {
  if (value) value->retain();
  if (slot) slot->release();
  slot = value;
}

// Helper for the usual two-step construction: new, init, autorelease.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
  T* obj = new (std::nothrow) T();
  if (obj && obj->init(static_cast<Args&&>(args)...)) {
    obj->autorelease();
    return obj;
  }
  delete obj;
  return nullptr;
}

}  // namespace tide
