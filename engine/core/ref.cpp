/*
 * Deletes an object when its last reference goes, and counts those alive.
 */
#include "core/ref.h"

#include <cassert>
#include <new>

namespace tide {

namespace {
std::size_t g_live = 0;
}

Ref::Ref() { ++g_live; }
Ref::~Ref() { --g_live; }

void Ref::release() {
  assert(refs_ > 0);
  if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::get().add(this);
  return this;
}

std::size_t Ref::liveCount() { return g_live; }

AutoreleasePool& AutoreleasePool::get() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::drain() {
  std::vector<Ref*> batch;
  // The swap empties the pool first, so destructors may add to it without disturbing the loop.
  batch.swap(objects_);
  for (Ref* r : batch) r->release();
}

}  // namespace tide
